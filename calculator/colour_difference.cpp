// Colour-difference formulas of CIELAB and Hunter Lab.
//
// The hue angles here are taken with the exact π, not the 3.14159 of the older conversions: the
// formulas turn at 360° (the hue mean of ΔE00, the hue bands of CMC) and their published test
// pairs sit on those turns, so a full turn must be exactly 360°.
#include "calculator/colour_difference.h"

#include <cmath>
#include <numbers>

#include "calculator/colour_difference_terms.h"
#include "calculator/single_precision.h"

namespace tintovar {

using precision::quotient;
using precision::root;
using precision::single;

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

double square(double v) { return v * v; }

// No square of a single-precision value overflows a double.
double chroma(double a, double b) { return std::sqrt(a * a + b * b); }

// The hue angle in degrees from 0 up to 360; an achromatic colour (a = b = 0, of either sign)
// has hue 0.
double hueAngle(double a, double b) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = std::atan2(b, a) * kDegreesPerRadian;
    return h < 0.0 ? h + 360.0 : h;
}

double cosDegrees(double degrees) { return std::cos(degrees * kRadiansPerDegree); }
double sinDegrees(double degrees) { return std::sin(degrees * kRadiansPerDegree); }

/*
 * The CIELAB hue difference from standard (1) to sample (2), signed:
 *
 *      ΔH*ab = s * sqrt(2 (C1 C2 - a1 a2 - b1 b2)),   s = sign of (a1 b2 - a2 b1), + for 0
 *
 * This is Δa² + Δb² - ΔC² rearranged so that no two large squares are subtracted. The root's
 * argument is never negative in exact arithmetic (C1 C2 >= a1 a2 + b1 b2); a negative rounding
 * residue of a hue difference of zero counts as 0.
 */
double hueDifference(double a1, double b1, double a2, double b2) {
    const double squared = 2.0 * (chroma(a1, b1) * chroma(a2, b2) - (a1 * a2 + b1 * b2));
    const double magnitude = squared > 0.0 ? std::sqrt(squared) : 0.0;
    return a1 * b2 - a2 * b1 < 0.0 ? -magnitude : magnitude;
}

// The lightness, chroma and hue differences that ΔE94 and CMC weigh, with the standard's chroma.
struct LightnessChromaHue {
    double dL, dC, dH, standardChroma;
};

LightnessChromaHue lightnessChromaHue(const LabColour& standard, const LabColour& sample) {
    const double C1 = chroma(standard.a, standard.b);
    return {double(sample.L) - standard.L, chroma(sample.a, sample.b) - C1,
            hueDifference(standard.a, standard.b, sample.a, sample.b), C1};
}

// sqrt(x² + y² + z²), rounded once.
float length(double x, double y, double z) {
    return single(root(square(x) + square(y) + square(z)));
}

WeightedDifference rounded(double dE, double dL, double dC, double dH) {
    return {single(dE), single(dL), single(dC), single(dH)};
}

}  // namespace

/*
 * CIE 1976 L*a*b* colour difference:
 *
 *      ΔE*ab = sqrt(ΔL*² + Δa*² + Δb*²)
 *      ΔC*ab = C*ab,sample - C*ab,standard,   C*ab = sqrt(a*² + b*²)
 *      ΔH*ab as in hueDifference
 */
CIELabDifference DeltaE76(const LabColour& standard, const LabColour& sample) {
    const double dL = double(sample.L) - standard.L;
    const double da = double(sample.a) - standard.a;
    const double db = double(sample.b) - standard.b;
    const LightnessChromaHue d = lightnessChromaHue(standard, sample);
    return {length(dL, da, db), single(dL), single(da), single(db), single(d.dC), single(d.dH)};
}

/*
 * CIE 1994 (CIE 116) colour difference, C* being the standard's chroma:
 *
 *      ΔE94 = sqrt((ΔL* / (kL SL))² + (ΔC*ab / (kC SC))² + (ΔH*ab / (kH SH))²)
 *      SL = 1,   SC = 1 + 0.045 C*,   SH = 1 + 0.015 C*
 */
WeightedDifference DeltaE94(const LabColour& standard, const LabColour& sample,
                            const ParametricFactors& k) {
    const LightnessChromaHue d = lightnessChromaHue(standard, sample);
    const double SC = 1.0 + cie116::kChromaWeight * d.standardChroma;
    const double SH = 1.0 + cie116::kHueWeight * d.standardChroma;
    const double dE = root(square(quotient(d.dL, k.kL)) + square(quotient(d.dC, k.kC * SC)) +
                           square(quotient(d.dH, k.kH * SH)));
    return rounded(dE, d.dL, d.dC, d.dH);
}

