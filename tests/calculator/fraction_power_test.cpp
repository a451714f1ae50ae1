// The quick fractional powers, the quick CIELUV L* and the quick arctangent of the hue angles give
// what the general power or arctangent gives, to the last bit, where the general way fails or the
// quick way stops: at the edges of their domains, on every Y around L* = 0, and past the
// exponents kept. Their sweeps are beside those of the cubes, in small_powers_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include "calculator/fraction_power.h"
#include "power_sweeps.h"
#include "support/case_name.h"
#include "support/every_single.h"

namespace tintovar::testing_support {

namespace {

// Every Y around L* = 0, where the quick L* gives way to pow, by the million.
TEST(FractionSweep, GivesEveryLuvLightnessNearBlack) {
    const SweepResult result = sweepEverySingle(0.4f, 1.6f, luvLightnessAgrees, kSanitizedStride);
    EXPECT_GT(result.values, 10'000'000 / kSanitizedStride);
    EXPECT_EQ(result.failures, 0) << "first at " << std::hexfloat << result.firstFailure;
}

struct Edge {
    std::string name;
    double base, exponent;
};

void PrintTo(const Edge& edge, std::ostream* os) { *os << edge.name; }

class FractionEdgeTest : public testing::TestWithParam<Edge> {};

TEST_P(FractionEdgeTest, SameValueOrSameFault) {
    const Edge& edge = GetParam();
    const precision::FractionPower power(edge.exponent);
    EXPECT_TRUE(sameResult(
        [&] { return power.single(edge.base); },
        [&] { return precision::single(precision::powerOrBase(edge.base, edge.exponent)); }));
    EXPECT_TRUE(sameResult(
        [&] { return power.wholeTimes(edge.base, 255.0); },
        [&] { return std::nearbyint(255.0 * precision::powerOrBase(edge.base, edge.exponent)); }));
}

constexpr double kGamma = 2.2f, kInverse = 1.0 / kGamma;

INSTANTIATE_TEST_SUITE_P(
    Edges, FractionEdgeTest,
    testing::Values(Edge{"zero", 0.0, kGamma}, Edge{"negative zero", -0.0, kInverse},
                    Edge{"a negative base", -0.25, kGamma},
                    Edge{"a base below the tables", 0x1p-161, kInverse},
                    Edge{"the least base of the tables", 0x1p-160, kGamma},
                    Edge{"a power below every single", 1e-30, kGamma}, Edge{"one", 1.0, kInverse},
                    Edge{"full scale 255 / 255", 1.0, kGamma},
                    Edge{"the greatest component over 255", 255.99998 / 255.0, kGamma},
                    Edge{"a base from 2 up", 2.5, kGamma}, Edge{"the first power", 0.37, 1.0},
                    Edge{"an exponent above 3", 0.37, 3.5},
                    Edge{"a negative exponent", 0.37, -1.0 / 2.2}),
    RowName{});

struct Slope {
    std::string name;
    float dy, dx;
};

void PrintTo(const Slope& slope, std::ostream* os) { *os << slope.name; }

class SlopeEdgeTest : public testing::TestWithParam<Slope> {};

TEST_P(SlopeEdgeTest, SameAngle) { EXPECT_TRUE(slopeAgrees(GetParam().dy, GetParam().dx)); }

INSTANTIATE_TEST_SUITE_P(
    Edges, SlopeEdgeTest,
    testing::Values(Slope{"level", 0.0f, 3.0f}, Slope{"level, negative zero", -0.0f, -3.0f},
                    Slope{"the diagonal", 2.5f, -2.5f},
                    Slope{"just below the diagonal", std::nextafter(2.5f, 0.0f), 2.5f},
                    Slope{"just above the diagonal", std::nextafter(2.5f, 5.0f), 2.5f},
                    Slope{"almost vertical", 1e30f, 1e-30f},
                    Slope{"the least slope", std::numeric_limits<float>::denorm_min(), 1e30f},
                    Slope{"half a step from level", 1.0f / 512, 1.0f}),
    RowName{});

// The tables are kept for the first few exponents asked for; the rest take the general power.
// In a child process, which the many exponents leave without a free table.
bool agreesAtManyExponents() {
    for (int n = 1; n <= 40; ++n) {
        const float gamma = 1.0f + static_cast<float>(n) / 20.0f;
        for (const float value : {0.0f, 1e-20f, 0.018f, 0.5f, 0.73f, 1.0f})
            if (!decodingAgrees(value * 255.0f, gamma) || !encodingAgrees(value, gamma))
                return false;
    }
    return true;
}

TEST(FractionPowerDeathTest, AgreesPastTheExponentsItKeepsTablesFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(agreesAtManyExponents() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tintovar::testing_support
