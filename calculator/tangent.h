// The tangent of a direction in degrees, rounded to single, to the last bit as the general
// tangent rounded the same way, at a fraction of its cost: the slope of a ray from the white
// towards a wavelength.
#pragma once

namespace tintovar::precision {

// single(tan(h · 3.14159 / 180)) exactly, faults included, for every single h.
float singleTangentOfDegrees(float h);

// The quick way's terms, shared with the vectorised kernels, which must give the same tangent
// to the last bit.
namespace quick_tangent {

// Directions from 0 to two full turns, all the dominant and complementary wavelengths reach.
inline constexpr double kMostDegrees = 720.0;

// pi/2 in three parts, the first two of 33 bits, so that k times either is exact for the small
// k of two turns: P1 + P2 + P3 is pi/2 to within 2^-122.
inline constexpr double kHalfPi1 = 0x1.921fb544p+0;
inline constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
inline constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// The Taylor terms of sin r, r^3 to r^15, and of cos r, r^2 to r^16: 1 / n! with signs.
// clang-format off
inline constexpr double kSine[7] = {
    -1.0 / 6,
     1.0 / 120,
    -1.0 / 5040,
     1.0 / 362880,
    -1.0 / 39916800,
     1.0 / 6227020800,
    -1.0 / 1307674368000,
};
inline constexpr double kCosine[8] = {
    -1.0 / 2,
     1.0 / 24,
    -1.0 / 720,
     1.0 / 40320,
    -1.0 / 3628800,
     1.0 / 479001600,
    -1.0 / 87178291200,
     1.0 / 20922789888000,
};
// clang-format on

}  // namespace quick_tangent

}  // namespace tintovar::precision
