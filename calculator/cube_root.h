// The cube root of the CIE 1976 formulas, rounded to single precision the quick way.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace tintovar::precision {

// The table and series of the quick root, shared with the vectorised kernels, which must give
// the same root to the last bit.
namespace cube_root {

/*
 * A cube root good to about 1e-15, from a table and a short series.
 *
 * With v = m · 2^e, 1 <= m < 2 and e = 3q + s (s = 0, 1 or 2):
 *
 *      cbrt(v) = cbrt(m0) · (1 + t)^(1/3) · cbrt(2^s) · 2^q,    t = (m - m0) / m0
 *
 * where m0 is the middle of the table cell holding m. The cells are 1/512 wide, so |t| < 0.001
 * and the series (1 + t)^(1/3) = 1 + t/3 - t^2/9 + 5 t^3/81 leaves out less than 4e-14; the
 * roundings of the ten operations add a few 1e-16.
 */
inline constexpr double kSeriesT = 1.0 / 3, kSeriesT2 = -1.0 / 9, kSeriesT3 = 5.0 / 81;
inline constexpr int kCellBits = 9;
inline constexpr int kCells = 1 << kCellBits;

struct Cell {
    double middle;   // m0
    double inverse;  // 1 / m0
    double root;     // cbrt(m0)
};

constexpr double newtonCubeRoot(double x) {
    double y = 1.0;
    for (int step = 0; step < 60; ++step) y = (2.0 * y + x / (y * y)) / 3.0;
    return y;
}

inline constexpr std::array<Cell, kCells> kTable = [] {
    std::array<Cell, kCells> cells{};
    for (int c = 0; c < kCells; ++c) {
        const double middle = 1.0 + (c + 0.5) / kCells;
        cells[c] = {middle, 1.0 / middle, newtonCubeRoot(middle)};
    }
    return cells;
}();

inline constexpr double kCubeRootsOfTwo[3] = {1.0, 1.2599210498948731648, 1.5874010519681994748};

// Magnitudes for which the root is a normal single far from its limits: 2^-120 to 2^120.
inline constexpr int kLeastExponent = -120, kGreatestExponent = 120;

}  // namespace cube_root

// The root in double from the table and series, within 4e-14 of the cube root of v (the series'
// first term left out, 10/243 t^4, stays below 3.8e-14; the roundings add a few 1e-16), for v
// of magnitudes 2^-120 to 2^120; 0 for any other v, negative values, zeros and NaN included.
// Inline, as the callers' own arithmetic waits on it.
inline double quickCubeRoot(double v) {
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

// single(power(v, 1.0 / 3.0)) exactly, faults included, at a fraction of the cost of pow.
float singleCubeRoot(double v);

}  // namespace tintovar::precision
