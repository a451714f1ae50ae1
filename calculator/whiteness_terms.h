// The constants of the CIE and Ganz-Griesser whiteness and tint and the input their way back to
// X, Y, Z accepts, shared by the calculator and the vectorised rows that must repeat it bit for
// bit.
#pragma once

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

inline float tintWeight(ObserverIndex o) { return o == 1 ? kTintX2Degree : kTintXOther; }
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

}  // namespace tintovar
