// The constants of the CIE colour-difference formulas, shared by the calculator and the vectorised
// rows that must repeat it bit for bit.
#pragma once

namespace tintovar::cie116 {
constexpr double kChromaWeight = 0.045;  // SC = 1 + 0.045 C*
constexpr double kHueWeight = 0.015;     // SH = 1 + 0.015 C*
}  // namespace tintovar::cie116

namespace tintovar::cie142 {
constexpr double kChromaPivot7 = 6103515625.0;  // 25^7: the chroma of the a* rescaling's midpoint
constexpr double kLightnessMid = 50.0;          // SL is 1 at L̄′ = 50
constexpr double kLightnessWeight = 0.015;      // SL
constexpr double kLightnessSoftening = 20.0;
constexpr double kChromaWeight = 0.045;   // SC
constexpr double kHueWeight = 0.015;      // SH
constexpr double kRotationPeak = 30.0;    // Δθ at its peak, degrees
constexpr double kRotationHue = 275.0;    // the blue hue where the rotation peaks, degrees
constexpr double kPerWidth = 1.0 / 25.0;  // the rotation's width is 25°
// T = 1 - 0.17 cos(h̄′ - 30°) + 0.24 cos(2h̄′) + 0.32 cos(3h̄′ + 6°) - 0.20 cos(4h̄′ - 63°); the
// term of row m (m = 1 to 4) is weight * cos(m h̄′ + offset), taken as
// weight * (cos(m h̄′) cos(offset) - sin(m h̄′) sin(offset)).
struct HueTerm {
    double weight, cosOffset, sinOffset;
};
// clang-format off
constexpr HueTerm kHueTerms[] = {
    // weight  cos(offset)          sin(offset)            offset
    {-0.17,    0.8660254037844387, -0.5},                  // -30°
    { 0.24,    1.0,                 0.0},                  //   0°
    { 0.32,    0.9945218953682733,  0.10452846326765347},  //   6°
    {-0.20,    0.4539904997395468, -0.8910065241883678},   // -63°
};
// clang-format on
// sin x by its Taylor series, the coefficient of x^17 first, down to that of x.
// clang-format off
constexpr double kSineTerms[] = {
    1.0 / 355687428096000.0, -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0,
    1.0 / 362880.0,          -1.0 / 5040.0,          1.0 / 120.0,        -1.0 / 6.0,
    1.0,
};
// clang-format on
// The rotation term's cut at 125° and its peak direction at 275°.
constexpr double kCos125 = -0.573576436351046;  // the cosine of 125°
constexpr double kCos275 = 0.08715574274765814, kSin275 = -0.9961946980917455;
}  // namespace tintovar::cie142
