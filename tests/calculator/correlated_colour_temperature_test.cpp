// The correlated colour temperature and Duv against sources built from Planck's law another
// way, Robertson's method against a direct implementation of his table, the way back from a
// temperature, worked values of the CIE illuminants, and the range of use.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/calc_error.h"
#include "calculator/clsConvCalculator.h"
#include "calculator/correlated_colour_temperature.h"
#include "calculator/planckian_source.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

// Every row of planckian_reference.py, run by CTest before this suite: kelvin, Duv, u, v, x, y,
// Robertson's kelvin.
std::vector<std::vector<double>> referenceRows() {
    std::vector<std::vector<double>> rows;
    const char* path = std::getenv("TINTOVAR_PLANCKIAN_REFERENCE");
    if (!path) return rows;
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);  // the heading
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::vector<double>& cells = rows.emplace_back();
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(std::stod(cell));
    }
    return rows;
}

TEST(CorrelatedColourTemperatureTest, AgreesWithTheSourcesBuiltFromPlancksLaw) {
    const auto rows = referenceRows();
    ASSERT_GT(rows.size(), 100u) << "no rows from TINTOVAR_PLANCKIAN_REFERENCE";
    for (const std::vector<double>& r : rows) {
        SCOPED_TRACE(std::to_string(r[0]) + " K, Duv " + std::to_string(r[1]));
        TemperatureAndDuv ohno{}, robertson{};
        ASSERT_TRUE(CorrelatedColourTemperature(r[2], r[3], CctMethod::Ohno2013, ohno));
        EXPECT_NEAR(ohno.cct, r[0], 1.0);
        EXPECT_NEAR(ohno.duv, r[1], 2e-5);
        // Robertson's lines reach down to 1,667 K; below, neither way has an answer.
        const bool robertsonAnswers =
            CorrelatedColourTemperature(r[2], r[3], CctMethod::Robertson1968, robertson);
        EXPECT_EQ(robertsonAnswers, !std::isnan(r[6]));
        if (robertsonAnswers) {
            EXPECT_NEAR(robertson.cct, r[6], 0.5);
        }
        // The way back lands on the source's chromaticity.
        double u, v;
        UVOfTemperature(r[0], r[1], u, v);
        const double d = 2 * u - 8 * v + 4;
        EXPECT_NEAR(3 * u / d, r[4], 2e-5);
        EXPECT_NEAR(2 * v / d, r[5], 2e-5);
    }
}

struct WorkedCase {
    std::string name;
    double x, y;
    double kelvin, duv;
};

// The CIE illuminants' chromaticities (CIE 15) and their published CCT and Duv.
const WorkedCase kWorked[] = {
    {"D65", 0.31271, 0.32902, 6504, 0.0032},
    {"A", 0.44757, 0.40745, 2856, 0.0000},
};

