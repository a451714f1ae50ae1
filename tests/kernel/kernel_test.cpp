// The vectorised kernels against the calculator, bit for bit, on every instruction set the
// processor offers: the quick cube root on its boundary cells and range limits, and whole rows of
// X, Y, Z to each kernel's end on edge values (the colour ends' own in colour_end_rows_test.cpp:
// random rows) and a million random rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculator/calc_error.h"
#include "calculator/cube_root.h"
#include "conversion/conversion.h"
#include "conversion/result_line.h"
#include "conversion_check.h"
#include "kernel/end_rows.h"
#include "kernel/row_kernel.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

// The calculator's root, or nothing where it faults (NaN, a negative value).
std::optional<float> scalarRoot(double v) {
    try {
        return precision::singleCubeRoot(v);
    } catch (const CalcError&) {
        return std::nullopt;
    }
}

struct Roots {
    std::size_t handedBack = 0, mismatches = 0;
    double firstMismatch = 0;
};

// The kernel's roots of `values` against the calculator's: where it keeps a root, that root is
// the calculator's, and where the calculator faults it hands the value back.
Roots compareRoots(const std::vector<double>& values) {
    Roots result;
    double in[kBlock];
    float roots[kBlock];
    std::uint8_t scalar[kBlock];
    for (std::size_t first = 0; first < values.size(); first += kBlock) {
        const std::size_t count = std::min(kBlock, values.size() - first);
        std::fill(in, in + kBlock, 1.0);
        std::copy_n(values.begin() + std::ptrdiff_t(first), count, in);
        cubeRoots(in, count, roots, scalar);
        for (std::size_t i = 0; i < count; ++i) {
            if (scalar[i]) {
                ++result.handedBack;
                continue;
            }
            const std::optional<float> expected = scalarRoot(in[i]);
            if (!expected ||
                std::bit_cast<std::uint32_t>(*expected) != std::bit_cast<std::uint32_t>(roots[i])) {
                if (result.mismatches++ == 0) result.firstMismatch = in[i];
            }
        }
    }
    return result;
}

using CubeRootTest = OnEachTarget;

TEST_P(CubeRootTest, KeepsTheCalculatorsRootAtTheEdges) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  std::ldexp(1.0, -120),
                                  std::ldexp(1.0, -121),
                                  std::nextafter(std::ldexp(1.0, -120), 0.0),
                                  std::ldexp(1.0, 120),
                                  std::ldexp(1.0, 121),
                                  std::nextafter(std::ldexp(1.0, 121), 0.0),
                                  std::numeric_limits<double>::denorm_min(),
                                  double(std::numeric_limits<float>::denorm_min()),
                                  inf,
                                  -inf,
                                  -1.0,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  0.008856,
                                  1.0 / 3};
    // Both sides of every cell's edges, under exponents of every rest modulo 3.
    for (int exponent = -7; exponent <= 7; ++exponent)
        for (int c = 0; c <= precision::cube_root::kCells; ++c) {
            const double edge =
                std::ldexp(1.0 + double(c) / precision::cube_root::kCells, exponent);
            values.insert(values.end(),
                          {edge, std::nextafter(edge, 0.0), std::nextafter(edge, inf)});
        }
    const Roots roots = compareRoots(values);
    EXPECT_EQ(roots.mismatches, 0u) << "first at " << roots.firstMismatch;
    // Cells hold most of them: far fewer are handed back than kept.
    EXPECT_LT(roots.handedBack, values.size() / 20);
}

TEST_P(CubeRootTest, KeepsTheCalculatorsRootOnAMillionRatios) {
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> ratio(0.0, 1.2);
    std::vector<double> values(1'000'000);
    for (double& v : values) v = double(float(ratio(random))) / 95.04f;
    const Roots roots = compareRoots(values);
    EXPECT_EQ(roots.mismatches, 0u) << "first at " << roots.firstMismatch;
    EXPECT_LT(roots.handedBack, values.size() / 1000);
}

INSTANTIATE_TEST_SUITE_P(Targets, CubeRootTest, testing::ValuesIn(supportedTargets()), targetName);

// Rows converted by the kernel against one conversion each, bits and status alike.
template <class T>
Mismatch compareRows(ObserverIndex o, IlluminantIndex i, KernelEnd end, const std::vector<T>& xyz) {
    return compareEndRows(calculator(), o, i, end, xyz);
}