namespace {

// C^7 / (C^7 + 25^7). The seventh power of any chroma of single-precision a*, b* (at most
// about 4.8e38) stays below 1e272, well inside the double range.
double chromaSeventh(double C) {
    const double C2 = C * C;
    const double C7 = C2 * C2 * C2 * C;
    return C7 / (C7 + cie142::kChromaPivot7);
}

// A colour with its a* rescaled: a′, b* and C′.
struct PrimedColour {
    double a, b, C;
};

PrimedColour primed(const LabColour& colour, double aScale) {
    const double a = aScale * colour.a;
    return {a, colour.b, std::sqrt(a * a + double(colour.b) * colour.b)};
}

// The mean hue h̄′ by its cosine and sine, with the sign of the hue difference Δh′.
struct MeanHue {
    double cos, sin;
    bool negative;
};

/*
 * Where both colours have a hue, the mean of the two hue angles taken along the shorter arc
 * between them (the rule of (h′1 + h′2) / 2 and (h′1 + h′2 ± 360°) / 2) is the direction of the
 * sum of their unit vectors, here scaled by C′1 C′2, and the hue difference has the sign of the
 * cross product a′1 b2 - a′2 b1. Two hues exactly opposite have no shorter arc: there the rule
 * takes (h′1 + h′2) / 2 of the angles from 0° up to 360°, and Δh′ = h′2 - h′1. Where one colour
 * is grey, the mean is the other's hue; where both are, 0°.
 */
MeanHue meanHue(const PrimedColour& p1, const PrimedColour& p2) {
    if (p1.C == 0.0 && p2.C == 0.0) return {1.0, 0.0, false};
    if (p1.C == 0.0 || p2.C == 0.0) {
        const PrimedColour& p = p1.C == 0.0 ? p2 : p1;
        return {p.a / p.C, p.b / p.C, false};
    }
    const double cross = p1.a * p2.b - p2.a * p1.b;
    if (cross == 0.0 && p1.a * p2.a + p1.b * p2.b < 0.0) {
        const double h1 = hueAngle(p1.a, p1.b), h2 = hueAngle(p2.a, p2.b);
        const double mean = (h1 + h2) / 2.0;
        return {cosDegrees(mean), sinDegrees(mean), h2 < h1};
    }
    const double x = p1.a * p2.C + p2.a * p1.C;
    const double y = p1.b * p2.C + p2.b * p1.C;
    const double inverseLength = 1.0 / std::sqrt(x * x + y * y);
    return {x * inverseLength, y * inverseLength, cross < 0.0};
}

// sin x for 0 <= x <= π/3, by its Taylor series up to x^17: the first term left out, x^19 / 19!,
// is below 3e-17.
double sineUpTo60Degrees(double x) {
    const double x2 = x * x;
    double sum = 0.0;
    for (const double term : cie142::kSineTerms) sum = sum * x2 + term;
    return sum * x;
}

/*
 * The rotation term RT = -sin(2 Δθ) * 2 sqrt(C̄′^7 / (C̄′^7 + 25^7)) with
 * Δθ = 30° exp(-((h̄′ - 275°) / 25°)²), from the cosine and sine of h̄′. Up to h̄′ = 125° the
 * exponent is at least 36 and Δθ below 7e-15°: RT is then below 5e-16, less than the rounding of
 * the double arithmetic itself, and counts as 0, which saves the angle and its exponential for
 * those hues. Above 125°, h̄′ - 275° lies between -150° and 85° and is the angle from the
 * direction of 275° to that of h̄′, found from their cross and dot products d_s and d_c by one
 * arctangent of a ratio of at most 1 in size.
 */
double rotationTerm(double cosHue, double sinHue, double meanC) {
    using cie142::kCos125, cie142::kCos275, cie142::kSin275;
    if (sinHue >= 0.0 && cosHue >= kCos125) return 0.0;
    const double dc = cosHue * kCos275 + sinHue * kSin275;
    const double ds = sinHue * kCos275 - cosHue * kSin275;
    const double radians = std::fabs(ds) <= dc ? std::atan(ds / dc)
                           : ds < 0.0          ? -std::numbers::pi / 2.0 - std::atan(dc / ds)
                                               : std::numbers::pi / 2.0 - std::atan(dc / ds);
    const double offset = radians * kDegreesPerRadian * cie142::kPerWidth;
    const double rotation = cie142::kRotationPeak * std::exp(-offset * offset);
    return -sineUpTo60Degrees(2.0 * rotation * kRadiansPerDegree) * 2.0 *
           std::sqrt(chromaSeventh(meanC));
}

// T of the hue weight, from the cosine c and sine s of h̄′ by the multiple-angle formulas.
double hueWeightT(double c, double s) {
    const double cosines[4] = {c, 2.0 * c * c - 1.0, c * (4.0 * c * c - 3.0), 0.0};
    const double sines[4] = {s, 2.0 * s * c, s * (3.0 - 4.0 * s * s), 0.0};
    const double cos4 = 2.0 * cosines[1] * cosines[1] - 1.0;
    const double sin4 = 2.0 * sines[1] * cosines[1];
    double T = 1.0;
    for (int m = 0; m < 4; ++m) {
        const cie142::HueTerm& term = cie142::kHueTerms[m];
        const double cosM = m == 3 ? cos4 : cosines[m];
        const double sinM = m == 3 ? sin4 : sines[m];
        T += term.weight * (cosM * term.cosOffset - sinM * term.sinOffset);
    }
    return T;
}

}  // namespace

