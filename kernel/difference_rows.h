// Colour differences of many rows of L*, a*, b* at once, for the in-memory paths (the command
// line after parsing, the Python module), with every row's bits as the calculator's own
// DeltaE00 gives them.
#pragma once

#include <cstddef>

#include "calculator/colour_difference.h"

namespace tintovar::kernel {

// `count` rows of L*, a*, b* (three singles per row) against one standard: four singles per row
// in `out`, ΔE00 ΔL′ ΔC′ ΔH′, each bit for bit what DeltaE00(standard, sample, k) gives, in the
// order of its WeightedDifference {dE, dL, dC, dH}. A row the calculator refuses with a CalcError
// (a parametric factor of 0, a sample that is not a number, a result beyond single precision)
// gets four NaNs, which no difference of the calculator ever is: it is the row's output fault.
void deltaE00Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out);

// `count` pairs of six singles, the standard's L*, a*, b* then the sample's, each with the
// standard of its own row, as for `--pairs`: four singles per row in `out`, as above.
void deltaE00Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out);

}  // namespace tintovar::kernel
