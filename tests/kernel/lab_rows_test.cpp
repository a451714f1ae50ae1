// Rows of "L* a* b*" to X, Y, Z through the kernel against one conversion each, bits and status
// alike, on every instruction set the processor offers: the range limits, colours outside the
// locus and beyond the white, values not finite, and a million random rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "conversion_check.h"
#include "kernel/end_rows.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

Mismatch compareRows(ObserverIndex o, IlluminantIndex i, const std::vector<float>& lab) {
    const std::size_t rows = lab.size() / 3;
    std::vector<float> out(lab.size());
    std::vector<std::uint8_t> status(rows);
    labRowsToXYZ(calculator(), o, i, lab.data(), rows, out.data(), status.data());
    return compareConversions(calculator(), o, i, equation::CIELab, equation::XYZ, lab, out,
                              status);
}

struct LabRow {
    const char* name;
    float L, a, b;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// clang-format off
const LabRow kLabRows[] = {
    {"black",                      0,      0,       0},
    {"minus zero lightness",       -0.0f,  0,       0},
    {"below zero lightness",       -1e-6f, 0,       0},
    {"the white",                  100,    0,       0},
    {"above the white",            100.01f, 0,      0},
    {"lightness 110",              110,    0,       0},
    {"lightness beyond 110",       110.00001f, 0,   0},
    {"a* 500",                     50,     500,     0},
    {"a* beyond -500",             50,     -500.0001f, 0},
    {"b* 200",                     50,     0,       200},
    {"b* beyond 200",              50,     0,       200.0001f},
    {"negative X",                 20,     -200,    0},
    {"negative Z",                 20,     0,       190},
    {"outside the locus",          60,     120,     -120},
    {"saturated red, inside",      53.24f, 80.09f,  67.2f},
    {"near grey",                  50,     0.5f,    -0.5f},
    {"NaN lightness",              kNaN,   0,       0},
    {"NaN b*",                     50,     0,       kNaN},
    {"infinite a*",                50,     kInf,    0},
    {"tiny a* and b*",             50,     1e-38f,  -1e-38f},
};
// clang-format on

using LabRowTest = OnEachTargetOf<std::tuple<std::int64_t, LabRow>>;

TEST_P(LabRowTest, GivesTheConversionsBitsAndStatus) {
    const LabRow& row = std::get<1>(GetParam());
    // Alone, and among rows that fill whole vectors.
    std::vector<float> rows;
    for (int copy = 0; copy < 9; ++copy)
        rows.insert(rows.end(), {60, -20, 15, row.L, row.a, row.b});
    for (const auto& [o, i] : {std::pair<ObserverIndex, IlluminantIndex>{1, 3},
                               std::pair<ObserverIndex, IlluminantIndex>{2, 3},
                               std::pair<ObserverIndex, IlluminantIndex>{2, 1}}) {
        const std::string where =
            "observer " + std::to_string(o) + ", illuminant " + std::to_string(i);
        EXPECT_EQ(compareRows(o, i, {row.L, row.a, row.b}).count, 0u) << where;
        EXPECT_EQ(compareRows(o, i, rows).count, 0u) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, LabRowTest,
                         testing::Combine(testing::ValuesIn(supportedTargets()),
                                          testing::ValuesIn(kLabRows)),
                         TargetAndRowName());

using RandomLabRowTest = OnEachTarget;

// A million rows, most of them colours a sample may have, some beyond the locus or the range; the
// kernel keeps most of them itself.
TEST_P(RandomLabRowTest, AMillionRowsGiveTheConversionsBitsAndStatus) {
    std::mt19937_64 random(47);
    std::uniform_real_distribution<float> lightness(0, 112), axis(-140, 140);
    std::vector<float> lab;
    lab.reserve(3'000'000);
    for (int r = 0; r < 1'000'000; ++r)
        lab.insert(lab.end(), {lightness(random), axis(random), axis(random)});
    for (const auto& [o, i] : {std::pair<ObserverIndex, IlluminantIndex>{2, 3},
                               std::pair<ObserverIndex, IlluminantIndex>{1, 1}}) {
        const Mismatch m = compareRows(o, i, lab);
        EXPECT_EQ(m.count, 0u) << "first at row " << m.firstRow << ": " << lab[3 * m.firstRow]
                               << " " << lab[3 * m.firstRow + 1] << " " << lab[3 * m.firstRow + 2];
    }
    // Colours near grey pass the clearance, so the kernel keeps nearly all of them.
    std::vector<float> near, xyz(3 * 256);
    for (int r = 0; r < 256; ++r) near.insert(near.end(), {50.0f + 0.1f * float(r), 2, -3});
    std::vector<std::uint8_t> state(256);
    labToXYZ(kernelWhite(calculator(), 2, 3), near.data(), 256, xyz.data(), state.data());
    EXPECT_GT(std::count(state.begin(), state.end(), kConverted), 250);
}

INSTANTIATE_TEST_SUITE_P(Targets, RandomLabRowTest, testing::ValuesIn(supportedTargets()),
                         targetName);

}  // namespace
}  // namespace tintovar::kernel
