// The constants of the CIE and Uchida whiteness formulas, shared by the calculator and the
// vectorised rows that must repeat it bit for bit.
#pragma once

#include <array>
#include <cstdint>

namespace tintovar {

/*
 * CIE whiteness and tint, on the offset of the sample's chromaticity (x, y) from the white's:
 *
 *      W = Y + 800 (xn - x) + 1700 (yn - y)
 *      T = k (xn - x) - 650 (yn - y),   k = 1000 for the 2° observer, 900 for any other
 */
namespace cie15 {
constexpr float kWhitenessX = 800.0f;
constexpr float kWhitenessY = 1700.0f;
constexpr float kTintX2Degree = 1000.0f;
constexpr float kTintXOther = 900.0f;
constexpr float kTintY = 650.0f;

// k of the observer: 1 is the 2° observer.
constexpr float tintWeight(int observer) { return observer == 1 ? kTintX2Degree : kTintXOther; }
}  // namespace cie15

/*
 * Uchida whiteness: the CIE whiteness holds between 40 and the limit line 5 Y - 275; beyond the
 * line a branch on p = (100 - Y) a1 + a0 - xn and q = (100 - Y) b1 + b0 - yn raised to 0.82 takes
 * over (WeisseUchidaLimit), with 100 the Y of the white.
 */
namespace uchida {
constexpr float kSlope = 5.0f;
constexpr float kIntercept = 275.0f;
constexpr std::int16_t kLowerBound = 40;
constexpr double kWhiteY = 100.0;
constexpr double kExponent = 0.82;

// The coefficients of the limit branch, row by row; the columns are the 2° and the 10° observer.
using ObserverColumns = std::array<float, 2>;
constexpr ObserverColumns kA0{0.2761f, 0.2742f};
constexpr ObserverColumns kA1{0.00117f, 0.00127f};
constexpr ObserverColumns kB0{0.2727f, 0.2762f};
constexpr ObserverColumns kB1{0.0018f, 0.00176f};
}  // namespace uchida

}  // namespace tintovar
