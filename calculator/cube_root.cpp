#include "calculator/cube_root.h"

#include <bit>
#include <cstdint>

#include "calculator/rounding_margin.h"
#include "calculator/single_precision.h"

namespace tintovar::precision {

double quickCubeRoot(double v) {
    using namespace cube_root;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int exponent = static_cast<int>(bits >> 52) - 1023;  // a set sign bit puts it past 1024
    if (exponent < kLeastExponent || exponent > kGreatestExponent) return 0.0;
    const int third = (exponent - kLeastExponent) / 3 + kLeastExponent / 3;  // floor(e / 3)
    const int rest = exponent - 3 * third;
    const Cell& cell = kTable[(bits >> (52 - kCellBits)) & (kCells - 1)];
    const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
    const double t = (m - cell.middle) * cell.inverse;
    const double series = 1.0 + t * (kSeriesT + t * (kSeriesT2 + t * kSeriesT3));
    const double unscaled = cell.root * kCubeRootsOfTwo[rest] * series;
    // Times 2^q, by adding q to the exponent: the root stays a normal double.
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(unscaled) +
                                 (static_cast<std::uint64_t>(third) << 52));
}

float singleCubeRoot(double v) {
    const double r = quickCubeRoot(v);
    // pow(v, 1/3) in double lies within a few 1e-16 of the true root, and r within 4e-14 (1/3 in
    // double is short of a third by 1.9e-17, which moves pow's value by less than
    // 1.9e-17 · |ln v| < 2e-15 here): far inside the margin of decidesSingle.
    if (r > 0.0 && decidesSingle(r)) return static_cast<float>(r);
    return single(power(v, 1.0 / 3.0));
}

}  // namespace tintovar::precision
