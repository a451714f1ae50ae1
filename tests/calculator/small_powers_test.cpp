// The cubes by multiplication and the first power as the base itself give what the general power
// gives, to the last bit: on every single that reaches them, and where the power fails; and the
// quick fractional powers, L*, arctangent and tangent on one single in 61 of theirs (`make bench`
// sweeps every one).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "calculator/small_powers.h"
#include "power_sweeps.h"
#include "support/case_name.h"
#include "support/every_single.h"

namespace tintovar::testing_support {

namespace {

class EverySingleTest : public testing::TestWithParam<PowerSweep> {};

TEST_P(EverySingleTest, AgreesWithTheGeneralPower) {
    const PowerSweep& sweep = GetParam();
    const std::int64_t stride = sweep.testStride * kSanitizedStride;
    const SweepResult result = sweepEverySingle(sweep.low, sweep.high, sweep.agrees, stride);
    EXPECT_GT(result.values, (1 << 24) / stride);
    EXPECT_EQ(result.failures, 0) << "first at " << std::hexfloat << result.firstFailure;
}

INSTANTIATE_TEST_SUITE_P(Domains, EverySingleTest, testing::ValuesIn(shortSweeps()), RowName{});
INSTANTIATE_TEST_SUITE_P(Fractions, EverySingleTest, testing::ValuesIn(fractionSweeps()),
                         RowName{});
INSTANTIATE_TEST_SUITE_P(Exponents, EverySingleTest, testing::ValuesIn(otherExponentSweeps()),
                         RowName{});
INSTANTIATE_TEST_SUITE_P(Arctangents, EverySingleTest, testing::ValuesIn(arctangentSweeps()),
                         RowName{});
INSTANTIATE_TEST_SUITE_P(Tangents, EverySingleTest, testing::ValuesIn(tangentSweeps()), RowName{});

struct Edge {
    std::string name;
    double base;
    float scale;
};

void PrintTo(const Edge& edge, std::ostream* os) { *os << edge.name; }

class CubeEdgeTest : public testing::TestWithParam<Edge> {};

TEST_P(CubeEdgeTest, SameValueOrSameFault) {
    EXPECT_TRUE(cubeAgrees(GetParam().base, GetParam().scale));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CubeEdgeTest,
    testing::Values(Edge{"zero", 0.0, 100.0f}, Edge{"negative zero", -0.0, 100.0f},
                    Edge{"a negative base", -0.3, 94.81f},
                    Edge{"a cube below every single", 1e-20, 100.0f},
                    Edge{"a partial product below every normal double", 1e-110, 1e30f},
                    Edge{"a cube too large for a single", 1e20, 100.0f},
                    Edge{"a cube too large for a double", 1e200, 1.0f}),
    RowName{});

class RootOfCubeEdgeTest : public testing::TestWithParam<Edge> {};

TEST_P(RootOfCubeEdgeTest, SameValueOrSameFault) {
    EXPECT_TRUE(rootOfCubeAgrees(GetParam().base, GetParam().scale));
}

INSTANTIATE_TEST_SUITE_P(Edges, RootOfCubeEdgeTest,
                         testing::Values(Edge{"zero", 0.0, 100.0f},
                                         Edge{"a negative base", -0.3, 94.81f},
                                         Edge{"a cube below every single", 1e-20, 100.0f},
                                         Edge{"a cube below every normal double", 1e-110, 1.0f},
                                         Edge{"a cube near the largest single", 1.5e12, 100.0f},
                                         Edge{"a negative white", 0.5, -100.0f}),
                         RowName{});

struct Direction {
    std::string name;
    float degrees;
};

void PrintTo(const Direction& direction, std::ostream* os) { *os << direction.name; }

class TangentEdgeTest : public testing::TestWithParam<Direction> {};

TEST_P(TangentEdgeTest, SameValueOrSameFault) { EXPECT_TRUE(tangentAgrees(GetParam().degrees)); }

// Where the quick tangent gives way to the general one, and the steepest slopes it keeps.
INSTANTIATE_TEST_SUITE_P(
    Edges, TangentEdgeTest,
    testing::Values(Direction{"zero", 0.0f}, Direction{"negative zero", -0.0f},
                    Direction{"the least single", 1e-45f},
                    Direction{"a negative direction", -30.0f}, Direction{"two full turns", 720.0f},
                    Direction{"just beyond two turns", std::nextafter(720.0f, 1e9f)},
                    Direction{"far beyond two turns", 1e30f},
                    Direction{"the single nearest a quarter turn", 0x1.680014p+6f},
                    Direction{"the single nearest three quarter turns", 0x1.0e000ep+8f},
                    Direction{"the single nearest seven quarter turns", 0x1.3b0012p+9f},
                    Direction{"not a number", std::numeric_limits<float>::quiet_NaN()},
                    Direction{"an infinity", std::numeric_limits<float>::infinity()}),
    RowName{});

}  // namespace
}  // namespace tintovar::testing_support
