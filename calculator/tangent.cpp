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
 *      sin r = r + r z (s3 + s5 z + ... + s15 z^6),   z = r^2
 *      cos r = 1 + z (c2 + c4 z + ... + c16 z^7)
 *
 * with sn and cn the Taylor terms 1/n! with their signs, each series summed by pairs (Estrin's
 * way: (s3 + s5 z) + z^2 (s7 + s9 z) + z^4 ((s11 + s13 z) + z^2 s15), and likewise), whose
 * products do not wait on one another as Horner's chain does.
 *
 * k P1 and k P2 are exact (33-bit parts, k of 4 bits) and a - k P1 is exact (the two lie within a
 * factor 2 of each other, or k = 0), so r takes two roundings, relative to r itself, and the
 * parts miss pi/2 by 2^-122 k: however near a lies to a multiple of pi/2, r stays within 2^-51 of
 * its value as long as |r| > 2^-60, and nearer than that the tangent's 2^60 leaves the single
 * range, which sends it to the general way below. The series stop short of terms below
 * 0.6 · 2^-53 of the sum at |r| = pi/4; the series times z are at most a third of the 1 or r
 * they are added to, and each of their dozen roundings is relative to a partial sum no larger
 * than that: sine and cosine lie within 2^-49 of theirs, their quotient within 2^-48 of the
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
        const double z = r * r, z2 = z * z, z4 = z2 * z2;
        const double sine =
            r + r * (z * ((kSine[0] + kSine[1] * z) + z2 * (kSine[2] + kSine[3] * z) +
                          z4 * ((kSine[4] + kSine[5] * z) + z2 * kSine[6])));
        const double cosine =
            1.0 + z * ((kCosine[0] + kCosine[1] * z) + z2 * (kCosine[2] + kCosine[3] * z) +
                       z4 * ((kCosine[4] + kCosine[5] * z) + z2 * (kCosine[6] + kCosine[7] * z)));
        const double t = (whole & 1) != 0 ? -cosine / sine : sine / cosine;
        if (withinSingleRange(t) && decidesSingle(t)) return static_cast<float>(t);
    }
    return single(std::tan(a));
}

}  // namespace tintovar::precision
