// The quick single-precision cube root gives what pow gives, to the last bit, faults included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "calculator/cube_root.h"
#include "calculator/single_precision.h"
#include "support/case_name.h"

namespace tintovar::precision {
namespace {

float throughPow(double v) { return single(power(v, 1.0 / 3.0)); }

struct RootSweep {
    std::string name;
    int count;
    std::function<double(int)> value;  // the i-th argument
};

void PrintTo(const RootSweep& c, std::ostream* os) { *os << c.name; }

class SingleCubeRootTest : public testing::TestWithParam<RootSweep> {};

TEST_P(SingleCubeRootTest, AgreesWithPowToTheLastBit) {
    const auto& sweep = GetParam();
    for (int i = 0; i < sweep.count; ++i) {
        const double v = sweep.value(i);
        ASSERT_EQ(singleCubeRoot(v), throughPow(v)) << std::hexfloat << v;
    }
}

std::uint64_t mixed(int i) {
    std::uint64_t z = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15u + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// X / Xn as the formulas form it: a single over a white's single.
std::function<double(int)> ratiosToWhite(float white, float largest) {
    return [=](int i) {
        const float value = largest * static_cast<float>(mixed(i) >> 40) / 16777216.0f;
        return double(value) / white;
    };
}

// Cubes of the points halfway between neighbouring singles, and values a few units away: the
// roots that the quick way must leave to pow.
std::function<double(int)> nextToHalfways(float low) {
    return [=](int i) {
        const float f = std::nextafter(low * (1.0f + static_cast<float>(i / 5) * 1e-4f), 0.0f);
        const double halfway = (double(f) + double(std::nextafter(f, INFINITY))) / 2;
        const double cube = halfway * halfway * halfway;
        return cube * (1.0 + (i % 5 - 2) * 0x1p-52);
    };
}

std::function<double(int)> anyPositive() {
    return [](int i) {
        return std::ldexp(1.0 + static_cast<double>(mixed(i) >> 12) * 0x1p-52,
                          static_cast<int>(mixed(i) % 400) - 200);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Sweeps, SingleCubeRootTest,
    testing::Values(
        RootSweep{"X over the D65 10 degree white", 400000, ratiosToWhite(94.811f, 110.0f)},
        RootSweep{"Z over the A 2 degree white", 200000, ratiosToWhite(35.585f, 120.0f)},
        RootSweep{"tiny ratios of dark samples", 100000, ratiosToWhite(100.0f, 1e-3f)},
        RootSweep{"next to halfway points", 200000, nextToHalfways(0.2f)},
        RootSweep{"any magnitude", 200000, anyPositive()}),
    testing_support::RowName{});

TEST(SingleCubeRoot, FailsWhereThePowerFails) {
    EXPECT_EQ(singleCubeRoot(0.0), 0.0f);
    EXPECT_EQ(singleCubeRoot(-0.0), throughPow(-0.0));
    try {
        singleCubeRoot(-0.5);
        FAIL() << "a negative ratio has no real cube root by a fractional power";
    } catch (const CalcError& error) {
        EXPECT_EQ(error.kind(), CalcErrorNumber::InvalidCall);
    }
}

}  // namespace
}  // namespace tintovar::precision
