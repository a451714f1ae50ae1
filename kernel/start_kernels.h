// The vectorised kernels from the starts "Y x y", "Hunter Lab" and "Rx Ry Rz" to X, Y, Z, with
// the calculator's check of the colour, lane by lane as Yxy2XYZ, HunterLab2XYZ and RxRyRz2XYZ; a
// lane whose
// check needs the wavelength scan, or whose arithmetic would fault, goes to the calculator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/row_kernel.h"

namespace tintovar::kernel {

enum class KernelStart { Yxy, HunterLab };

// `count` rows of the start's three values to X, Y, Z in `xyz` (as many) and a state per row.
void startToXYZ(const KernelWhite& white, KernelStart start, const float* rows, std::size_t count,
                float* xyz, std::uint8_t* state);

// The coefficients of the filter values under the white: X = P Rx + Q Rz, Z = R Rz.
struct FilterTerms {
    double P, Q, R;
};

// `count` rows of Rx, Ry, Rz to X, Y, Z in `xyz` (as many) and a state per row.
void filterToXYZ(const KernelWhite& white, const FilterTerms& terms, const float* rows,
                 std::size_t count, float* xyz, std::uint8_t* state);

}  // namespace tintovar::kernel
