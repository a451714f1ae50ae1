// Checked arithmetic for the calculator's precision rules.
//
// Every colour value is stored in single precision; intermediate arithmetic is carried out in
// double precision and rounded once where a value is stored. These helpers are the only places
// where that rounding and the fault checks happen, so no formula can let an inf or a NaN through:
//
//   single(v)      round a double to single precision; fails with Overflow when it does not fit
//   quotient(a, b) a / b; fails with Division by zero when b is 0
//   power(b, e)    b^e; fails with Invalid call for a negative base and a fractional exponent
//   root(v)        square root; fails with Invalid call for a negative argument
#pragma once

#include <cmath>
#include <limits>

#include "calculator/calc_error.h"

namespace tintovar::precision {

// 3.14159 stands in for pi throughout, as the published tables were computed with it.
inline constexpr double kPi = 3.14159;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;

[[noreturn]] inline void fail(CalcErrorNumber number) { throw CalcError(number); }

inline float single(double v) {
    if (std::isnan(v)) fail(CalcErrorNumber::InvalidCall);
    const float f = static_cast<float>(v);
    if (std::isinf(f)) fail(CalcErrorNumber::Overflow);
    return f;
}

inline double quotient(double a, double b) {
    if (b == 0.0) fail(CalcErrorNumber::DivisionByZero);
    const double q = a / b;
    if (std::isinf(q)) fail(CalcErrorNumber::Overflow);
    return q;
}

inline double power(double base, double exponent) {
    if (base < 0.0 && exponent != std::trunc(exponent)) fail(CalcErrorNumber::InvalidCall);
    if (base == 0.0 && exponent < 0.0) fail(CalcErrorNumber::DivisionByZero);
    const double p = std::pow(base, exponent);
    if (std::isinf(p)) fail(CalcErrorNumber::Overflow);
    return p;
}

inline double root(double v) {
    if (v < 0.0) fail(CalcErrorNumber::InvalidCall);
    return std::sqrt(v);
}

}  // namespace tintovar::precision
