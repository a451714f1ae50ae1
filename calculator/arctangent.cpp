#include "calculator/arctangent.h"

#include <array>
#include <cmath>
#include <numbers>

#include "calculator/rounding_margin.h"
#include "calculator/single_precision.h"

namespace tintovar::precision {

namespace {

// atan(j / 256) for j = 0 to 256, from the general arctangent: each within a unit of its last
// place.
constexpr int kSteps = kArctangentSteps;

const std::array<double, kSteps + 1>& arctangents() {
    static const std::array<double, kSteps + 1> table = [] {
        std::array<double, kSteps + 1> steps{};
        for (int j = 0; j <= kSteps; ++j) steps[j] = std::atan(double(j) / kSteps);
        return steps;
    }();
    return table;
}

}  // namespace

const double* arctangentSteps() { return arctangents().data(); }

/*
 * With q = |dy / dx| <= 1 and q0 = j / 256 the step nearest q, |q - q0| <= 1/512:
 *
 *      atan(q) = atan(q0) + atan(s),      s = (q - q0) / (1 + q q0),  0 <= |s| <= 2^-9
 *      atan(s) = s - s^3/3 + s^5/5 - R,   0 <= R <= s^7/7 < 2^-56 s
 *
 * and where q > 1, atan(q) = pi/2 - atan(p) with p = |dx / dy| < 1 worked out as above. q - q0
 * is exact (q lies within a factor 2 of q0, or q0 is 0), so s takes three roundings, the table
 * value one unit of its last place and the sum half a unit: as s is at most about atan(q), the
 * quick angle lies within 6 · 2^-53 of atan(q), relative, and the general one within 2^-52. For
 * q > 1, p against 1 / q, each rounded once, moves atan(p) by at most 2^-52 p / (1 + p^2) <=
 * 2^-53, and the difference from pi/2 (itself within 2^-54) is at least pi/4: within 10 · 2^-53
 * in all. Either way the two, turned into degrees by a rounded product each, lie within
 * 2^-48 of each other, far inside decidesSingle's margin of 2^-40.
 */
float singleSlopeDegrees(float dy, float dx) {
    const double y = std::fabs(double(dy)), x = std::fabs(double(dx));
    const bool steep = y > x;
    const double q = steep ? x / y : y / x;
    const double step = std::nearbyint(q * kSteps);
    const double q0 = step / kSteps;
    const double s = (q - q0) / (1.0 + q * q0);
    const double s2 = s * s;
    const double near =
        arctangents()[static_cast<int>(step)] + s * (1.0 + s2 * (-1.0 / 3 + s2 * 0.2));
    const double radians = steep ? std::numbers::pi / 2 - near : near;
    const double r = radians * kDegreesPerRadian;
    if (withinSingleRange(r) && decidesSingle(r)) return static_cast<float>(r);
    return single(std::atan(std::fabs(double(dy) / dx)) * kDegreesPerRadian);
}

}  // namespace tintovar::precision
