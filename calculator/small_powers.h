// Powers with a small whole exponent, by multiplication, rounded to single exactly as the general
// power followed by the rounding would round them.
#pragma once

#include "calculator/single_precision.h"

namespace tintovar::precision {

// single(power(base, 3.0) * scale) to the last bit, faults included.
float singleCubeTimes(double base, float scale);

// single(power(double(value) / white, 1.0 / 3.0)) to the last bit, faults included, for a value
// near base^3 · white, as singleCubeTimes(base, white) gives it: from the base, without a root.
float singleRootOfCube(float value, float white, double base);

// power(base, exponent), with an exponent of 1 giving the base itself: pow(x, 1) is x exactly,
// as the exact result is a double and pow is accurate to better than a unit of the last place.
inline double powerOrBase(double base, double exponent) {
    return exponent == 1.0 ? base : power(base, exponent);
}

}  // namespace tintovar::precision
