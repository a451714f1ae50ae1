// The constants of the CIE, Ganz-Griesser and Uchida whiteness and tint, and the input their way
// back to X, Y, Z accepts, shared by the calculator and the vectorised rows that must repeat it
// bit for bit.
#pragma once

#include <array>
#include <cstdint>

#include "calculator/clsConvCalculator.h"
#include "calculator/single_precision.h"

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
constexpr float tintWeight(ObserverIndex o) { return o == 1 ? kTintX2Degree : kTintXOther; }
}  // namespace cie15

/*
 * Ganz-Griesser whiteness and tint, defined for D65 and the 10° observer:
 *
 *      W = Y + P x + Q y + C,   T = m x + n y + k
 *
 * with C and k chosen so that the white reads its own Y as whiteness and a tint of 0.
 */
namespace ganz_griesser {
constexpr float kP = -1868.322f;
constexpr float kQ = -3695.69f;
constexpr float kM = -931.576f;
constexpr float kN = 833.467f;
constexpr ObserverIndex kObserver = 2;
constexpr IlluminantIndex kIlluminant = 3;

// C = -(P xn + Q yn) and k = -(m xn + n yn), each rounded to single.
inline float whitenessConstant(float xn, float yn) {
    return precision::single(-(double(kP) * xn + double(kQ) * yn));
}
inline float tintConstant(float xn, float yn) {
    return precision::single(-(double(kM) * xn + double(kN) * yn));
}
}  // namespace ganz_griesser

// The input accepted by the way back from whiteness and tint to X, Y, Z.
namespace backward_input {
constexpr float kCieWhitenessMin = 0.0f;
constexpr float kGanzWhitenessMin = -500.0f;
constexpr float kWhitenessMax = 300.0f;
constexpr float kTintLimit = 10.0f;  // exclusive on both sides
}  // namespace backward_input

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
