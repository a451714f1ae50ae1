// The metamerism index for a change of illuminant: how far a pair that matches (or nearly
// matches) under a reference illuminant parts under a test illuminant.
//
// The pair's mismatch under the reference is taken out of the sample first, so that the index
// measures the change alone:
//   additive:        L*a*b*(sample, test) − (L*a*b*(sample, ref) − L*a*b*(standard, ref))
//   multiplicative:  X, Y, Z(sample, test) · X, Y, Z(standard, ref) / X, Y, Z(sample, ref),
//                    component by component, then L*a*b* under the test illuminant;
// the index is the colour difference between the standard and the corrected sample under the
// test illuminant, by ΔE*ab unless another formula is asked for. An identical pair gives 0, and
// a pair that matches under the reference gives the plain difference under the test illuminant.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calculator/clsConvCalculator.h"
#include "calculator/colour_difference.h"
#include "conversion/difference.h"
#include "conversion/stage_values.h"

namespace tintovar::qc {

enum class MiCorrection : std::uint8_t { Additive, Multiplicative };

struct MiSettings {
    MiCorrection correction = MiCorrection::Additive;
    DifferenceFormula formula = DifferenceFormula::CIELab;  // ΔE*ab, ΔE94, ΔE00 or CMC
    ParametricFactors factors;
    CmcFactors cmc;
};

// The names every front end takes them by: "additive" and "multiplicative"; "deab", "de94",
// "de00" and "cmc", the short names of the colour differences. Nothing for another name.
std::optional<MiCorrection> findMiCorrection(std::string_view name);
std::optional<DifferenceFormula> findMiFormula(std::string_view name);

// The standard and the sample, each under the reference and under the test illuminant.
struct MetamericPair {
    Tristimulus standardReference, sampleReference, standardTest, sampleTest;
};

// The index in single precision. CalcError for a fault, such as a sample with a zero tristimulus
// value under the reference in the multiplicative correction, or Hunter ΔE asked for.
float metamerismIndex(const clsConvCalculator& calc, ObserverIndex observer,
                      IlluminantIndex reference, IlluminantIndex test, const MetamericPair& pair,
                      const MiSettings& settings);

}  // namespace tintovar::qc
