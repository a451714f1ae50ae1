#include "calculator/cube_root.h"

#include <array>
#include <bit>
#include <cstdint>

#include "calculator/single_precision.h"

namespace tintovar::precision {

namespace {

/*
 * A cube root good to about 1e-15, from a table and a short series.
 *
 * With v = m · 2^e, 1 <= m < 2 and e = 3q + s (s = 0, 1 or 2):
 *
 *      cbrt(v) = cbrt(m0) · (1 + t)^(1/3) · cbrt(2^s) · 2^q,    t = (m - m0) / m0
 *
 * where m0 is the middle of the table cell holding m. The cells are 1/256 wide, so |t| < 0.002
 * and the series (1 + t)^(1/3) = 1 + t/3 - t^2/9 + 5 t^3/81 - 10 t^4/243 leaves out less than
 * 1e-15; the roundings of the dozen operations add a few 1e-16.
 */
constexpr int kCellBits = 8;
constexpr int kCells = 1 << kCellBits;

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

constexpr std::array<Cell, kCells> kTable = [] {
    std::array<Cell, kCells> cells{};
    for (int c = 0; c < kCells; ++c) {
        const double middle = 1.0 + (c + 0.5) / kCells;
        cells[c] = {middle, 1.0 / middle, newtonCubeRoot(middle)};
    }
    return cells;
}();

constexpr double kCubeRootsOfTwo[3] = {1.0, 1.2599210498948731648, 1.5874010519681994748};

// Magnitudes for which the root is a normal single far from its limits: 2^-120 to 2^120.
constexpr int kLeastExponent = -120, kGreatestExponent = 120;

/*
 * Where the quick root decides the single.
 *
 * pow(v, 1/3) in double lies within a few 1e-16 of the true root, and so does the quick root r:
 * (1/3 in double is short of a third by 1.9e-17, which moves pow's value by less than
 * 1.9e-17 · |ln v| < 2e-15 here). Rounded to single, both give the single f nearest to r unless
 * r lies within their distance of a point halfway between f and its neighbour. Staying 2^-40 of r
 * (about 1e-12) away from those points leaves a margin of hundreds; about one value in 40,000
 * falls inside it and is left to pow.
 */
bool decides(double r, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    const double up = (double(std::bit_cast<float>(bits + 1)) - f) / 2;
    const double down = (f - double(std::bit_cast<float>(bits - 1))) / 2;
    const double fromHalfway = r >= f ? (f + up) - r : r - (f - down);
    return fromHalfway > r * 0x1p-40;
}

}  // namespace

float singleCubeRoot(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int exponent = static_cast<int>(bits >> 52) - 1023;  // a set sign bit puts it past 1024
    if (exponent >= kLeastExponent && exponent <= kGreatestExponent) {
        const int third = (exponent - kLeastExponent) / 3 + kLeastExponent / 3;  // floor(e / 3)
        const int rest = exponent - 3 * third;
        const Cell& cell = kTable[(bits >> (52 - kCellBits)) & (kCells - 1)];
        const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
        const double t = (m - cell.middle) * cell.inverse;
        const double series = 1.0 + t * (1.0 / 3 + t * (-1.0 / 9 + t * (5.0 / 81 + t * (-10.0 / 243))));
        const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(third + 1023) << 52);
        const double r = cell.root * series * kCubeRootsOfTwo[rest] * scale;
        const auto f = static_cast<float>(r);
        if (decides(r, f)) return f;
    }
    return single(power(v, 1.0 / 3.0));
}

}  // namespace tintovar::precision
