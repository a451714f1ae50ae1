// Single-number whiteness and yellowness indices.
//
// Each index is a linear combination that rewards blue (a high Z or Rz) and penalises yellow,
// on one of three bases: the tristimulus values themselves (Berger, ASTM), the Hunter L, a, b of
// the sample (Hunter, Stensby), or its colorimeter filter values Rx, Ry, Rz (Croes, Taube,
// Stephansen, Harrison, yellowness). Every expression is evaluated left to right as grouped
// below, in double precision, and rounded once to its result's precision; a result too large
// for single precision is an overflow.
#include <array>

#include "calculator/clsConvCalculator.h"
#include "calculator/single_precision.h"

namespace tintovar {

using precision::single;

namespace {

struct FilterValues {
    double Rx, Ry, Rz;
};

FilterValues filterValues(const clsConvCalculator& calc, ObserverIndex o, IlluminantIndex i,
                          float X, float Y, float Z) {
    float Rx = 0.0f, Ry = 0.0f, Rz = 0.0f;
    calc.XYZ2RxRyRz(o, i, X, Y, Z, Rx, Ry, Rz);
    return {Rx, Ry, Rz};
}

struct HunterValues {
    float L, a, b;
};

HunterValues hunterValues(const clsConvCalculator& calc, ObserverIndex o, IlluminantIndex i,
                          float X, float Y, float Z) {
    float L = 0.0f, a = 0.0f, b = 0.0f;
    calc.XYZ2HunterLab(o, i, X, Y, Z, L, a, b);
    return {L, a, b};
}

}  // namespace

/*
 * Berger whiteness, on the tristimulus values, with coefficients z and x of the observer:
 *
 *      W = (Y + z * Z) - x * X
 */
namespace berger {
struct CoefficientRow {
    double z, x;
};

// clang-format off
constexpr std::array<CoefficientRow, 2> kCoefficients{{
    //  z      x
    {3.4,   3.895},  // 2° (Observer = 1)
    {3.448, 3.904},  // 10° (any other code)
}};
// clang-format on
}  // namespace berger

double clsConvCalculator::WeisseBerger(ObserverIndex Observer, IlluminantIndex /*Illum*/, float Xx,
                                       float Yy, float Zz) const {
    const berger::CoefficientRow& c = berger::kCoefficients[Observer == 1 ? 0 : 1];
    return (Yy + c.z * Zz) - c.x * Xx;
}

/*
 * Croes whiteness:  W = (Rz + Ry) - Rx
 */
float clsConvCalculator::WeisseCroes(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx,
                                     float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single((f.Rz + f.Ry) - f.Rx);
}

/*
 * Taube whiteness:  W = 4 * Rz - 3 * Ry
 */
namespace taube {
constexpr double kBlue = 4.0;   // Rz
constexpr double kGreen = 3.0;  // Ry
}  // namespace taube

float clsConvCalculator::WeisseTaube(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx,
                                     float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single(taube::kBlue * f.Rz - taube::kGreen * f.Ry);
}

/*
 * ASTM whiteness, on Y and Z alone, for every observer and illuminant:
 *
 *      W = (1.129 * Z - Y) * 3
 */
namespace astm {
constexpr double kBlue = 1.129;  // Z, as a blue reading
constexpr double kScale = 3.0;
}  // namespace astm

double clsConvCalculator::WeisseASTM(ObserverIndex /*Observer*/, IlluminantIndex /*Illum*/,
                                     float Yy, float Zz) const {
    return (astm::kBlue * Zz - Yy) * astm::kScale;
}

/*
 * Stephansen whiteness: the blue reading counted twice against the X (red) reading:
 *
 *      W = 2 * Rz - Rx
 */
namespace stephansen {
constexpr double kBlue = 2.0;  // Rz
}  // namespace stephansen

float clsConvCalculator::WeisseStephansen(ObserverIndex Observer, IlluminantIndex Illuminant,
                                          float Xx, float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single(stephansen::kBlue * f.Rz - f.Rx);
}

/*
 * Harrison whiteness:  W = (Rz - Rx) + 100
 */
namespace harrison {
constexpr double kOffset = 100.0;  // a neutral sample, Rz = Rx, reads 100
}  // namespace harrison

float clsConvCalculator::WeisseHarrison(ObserverIndex Observer, IlluminantIndex Illuminant,
                                        float Xx, float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single((f.Rz - f.Rx) + harrison::kOffset);
}

/*
 * Hunter whiteness, on Hunter L and b:  W = L - 3 * b
 */
namespace hunter_whiteness {
constexpr double kYellow = 3.0;  // b
}  // namespace hunter_whiteness

float clsConvCalculator::WeisseHunter(ObserverIndex Observer, IlluminantIndex Illum, float Xx,
                                      float Yy, float Zz) const {
    const HunterValues h = hunterValues(*this, Observer, Illum, Xx, Yy, Zz);
    return HunterLab2WHunter(h.L, h.a, h.b);
}

float clsConvCalculator::HunterLab2WHunter(float L, float /*a*/, float b) const {
    return single(double(L) - hunter_whiteness::kYellow * b);
}

/*
 * Stensby whiteness, on Hunter L, a and b:  W = (3 * a + L) - 3 * b
 */
namespace stensby {
constexpr double kRed = 3.0;     // a
constexpr double kYellow = 3.0;  // b
}  // namespace stensby

float clsConvCalculator::WeisseStensby(ObserverIndex Observer, IlluminantIndex Illum, float Xx,
                                       float Yy, float Zz) const {
    const HunterValues h = hunterValues(*this, Observer, Illum, Xx, Yy, Zz);
    return HunterLab2WStensby(h.L, h.a, h.b);
}

float clsConvCalculator::HunterLab2WStensby(float L, float a, float b) const {
    return single((stensby::kRed * a + L) - stensby::kYellow * b);
}

/*
 * Yellowness, positive for a yellowish sample (Rx above Rz), negative for a bluish one:
 *
 *      YI = 100 * (Rx - Rz) / Ry
 *
 * A sample with Ry = 0 exactly, a black one or one under an illuminant without filter values,
 * has a yellowness of 0.
 */
namespace yellowness {
constexpr double kScale = 100.0;  // in percent of Ry
}  // namespace yellowness

float clsConvCalculator::Yellowness(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx,
                                    float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    if (f.Ry == 0.0) return 0.0f;
    return single(yellowness::kScale * (f.Rx - f.Rz) / f.Ry);
}

}  // namespace tintovar
