// Rows of X, Y, Z to "L* a* b*" in memory: the vectorised kernel for most rows, the calculator's
// own conversion for the rows the kernel hands back, so that every row gets the bits, the status
// and the faults that a conversion of its own would give.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"
#include "conversion/conversion.h"

namespace tintovar::kernel {

// `count` rows of three singles, X, Y, Z, row after row, to L*, a*, b* in `lab` (three per row,
// not a number where a row was not converted) and the outcome's kind in `status`.
void xyzRowsToLab(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  const float* xyz, std::size_t count, float* lab, std::uint8_t* status);

}  // namespace tintovar::kernel
