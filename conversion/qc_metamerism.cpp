#include "conversion/qc_metamerism.h"

#include "calculator/single_precision.h"

namespace tintovar::qc {

std::optional<MiCorrection> findMiCorrection(std::string_view name) {
    if (name == "additive") return MiCorrection::Additive;
    if (name == "multiplicative") return MiCorrection::Multiplicative;
    return std::nullopt;
}

std::optional<DifferenceFormula> findMiFormula(std::string_view name) {
    if (name == "deab") return DifferenceFormula::CIELab;
    if (name == "de94") return DifferenceFormula::CIE94;
    if (name == "de00") return DifferenceFormula::CIEDE2000;
    if (name == "cmc") return DifferenceFormula::CMC;
    return std::nullopt;
}

namespace {

float differenceBy(const MiSettings& settings, const LabColour& standard, const LabColour& sample) {
    switch (settings.formula) {
        case DifferenceFormula::CIELab: return DeltaE76(standard, sample).dE;
        case DifferenceFormula::CIE94: return DeltaE94(standard, sample, settings.factors).dE;
        case DifferenceFormula::CIEDE2000: return DeltaE00(standard, sample, settings.factors).dE;
        case DifferenceFormula::CMC: return DeltaECMC(standard, sample, settings.cmc).dE;
        case DifferenceFormula::Hunter: break;
    }
    precision::fail(CalcErrorNumber::InvalidCall);
}

}  // namespace

float metamerismIndex(const clsConvCalculator& calc, ObserverIndex observer,
                      IlluminantIndex reference, IlluminantIndex test, const MetamericPair& pair,
                      const MiSettings& settings) {
    const LabColour standardTest = cielabOf(calc, observer, test, pair.standardTest);
    LabColour corrected{0, 0, 0};
    if (settings.correction == MiCorrection::Additive) {
        const LabColour standardRef = cielabOf(calc, observer, reference, pair.standardReference);
        const LabColour sampleRef = cielabOf(calc, observer, reference, pair.sampleReference);
        const LabColour sampleTest = cielabOf(calc, observer, test, pair.sampleTest);
        const auto correct = [](float underTest, float sampleUnderRef, float standardUnderRef) {
            return precision::single(double(underTest) -
                                     (double(sampleUnderRef) - double(standardUnderRef)));
        };
        corrected = {correct(sampleTest.L, sampleRef.L, standardRef.L),
                     correct(sampleTest.a, sampleRef.a, standardRef.a),
                     correct(sampleTest.b, sampleRef.b, standardRef.b)};
    } else {
        const Tristimulus& s = pair.standardReference;
        const Tristimulus& r = pair.sampleReference;
        const Tristimulus& t = pair.sampleTest;
        const Tristimulus scaled{precision::single(t.X * precision::quotient(s.X, r.X)),
                                 precision::single(t.Y * precision::quotient(s.Y, r.Y)),
                                 precision::single(t.Z * precision::quotient(s.Z, r.Z))};
        corrected = cielabOf(calc, observer, test, scaled);
    }
    return differenceBy(settings, standardTest, corrected);
}

}  // namespace tintovar::qc
