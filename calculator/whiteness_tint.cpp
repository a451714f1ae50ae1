// Whiteness and tint of near-white samples by the CIE, Ganz-Griesser and Uchida formulas, and the
// way back from CIE or Ganz-Griesser values to X, Y, Z.
//
// All three formulas are linear in the chromaticity offset of the sample from the white: a bluish
// sample (below and left of the white) reads whiter, a yellowish one less white; the tint tells a
// greenish from a reddish cast.

#include "calculator/clsConvCalculator.h"
#include "calculator/fraction_power.h"
#include "calculator/single_precision.h"
#include "calculator/whiteness_terms.h"

namespace tintovar {

using precision::single;

namespace {

float uchidaLimitLine(float Y) { return single(double(uchida::kSlope) * Y - uchida::kIntercept); }

bool tintInBounds(float T) {
    return T > -backward_input::kTintLimit && T < backward_input::kTintLimit;
}

}  // namespace

/*
 * Each formula below is worked out from the sample's chromaticity x, y (Chromaticity) and the
 * white's xn, yn: the ones of X, Y, Z find the chromaticity and pass it on, the ones of Y, x, y
 * serve a caller that has it already (a batch whose validity check worked it out).
 *
 * CIE whiteness:  W = Y + 800 (xn - x) + 1700 (yn - y)
 */
float clsConvCalculator::WeisseCIE(ObserverIndex o, IlluminantIndex i, float X, float Y,
                                   float Z) const {
    float xn = 0.0f, yn = 0.0f, x = 0.0f, y = 0.0f;
    WhitePointChromaticity(o, i, xn, yn);
    Chromaticity(X, Y, Z, x, y);
    return cieWhiteness(Y, xn, yn, x, y);
}

float clsConvCalculator::cieWhiteness(float Y, float xn, float yn, float x, float y) const {
    return single(Y + double(cie15::kWhitenessX) * (double(xn) - x) +
                  double(cie15::kWhitenessY) * (double(yn) - y));
}

/*
 * CIE tint:  T = k (xn - x) - 650 (yn - y),   k = 1000 for the 2° observer, 900 otherwise
 */
float clsConvCalculator::TintCIE(ObserverIndex o, IlluminantIndex i, float X, float Y,
                                 float Z) const {
    float xn = 0.0f, yn = 0.0f, x = 0.0f, y = 0.0f;
    WhitePointChromaticity(o, i, xn, yn);
    Chromaticity(X, Y, Z, x, y);
    return cieTint(o, xn, yn, x, y);
}

float clsConvCalculator::cieTint(ObserverIndex o, float xn, float yn, float x, float y) const {
    return single(double(cie15::tintWeight(o)) * (double(xn) - x) -
                  double(cie15::kTintY) * (double(yn) - y));
}

/*
 * Uchida whiteness: the CIE whiteness W, less a penalty D = 2 T^2 for the CIE tint T, inside the
 * band where the CIE formula is trusted:
 *
 *      L = 5 Y - 275
 *      40 < W < L:   W - D
 *      W >= L:       WeisseUchidaLimit - D        (too blue for the linear formula)
 *      otherwise:    W                            (too yellow to be called white; no penalty)
 */
float clsConvCalculator::WeisseUchida(ObserverIndex o, IlluminantIndex i, float X, float Y,
                                      float Z) const {
    float xn = 0.0f, yn = 0.0f, x = 0.0f, y = 0.0f;
    WhitePointChromaticity(o, i, xn, yn);
    Chromaticity(X, Y, Z, x, y);
    const float W = cieWhiteness(Y, xn, yn, x, y);
    return uchidaWhiteness(o, Y, xn, yn, x, y, W, cieTint(o, xn, yn, x, y));
}

// From the CIE whiteness W and tint T of the chromaticity x, y.
float clsConvCalculator::uchidaWhiteness(ObserverIndex o, float Y, float xn, float yn, float x,
                                         float y, float W, float T) const {
    const float D = single((double(T) + T) * T);
    const float L = uchidaLimitLine(Y);

    if (W > uchida::kLowerBound && W < L) return single(double(W) - D);
    if (W >= L) return single(double(WeisseUchidaLimit(o, Y, xn, yn, x, y)) - D);
    return W;
}

/*
 * Uchida's whiteness beyond the limit line, with the coefficients of the observer:
 *
 *      p = (100 - Y) a1 + a0 - xn,   q = (100 - Y) b1 + b0 - yn
 *      p >= 0 and q >= 0:  A = p^0.82,  B = q^0.82,  s = +1
 *      otherwise:          A = xn - x,  B = yn - y,  s = -1
 *      result = s ((5 Y - 275) - 800 A + 1700 B)
 *
 * The coefficients exist for the 2° and the 10° observer only; any other observer is an invalid
 * argument.
 */
float clsConvCalculator::WeisseUchidaLimit(ObserverIndex o, float Y, float xn, float yn, float x,
                                           float y) const {
    using namespace uchida;
    if (o != 1 && o != 2) precision::fail(CalcErrorNumber::InvalidCall);
    const int column = o - 1;
    const double belowWhite = kWhiteY - Y;
    const float p = single(belowWhite * kA1[column] + kA0[column] - xn);
    const float q = single(belowWhite * kB1[column] + kB0[column] - yn);

    float A = 0.0f, B = 0.0f;
    double s = 0.0;
    if (p >= 0.0f && q >= 0.0f) {
        // p and q stay below 0.41 whatever the white: the quick power, swept over every single
        // to 0.5, gives the general one's.
        static const precision::FractionPower power(kExponent);
        A = power.single(p);
        B = power.single(q);
        s = 1.0;
    } else {
        A = single(double(xn) - x);
        B = single(double(yn) - y);
        s = -1.0;
    }
    return single(s * ((double(kSlope) * Y - kIntercept) - double(cie15::kWhitenessX) * A +
                       double(cie15::kWhitenessY) * B));
}

/*
 * Ganz-Griesser whiteness:  W = Y + P x + Q y + C,   C = -(P xn + Q yn)
 */
float clsConvCalculator::WeisseGanz(ObserverIndex o, IlluminantIndex i, float X, float Y,
                                    float Z) const {
    float xn = 0.0f, yn = 0.0f, x = 0.0f, y = 0.0f;
    WhitePointChromaticity(o, i, xn, yn);
    Chromaticity(X, Y, Z, x, y);
    return ganzWhiteness(Y, xn, yn, x, y);
}

float clsConvCalculator::ganzWhiteness(float Y, float xn, float yn, float x, float y) const {
    const float C = ganz_griesser::whitenessConstant(xn, yn);
    return single(Y + double(ganz_griesser::kP) * x + double(ganz_griesser::kQ) * y + C);
}

/*
 * Ganz-Griesser tint:  T = m x + n y + k,   k = -(m xn + n yn)
 */
float clsConvCalculator::TintGanz(ObserverIndex o, IlluminantIndex i, float X, float Y,
                                  float Z) const {
    float xn = 0.0f, yn = 0.0f, x = 0.0f, y = 0.0f;
    WhitePointChromaticity(o, i, xn, yn);
    Chromaticity(X, Y, Z, x, y);
    return ganzTint(xn, yn, x, y);
}

float clsConvCalculator::ganzTint(float xn, float yn, float x, float y) const {
    const float k = ganz_griesser::tintConstant(xn, yn);
    return single(double(ganz_griesser::kM) * x + double(ganz_griesser::kN) * y + k);
}

void clsConvCalculator::XYZ2WCIE(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx,
                                 float Yy, float Zz, float& Y, float& W, float& T) const {
    W = WeisseCIE(Observer, Illuminant, Xx, Yy, Zz);
    T = TintCIE(Observer, Illuminant, Xx, Yy, Zz);
    Y = Yy;
}

void clsConvCalculator::XYZ2WGanz(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx,
                                  float Yy, float Zz, float& Y, float& W, float& T) const {
    W = WeisseGanz(Observer, Illuminant, Xx, Yy, Zz);
    T = TintGanz(Observer, Illuminant, Xx, Yy, Zz);
    Y = Yy;
}

// Uchida's whiteness is reported with the CIE tint.
void clsConvCalculator::XYZ2WUchida(ObserverIndex Observer, IlluminantIndex Illuminant, float Xx,
                                    float Yy, float Zz, float& Y, float& W, float& T) const {
    W = WeisseUchida(Observer, Illuminant, Xx, Yy, Zz);
    T = TintCIE(Observer, Illuminant, Xx, Yy, Zz);
    Y = Yy;
}

void clsConvCalculator::Yxy2WCIE(ObserverIndex Observer, IlluminantIndex Illuminant, float Yy,
                                 float x, float y, float& W, float& T) const {
    float xn = 0.0f, yn = 0.0f;
    WhitePointChromaticity(Observer, Illuminant, xn, yn);
    W = cieWhiteness(Yy, xn, yn, x, y);
    T = cieTint(Observer, xn, yn, x, y);
}

void clsConvCalculator::Yxy2WGanz(ObserverIndex Observer, IlluminantIndex Illuminant, float Yy,
                                  float x, float y, float& W, float& T) const {
    float xn = 0.0f, yn = 0.0f;
    WhitePointChromaticity(Observer, Illuminant, xn, yn);
    W = ganzWhiteness(Yy, xn, yn, x, y);
    T = ganzTint(xn, yn, x, y);
}

void clsConvCalculator::Yxy2WUchida(ObserverIndex Observer, IlluminantIndex Illuminant, float Yy,
                                    float x, float y, float& W, float& T) const {
    float xn = 0.0f, yn = 0.0f;
    WhitePointChromaticity(Observer, Illuminant, xn, yn);
    const float whiteness = cieWhiteness(Yy, xn, yn, x, y);
    T = cieTint(Observer, xn, yn, x, y);
    W = uchidaWhiteness(Observer, Yy, xn, yn, x, y, whiteness, T);
}

/*
 * From Y, CIE whiteness W and tint T back to X, Y, Z, for 0 <= W <= 300 and -10 < T < 10.
 * The two linear equations of WeisseCIE and TintCIE, solved for the chromaticity:
 *
 *      x = (Y + 800 xn + 1700 yn - W + (1700 / 650) (k xn - 650 yn - T)) / (800 + 1700 k / 650)
 *      y = (650 yn + T - k (xn - x)) / 650          with x as rounded
 *
 * Yxy2XYZ then gives the tristimulus values and the verdict.
 */
bool clsConvCalculator::CIE2XYZ(ObserverIndex Observer, IlluminantIndex Illuminant, float& Xx,
                                float& Yy, float& Zz, float Y, float W, float T) const {
    using namespace backward_input;
    if (W < kCieWhitenessMin || W > kWhitenessMax || !tintInBounds(T)) return false;
    const double k = cie15::tintWeight(Observer);
    const double wx = cie15::kWhitenessX, wy = cie15::kWhitenessY, ty = cie15::kTintY;
    float xn = 0.0f, yn = 0.0f;
    WhitePointChromaticity(Observer, Illuminant, xn, yn);
    Yy = Y;

    const float x = single((Y + wx * xn + wy * yn - W + (wy / ty) * (k * xn - ty * yn - T)) /
                           (wx + wy * k / ty));
    const float y = single((ty * yn + T - k * (double(xn) - x)) / ty);
    return Yxy2XYZ(Observer, Illuminant, Xx, Yy, Zz, Y, x, y);
}

/*
 * From Y, Ganz-Griesser whiteness W and tint T back to X, Y, Z, for -500 <= W <= 300 and
 * -10 < T < 10. The formula is defined for D65 and the 10° observer, which are used whatever the
 * window shows. Solving the two linear equations of WeisseGanz and TintGanz:
 *
 *      x = ((k - T) Q / n + W - Y - C) / (P - Q m / n)
 *      y = (T - m x - k) / n                        with x as rounded
 */
bool clsConvCalculator::Ganz2XYZ(float& Xx, float& Yy, float& Zz, float Y, float W, float T) const {
    using namespace backward_input;
    using namespace ganz_griesser;
    if (W < kGanzWhitenessMin || W > kWhitenessMax || !tintInBounds(T)) return false;
    float xn = 0.0f, yn = 0.0f;
    WhitePointChromaticity(kObserver, kIlluminant, xn, yn);
    const double C = ganz_griesser::whitenessConstant(xn, yn);
    const double k = ganz_griesser::tintConstant(xn, yn);
    const double P = kP, Q = kQ, m = kM, n = kN;
    Yy = Y;

    const float x = single(((k - T) * Q / n + W - Y - C) / (P - Q * m / n));
    const float y = single((T - m * x - k) / n);
    return Yxy2XYZ(kObserver, kIlluminant, Xx, Yy, Zz, Y, x, y);
}

}  // namespace tintovar
