// √(x² + y²) with the bits of the C library's hypot, without the call: the steps of the
// algorithm that glibc 2.35 and later use on x86-64 (Borges, "An Improved Algorithm for
// hypot(a,b)", arXiv:1904.09481, its corrected form without a fused multiply-add), taken in the
// same order, for arguments where that library takes them unscaled. Any others go to std::hypot.
// bench/cct_end_sweep compares the two on random and edge arguments.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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
 *
 * Both corrections are worked out and one taken, without a branch: which case a pair of
 * differences falls in is no more foreseeable than which of them is the larger, and a wrong
 * guess costs more than the few products of the other case.
 */
inline double quickHypot(double x, double y) {
    using namespace borges_2019;
    const double fx = std::fabs(x), fy = std::fabs(y);
    // The larger and the smaller without a branch (maxsd, minsd), where a not a number in y
    // reaches neither: y itself is then looked at.
    const double a = std::max(fx, fy), b = std::min(fx, fy);
    // Not a number, either infinity, or a scaled or negligible b: the library's own way.
    if (!(a <= kLargest && b >= kSmallest && b > a * kNegligible && fy <= kLargest))
        return std::hypot(x, y);
    const double h = std::sqrt(a * a + b * b);
    const double nearB = h - b, nearA = h - a;
    const double closeSum = a * (2.0 * nearB - a) + (nearB - 2.0 * (a - b)) * nearB;
    const double apartSum = 2.0 * nearA * (a - 2.0 * b) + ((4.0 * nearA - b) * b + nearA * nearA);
    // The choice by a mask of the bits, which the compiler keeps as it is: a ?: of doubles it
    // turns back into a branch.
    const std::uint64_t close = -std::uint64_t{h <= 2.0 * b};
    const double sum = std::bit_cast<double>((std::bit_cast<std::uint64_t>(closeSum) & close) |
                                             (std::bit_cast<std::uint64_t>(apartSum) & ~close));
    return h - sum / (2.0 * h);
}

}  // namespace tintovar
