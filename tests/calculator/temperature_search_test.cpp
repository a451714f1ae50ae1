// The colour temperature's locus table as the build compiled it in, and the search along it: it
// finds the index std::partition_point finds, for sources on, beside and between the table's
// points, beyond its ends, on the edges of the cells whose first steps are known, at the whites and
// far from any light; and quickHypot gives the C library's bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "calculator/correlated_colour_temperature.h"
#include "calculator/locus_search.h"
#include "calculator/locus_table.h"
#include "calculator/quick_hypot.h"
#include "calculator/robertson_lines.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

using Sources = std::vector<std::pair<double, double>>;  // u, v

std::size_t bisected(double u, double v) {
    const std::span<const LocusPoint> table = cctLocusTable();
    return static_cast<std::size_t>(
        std::partition_point(table.begin(), table.end(),
                             [u, v](const LocusPoint& p) { return aheadOf(p, u, v); }) -
        table.begin());
}

// The point `duv` from the locus at p along its normal, and `along` of the way to the next.
std::pair<double, double> besidePoint(std::size_t i, double duv, double along = 0) {
    const std::span<const LocusPoint> table = cctLocusTable();
    const LocusPoint& p = table[i];
    const LocusPoint& next = table[std::min(i + 1, table.size() - 1)];
    const double length = std::hypot(p.du, p.dv);
    return {p.u + along * (next.u - p.u) + duv * p.dv / length,
            p.v + along * (next.v - p.v) - duv * p.du / length};
}

Sources onEachPoint() {
    Sources s;
    for (const LocusPoint& p : cctLocusTable()) s.emplace_back(p.u, p.v);
    return s;
}

Sources besideEachPoint() {
    Sources s;
    const double duvs[] = {1e-12, 0.002, 0.0499, 0.05, 0.0501, 0.1};
    for (std::size_t i = 0; i < cctLocusTable().size(); ++i)
        for (const double duv : duvs) {
            s.push_back(besidePoint(i, duv));
            s.push_back(besidePoint(i, -duv));
        }
    return s;
}

// Halfway to the next point, and a hair either side of it.
Sources betweenNeighbours() {
    Sources s;
    for (std::size_t i = 0; i + 1 < cctLocusTable().size(); ++i)
        for (const double duv : {0.0, 0.01, -0.01, 0.04, -0.04}) {
            const auto [u, v] = besidePoint(i, duv, 0.5);
            s.emplace_back(u, v);
            s.emplace_back(std::nextafter(u, 0.0), std::nextafter(v, 1.0));
            s.emplace_back(std::nextafter(u, 1.0), std::nextafter(v, 0.0));
        }
    return s;
}

Sources beyondTheEnds() {
    Sources s;
    for (const double kelvin : {400.0, 900.0, 997.5, 999.9, 100100.0, 100600.0, 1e6, 1e9})
        for (const double duv : {0.0, 0.03, -0.03, 0.05}) {
            double u, v;
            UVOfTemperature(kelvin, duv, u, v);
            s.emplace_back(u, v);
        }
    return s;
}

// The cells are 1/512 on the side from u 0.125 and v 0.1875: their edges exactly, the doubles
// beside them, and the grid's own edges and beyond.
Sources onCellEdges() {
    Sources s;
    for (int column = -2; column <= 194; column += 3)
        for (int row = -2; row <= 114; row += 2) {
            const double u = 0.125 + column / 512.0, v = 0.1875 + row / 512.0;
            for (const double du : {-1.0, 0.0, 1.0})
                for (const double dv : {-1.0, 0.0, 1.0})
                    s.emplace_back(u + du * 0x1p-52, v + dv * 0x1p-52);
        }
    return s;
}

// D65, A, C, D50, E and F11 as chromaticities x, y.
Sources theWhites() {
    Sources s;
    const std::pair<double, double> whites[] = {{0.31271, 0.32902}, {0.44757, 0.40745},
                                                {0.31006, 0.31616}, {0.34567, 0.35850},
                                                {1.0 / 3, 1.0 / 3}, {0.38052, 0.37713}};
    for (const auto& [x, y] : whites) {
        const double d = -2 * x + 12 * y + 3;
        s.emplace_back(4 * x / d, 6 * y / d);
    }
    return s;
}

// On each of Robertson's lines and a hair either side of it, near the locus and far along it.
Sources onRobertsonsLines() {
    Sources s;
    for (const IsotemperatureLine& line : robertson_1968::kLines)
        for (const double along : {-0.1, -0.02, -0.001, 0.0, 0.001, 0.02, 0.1})
            for (const double off : {-1e-9, 0.0, 1e-9}) {
                // Along the line by `along` in u, or in v where it is steep.
                const bool steep = std::fabs(line.t) > 1;
                const double du = steep ? along / line.t : along,
                             dv = steep ? along : along * line.t;
                s.emplace_back(line.u + du, line.v + dv + off);
            }
    return s;
}

Sources farFromAnyLight() {
    return {{0, 0},          {1, 1},      {-0.5, 0.2}, {0.6, 0.6}, {1e-300, 1e-300},
            {1e300, -1e300}, {0.18, 0.5}, {0.7, 0.01}, {0.2, -0.3}};
}

// Random sources over the cells and around them.
Sources atRandom() {
    Sources s;
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> u(0.05, 0.6), v(0.1, 0.5);
    for (int i = 0; i < 200000; ++i) s.emplace_back(u(random), v(random));
    return s;
}

