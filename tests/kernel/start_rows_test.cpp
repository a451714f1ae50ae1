// Rows of the start equations to X, Y, Z in memory: R G B and sR G B through their kernel on
// every instruction set, the other starts through the calculator, each row with the bits and the
// status of a conversion of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "conversion/conversion.h"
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

using StartRowTest = OnEachTargetOf<std::tuple<std::int64_t, EquationCode>>;

TEST_P(StartRowTest, GivesTheConversionsBitsAndStatus) {
    const EquationCode start = std::get<1>(GetParam());
    const std::vector<float> rows = rgbRows();
    const std::size_t count = rows.size() / 3;
    for (const auto& [o, i] : {std::pair{2, 3}, std::pair{1, 1}, std::pair{1, 0}}) {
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
    return testing_support::identifier(
        std::string(instructionSetName(std::get<0>(info.param))) +
        (std::get<1>(info.param) == equation::RGB ? "_rgb" : "_srgb"));
}

INSTANTIATE_TEST_SUITE_P(Targets, StartRowTest,
                         testing::Combine(testing::ValuesIn(supportedTargets()),
                                          testing::Values(equation::RGB, equation::sRGB)),
                         startName);

}  // namespace
}  // namespace tintovar::kernel
