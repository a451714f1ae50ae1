// Single-number whiteness and yellowness indices.
//
// Each index is a linear combination that rewards blue (a high Z or Rz) and penalises yellow,
// on one of three bases: the tristimulus values themselves (Berger, ASTM), the Hunter L, a, b of
// the sample (Hunter, Stensby), or its colorimeter filter values Rx, Ry, Rz (Croes, Taube,
// Stephansen, Harrison, yellowness). Every expression is evaluated left to right as grouped
// below, in double precision, and rounded once to its result's precision; a result too large
// for single precision is an overflow.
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
    double L, a, b;
};

HunterValues hunterValues(const clsConvCalculator& calc, ObserverIndex o, IlluminantIndex i,
                          float X, float Y, float Z) {
    float L = 0.0f, a = 0.0f, b = 0.0f;
    calc.XYZ2HunterLab(o, i, X, Y, Z, L, a, b);
    return {L, a, b};
}

}  // namespace

/*
 * Berger whiteness, on the tristimulus values; the coefficients depend on the observer only:
 *
 *      2°  (Observer = 1):    W = (Y + 3.4 * Z) - 3.895 * X
 *      10° (any other code):  W = (Y + 3.448 * Z) - 3.904 * X
 */
double clsConvCalculator::WeisseBerger(ObserverIndex Observer, IlluminantIndex /*Illum*/,
                                       float Xx, float Yy, float Zz) const {
    if (Observer == 1) return (Yy + 3.4 * Zz) - 3.895 * Xx;
    return (Yy + 3.448 * Zz) - 3.904 * Xx;
}

/*
 * Croes whiteness:  W = (Rz + Ry) - Rx
 */
float clsConvCalculator::WeisseCroes(ObserverIndex Observer, IlluminantIndex Illuminant,
                                     float Xx, float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single((f.Rz + f.Ry) - f.Rx);
}

/*
 * Taube whiteness:  W = 4 * Rz - 3 * Ry
 */
float clsConvCalculator::WeisseTaube(ObserverIndex Observer, IlluminantIndex Illuminant,
                                     float Xx, float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single(4.0 * f.Rz - 3.0 * f.Ry);
}

/*
 * ASTM whiteness, on Y and Z alone, for every observer and illuminant:
 *
 *      W = (1.129 * Z - Y) * 3
 */
double clsConvCalculator::WeisseASTM(ObserverIndex /*Observer*/, IlluminantIndex /*Illum*/,
                                     float Yy, float Zz) const {
    return (1.129 * Zz - Yy) * 3.0;
}

/*
 * Stephansen whiteness: the blue reading counted twice against the X (red) reading:
 *
 *      W = 2 * Rz - Rx
 */
float clsConvCalculator::WeisseStephansen(ObserverIndex Observer, IlluminantIndex Illuminant,
                                          float Xx, float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single(2.0 * f.Rz - f.Rx);
}

/*
 * Harrison whiteness:  W = (Rz - Rx) + 100
 */
float clsConvCalculator::WeisseHarrison(ObserverIndex Observer, IlluminantIndex Illuminant,
                                        float Xx, float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    return single((f.Rz - f.Rx) + 100.0);
}

/*
 * Hunter whiteness, on Hunter L and b:  W = L - 3 * b
 */
float clsConvCalculator::WeisseHunter(ObserverIndex Observer, IlluminantIndex Illum, float Xx,
                                      float Yy, float Zz) const {
    const HunterValues h = hunterValues(*this, Observer, Illum, Xx, Yy, Zz);
    return single(h.L - 3.0 * h.b);
}

/*
 * Stensby whiteness, on Hunter L, a and b:  W = (3 * a + L) - 3 * b
 */
float clsConvCalculator::WeisseStensby(ObserverIndex Observer, IlluminantIndex Illum, float Xx,
                                       float Yy, float Zz) const {
    const HunterValues h = hunterValues(*this, Observer, Illum, Xx, Yy, Zz);
    return single((3.0 * h.a + h.L) - 3.0 * h.b);
}

/*
 * Yellowness, positive for a yellowish sample (Rx above Rz), negative for a bluish one:
 *
 *      YI = 100 * (Rx - Rz) / Ry
 *
 * A sample with Ry = 0 exactly, a black one or one under an illuminant without filter values,
 * has a yellowness of 0.
 */
float clsConvCalculator::Yellowness(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx,
                                    float Yy, float Zz) const {
    const FilterValues f = filterValues(*this, Observer, Illuminant, Xx, Yy, Zz);
    if (f.Ry == 0.0) return 0.0f;
    return single(100.0 * (f.Rx - f.Rz) / f.Ry);
}

}  // namespace tintovar
