// The correlated colour temperature and Duv against sources built from Planck's law another
// way, Robertson's method against a direct implementation of his table, the way back from a
// temperature, worked values of the CIE illuminants, and the range of use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "calculator/correlated_colour_temperature.h"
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
        if (robertsonAnswers) EXPECT_NEAR(robertson.cct, r[6], 0.5);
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
    if (!back) EXPECT_EQ(X, -1.0f);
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

}  // namespace
}  // namespace tintovar
