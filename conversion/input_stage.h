// The input stage: three values in the start equation become tristimulus values X, Y, Z.
#pragma once

#include "calculator/clsConvCalculator.h"
#include "conversion/equations.h"

namespace tintovar {

struct Tristimulus {
    float X = 0, Y = 0, Z = 0;
};

// Gamma of the two RGB scales: linear "R G B", and "sR G B" with the single nearest 2.2.
inline constexpr float kLinearGamma = 1.0f;
inline constexpr float kStandardGamma = 2.2f;

// Calls the one calculator operation of the start equation (a code without one is read as
// "X Y Z") and returns its verdict: true when the colour is valid, with `xyz` filled. Arithmetic
// faults of the calculator pass through as CalcError.
bool convertInput(const clsConvCalculator& calc, EquationCode start, ObserverIndex observer,
                  IlluminantIndex illuminant, float v1, float v2, float v3, Tristimulus& xyz);

}  // namespace tintovar