/*
 * CIEDE2000 (CIE 142, ISO/CIE 11664-6), standard 1, sample 2:
 *
 *      C̄ = (C*1 + C*2) / 2,   G = (1 - sqrt(C̄^7 / (C̄^7 + 25^7))) / 2
 *      a′ = (1 + G) a*,   C′ = sqrt(a′² + b*²)
 *      h′ = atan2(b*, a′) in [0°, 360°), 0 when a′ = b* = 0
 *
 *      ΔL′ = L2 - L1,   ΔC′ = C′2 - C′1
 *      Δh′ = h′2 - h′1 brought into [-180°, 180°] by ±360°; 0 when C′1 C′2 = 0
 *      ΔH′ = 2 sqrt(C′1 C′2) sin(Δh′ / 2)
 *
 *      L̄′ = (L1 + L2) / 2,   C̄′ = (C′1 + C′2) / 2
 *      h̄′ = (h′1 + h′2) / 2 when |h′1 - h′2| <= 180°, otherwise (h′1 + h′2 ± 360°) / 2 kept
 *            below 360°; h′1 + h′2 when C′1 C′2 = 0
 *
 *      SL = 1 + 0.015 (L̄′ - 50)² / sqrt(20 + (L̄′ - 50)²)
 *      SC = 1 + 0.045 C̄′,   SH = 1 + 0.015 C̄′ T   (T: the hue terms above)
 *      RT = -sin(2 Δθ) * 2 sqrt(C̄′^7 / (C̄′^7 + 25^7)),   Δθ = 30° exp(-((h̄′ - 275°) / 25°)²)
 *
 *      ΔE00 = sqrt(l² + c² + h² + RT c h)
 *      l = ΔL′ / (kL SL),   c = ΔC′ / (kC SC),   h = ΔH′ / (kH SH)
 *
 * The hue angles enter through their vectors, which saves the trigonometry of each angle:
 * ΔH′ is ±sqrt(2 (C′1 C′2 - a′1 a′2 - b1 b2)), as ΔH*ab is, with the sign of Δh′, and the mean
 * hue is found as in meanHue, RT as in rotationTerm. The radicand of ΔE00 is never negative:
 * |RT| <= 2 sin 60° < 2, so it is at least l² + (|c| - |h|)².
 */
WeightedDifference DeltaE00(const LabColour& standard, const LabColour& sample,
                            const ParametricFactors& k) {
    const double meanChroma = (chroma(standard.a, standard.b) + chroma(sample.a, sample.b)) / 2.0;
    const double aScale = 1.0 + (1.0 - std::sqrt(chromaSeventh(meanChroma))) / 2.0;
    const PrimedColour p1 = primed(standard, aScale);
    const PrimedColour p2 = primed(sample, aScale);
    const MeanHue hue = meanHue(p1, p2);

    const double dL = double(sample.L) - standard.L;
    const double dC = p2.C - p1.C;
    const double hueSquared = 2.0 * (p1.C * p2.C - (p1.a * p2.a + p1.b * p2.b));
    const double hueMagnitude = hueSquared > 0.0 ? std::sqrt(hueSquared) : 0.0;
    const double dH = hue.negative ? -hueMagnitude : hueMagnitude;

    const double meanL = (double(standard.L) + sample.L) / 2.0;
    const double meanC = (p1.C + p2.C) / 2.0;
    const double T = hueWeightT(hue.cos, hue.sin);

    const double lightnessOffset = square(meanL - cie142::kLightnessMid);
    const double SL = 1.0 + cie142::kLightnessWeight * lightnessOffset /
                                std::sqrt(cie142::kLightnessSoftening + lightnessOffset);
    const double SC = 1.0 + cie142::kChromaWeight * meanC;
    const double SH = 1.0 + cie142::kHueWeight * meanC * T;

    const double l = quotient(dL, k.kL * SL);
    const double c = quotient(dC, k.kC * SC);
    const double h = quotient(dH, k.kH * SH);
    const double RT = rotationTerm(hue.cos, hue.sin, meanC);
    return rounded(root(square(l) + square(c) + square(h) + RT * c * h), dL, dC, dH);
}

