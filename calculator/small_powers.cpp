#include "calculator/small_powers.h"

#include <cmath>

#include "calculator/rounding_margin.h"

namespace tintovar::precision {

/*
 * The cube by two multiplications, then the scale:
 *
 *      r = ((b b) b) s          three roundings, each within half a unit of the last place
 *
 * pow(b, 3) is within about half a unit of b^3, and its product with s adds another half, so r
 * and pow's way stay within 2.5 units of b^3 s of each other; where r decides the single, both
 * give it. The range checks keep every partial product a normal double, so that each rounding
 * is relative; zero, tiny and huge values are left to pow.
 */
float singleCubeTimes(double base, float scale) {
    const double cube = base * base * base;
    const double r = cube * scale;
    if (withinSingleRange(cube) && withinSingleRange(r) && decidesSingle(r))
        return static_cast<float>(r);
    return single(power(base, 3.0) * scale);
}

/*
 * The root of r = value / white (rounded, as the general way forms it) from b, with c = b b b
 * formed as above and
 *
 *      r^(1/3) = c^(1/3) (1 + d)^(1/3),     d = value / (white c) - 1
 *      (1 + d)^(1/3) = 1 + d/3 - d^2/9 + R,  |R| <= 5/81 |d|^3 < 2^-62 where |d| <= 2^-20
 *
 * where the value is c · white rounded to single, |d| <= 2^-24. c^(1/3) is b within 2^-53
 * (c takes two roundings), and the rounding of r moves its root by 2^-53 / 3. d is worked out
 * as (value - white c) · (1 / b)^3 / white: value - white c is exact but for the rounding of
 * white c, within 2^-53 of the value, and the factor within 12 · 2^-53 of 1 / (white c), so d
 * is within 2^-53 + 2^-69. In all b (1 + d/3 - d^2/9) lies within 3 · 2^-53 of r^(1/3), and
 * pow's root within 2^-52 + 1.9e-17 · |ln r| (1/3 in double is short of a third): where the
 * quick root decides the single, both give it. Bases not above 0 (whose cube has no real root
 * by a fractional power), bases whose d is larger or no number, and roots outside the single
 * range take the general way.
 */
float singleRootOfCube(float value, float white, double base) {
    constexpr double kLargestOffset = 0x1p-20;
    const double product = double(white) * (base * base * base);
    const double inverse = 1.0 / base;
    const double d = (value - product) * (inverse * inverse * inverse) * (1.0 / white);
    const double r = base + base * (d * (1.0 / 3 - d * (1.0 / 9)));
    if (base > 0.0 && std::fabs(d) <= kLargestOffset && withinSingleRange(r) && decidesSingle(r))
        return static_cast<float>(r);
    return single(power(double(value) / white, 1.0 / 3.0));
}

}  // namespace tintovar::precision
