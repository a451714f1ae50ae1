// The constants of Hunter L, a, b, shared by the calculator and the vectorised rows that must
// repeat it bit for bit.
#pragma once

namespace tintovar::hunter1958 {
constexpr double kLightness = 10.0;  // L per unit of sqrt(Y)
constexpr double kRedGreen = 17.5;   // a
constexpr double kYellowBlue = 7.0;  // b
constexpr double kWhiteY = 100.0;    // Yn: 100 q and 100 r are X and Z scaled to it
}  // namespace tintovar::hunter1958