namespace iso105j03 {
constexpr double kDarkLightness = 16.0;  // below it SL is constant
constexpr double kDarkSL = 0.511;
constexpr double kSL1 = 0.040975, kSL2 = 0.01765;  // SL = 0.040975 L* / (1 + 0.01765 L*)
constexpr double kSC1 = 0.0638, kSC2 = 0.0131, kSC3 = 0.638;
constexpr double kF = 1900.0;                                 // F = sqrt(C*⁴ / (C*⁴ + 1900))
constexpr double kBlueBandFrom = 164.0, kBlueBandTo = 345.0;  // degrees, both included
constexpr double kTBlue = 0.56, kTBlueAmplitude = 0.2, kTBlueOffset = 168.0;
constexpr double kTOther = 0.36, kTOtherAmplitude = 0.4, kTOtherOffset = 35.0;
}  // namespace iso105j03

/*
 * CMC(l:c) colour difference (ISO 105-J03), from the standard's L*, C*ab and hab:
 *
 *      ΔE CMC = sqrt((ΔL* / (l SL))² + (ΔC*ab / (c SC))² + (ΔH*ab / SH)²)
 *      SL = 0.040975 L* / (1 + 0.01765 L*), or 0.511 when L* < 16
 *      SC = 0.0638 C* / (1 + 0.0131 C*) + 0.638
 *      SH = SC (F T + 1 - F),   F = sqrt(C*⁴ / (C*⁴ + 1900))
 *      T = 0.56 + |0.2 cos(hab + 168°)| when 164° <= hab <= 345°, else 0.36 + |0.4 cos(hab + 35°)|
 *
 * Every divisor but l and c is positive for any L* from 16 up and any chroma.
 */
WeightedDifference DeltaECMC(const LabColour& standard, const LabColour& sample,
                             const CmcFactors& k) {
    return DeltaECMCWithWeights(standard, cmcWeights(standard, k), sample);
}

CmcWeights cmcWeights(const LabColour& standard, const CmcFactors& k) {
    using namespace iso105j03;
    const double L = standard.L;
    const double C = chroma(standard.a, standard.b);
    const double h = hueAngle(standard.a, standard.b);

    const double SL = L < kDarkLightness ? kDarkSL : kSL1 * L / (1.0 + kSL2 * L);
    const double SC = kSC1 * C / (1.0 + kSC2 * C) + kSC3;
    const double C4 = square(square(C));
    const double F = std::sqrt(C4 / (C4 + kF));
    const bool blue = h >= kBlueBandFrom && h <= kBlueBandTo;
    const double T = blue ? kTBlue + std::fabs(kTBlueAmplitude * cosDegrees(h + kTBlueOffset))
                          : kTOther + std::fabs(kTOtherAmplitude * cosDegrees(h + kTOtherOffset));
    const double SH = SC * (F * T + 1.0 - F);
    return {k.l * SL, k.c * SC, SH};
}

WeightedDifference DeltaECMCWithWeights(const LabColour& standard, const CmcWeights& weights,
                                        const LabColour& sample) {
    const LightnessChromaHue d = lightnessChromaHue(standard, sample);
    const double dE = root(square(quotient(d.dL, weights.lightness)) +
                           square(quotient(d.dC, weights.chroma)) + square(d.dH / weights.hue));
    return rounded(dE, d.dL, d.dC, d.dH);
}

/*
 * Hunter colour difference (ASTM D2244), on Hunter L, a, b:
 *
 *      ΔE = sqrt(ΔL² + Δa² + Δb²)
 */
HunterDifference DeltaEHunter(const LabColour& standard, const LabColour& sample) {
    const double dL = double(sample.L) - standard.L;
    const double da = double(sample.a) - standard.a;
    const double db = double(sample.b) - standard.b;
    return {length(dL, da, db), single(dL), single(da), single(db)};
}

}  // namespace tintovar