class WorkedTemperatureTest : public testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedTemperatureTest, GivesThePublishedTemperature) {
    const WorkedCase& c = GetParam();
    const double d = -2 * c.x + 12 * c.y + 3;
    TemperatureAndDuv result{};
    ASSERT_TRUE(CorrelatedColourTemperature(4 * c.x / d, 6 * c.y / d, CctMethod::Ohno2013, result));
    EXPECT_NEAR(result.cct, c.kelvin, 1.0);
    EXPECT_NEAR(result.duv, c.duv, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Illuminants, WorkedTemperatureTest, testing::ValuesIn(kWorked),
                         testing_support::RowName{});

struct RangeCase {
    std::string name;
    double kelvin, duv;
    bool inRange;
};

// The range of use: 1,000 to 100,000 K, |Duv| up to 0.05.
const RangeCase kRange[] = {
    {"just_above_1000_K", 1001, 0, true},     {"below_1000_K", 990, 0, false},
    {"just_below_100000_K", 99000, 0, true},  {"Duv_0_049", 5000, 0.049, true},
    {"Duv_minus_0_049", 5000, -0.049, true},  {"Duv_0_051", 5000, 0.051, false},
    {"Duv_minus_0_051", 5000, -0.051, false},
};

class TemperatureRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(TemperatureRangeTest, IsKeptByEitherMethodAndTheWayBack) {
    const RangeCase& c = GetParam();
    double u, v;
    UVOfTemperature(c.kelvin, c.duv, u, v);
    TemperatureAndDuv result{};
    EXPECT_EQ(CorrelatedColourTemperature(u, v, CctMethod::Ohno2013, result), c.inRange);
    const clsConvCalculator calc;
    float X = -1, Y = -1, Z = -1;
    // A dim source, so that the validity check's white does not bound it.
    const bool back = YCctDuv2XYZ(calc, 1, 0, X, Y, Z, 10.0f, float(c.kelvin), float(c.duv));
    EXPECT_EQ(back, c.inRange && c.kelvin <= 100000 && c.kelvin >= 1000);
    if (!back) {
        EXPECT_EQ(X, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, TemperatureRangeTest, testing::ValuesIn(kRange),
                         testing_support::RowName{});

// Robertson's lines end at 600 mired: below 1,667 K there is no answer.
TEST(CorrelatedColourTemperatureTest, RobertsonEndsAtItsLastLine) {
    double u, v;
    UVOfTemperature(1600, 0, u, v);
    TemperatureAndDuv result{};
    EXPECT_FALSE(CorrelatedColourTemperature(u, v, CctMethod::Robertson1968, result));
    EXPECT_TRUE(CorrelatedColourTemperature(u, v, CctMethod::Ohno2013, result));
    EXPECT_FALSE(CorrelatedColourTemperature(std::nan(""), v, CctMethod::Ohno2013, result));
}

// A source by the series: either the singles of Planck's law or left to it, never another single,
// and never a fault's place taken.
struct SeriesCase {
    std::string name;
    float Y, kelvin, duv;
    bool decided;         // the series gives the singles itself
    bool faults = false;  // Planck's law fails with Overflow
};

const SeriesCase kSeries[] = {
    {"D65_like", 100.0f, 6504.0f, 0.0032f, true},
    {"at_1000_K", 50.0f, 1000.0f, 0.0f, true},
    {"at_100000_K", 50.0f, 100000.0f, 0.0f, true},
    {"just_inside_1000_K", 50.0f, std::nextafter(1000.0f, 2000.0f), 0.01f, true},
    {"just_inside_100000_K", 50.0f, std::nextafter(100000.0f, 0.0f), -0.01f, true},
    {"seam_of_two_pieces", 20.0f, float(1e6 / 505), 0.02f, true},
    {"greatest_Duv", 20.0f, 3000.0f, std::nextafter(0.05f, 0.0f), true},
    {"least_Duv", 20.0f, 3000.0f, -std::nextafter(0.05f, 0.0f), true},
    {"minus_zero_Duv", 20.0f, 4000.0f, -0.0f, true},
    {"least_luminance", 1e-45f, 5000.0f, 0.0f, true},
    {"tiny_luminance", 1e-38f, 5000.0f, 0.01f, true},
    // X of the reddest source is nearly twice its Y: beyond the greatest single.
    {"luminance_that_overflows", 3.4e38f, 1000.0f, 0.0f, false, true},
    {"largest_luminance_that_fits", 1e38f, 20000.0f, 0.0f, true},
};

class SeriesSourceTest : public testing::TestWithParam<SeriesCase> {};

bool sameSingles(float a, float b, float c, float d) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(c) &&
           std::bit_cast<std::uint32_t>(b) == std::bit_cast<std::uint32_t>(d);
}

TEST_P(SeriesSourceTest, GivesPlancksSinglesOrLeavesThemToIt) {
    const SeriesCase& c = GetParam();
    float X = -1, Z = -1;
    const bool decided = seriesSourceXZ(c.Y, c.kelvin, c.duv, X, Z);
    EXPECT_EQ(decided, c.decided);
    float Xp = 0, Zp = 0;
    if (c.faults) {
        EXPECT_THROW(sourceXZ(c.Y, c.kelvin, c.duv, Xp, Zp), CalcError);
        return;
    }
    sourceXZ(c.Y, c.kelvin, c.duv, Xp, Zp);
    if (decided) {
        EXPECT_TRUE(sameSingles(X, Z, Xp, Zp)) << X << " " << Z << " against " << Xp << " " << Zp;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, SeriesSourceTest, testing::ValuesIn(kSeries),
                         testing_support::RowName{});

// Random sources over the whole range of use, luminance from 1e-30 to 1e30: every one the series
// decides has Planck's singles, and it decides nearly all.
TEST(SeriesSourceTest, AgreesWithPlancksLawOnRandomSources) {
    std::mt19937 random(26);
    std::uniform_real_distribution<double> logKelvin(std::log(kLowestCct), std::log(kHighestCct));
    std::uniform_real_distribution<double> logY(std::log(1e-30), std::log(1e30));
    std::uniform_real_distribution<double> duv(-kLargestDuv, kLargestDuv);
    int decided = 0;
    constexpr int kSources = 20000;
    for (int i = 0; i < kSources; ++i) {
        const float Y = float(std::exp(logY(random))), duvOf = float(duv(random));
        const float kelvin =
            std::clamp(float(std::exp(logKelvin(random))), float(kLowestCct), float(kHighestCct));
        float X = 0, Z = 0, Xp = 0, Zp = 0;
        if (!seriesSourceXZ(Y, kelvin, duvOf, X, Z)) continue;
        ++decided;
        sourceXZ(Y, kelvin, duvOf, Xp, Zp);
        ASSERT_TRUE(sameSingles(X, Z, Xp, Zp)) << Y << " " << kelvin << " K " << duvOf;
    }
    EXPECT_GT(decided, kSources * 99 / 100);
}

}  // namespace
}  // namespace tintovar
