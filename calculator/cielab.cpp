// The CIE 1976 uniform colour spaces: CIELAB with its chroma and hue angle, and CIELUV.
//
// The cube root is taken of every ratio to the white, however small: there is no linear segment
// near black, so Y = 0 gives L* = -16, and the inverse cubes every value in the same way so that
// the pair stays consistent. The ratios of a negative tristimulus value have no real cube root
// through a fractional power; that is an invalid operation, as it is for any colour the validity
// check would reject anyway.
#include <cmath>

#include "calculator/clsConvCalculator.h"
#include "calculator/cube_root.h"
#include "calculator/per_white.h"
#include "calculator/rounding_margin.h"
#include "calculator/single_precision.h"
#include "calculator/small_powers.h"

namespace tintovar {

using precision::power;
using precision::quotient;
using precision::root;
using precision::single;
using precision::singleCubeTimes;

namespace {

constexpr double kOneThird = 1.0 / 3.0;

// The cube root of a ratio to the white, rounded once: single(power(ratio, kOneThird)).
float cubeRootOfRatio(float value, float white) {
    return precision::singleCubeRoot(double(value) / white);
}

}  // namespace

/*
 * CIELAB from tristimulus values, with the white (Xn, Yn, Zn):
 *
 *      fx = (X / Xn)^(1/3),  fy = (Y / Yn)^(1/3),  fz = (Z / Zn)^(1/3)     (each rounded)
 *
 *      L* = 116 fy - 16
 *      a* = 500 (fx - fy)
 *      b* = 200 (fy - fz)
 */
namespace cie15 {
constexpr double kLightnessScale = 116.0;
constexpr double kLightnessOffset = 16.0;
constexpr double kRedGreen = 500.0;    // a*
constexpr double kYellowBlue = 200.0;  // b*
}  // namespace cie15

void clsConvCalculator::XYZ2CIELab(ObserverIndex Observer, IlluminantIndex Illum, float Xx,
                                   float Yy, float Zz, float& CIE_L, float& CIE_a,
                                   float& CIE_b) const {
    const float fx = cubeRootOfRatio(Xx, whiteX(Observer, Illum));
    const float fy = cubeRootOfRatio(Yy, whiteY(Observer, Illum));
    const float fz = cubeRootOfRatio(Zz, whiteZ(Observer, Illum));
    using namespace cie15;
    CIE_L = single(kLightnessScale * fy - kLightnessOffset);
    CIE_a = single(kRedGreen * (double(fx) - fy));
    CIE_b = single(kYellowBlue * (double(fy) - fz));
}

/*
 * Tristimulus values from CIELAB:
 *
 *      Y = ((L* + 16) / 116)^3 Yn                  (rounded; the cubes by multiplication)
 *      fy = (Y / Yn)^(1/3)                          (from the rounded Y, rounded; by the base of
 *                                                   its cube, without a root)
 *      X = (a* / 500 + fy)^3 Xn,  Z = (fy - b* / 200)^3 Zn
 *
 * A negative base gives a negative cube; the validity check then rejects the colour.
 * Accepted: 0 <= L* <= 110, |a*| <= 500, |b*| <= 200. An L* above 100 passes this test and gives
 * a Y above the white's, which the validity check rejects.
 */
namespace cie15 {
constexpr float kMaxL = 110.0f;
constexpr float kMaxA = 500.0f;
constexpr float kMaxB = 200.0f;
}  // namespace cie15

bool clsConvCalculator::CIELab2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx,
                                   float& Yy, float& Zz, float CIE_L, float CIE_a,
                                   float CIE_b) const {
    using namespace cie15;
    const bool inRange =
        CIE_L >= 0.0f && CIE_L <= kMaxL && std::fabs(CIE_a) <= kMaxA && std::fabs(CIE_b) <= kMaxB;
    if (!inRange) return false;

    const float Yn = whiteY(Observer, Illum);
    const double base = (double(CIE_L) + kLightnessOffset) / kLightnessScale;
    Yy = singleCubeTimes(base, Yn);
    const float fy = precision::singleRootOfCube(Yy, Yn, base);
    Xx = singleCubeTimes(double(CIE_a) / kRedGreen + fy, whiteX(Observer, Illum));
    Zz = singleCubeTimes(double(fy) - double(CIE_b) / kYellowBlue, whiteZ(Observer, Illum));

    bool Raus = false;
    CheckXYZ(Observer, Illum, Xx, Yy, Zz, Raus);
    return !Raus;
}

/*
 * Chroma and hue angle of the CIELAB colour:
 *
 *      C*ab = sqrt(a*^2 + b*^2)
 *      hab  = direction of (a*, b*), by the quadrant rules of HueAngle
 *
 * A colour with |a*| <= 0.001 and |b*| <= 0.001 is achromatic: C*ab = 0, hab = 0. One with
 * a* exactly 0 and a larger |b*| lies on the b* axis, hue 90 (yellowish) or 270 (bluish).
 */
