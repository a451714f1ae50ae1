// The cubes by multiplication and the first power as the base itself give what the general power
// gives, to the last bit: on every single that reaches them, and where the power fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>

#include "calculator/small_powers.h"
#include "power_sweeps.h"
#include "support/case_name.h"
#include "support/every_single.h"

namespace tintovar::testing_support {

namespace {

// The sanitizers watch memory and undefined behaviour, not the last bit of a product: their
// build, many times slower, checks every 97th single, and the ordinary build every one.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr std::int64_t kStride = 97;
#else
constexpr std::int64_t kStride = 1;
#endif

class EverySingleTest : public testing::TestWithParam<PowerSweep> {};

TEST_P(EverySingleTest, AgreesWithTheGeneralPower) {
    const PowerSweep& sweep = GetParam();
    const SweepResult result = sweepEverySingle(sweep.low, sweep.high, sweep.agrees, kStride);
    EXPECT_GT(result.values, (1 << 24) / kStride);
    EXPECT_EQ(result.failures, 0) << "first at " << std::hexfloat << result.firstFailure;
}

INSTANTIATE_TEST_SUITE_P(Domains, EverySingleTest, testing::ValuesIn(shortSweeps()), RowName{});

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

}  // namespace
}  // namespace tintovar::testing_support
