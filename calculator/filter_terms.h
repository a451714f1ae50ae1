// The coefficients of the filter values Rx, Ry, Rz, shared by the calculator and the vectorised
// rows that must repeat it bit for bit.
#pragma once

#include <array>

#include "calculator/clsConvCalculator.h"

namespace tintovar {

namespace filter_values {

// 100 (P + Q) is the X of the illuminant's white and 100 R its Z, to within 0.01 of the white
// points of the reference tables, so the white reads Rx = Ry = Rz = 100 to that precision.
struct CoefficientRow {
    ObserverIndex observer;
    IlluminantIndex illuminant;
    double P, Q, R;
};

// clang-format off
inline constexpr std::array<CoefficientRow, 6> kCoefficients{{
    // observer  illuminant  P         Q         R
    {1,          1,          1.044623, 0.053849, 0.355824},  // 2°, A
    {1,          2,          0.783185, 0.19752,  1.182246},  // 2°, C
    {1,          3,          0.77018,  0.180251, 1.088814},  // 2°, D65
    {2,          1,          1.05719,  0.05427,  0.35202},   // 10°, A
    {2,          2,          0.77718,  0.19566,  1.16144},   // 10°, C
    {2,          3,          0.768417, 0.179707, 1.073241},  // 10°, D65
}};
// clang-format on

inline constexpr IlluminantIndex kIlluminantsWithCoefficients = 3;

// Accepted readings of the inverse, exclusive at both ends.
inline constexpr float kMinReading = 0.0f;
inline constexpr float kMaxReading = 120.0f;

// The row for an observer and illuminant already known to be in the reference tables, or null
// when the illuminant has no filter coefficients (the self-luminous case among them).
constexpr const CoefficientRow* find(ObserverIndex o, IlluminantIndex i) {
    if (i < 1 || i > kIlluminantsWithCoefficients) return nullptr;
    return &kCoefficients[(o - 1) * kIlluminantsWithCoefficients + (i - 1)];
}

}  // namespace filter_values

}  // namespace tintovar
