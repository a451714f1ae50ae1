// The Python module's rows that go through the vectorised kernels (X, Y, Z to ΔE00, ΔE94 and ΔE*ab
// against a standard or in pairs, "L* a* b*" to X, Y, Z) against the same rows converted one at a
// time as the command line converts them: values, statuses, line marks and verdicts alike, for rows
// in place and strided, singles and doubles, out of bounds, not finite and black.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "conversion/difference.h"
#include "conversion/report_row.h"
#include "python/row_conversion.h"
#include "support/case_name.h"

namespace tintovar::python {
namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

struct Converted {
    std::vector<float> values;
    std::vector<Status> status;
    std::vector<std::uint8_t> marks, verdict;
};

// The values of a row: X, Y, Z, or six for pairs.
int rowWidth(const RowSetup& setup) { return setup.report.pairs ? 6 : 3; }

// Rows in memory as numbers of type T, `gap` values after each.
template <class T>
Converted throughTheModule(const RowSetup& setup, const std::vector<float>& xyz, int gap) {
    const std::size_t width = std::size_t(setup.valueCount);
    const int rowValues = rowWidth(setup);
    const std::size_t count = xyz.size() / rowValues;
    std::vector<T> data;
    for (std::size_t r = 0; r < count; ++r) {
        data.insert(data.end(), &xyz[rowValues * r], &xyz[rowValues * r] + rowValues);
        data.insert(data.end(), std::size_t(gap), T(-1));
    }
    const Rows rows{reinterpret_cast<const std::byte*>(data.data()),
                    count,
                    std::ptrdiff_t((rowValues + gap) * sizeof(T)),
                    std::ptrdiff_t(sizeof(T)),
                    sizeof(T) == sizeof(double),
                    rowValues};
    Converted c{std::vector<float>(width * count), std::vector<Status>(count),
                std::vector<std::uint8_t>(count), std::vector<std::uint8_t>(count)};
    const std::atomic<bool> stop{false};
    convertRows(calculator(), setup, rows,
                {c.values.data(), c.status.data(), c.marks.data(), c.verdict.data()}, 2, stop);
    return c;
}

// Each row through convertReportRow, as the command line and the module's other ends take it.
Converted oneByOne(const RowSetup& setup, const std::vector<float>& xyz) {
    const std::size_t count = xyz.size() / rowWidth(setup);
    const std::size_t width = std::size_t(setup.valueCount);
    Converted c{std::vector<float>(width * count), std::vector<Status>(count),
                std::vector<std::uint8_t>(count), std::vector<std::uint8_t>(count)};
    for (std::size_t r = 0; r < count; ++r) {
        ResultLine line;
        const Outcome outcome =
            convertReportRow(calculator(), setup.report, &xyz[rowWidth(setup) * r], {&line, 1});
        const bool converted = outcome.kind == OutcomeKind::Converted;
        for (std::size_t v = 0; v < width; ++v)
            c.values[width * r + v] =
                converted ? line.values[v] : std::numeric_limits<float>::quiet_NaN();
        c.status[r] = Status(outcome.kind);
        c.marks[r] = converted ? lineMark(line, resultLayout(setup.report.ends[0])) : 0;
        c.verdict[r] = converted ? std::uint8_t(line.verdict) : 0;
    }
    return c;
}

std::size_t firstDifference(const Converted& a, const Converted& b) {
    const std::size_t w = a.values.size() / a.status.size();
    for (std::size_t r = 0; r < a.status.size(); ++r) {
        const float* x = &a.values[w * r];
        const float* y = &b.values[w * r];
        const bool values = std::memcmp(x, y, w * sizeof(float)) == 0 ||
                            (std::all_of(x, x + w, [](float v) { return std::isnan(v); }) &&
                             std::all_of(y, y + w, [](float v) { return std::isnan(v); }));
        if (!values || a.status[r] != b.status[r] || a.marks[r] != b.marks[r] ||
            a.verdict[r] != b.verdict[r])
            return r;
    }
    return a.status.size();
}

struct Setting {
    const char* name;
    EquationCode end;
    bool pairs;
    IlluminantIndex standardWhite;  // the report's is D65 (3)
    ParametricFactors factors;
    std::optional<float> tolerance;
};

// clang-format off
const Setting kSettings[] = {
    {"reference conditions",            equation::DE00, false, 3, {1, 1, 1},    std::nullopt},
    {"a tolerance, passes and fails",   equation::DE00, false, 3, {1, 1, 1},    12.0f},
    {"weighted, with a tolerance",      equation::DE00, false, 3, {2, 1, 1.5f}, 5.0f},
    {"a factor of 0, every row faults", equation::DE00, false, 3, {1, 0, 1},    5.0f},
    {"a standard under another white",  equation::DE00, false, 1, {1, 1, 1},    12.0f},
    {"dE94 weighted, with a tolerance", equation::DE94, false, 3, {2, 1, 1.5f}, 5.0f},
    {"dE94, a factor of 0",             equation::DE94, false, 3, {0, 1, 1},    5.0f},
    {"dE*ab with a tolerance",          equation::DE76, false, 3, {1, 1, 1},    30.0f},
    {"pairs",                           equation::DE00, true,  3, {1, 1, 1},    12.0f},
    {"dE94 pairs, a factor of 0",       equation::DE94, true,  3, {1, 1, 0},    std::nullopt},
    {"dE*ab pairs",                     equation::DE76, true,  3, {1, 1, 1},    30.0f},
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Rows of X, Y, Z that reach every outcome.
const std::vector<float> kEdgeRows = {
    0,      0,      0,        // black: an input fault
    41.24f, 21.26f, 1.93f,    // the standard itself
    95.04f, 100,    108.88f,  // the white, grey
    200,    10,     70,       // out of bounds
    kNaN,   10,     10,
    10,     kInf,   10,
    20,     80,     0.5f,     // outside the locus
};
// clang-format on

class DifferenceInMemoryTest : public testing::TestWithParam<Setting> {};

// Every edge row against every other as pairs, then random rows; or all of them alone.
TEST_P(DifferenceInMemoryTest, RowsGiveTheLinesOfOneByOne) {
    const Setting& setting = GetParam();
    DifferenceSettings difference{
        takeStandard(calculator(), 2, setting.standardWhite, {41.24f, 21.26f, 1.93f}),
        setting.factors,
        {},
        setting.tolerance};
    const EquationCode ends[] = {setting.end};
    const RowSetup setup{{2, 3, equation::XYZ, ends, &difference, setting.pairs},
                         nullptr,
                         100,
                         resultLayout(setting.end).count};

    std::vector<float> xyz;
    const std::size_t edges = kEdgeRows.size() / 3;
    for (std::size_t r = 0; r < edges; ++r)
        for (std::size_t s = 0; s < (setting.pairs ? edges : 1); ++s) {
            if (setting.pairs) xyz.insert(xyz.end(), &kEdgeRows[3 * s], &kEdgeRows[3 * s] + 3);
            xyz.insert(xyz.end(), &kEdgeRows[3 * r], &kEdgeRows[3 * r] + 3);
        }
    std::mt19937_64 random(43);
    std::uniform_real_distribution<float> value(0, 110);
    for (int v = 0; v < 60'000; ++v) xyz.push_back(value(random));

    const Converted expected = oneByOne(setup, xyz);
    const std::size_t count = expected.status.size();
    for (const int gap : {0, 2}) {
        EXPECT_EQ(firstDifference(throughTheModule<float>(setup, xyz, gap), expected), count)
            << "singles, gap " << gap;
        EXPECT_EQ(firstDifference(throughTheModule<double>(setup, xyz, gap), expected), count)
            << "doubles, gap " << gap;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, DifferenceInMemoryTest, testing::ValuesIn(kSettings),
                         testing_support::RowName());

// "L* a* b*" to "X Y Z": every edge of its range and random rows, inside and outside the locus.
TEST(LabRowsInMemory, GiveTheLinesOfOneByOne) {
    const EquationCode ends[] = {equation::XYZ};
    const RowSetup setup{{2, 3, equation::CIELab, ends}, nullptr, 100, 3};
    // clang-format off
    std::vector<float> lab = {
        0,    0,    0,      100,  0,   0,     100.01f, 0,    0,     110,  0,    0,
        50,   500,  0,      50,   0,   -200,  20,      -200, 0,     60,   120,  -120,
        kNaN, 0,    0,      50,   kInf, 0,    53.24f,  80.09f, 67.2f,
    };
    // clang-format on
    std::mt19937_64 random(53);
    std::uniform_real_distribution<float> lightness(0, 105), axis(-130, 130);
    for (int r = 0; r < 20'000; ++r)
        lab.insert(lab.end(), {lightness(random), axis(random), axis(random)});
    const Converted expected = oneByOne(setup, lab);
    const std::size_t count = expected.status.size();
    for (const int gap : {0, 1}) {
        EXPECT_EQ(firstDifference(throughTheModule<float>(setup, lab, gap), expected), count)
            << "singles, gap " << gap;
        EXPECT_EQ(firstDifference(throughTheModule<double>(setup, lab, gap), expected), count)
            << "doubles, gap " << gap;
    }
}

}  // namespace
}  // namespace tintovar::python
