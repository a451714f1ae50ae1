// Uchida's whiteness of many rows of Y, x, y at once, for the batch whose kernel works out each
// row's chromaticity anyway: lane by lane the calculator's own steps (Yxy2WUchida), so that a row
// the kernel keeps gets the bits that the calculator gives it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"

namespace tintovar::kernel {

// `count` rows of Y, x, y (three singles per row) to the line of "W(Uchida) T(Uchida)": Y, W, T
// in `out`, three per row, under the observer and the white. `state` is kConverted for the rows
// kept, kScalar for those left to the calculator's Yxy2WUchida: a value it refuses on the way
// (beyond single precision), a power the quick way does not decide, or an observer without the
// formula's coefficients.
void uchidaRows(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                const float* yxy, std::size_t count, float* out, std::uint8_t* state);

}  // namespace tintovar::kernel
