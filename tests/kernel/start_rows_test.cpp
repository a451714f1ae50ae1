// Rows of the start equations to X, Y, Z in memory through their kernels on every instruction
// set, each row with the bits and the status of a conversion of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/conversion.h"
#include "conversion/equation_table.h"
#include "conversion_check.h"
#include "kernel/start_rows.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator calc;
    return calc;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every whole component in every place, beside components the table does not hold: a fraction,
// a minus zero, the bounds and beyond them, values that are no number.
std::vector<float> rgbRows() {
    std::vector<float> rows;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; b += 5)
            rows.insert(rows.end(), {float(a), float(b), float((a * 7 + b) % 256)});
    const float odd[] = {-0.0f, 0.5f, 254.5f, 255.99f, 256.0f, -1.0f, 1e-45f, kNaN, kInf, -kInf};
    for (int place = 0; place < 3; ++place)
        for (const float v : odd) {
            float row[3] = {128, 64, 32};
            row[place] = v;
            rows.insert(rows.end(), row, row + 3);
        }
    return rows;
}

// Random rows over each value's range and a little beyond, and the edges: the bounds, zeros and
// minus zeros, a y so small that Y / y leaves the single range, values that are no number.
std::vector<float> randomRows(const float (&low)[3], const float (&high)[3],
                              std::initializer_list<std::array<float, 3>> edges) {
    std::mt19937 random(31);
    std::vector<float> rows;
    for (int r = 0; r < 200'000; ++r)
        for (int v = 0; v < 3; ++v)
            rows.push_back(std::uniform_real_distribution<float>(low[v], high[v])(random));
    for (const auto& edge : edges) rows.insert(rows.end(), edge.begin(), edge.end());
    return rows;
}

// Every tenth of a nanometre over the accepted wavelengths and a little beyond, at purities and
// luminances from their bounds inwards; random rows; and the edges: the table's ends at 380, 385
// and 740 nm and just past them, the bounds of Y and Pe and just past them, minus zeros and
// values that are no number. Where the locus crosses the horizontal through a white (the 0/360
// seam of the direction, near 600 nm) the tenths run through it; complementary wavelengths
// whose opposite misses the purple line are most of the range.
std::vector<float> wavelengthRows() {
    std::vector<float> rows = randomRows({-1, 375, -0.05f}, {106, 745, 1.05f},
                                         {{50, 380, 0.5f},
                                          {50, 385, 0.5f},
                                          {50, 740, 0.5f},
                                          {50, 740, 1},
                                          {50, 379.99f, 0.5f},
                                          {50, 740.01f, 0.5f},
                                          {0, 500, 0.5f},
                                          {-0.0f, 500, 0.5f},
                                          {105, 500, 0.5f},
                                          {105.01f, 500, 0.5f},
                                          {100, 500, 0},
                                          {100, 500, -0.0f},
                                          {50, 500, 1},
                                          {50, 500, 1.0001f},
                                          {50, kNaN, 0.5f},
                                          {kInf, 500, 0.5f},
                                          {50, 500, -kInf}});
    for (int tenths = 3790; tenths <= 7410; ++tenths)
        for (const float purity : {0.0f, 0.001f, 0.25f, 0.5f, 0.999f, 1.0f})
            for (const float Y : {0.0f, 50.0f, 105.0f})
                rows.insert(rows.end(), {Y, float(tenths) / 10.0f, purity});
    return rows;
}

std::vector<float> rowsOf(EquationCode start) {
    if (start == equation::Yxy)
        return randomRows({-1, -0.05f, -0.05f}, {101, 1.05f, 1.05f},
                          {{0, 0.3f, 0.3f},
                           {-0.0f, 0.3f, 0.3f},
                           {50, 0.3f, 0},
                           {50, 0.3f, -0.0f},
                           {50, 0, 1e-45f},
                           {100, 0.3f, 1e-38f},
                           {50, 0.5f, 0.5f},
                           {50, 1, 0},
                           {100, 0.3127f, 0.329f},
                           {100.01f, 0.3127f, 0.329f},
                           {50, kNaN, 0.3f},
                           {kInf, 0.3f, 0.3f},
                           {50, 0.7347f, 0.2653f},
                           {50, 0.1741f, 0.005f}});
    if (start == equation::HunterLab)
        return randomRows({-1, -810, -810}, {121, 810, 810},
                          {{0, 0, 0},
                           {-0.0f, 0, 0},
                           {1e-45f, 0, 0},
                           {120, 800, -800},
                           {120.01f, 0, 0},
                           {50, 800.01f, 0},
                           {100, 0, 0},
                           {50, kNaN, 0},
                           {50, 0, -kInf},
                           {10, -800, 800}});
    if (start == equation::CCT) {
        // Sources over the whole range of use and beyond it, then a second set of warm ones,
        // where the locus bends and the colours lie farthest from the white.
        std::vector<float> rows = randomRows({-1, 900, -0.06f}, {101, 101'000, 0.06f},
                                             {{50, 1000, 0},
                                              {50, 100'000, 0},
                                              {50, std::nextafter(1000.0f, 0.0f), 0},
                                              {50, std::nextafter(100'000.0f, 1e6f), 0},
                                              {50, 3000, 0.05f},
                                              {50, 3000, -0.05f},
                                              {50, 3000, std::nextafter(0.05f, 1.0f)},
                                              {50, 3000, -0.0f},
                                              {50, float(1e6 / 505), 0.02f},
                                              {0, 6500, 0},
                                              {-0.0f, 6500, 0},
                                              {1e-45f, 6500, 0},
                                              {100, 6500, 0.003f},
                                              {100.01f, 6500, 0.003f},
                                              {3.4e38f, 1000, 0},
                                              {1e38f, 20'000, 0},
                                              {kNaN, 6500, 0},
                                              {50, kNaN, 0},
                                              {50, 6500, kNaN},
                                              {kInf, 6500, 0},
                                              {50, kInf, 0},
                                              {50, 6500, -kInf}});
        const std::vector<float> warm = randomRows({0, 900, -0.06f}, {101, 4000, 0.06f}, {});
        rows.insert(rows.end(), warm.begin(), warm.end());
        return rows;
    }
    if (start == equation::RxRyRz)
        return randomRows({-1, -1, -1}, {121, 121, 121},
                          {{0, 50, 50},
                           {50, 120, 50},
                           {50, 50, 1e-45f},
                           {119.99f, 119.99f, 119.99f},
                           {100, 100, 100},
                           {kNaN, 50, 50},
                           {50, 50, kInf}});
    if (start == equation::YWdPe || start == equation::YWcPe) return wavelengthRows();
    // Whiteness and tint: W and T at the bounds of the way back and just beyond them, Y of a
    // black, of the white and above it, of the largest single, the white itself (W = Y, T = 0).
    const float lowest = start == equation::Ganz ? -500.0f : 0.0f;
    const float belowLowest = std::nextafter(lowest, -1000.0f);
    if (start == equation::CIE || start == equation::Ganz)
        return randomRows({-1, lowest - 10, -10.5f}, {101, 310, 10.5f},
                          {{50, lowest, 0},
                           {50, belowLowest, 0},
                           {50, -0.0f, 0},
                           {50, 300, 0},
                           {50, std::nextafter(300.0f, 400.0f), 0},
                           {50, 100, std::nextafter(10.0f, 0.0f)},
                           {50, 100, 10},
                           {50, 100, -10},
                           {50, 100, std::nextafter(-10.0f, 0.0f)},
                           {0, 0, 0},
                           {-0.0f, 0, 0},
                           {1e-45f, 1e-45f, 0},
                           {100, 100, 0},
                           {100.01f, 100, 0},
                           {3.4e38f, 100, 0},
                           {kNaN, 100, 0},
                           {50, kNaN, 0},
                           {50, 100, kInf},
                           {kInf, 100, 0},
                           {-kInf, 100, 0},
                           {5, 300, -9.99f},
                           {95, 0, 9.99f}});
    return rgbRows();
}

using StartRowTest = OnEachTargetOf<std::tuple<std::int64_t, EquationCode>>;

TEST_P(StartRowTest, GivesTheConversionsBitsAndStatus) {
    const EquationCode start = std::get<1>(GetParam());
    const std::vector<float> rows = rowsOf(start);
    const std::size_t count = rows.size() / 3;
    using White = std::pair<ObserverIndex, IlluminantIndex>;
    for (const auto& [o, i] : {White{2, 3}, White{1, 1}, White{1, 0}}) {
        std::vector<float> xyz(rows.size());
        std::vector<std::uint8_t> status(count);
        startRowsToXYZ(calculator(), o, i, start, rows.data(), count, xyz.data(), status.data());
        const Mismatch m =
            compareConversions(calculator(), o, i, start, equation::XYZ, rows, xyz, status);
        EXPECT_EQ(m.count, 0u) << "observer " << o << ", illuminant " << i << ", first at row "
                               << m.firstRow << ": " << rows[3 * m.firstRow] << " "
                               << rows[3 * m.firstRow + 1] << " " << rows[3 * m.firstRow + 2];
    }
}

std::string startName(const testing::TestParamInfo<std::tuple<std::int64_t, EquationCode>>& info) {
    return testing_support::identifier(std::string(instructionSetName(std::get<0>(info.param))) +
                                       "_" +
                                       std::string(equationForCode(std::get<1>(info.param))->name));
}

INSTANTIATE_TEST_SUITE_P(Targets, StartRowTest,
                         testing::Combine(testing::ValuesIn(supportedTargets()),
                                          testing::Values(equation::RGB, equation::sRGB,
                                                          equation::Yxy, equation::HunterLab,
                                                          equation::RxRyRz, equation::YWdPe,
                                                          equation::YWcPe, equation::CIE,
                                                          equation::Ganz, equation::CCT)),
                         startName);

}  // namespace
}  // namespace tintovar::kernel
