// Hunter L, a, b: an opponent-colour scale built on the square root of Y, normalised to the
// reference white of the chosen observer and illuminant. The opponent coefficients 17.5 (a) and
// 7.0 (b) are fixed whatever the white; only Xn and Zn of the white enter (Yn is 100 throughout).
#include <cmath>

#include "calculator/clsConvCalculator.h"
#include "calculator/hunter_terms.h"
#include "calculator/single_precision.h"

namespace tintovar {

using precision::quotient;
using precision::root;
using precision::single;

/*
 * Tristimulus values to Hunter L, a, b, with q, s and r each rounded to single:
 *
 *      q = X / Xn,   s = sqrt(Y),   r = Z / Zn
 *
 *      L = 10 * s
 *      a = (100 * q - Y) * 17.5 / s
 *      b = (Y - 100 * r) * 7 / s
 *
 * A black sample (Y = 0) has no opponent coordinates: the division by s fails.
 */

void clsConvCalculator::XYZ2HunterLab(ObserverIndex Observer, IlluminantIndex Illum, float Xx,
                                      float Yy, float Zz, float& Hunter_L, float& Hunter_a,
                                      float& Hunter_b) const {
    const float q = single(double(Xx) / whiteX(Observer, Illum));
    const float s = single(root(Yy));
    const float r = single(double(Zz) / whiteZ(Observer, Illum));

    using namespace hunter1958;
    Hunter_L = single(kLightness * s);
    Hunter_a = single(quotient((kWhiteY * q - Yy) * kRedGreen, s));
    Hunter_b = single(quotient((double(Yy) - kWhiteY * r) * kYellowBlue, s));
}

/*
 * Hunter L, a, b to tristimulus values, the exact inverse of the forward formulas
 * (sqrt(Y) = L / 10, so 100 X / Xn = Y + a L / 175 and 100 Z / Zn = Y - b L / 70):
 *
 *      Y = L * L / 100                         (rounded to single)
 *      X = (L * a / 175 + Y) * (Xn / 100)
 *      Z = (Y - L * b / 70) * (Zn / 100)
 *
 * Accepted: 0 < L <= 120, |a| <= 800 and |b| <= 800. An L above 100 passes this test but gives a
 * Y above the white's, which the colour check rejects.
 */
bool clsConvCalculator::HunterLab2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx,
                                      float& Yy, float& Zz, float Hunter_L, float Hunter_a,
                                      float Hunter_b) const {
    using namespace hunter1958;
    const bool inRange = Hunter_L > 0.0f && Hunter_L <= kMaxL &&
                         std::fabs(Hunter_a) <= kMaxOpponent && std::fabs(Hunter_b) <= kMaxOpponent;
    if (!inRange) return false;

    const double Xn = whiteX(Observer, Illum);
    const double Zn = whiteZ(Observer, Illum);
    const double L = Hunter_L;
    Yy = single(L * L / kLightnessSquared);
    Xx = single((L * Hunter_a / kInverseRedGreen + Yy) * (Xn / kWhiteY));
    Zz = single((double(Yy) - L * Hunter_b / kInverseYellowBlue) * (Zn / kWhiteY));

    bool Raus = false;
    CheckXYZ(Observer, Illum, Xx, Yy, Zz, Raus);
    return !Raus;
}

}  // namespace tintovar