struct EdgeRow {
    const char* name;
    float X, Y, Z;
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// clang-format off
const EdgeRow kEdgeRows[] = {
    {"black",                     0, 0, 0},
    {"minus zero",                -0.0f, 10, 10},
    {"zero X",                    0, 10, 10},
    {"zero Z",                    10, 10, 0},
    {"the white",                 95.04f, 100, 108.89f},
    {"X above the white",         95.05f, 50, 50},
    {"Y above the white",         50, 100.01f, 50},
    {"negative Y",                10, -1, 10},
    {"NaN X",                     kNaN, 10, 10},
    {"NaN Z",                     10, 10, kNaN},
    {"infinite Z",                10, 10, kInf},
    {"minus infinite X",          -kInf, 10, 10},
    {"the largest Z",             10, 10, kMax},
    {"subnormal X",               kTiny, 10, 10},
    {"tiny, below the root's range", 1e-38f, 1e-38f, 1e-38f},
    {"tiny, within it",           1e-30f, 1e-30f, 1e-30f},
    {"spectral red, on the locus", 73.47f, 26.53f, 0},
    {"outside the locus",         20, 80, 0.5f},
    {"saturated blue, inside",    18.05f, 7.22f, 95.05f},
    {"beyond the clearance, inside", 41.24f, 21.26f, 1.93f},
    {"near the white",            50, 52, 57},
    // The colour ends': R G B components clipped, a* or b* 0, each quadrant of the hue, L* near 0
    {"half the white, a* 0",      47.52f, 50, 30},
    {"grey of the white's shape", 19.008f, 20, 21.778f},
    {"red clipped below 0",       30, 50, 60},
    {"blue clipped below 0",      50, 55, 20},
    {"green clipped above 1",     80, 100, 70},
    {"a linear R just above 0",   20.5f, 21.3f, 23.1f},
    {"dark, L* near 0",           0.04f, 0.044f, 0.048f},
    {"dark, L* near 4",           0.5f, 0.44f, 0.5f},
    {"b* 0, a* negative",         40, 44.5f, 48.5f},
    {"hue in the fourth quadrant", 50, 45, 60},
    {"hue in the second quadrant", 35, 45, 40},
    {"hue in the third quadrant", 35, 45, 65},
    {"half the white, achromatic", 47.52f, 50, 54.445f},
    {"a purple",                  40, 20, 60},
    {"straight above the white",  31.27f, 32.9f, 35.83f},
};
// clang-format on

using EdgeRowTest = OnEachTargetOf<std::tuple<std::int64_t, EdgeRow>>;

TEST_P(EdgeRowTest, GivesTheConversionsBitsAndStatus) {
    const EdgeRow& row = std::get<1>(GetParam());
    // Alone, and among rows that fill whole vectors, as singles and as doubles.
    const std::vector<float> alone{row.X, row.Y, row.Z};
    std::vector<float> rows;
    for (int copy = 0; copy < 9; ++copy)
        rows.insert(rows.end(), {50.0f, 52.0f, 57.0f, row.X, row.Y, row.Z});
    const std::vector<double> wide(rows.begin(), rows.end());
    for (const auto& [o, i] : {std::pair<ObserverIndex, IlluminantIndex>{1, 3},
                               std::pair<ObserverIndex, IlluminantIndex>{2, 3},
                               std::pair<ObserverIndex, IlluminantIndex>{2, 1},
                               std::pair<ObserverIndex, IlluminantIndex>{1, 2},
                               std::pair<ObserverIndex, IlluminantIndex>{1, 0}}) {
        for (const KernelEnd end :
             {KernelEnd::Lab, KernelEnd::Yxy, KernelEnd::HunterLab, KernelEnd::RGB, KernelEnd::sRGB,
              KernelEnd::RxRyRz, KernelEnd::Luv, KernelEnd::ChromaHue, KernelEnd::YWdPe}) {
            const std::string where = "observer " + std::to_string(o) + ", illuminant " +
                                      std::to_string(i) + ", end " + std::to_string(int(end));
            EXPECT_EQ(compareRows(o, i, end, alone).count, 0u) << where;
            EXPECT_EQ(compareRows(o, i, end, rows).count, 0u) << where;
            EXPECT_EQ(compareRows(o, i, end, wide).count, 0u) << where;
        }
    }
}

// Rows whose start checked the colour, or takes it unchecked as R G B does, are not checked
// again: a colour beyond the white or the spectrum locus gets the end's own numbers, as a
// conversion from such a start gives them; a negative value, or one that is no finite number,
// is still refused.
TEST_P(EdgeRowTest, ConvertsRowsCheckedBeforeAsTheEndAlone) {
    const EdgeRow& row = std::get<1>(GetParam());
    std::vector<float> rows;
    for (int copy = 0; copy < 9; ++copy) rows.insert(rows.end(), {50, 52, 57, row.X, row.Y, row.Z});
    const std::size_t count = rows.size() / 3;
    const bool finite = std::isfinite(row.X) && std::isfinite(row.Y) && std::isfinite(row.Z);
    for (const KernelEnd end : {KernelEnd::Lab, KernelEnd::Yxy, KernelEnd::HunterLab}) {
        std::vector<float> out(rows.size());
        std::vector<std::uint8_t> status(count);
        xyzRowsToEnd(calculator(), 2, 3, end, rows.data(), count, out.data(), status.data(), true);
        for (std::size_t r = 1; r < count; r += 2) {
            ResultLine line{&resultLayout(endEquationOf(end)), {}};
            bool ends = finite;
            try {
                if (ends)
                    evaluateEndEquation(calculator(), endEquationOf(end), 2, 3,
                                        {row.X, row.Y, row.Z}, nullptr, line);
            } catch (const CalcError&) {
                ends = false;
            }
            // Black, and a root the quick way does not decide, go to the calculator, which may
            // refuse them; the batch then converts the row from its start.
            if (status[r] != kConverted) continue;
            ASSERT_TRUE(ends) << "end " << int(end);
            EXPECT_EQ(std::memcmp(line.values, &out[3 * r], 3 * sizeof(float)), 0)
                << "end " << int(end);
        }
        // An ordinary colour, outside the white or the locus or not, stays the kernel's.
        if (finite && std::min({row.X, row.Y, row.Z}) >= 0.5f &&
            std::max({row.X, row.Y, row.Z}) < 1e30f) {
            EXPECT_EQ(status[1], kConverted) << "end " << int(end);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, EdgeRowTest,
                         testing::Combine(testing::ValuesIn(supportedTargets()),
                                          testing::ValuesIn(kEdgeRows)),
                         TargetAndRowName());

using RandomRowTest = OnEachTarget;

// A million rows over the whole range, out of bounds and outside the locus included, under two
// whites; the kernel converts most of them itself.
TEST_P(RandomRowTest, AMillionRowsGiveTheConversionsBitsAndStatus) {
    std::mt19937_64 random(23);
    std::uniform_real_distribution<float> value(0.0f, 110.0f);
    std::vector<float> xyz(3'000'000);
    for (float& v : xyz) v = value(random);
    for (const auto& [o, i, end] :
         {std::tuple<ObserverIndex, IlluminantIndex, KernelEnd>{2, 3, KernelEnd::Lab},
          std::tuple<ObserverIndex, IlluminantIndex, KernelEnd>{1, 1, KernelEnd::Lab},
          std::tuple<ObserverIndex, IlluminantIndex, KernelEnd>{2, 3, KernelEnd::Yxy},
          std::tuple<ObserverIndex, IlluminantIndex, KernelEnd>{1, 1, KernelEnd::HunterLab}}) {
        const Mismatch m = compareRows(o, i, end, xyz);
        EXPECT_EQ(m.count, 0u) << "first at row " << m.firstRow << ": " << xyz[3 * m.firstRow]
                               << " " << xyz[3 * m.firstRow + 1] << " " << xyz[3 * m.firstRow + 2];
    }
    // Near-white rows pass the clearance, so the kernel keeps them.
    std::vector<float> near;
    for (int r = 0; r < 256; ++r) near.insert(near.end(), {47.5f + 0.01f * float(r), 50.0f, 54.4f});
    std::vector<float> values(near.size());
    std::vector<std::uint8_t> state(256);
    for (const KernelEnd end : {KernelEnd::Lab, KernelEnd::HunterLab}) {
        xyzToEnd(kernelWhite(calculator(), 2, 3), end, near.data(), 256, values.data(),
                 state.data());
        EXPECT_EQ(std::count(state.begin(), state.end(), kConverted), 256) << int(end);
    }
}

// Doubles beyond the single range become infinities, refused as out of bounds; others round.
TEST_P(RandomRowTest, DoublesAreTheirNearestSingles) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> value(0.0, 100.0);
    std::vector<double> xyz(300'000);
    for (double& v : xyz) v = value(random);
    xyz[4] = 1e300;
    xyz[8] = -1e300;
    EXPECT_EQ(compareRows(2, 3, KernelEnd::Lab, xyz).count, 0u);
}

INSTANTIATE_TEST_SUITE_P(Targets, RandomRowTest, testing::ValuesIn(supportedTargets()), targetName);

}  // namespace
}  // namespace tintovar::kernel
