// What every calculator test uses: one calculator and the codes of the observers and whites.
#pragma once

#include "calculator/clsConvCalculator.h"
#include "calculator_test_access.h"

namespace tintovar::calculator_fixture {

inline const clsConvCalculator calc;
inline const CalculatorTestAccess access(calc);

inline constexpr ObserverIndex k2 = 1, k10 = 2;
inline constexpr IlluminantIndex kSelf = 0, kA = 1, kC = 2, kD65 = 3, kD50 = 8, kF11 = 13;

}  // namespace tintovar::calculator_fixture
