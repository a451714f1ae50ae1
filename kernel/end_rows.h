// Rows of X, Y, Z to "L* a* b*", "Y x y", "Hunter Lab" or a colour end (colour_end_rows.h), and of
// "L* a* b*" to X, Y, Z, in memory: the vectorised kernel for most rows, the calculator's own
// conversion for the rows the kernel hands back, so that every row gets the bits, the status and
// the faults that a conversion of its own would give.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "calculator/clsConvCalculator.h"
#include "conversion/conversion.h"
#include "kernel/row_kernel.h"

namespace tintovar::kernel {

// The end equation of a kernel, and the kernel of an end equation, if one gives it.
EquationCode endEquationOf(KernelEnd end);
std::optional<KernelEnd> kernelEndOf(EquationCode end);

// `count` rows of three values, X, Y, Z, row after row, to the end's numbers in `out` (three per
// row, not a number where a row was not converted) and the outcome's kind in `status`. Doubles
// are taken as their nearest singles (see singleOf). Rows of a `colourChecked` start (its input
// stage checked them, or takes them unchecked) are not checked again, as a conversion from that
// start does not check them twice.
void xyzRowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  KernelEnd end, const float* xyz, std::size_t count, float* out,
                  std::uint8_t* status, bool colourChecked = false);
void xyzRowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  KernelEnd end, const double* xyz, std::size_t count, float* out,
                  std::uint8_t* status);

// `count` rows of "L* a* b*" to X, Y, Z in `out` (three per row, not a number where a row was not
// converted) and the outcome's kind in `status`.
void labRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  const float* lab, std::size_t count, float* out, std::uint8_t* status);

// A double as the nearest single; beyond the single range it becomes an infinity, which the
// calculator refuses like any value outside its bounds.
inline float singleOf(double value) {
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    return value > 0 ? infinity : -infinity;
}

}  // namespace tintovar::kernel
