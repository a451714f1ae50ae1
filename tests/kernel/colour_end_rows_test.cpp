// The colour ends' kernels against the calculator, bit for bit and status for status, on every
// instruction set the processor offers, on random rows near the white and far from it (their edge
// colours are among kernel_test.cpp's), and how many of them the kernels keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "conversion_check.h"
#include "kernel/colour_end_rows.h"
#include "kernel/end_rows.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

constexpr KernelEnd kColourEnds[] = {KernelEnd::RGB, KernelEnd::sRGB,      KernelEnd::RxRyRz,
                                     KernelEnd::Luv, KernelEnd::ChromaHue, KernelEnd::YWdPe};

// What the kernel keeps of the rows itself, without the calculator's help.
std::size_t kept(ObserverIndex o, IlluminantIndex i, KernelEnd end, const std::vector<float>& xyz) {
    const std::size_t rows = xyz.size() / 3;
    std::vector<float> out(xyz.size());
    std::vector<std::uint8_t> state(rows);
    colourEndRows(colourTerms(calculator(), o, i), end, xyz.data(), rows, out.data(), state.data());
    return std::size_t(std::count(state.begin(), state.end(), kConverted));
}

using ColourRandomTest = OnEachTarget;

// 400,000 rows near and far from the white, out of gamut, out of bounds and outside the locus
// included; the kernel keeps most of the colours it may keep.
TEST_P(ColourRandomTest, RandomRowsGiveTheConversionsBitsAndStatus) {
    std::mt19937_64 random(31);
    std::uniform_real_distribution<float> value(0.0f, 110.0f), luminance(0.5f, 100.0f),
        chromaticity(0.24f, 0.42f);
    std::vector<float> wide(600'000), near;
    for (float& v : wide) v = value(random);
    for (int r = 0; r < 200'000; ++r) {
        // Reflecting samples of the benchmark's kind, which pass the quick check.
        const float Y = luminance(random), x = chromaticity(random), y = chromaticity(random);
        near.insert(near.end(), {x / y * Y, Y, (1 - x - y) / y * Y});
    }
    for (const KernelEnd end : kColourEnds)
        for (const auto& [o, i] : {std::pair<ObserverIndex, IlluminantIndex>{2, 3},
                                   std::pair<ObserverIndex, IlluminantIndex>{1, 1}}) {
            const std::string where = "end " + std::to_string(int(end)) + ", observer " +
                                      std::to_string(o) + ", illuminant " + std::to_string(i);
            Mismatch m = compareEndRows(calculator(), o, i, end, wide);
            EXPECT_EQ(m.count, 0u) << where << ", first at row " << m.firstRow;
            m = compareEndRows(calculator(), o, i, end, near);
            EXPECT_EQ(m.count, 0u)
                << where << ", first at row " << m.firstRow << ": " << near[3 * m.firstRow] << " "
                << near[3 * m.firstRow + 1] << " " << near[3 * m.firstRow + 2];
            // Under D65 the check's clearance leaves some of them to the scan; the ends' own
            // quick ways hand back few beyond, but for the purples of "Y Wd Pe". Under A they lie
            // too far from the white.
            const std::size_t rows = near.size() / 3;
            if (i == 3) {
                EXPECT_GT(kept(o, i, end, near), end == KernelEnd::YWdPe ? rows / 2 : rows * 3 / 4)
                    << where;
            }
        }
}

// The kernel's own "Y Wd Pe" of purples, which xyzRowsToEnd converts again to tell their status:
// each row it keeps has the calculator's values, and the other layout exactly where the
// calculator names a complementary wavelength.
TEST_P(ColourRandomTest, PurplesKeepTheCalculatorsComplementaryWavelength) {
    std::mt19937_64 random(37);
    std::uniform_real_distribution<float> luminance(0.5f, 100.0f), chromaticity(0.2f, 0.45f);
    std::vector<float> xyz;
    for (int r = 0; r < 100'000; ++r) {
        const float Y = luminance(random), x = chromaticity(random), y = chromaticity(random);
        xyz.insert(xyz.end(), {x / y * Y, Y, (1 - x - y) / y * Y});
    }
    const std::size_t rows = xyz.size() / 3;
    std::vector<float> out(xyz.size());
    std::vector<std::uint8_t> state(rows);
    std::size_t purples = 0, mismatches = 0;
    for (const auto& [o, i] : {std::pair<ObserverIndex, IlluminantIndex>{1, 3},
                               std::pair<ObserverIndex, IlluminantIndex>{2, 2}}) {
        colourEndRows(colourTerms(calculator(), o, i), KernelEnd::YWdPe, xyz.data(), rows,
                      out.data(), state.data());
        for (std::size_t r = 0; r < rows; ++r) {
            if (state[r] != kConverted && state[r] != kConvertedOtherLayout) continue;
            const Outcome expected =
                convert(calculator(), {o,
                                       i,
                                       equation::XYZ,
                                       equation::YWdPe,
                                       {xyz[3 * r], xyz[3 * r + 1], xyz[3 * r + 2]}});
            const bool other = expected.line.layout == &resultLayout(equation::YWdPe, true);
            purples += other;
            if (expected.kind != OutcomeKind::Converted ||
                other != (state[r] == kConvertedOtherLayout) ||
                std::memcmp(expected.line.values, &out[3 * r], 3 * sizeof(float)) != 0)
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(purples, rows / 10);
}

INSTANTIATE_TEST_SUITE_P(Targets, ColourRandomTest, testing::ValuesIn(supportedTargets()),
                         targetName);

}  // namespace
}  // namespace tintovar::kernel