struct SearchCase {
    std::string name;
    std::function<Sources()> sources;
};

class LocusSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(LocusSearchTest, FindsThePointTheBisectionFinds) {
    int wrong = 0;
    for (const auto& [u, v] : GetParam().sources()) {
        const std::size_t expected = bisected(u, v);
        if (firstPointNotAhead(u, v) != expected && ++wrong <= 5)
            ADD_FAILURE() << "u " << u << ", v " << v << ": " << firstPointNotAhead(u, v)
                          << " against " << expected;
    }
    EXPECT_EQ(wrong, 0);
}

// Robertson's lines before the first the search looks at are all on the first line's side.
TEST_P(LocusSearchTest, StartsAcrossRobertsonsLinesWhereTheSideMayChange) {
    using robertson_1968::kLines;
    int wrong = 0;
    for (const auto& [u, v] : GetParam().sources()) {
        const std::size_t start = firstLineThatMayTurn(u, v);
        ASSERT_GE(start, 1u);
        ASSERT_LE(start, std::size(kLines));
        const bool below = acrossLine(kLines[0], u, v) < 0;
        for (std::size_t i = 1; i < start; ++i)
            if ((acrossLine(kLines[i], u, v) < 0) != below && ++wrong <= 5)
                ADD_FAILURE() << "u " << u << ", v " << v << ": line " << i << " before " << start;
    }
    EXPECT_EQ(wrong, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sources, LocusSearchTest, testing::Values(
    SearchCase{"on each table point", onEachPoint},
    SearchCase{"beside each point up to twice the largest duv", besideEachPoint},
    SearchCase{"between neighbours", betweenNeighbours},
    SearchCase{"beyond the ends of the table", beyondTheEnds},
    SearchCase{"on the cells edges and the grid s", onCellEdges},
    SearchCase{"the whites", theWhites},
    SearchCase{"on robertson s lines", onRobertsonsLines},
    SearchCase{"far from any light", farFromAnyLight},
    SearchCase{"at random", atRandom}),
    testing_support::RowName{});
// clang-format on

// The table the build compiled in is the one the calculator works out, to the bit.
TEST(LocusTableTest, IsTheOneWorkedOutFromPlancksLaw) {
    const std::vector<LocusPoint> worked = makeLocusTable();
    const std::span<const LocusPoint> built = cctLocusTable();
    ASSERT_EQ(built.size(), worked.size());
    ASSERT_EQ(built.size(), 1848u);
    for (std::size_t i = 0; i < built.size(); ++i) {
        const double b[] = {built[i].kelvin, built[i].u,  built[i].v,
                            built[i].du,     built[i].dv, built[i].chord};
        const double w[] = {worked[i].kelvin, worked[i].u,  worked[i].v,
                            worked[i].du,     worked[i].dv, worked[i].chord};
        for (int f = 0; f < 6; ++f)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(b[f]), std::bit_cast<std::uint64_t>(w[f]))
                << "point " << i << ", field " << f;
    }
}

struct HypotCase {
    std::string name;
    double x, y;
};

class QuickHypotTest : public testing::TestWithParam<HypotCase> {};

TEST_P(QuickHypotTest, GivesTheLibrarysBits) {
    const HypotCase& c = GetParam();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(quickHypot(c.x, c.y)),
              std::bit_cast<std::uint64_t>(std::hypot(c.x, c.y)))
        << std::hexfloat << quickHypot(c.x, c.y) << " against " << std::hypot(c.x, c.y);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, QuickHypotTest, testing::Values(
    HypotCase{"three four five", 3, 4},
    HypotCase{"either sign", -3, -4},
    HypotCase{"zeros", 0, -0.0},
    HypotCase{"one zero", 0, 0.25},
    HypotCase{"equal", 0.1, 0.1},
    HypotCase{"b just above half a", 0.5, 0x1.0000000000001p-1 / 2},
    HypotCase{"b at the least unscaled", 0x1p-459, 1e-130},
    HypotCase{"b below the least unscaled", 0x1p-460, 1e-130},
    HypotCase{"b negligible beside a", 1, 0x1p-54},
    HypotCase{"b just not negligible", 1, 0x1.0000000000001p-54},
    HypotCase{"a at the largest unscaled", 0x1p511, 0x1p500},
    HypotCase{"a above the largest unscaled", 0x1.0000000000001p511, 0x1p500},
    HypotCase{"an infinity", kInfinity, 1},
    HypotCase{"an infinity and not a number", kNaN, -kInfinity},
    HypotCase{"not a number", kNaN, 1},
    HypotCase{"a difference of chromaticities", 0.19783982 - 0.1978012, 0.31222 - 0.3122211}),
    testing_support::RowName{});
// clang-format on

TEST(QuickHypotTest, GivesTheLibrarysBitsOverTheExponents) {
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> exponent(-520, 520), mantissa(-1, 1);
    int wrong = 0;
    for (int i = 0; i < 500000; ++i) {
        const double x = std::ldexp(mantissa(random), static_cast<int>(exponent(random)));
        const double y = i % 2 ? x * mantissa(random)
                               : std::ldexp(mantissa(random), static_cast<int>(exponent(random)));
        if (std::bit_cast<std::uint64_t>(quickHypot(x, y)) !=
                std::bit_cast<std::uint64_t>(std::hypot(x, y)) &&
            ++wrong <= 5)
            ADD_FAILURE() << std::hexfloat << x << ", " << y;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tintovar