namespace chroma_hue {
constexpr float kAchromatic = 0.001f;  // the largest |a*| and |b*| of an achromatic colour
}  // namespace chroma_hue

void clsConvCalculator::ChromaHue(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                                  float Zz, float& CIE_L, float& Cab, float& hab) const {
    float a = 0.0f, b = 0.0f;
    XYZ2CIELab(Observer, Illum, Xx, Yy, Zz, CIE_L, a, b);
    if (std::fabs(a) <= chroma_hue::kAchromatic && std::fabs(b) <= chroma_hue::kAchromatic) {
        Cab = 0.0f;
        hab = 0.0f;
        return;
    }
    Cab = single(root(double(a) * a + double(b) * b));
    hab = HueAngle(a, b);
}

/*
 * CIE 1976 UCS chromaticity of the reference white:
 *
 *      D = 3 Zn + (15 Yn + Xn)                      (rounded)
 *      u'n = 4 Xn / D,  v'n = 9 Yn / D
 *
 * worked out once per observer and illuminant.
 */
namespace cie15 {
constexpr double kUcsY = 15.0;  // the weights of Y and Z in D
constexpr double kUcsZ = 3.0;
constexpr double kUcsU = 4.0;  // u' = 4 X / D
constexpr double kUcsV = 9.0;  // v' = 9 Y / D
}  // namespace cie15

void clsConvCalculator::WhitePointUV(ObserverIndex o, IlluminantIndex i, float& un,
                                     float& vn) const {
    checkWhite(o, i);
    struct Point {
        float u, v;
    };
    static const PerWhite<Point> all([this](ObserverIndex obs, IlluminantIndex ill) {
        const float Xn = whiteX(obs, ill);
        const float Yn = whiteY(obs, ill);
        using namespace cie15;
        const float D = single(kUcsZ * whiteZ(obs, ill) + (kUcsY * Yn + Xn));
        return Point{single(kUcsU * Xn / D), single(kUcsV * Yn / D)};
    });
    un = all(o, i).u;
    vn = all(o, i).v;
}

/*
 * CIE 1976 UCS chromaticity of a colour:
 *
 *      D = 15 Y + X + 3 Z                           (rounded)
 *      u' = 4 X / D,  v' = 9 Y / D
 *
 * A black sample (D = 0) has no chromaticity: division by zero.
 */
void clsConvCalculator::ChromaticityUV(float X, float Y, float Z, float& u, float& v) const {
    using namespace cie15;
    const float D = single(kUcsY * Y + X + kUcsZ * Z);
    u = single(quotient(kUcsU * X, D));
    v = single(quotient(kUcsV * Y, D));
}

/*
 * CIELUV from tristimulus values:
 *
 *      L* = (Y / Yn)^(1/3) 116 - 16                (in double, rounded once)
 *      u* = (u' - u'n) (13 L*)
 *      v* = (v' - v'n) (13 L*)
 *
 * L* the quick way: with r the quick cube root (within 4e-14 of the root), 116 r - 16 lies within
 * 116 r · 4.2e-14 of the exact value, roundings included, and pow's way within 116 r · 3e-15.
 * Where |L*| >= 4, 116 r is at most 5 |L*| (r >= 20/116) or 3 |L*| (r <= 12/116), so the two lie
 * within 2.4e-13 |L*| of each other, inside decidesSingle's margin of at least 2^-40 |L*|
 * (9e-13 |L*|). Darker colours near L* = 0, whose subtraction leaves too few certain bits, take
 * pow.
 */
namespace cie15 {
constexpr double kLuvScale = 13.0;
constexpr double kLeastQuickLightness = 4.0;
}  // namespace cie15

namespace {

float luvLightness(double ratio) {
    using namespace cie15;
    const double r = precision::quickCubeRoot(ratio);
    const double quick = r * kLightnessScale - kLightnessOffset;
    if (r > 0.0 && std::fabs(quick) >= kLeastQuickLightness && precision::decidesSingle(quick))
        return static_cast<float>(quick);
    return single(power(ratio, kOneThird) * kLightnessScale - kLightnessOffset);
}

}  // namespace

void clsConvCalculator::XYZ2Luv(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                                float Zz, float& CIE_L, float& CIE_u, float& CIE_v) const {
    float un = 0.0f, vn = 0.0f, u = 0.0f, v = 0.0f;
    WhitePointUV(Observer, Illum, un, vn);
    ChromaticityUV(Xx, Yy, Zz, u, v);
    using namespace cie15;
    CIE_L = luvLightness(double(Yy) / whiteY(Observer, Illum));
    CIE_u = single((double(u) - un) * (double(CIE_L) * kLuvScale));
    CIE_v = single((double(v) - vn) * (double(CIE_L) * kLuvScale));
}

}  // namespace tintovar
