/*
 * Measures how far a sample colour lies from a standard and judges it against a tolerance.
 * takeStandard converts the standard's X, Y, Z to CIELAB once; evaluateDifference then converts a
 * sample under the standard's observer and white and hands both colours to differenceOfColours,
 * which runs the formula and adds the verdict. The sample's own white is not passed in, so callers
 * must ask sameWhite first.
 */
#include "conversion/difference.h"

#include "conversion/number_text.h"

namespace tintovar {

LabColour cielabOf(const clsConvCalculator& calc, ObserverIndex o, IlluminantIndex i,
                   const Tristimulus& t) {
    LabColour lab{0, 0, 0};
    calc.XYZ2CIELab(o, i, t.X, t.Y, t.Z, lab.L, lab.a, lab.b);
    return lab;
}

LabColour hunterLab(const clsConvCalculator& calc, ObserverIndex o, IlluminantIndex i,
                    const Tristimulus& t) {
    LabColour lab{0, 0, 0};
    calc.XYZ2HunterLab(o, i, t.X, t.Y, t.Z, lab.L, lab.a, lab.b);
    return lab;
}

namespace {

// The three weighted formulas share this order, total first; the last two slots stay zero because
// count is 4. The verdict is a placeholder until differenceOfColours sets it.
DifferenceValues weighted(const WeightedDifference& d) {
    return {4, {d.dE, d.dL, d.dC, d.dH, 0, 0}, Verdict::None};
}

}  // namespace

DifferenceStandard takeStandard(const clsConvCalculator& calc, ObserverIndex observer,
                                IlluminantIndex illuminant, const Tristimulus& xyz) {
    return {observer, illuminant, xyz, cielabOf(calc, observer, illuminant, xyz)};
}

std::vector<LabelledValue> standardValues(const DifferenceStandard& standard) {
    const auto fixed = [](float value, int decimals) {
        std::string text;
        number_text::appendFixed(value, decimals, '.', text);
        return text;
    };
    // The labels are string literals, so their views stay valid after the vector is gone.
    return {{"X", fixed(standard.xyz.X, 4)},  {"Y", fixed(standard.xyz.Y, 4)},
            {"Z", fixed(standard.xyz.Z, 4)},  {"L*", fixed(standard.lab.L, 2)},
            {"a*", fixed(standard.lab.a, 2)}, {"b*", fixed(standard.lab.b, 2)}};
}

bool sameWhite(const DifferenceStandard& standard, ObserverIndex observer,
               IlluminantIndex illuminant) {
    return standard.observer == observer && standard.illuminant == illuminant;
}

// No tolerance means no verdict, unlike a tolerance of 0, where 0 passes and 0.01 fails. A NaN
// difference compares false and so fails.
Verdict verdictFor(float difference, const std::optional<float>& tolerance) {
    if (!tolerance) return Verdict::None;
    return difference <= *tolerance ? Verdict::Pass : Verdict::Fail;
}

DifferenceValues differenceOfColours(DifferenceFormula formula, const DifferenceSettings& settings,
                                     const LabColour& standard, const LabColour& sample) {
    DifferenceValues result;
    switch (formula) {
        case DifferenceFormula::CIELab: {
            const CIELabDifference d = DeltaE76(standard, sample);
            result = {6, {d.dE, d.dL, d.da, d.db, d.dC, d.dH}, Verdict::None};
            break;
        }
        case DifferenceFormula::CIE94:
            result = weighted(DeltaE94(standard, sample, settings.factors));
            break;
        case DifferenceFormula::CIEDE2000:
            result = weighted(DeltaE00(standard, sample, settings.factors));
            break;
        case DifferenceFormula::CMC:
            result = weighted(DeltaECMC(standard, sample, settings.cmc));
            break;
        case DifferenceFormula::Hunter: {
            const HunterDifference d = DeltaEHunter(standard, sample);
            result = {4, {d.dE, d.dL, d.da, d.db, 0, 0}, Verdict::None};
            break;
        }
    }
    // Each case puts the total at index 0, so one test serves all five formulas; a new case must
    // keep that order.
    result.verdict = verdictFor(result.values[0], settings.tolerance);
    return result;
}

DifferenceValues evaluateDifference(const clsConvCalculator& calc, DifferenceFormula formula,
                                    const DifferenceSettings& settings, const Tristimulus& sample) {
    const DifferenceStandard& standard = settings.standard;
    const ObserverIndex o = standard.observer;
    const IlluminantIndex i = standard.illuminant;
    // The standard stores CIELAB alone, so its Hunter Lab is worked out again from X, Y, Z for
    // each sample.
    if (formula == DifferenceFormula::Hunter)
        return differenceOfColours(formula, settings, hunterLab(calc, o, i, standard.xyz),
                                   hunterLab(calc, o, i, sample));
    return differenceOfColours(formula, settings, standard.lab, cielabOf(calc, o, i, sample));
}

}  // namespace tintovar
