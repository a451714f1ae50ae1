// √(x² + y²) with the bits of the C library's hypot, without the call: the steps of the
// algorithm that glibc 2.35 and later use on x86-64 (Borges, "An Improved Algorithm for
// hypot(a,b)", arXiv:1904.09481, its corrected form without a fused multiply-add), taken in the
// same order, for arguments where that library takes them unscaled. Any others go to std::hypot.
// bench/cct_end_sweep compares the two on random and edge arguments.
#pragma once

#include <cmath>

namespace tintovar {

namespace borges_2019 {
// Where the library scales its arguments first, or returns their sum.
constexpr double kLargest = 0x1p+511, kSmallest = 0x1p-459, kNegligible = 0x1p-54;
}  // namespace borges_2019

/*
 * With a ≥ b ≥ 0 and h = √(a² + b²) rounded, the rounding error of h² is corrected once:
 *
 *      where h ≤ 2b:  δ = h − b,  t₁ = a (2δ − a),       t₂ = (δ − 2 (a − b)) δ
 *      elsewhere:     δ = h − a,  t₁ = 2δ (a − 2b),      t₂ = (4δ − b) b + δ²
 *
 *      hypot = h − (t₁ + t₂) / 2h
 */
inline double quickHypot(double x, double y) {
    using namespace borges_2019;
    const double fx = std::fabs(x), fy = std::fabs(y);
    const double a = fx < fy ? fy : fx, b = fx < fy ? fx : fy;
    // Not a number, either infinity, or a scaled or negligible b: the library's own way.
    if (!(a <= kLargest && b >= kSmallest && b > a * kNegligible)) return std::hypot(x, y);
    const double h = std::sqrt(a * a + b * b);
    double t1, t2;
    if (h <= 2.0 * b) {
        const double delta = h - b;
        t1 = a * (2.0 * delta - a);
        t2 = (delta - 2.0 * (a - b)) * delta;
    } else {
        const double delta = h - a;
        t1 = 2.0 * delta * (a - 2.0 * b);
        t2 = (4.0 * delta - b) * b + delta * delta;
    }
    return h - (t1 + t2) / (2.0 * h);
}

}  // namespace tintovar
