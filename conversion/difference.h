// The colour-difference end equations: a sample against a standard, with a verdict.
//
// The standard is held by its tristimulus values and the observer and white it was taken
// under; its CIELAB is worked out once, when it is taken, so that a batch of samples against one
// standard converts only the samples. A sample is compared only under the standard's observer
// and white: L*a*b* under another white is another colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "calculator/colour_difference.h"
#include "conversion/stage_values.h"

namespace tintovar {

enum class DifferenceFormula : std::uint8_t { CIELab, CIE94, CIEDE2000, CMC, Hunter };

struct DifferenceStandard {
    ObserverIndex observer = 0;
    IlluminantIndex illuminant = 0;
    Tristimulus xyz;
    LabColour lab{0, 0, 0};  // CIELAB of xyz under that observer and white
};

// CIELAB of X, Y, Z under an observer and white.
LabColour cielabOf(const clsConvCalculator& calc, ObserverIndex observer,
                   IlluminantIndex illuminant, const Tristimulus& xyz);

// Takes X, Y, Z under an observer and white as the standard. Faults pass through as CalcError.
DifferenceStandard takeStandard(const clsConvCalculator& calc, ObserverIndex observer,
                                IlluminantIndex illuminant, const Tristimulus& xyz);

// The standard's X, Y, Z with four decimals and its L*, a*, b* with two, each after its label,
// with a point whatever the locale: what a printed report lists of it.
struct LabelledValue {
    std::string_view label;
    std::string text;
};
std::vector<LabelledValue> standardValues(const DifferenceStandard& standard);

// Whether samples under this observer and white can be compared with the standard.
bool sameWhite(const DifferenceStandard& standard, ObserverIndex observer,
               IlluminantIndex illuminant);

// What a difference end equation measures with: the standard, the factors of the weighted
// formulas and, when there is one, the largest difference that passes.
struct DifferenceSettings {
    DifferenceStandard standard;
    ParametricFactors factors;  // ΔE94 and ΔE00
    CmcFactors cmc;
    std::optional<float> tolerance;
};

// A sample passes when its difference, as stored in single precision, is at most the tolerance:
// a difference equal to the tolerance passes.
Verdict verdictFor(float difference, const std::optional<float>& tolerance);

// The total and its components, in the order of the formula's line; count is 6 for ΔE*ab and
// 4 for the others.
struct DifferenceValues {
    int count = 0;
    float values[6] = {0, 0, 0, 0, 0, 0};
    Verdict verdict = Verdict::None;
};

// The difference of two colours given as CIELAB (Hunter Lab for Hunter ΔE), the standard's
// first, with the factors of `settings`; its verdict against the tolerance. Faults pass through
// as CalcError.
DifferenceValues differenceOfColours(DifferenceFormula formula, const DifferenceSettings& settings,
                                     const LabColour& standard, const LabColour& sample);

// Hunter L, a, b of X, Y, Z under an observer and white; a black colour faults as CalcError.
LabColour hunterLab(const clsConvCalculator& calc, ObserverIndex observer,
                    IlluminantIndex illuminant, const Tristimulus& xyz);

// The sample's X, Y, Z under the standard's observer and white against the standard. Faults,
// including a black sample or standard for Hunter ΔE, pass through as CalcError.
DifferenceValues evaluateDifference(const clsConvCalculator& calc, DifferenceFormula formula,
                                    const DifferenceSettings& settings, const Tristimulus& sample);

}  // namespace tintovar
