// Rows of any start equation to X, Y, Z in memory, for the paths that then take the X, Y, Z to
// their ends by the vectorised kernels: "L* a* b*", "Y x y", "Hunter Lab", "Rx Ry Rz", "R G B",
// "sR G B", "Y Wd Pe", "Y Wc Pe", "Y W(CIE) T(CIE)", "W(Ganz) T(Ganz-Griesser)" and "Y CCT Duv"
// through kernels of their own, every other start through the calculator's input stage row by
// row. Each row gets the X, Y, Z and the verdict that the input stage of a conversion of its own
// gives it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"
#include "conversion/conversion.h"

namespace tintovar::kernel {

// `count` rows of three values in the start equation, row after row, to X, Y, Z in `xyz` (three
// per row) and the outcome's kind in `status`: Converted where the start accepted the colour,
// OutOfBounds where it refused it or a value is no finite number, InputFault where its arithmetic
// faulted. The X, Y, Z of a row not converted are not numbers.
void startRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer,
                    IlluminantIndex illuminant, EquationCode start, const float* rows,
                    std::size_t count, float* xyz, std::uint8_t* status);

}  // namespace tintovar::kernel
