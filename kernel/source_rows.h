// Rows of the start "Y CCT Duv", light sources given by their luminance, correlated colour
// temperature and Duv, to X, Y, Z by the vectorised kernel: the series of the Planckian locus lane
// by lane, as YCctDuv2XYZ evaluates it, with the same bracket and the same check of the colour.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/row_kernel.h"

namespace tintovar::kernel {

// `count` rows of Y, CCT, Duv to X, Y, Z in `xyz` (as many) and a state per row: kConverted,
// kOutOfBounds outside the range of use or where the check refuses the colour, kScalar where the
// series leaves the singles undecided or the check needs the wavelength scan, for the calculator.
void sourceToXYZ(const KernelWhite& white, const float* rows, std::size_t count, float* xyz,
                 std::uint8_t* state);

}  // namespace tintovar::kernel
