#include "calculator/tangent.h"

#include <cmath>

#include "calculator/rounding_margin.h"
#include "calculator/single_precision.h"

namespace tintovar::precision {

/*
 * With a = h · 3.14159 / 180 rounded as the general way rounds it, and k = floor(a · 2/pi + 1/2),
 * the whole number nearest a · 2/pi (at most 8 for two turns):
 *
 *      r = ((a - k P1) - k P2) - k P3,   |r| <= pi/4 (and a rounding)
 *      tan a = sin r / cos r for k even, -cos r / sin r for k odd
 *      sin r = r + r r^2 (-1/3! + r^2 (1/5! + ... + r^2 (-1/15!)))
 *      cos r = 1 + r^2 (-1/2! + r^2 (1/4! + ... + r^2 (1/16!)))
 *
 * k P1 and k P2 are exact (33-bit parts, k of 4 bits) and a - k P1 is exact (the two lie within a
 * factor 2 of each other, or k = 0), so r takes two roundings, relative to r itself, and the
 * parts miss pi/2 by 2^-122 k: however near a lies to a multiple of pi/2, r stays within 2^-51 of
 * its value as long as |r| > 2^-60, and nearer than that the tangent's 2^60 leaves the single
 * range, which sends it to the general way below. The series stop short of terms below
 * 0.6 · 2^-53 of the sum at |r| = pi/4, and Horner's rule adds a unit of the last place a step
 * at most: sine and cosine lie within 2^-49 of theirs, their quotient within 2^-48 of the
 * tangent, and the general tangent within a unit of the last place, 2^-52. The two round to the
 * same single wherever decidesSingle's margin of 2^-40 holds; every single h from 0 to 720 is
 * swept against the general way.
 */
float singleTangentOfDegrees(float h) {
    using namespace quick_tangent;
    const double a = h * kPi / 180.0;
    if (h >= 0.0f && h <= kMostDegrees) {
        const int whole = static_cast<int>(a * kTwoOverPi + 0.5);
        const double k = whole;
        const double r = ((a - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
        const double r2 = r * r;
        double sine = kSine[6];
        for (int n = 5; n >= 0; --n) sine = kSine[n] + r2 * sine;
        sine = r + r * (r2 * sine);
        double cosine = kCosine[7];
        for (int n = 6; n >= 0; --n) cosine = kCosine[n] + r2 * cosine;
        cosine = 1.0 + r2 * cosine;
        const double t = (whole & 1) != 0 ? -cosine / sine : sine / cosine;
        if (withinSingleRange(t) && decidesSingle(t)) return static_cast<float>(t);
    }
    return single(std::tan(a));
}

}  // namespace tintovar::precision
