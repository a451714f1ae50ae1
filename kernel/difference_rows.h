// Colour differences of many rows of L*, a*, b* at once, for the in-memory paths (the command
// line after parsing, the Python module), with every row's bits as the calculator's own formula
// gives them: ΔE*ab, ΔE94 and ΔE00, against one standard or in pairs, and ΔE CMC against one
// standard.
//
// A row the calculator refuses with a CalcError (a parametric factor of 0, a value that is not a
// number, a result beyond single precision) gets NaNs in place of all its values, which no
// difference of the calculator ever is: it is the row's output fault.
#pragma once

#include <cstddef>

#include "calculator/colour_difference.h"
#include "conversion/difference.h"

namespace tintovar::kernel {

// `count` rows of L*, a*, b* (three singles per row) against one standard: four singles per row
// in `out`, ΔE00 ΔL′ ΔC′ ΔH′, each bit for bit what DeltaE00(standard, sample, k) gives, in the
// order of its WeightedDifference {dE, dL, dC, dH}.
void deltaE00Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out);

// `count` pairs of six singles, the standard's L*, a*, b* then the sample's, each with the
// standard of its own row, as for `--pairs`: four singles per row in `out`, as above.
void deltaE00Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out);

// ΔE94 ΔL* ΔC*ab ΔH*ab, four singles per row, as DeltaE94(standard, sample, k).
void deltaE94Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out);
void deltaE94Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out);

// ΔE*ab ΔL* Δa* Δb* ΔC*ab ΔH*ab, six singles per row, as DeltaE76(standard, sample).
void deltaE76Rows(const LabColour& standard, const float* lab, std::size_t count, float* out);
void deltaE76Pairs(const float* pairs, std::size_t count, float* out);

// ΔE CMC ΔL* ΔC*ab ΔH*ab against one standard, four singles per row, as DeltaECMC(standard,
// sample, k); its weights are the standard's, so pairs go to the calculator.
void deltaECMCRows(const LabColour& standard, const CmcFactors& k, const float* lab,
                   std::size_t count, float* out);

// The formulas above by name, their values in the order of differenceOfColours; CMC and Hunter ΔE
// are not among them.
bool kernelHas(DifferenceFormula formula);
void differenceRows(DifferenceFormula formula, const LabColour& standard,
                    const ParametricFactors& k, const float* lab, std::size_t count, float* out);
void differencePairs(DifferenceFormula formula, const ParametricFactors& k, const float* pairs,
                     std::size_t count, float* out);

// Against one standard, ΔE CMC among them, with the factors of `settings`.
bool kernelHasAgainstStandard(DifferenceFormula formula);
void differenceRows(DifferenceFormula formula, const DifferenceSettings& settings,
                    const LabColour& standard, const float* lab, std::size_t count, float* out);

}  // namespace tintovar::kernel
