// The constants of Hunter L, a, b, shared by the calculator and the vectorised rows that must
// repeat it bit for bit.
#pragma once

namespace tintovar::hunter1958 {
constexpr double kLightness = 10.0;  // L per unit of sqrt(Y)
constexpr double kRedGreen = 17.5;   // a
constexpr double kYellowBlue = 7.0;  // b
constexpr double kWhiteY = 100.0;    // Yn: 100 q and 100 r are X and Z scaled to it

// Of the way back to X, Y, Z, and the values it accepts.
constexpr double kLightnessSquared = kLightness * kLightness;    // 100
constexpr double kInverseRedGreen = kLightness * kRedGreen;      // 175
constexpr double kInverseYellowBlue = kLightness * kYellowBlue;  // 70
constexpr float kMaxL = 120.0f;
constexpr float kMaxOpponent = 800.0f;  // |a| and |b|
}  // namespace tintovar::hunter1958
