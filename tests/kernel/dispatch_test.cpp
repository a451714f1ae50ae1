// The kernels' own dispatch: the feature check finds the instruction sets Highway's library
// finds on this processor (the test binary links that library for the comparison alone), a
// target chosen for a test is the version the calls reach, and every kernel returns with the
// upper halves of the vector registers clear, as the SSE code that follows wants them.
#include <cpuid.h>
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "conversion/difference.h"
#include "kernel/colour_end_rows.h"
#include "kernel/difference_rows.h"
#include "kernel/dispatch.h"
#include "kernel/rgb_rows.h"
#include "kernel/row_kernel.h"
#include "kernel/start_kernels.h"
#include "kernel/wavelength_rows.h"
#include "kernel/whiteness_starts.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

TEST(DispatchTest, SupportsWhatHighwayDetects) {
    // Highway's target bits rise as the instruction sets narrow, so the lowest comes first.
    std::vector<std::int64_t> highways;
    const std::int64_t usable = hwy::SupportedTargets() & HWY_TARGETS;
    for (std::int64_t bit = 1; bit != 0 && bit <= usable; bit <<= 1)
        if ((usable & bit) != 0) highways.push_back(bit);
    EXPECT_EQ(supportedTargets(), highways);
}

TEST(DispatchTest, ChoosesTheBestSupportedTarget) {
    EXPECT_STREQ(kernelTarget(), instructionSetName(supportedTargets().front()));
}

using ChosenTargetTest = OnEachTarget;

TEST_P(ChosenTargetTest, IsTheVersionTheCallsReach) {
    EXPECT_STREQ(kernelTarget(), instructionSetName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Targets, ChosenTargetTest, testing::ValuesIn(supportedTargets()),
                         targetName);

// Whether the processor tells which register states are in use (XGETBV with ECX = 1).
bool tellsStatesInUse() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) != 0 && (eax & (1u << 2)) != 0;
}

// The upper halves of ymm0-15 or zmm0-15 in use: XINUSE bits 2 (AVX) and 6 (ZMM_Hi256).
bool upperHalvesInUse() {
    std::uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & ((1u << 2) | (1u << 6))) != 0;
}

const clsConvCalculator& calculator() {
    static const clsConvCalculator calc;
    return calc;
}

// Whole vectors of rows on every target, so that each loop ends in a call to its lanes and no
// tail copy runs after it: the rows of one colour near the white, its pairs beside it.
constexpr std::size_t kRows = 64;
struct Buffers {
    float in[6 * kRows], out[6 * kRows];
    double roots[kRows];
    std::uint8_t state[2 * kRows];
    Buffers() {
        for (std::size_t r = 0; r < 2 * kRows; ++r) {
            in[3 * r] = 41.0f, in[3 * r + 1] = 0.31f, in[3 * r + 2] = 0.33f;
            state[r] = 0;
        }
        for (double& v : roots) v = 0.4;
    }
};

struct KernelCall {
    std::string name;
    std::function<void(Buffers&)> call;
};

std::vector<KernelCall> kernelCalls() {
    const KernelWhite white = kernelWhite(calculator(), 2, 3);
    const LabColour standard{50, 10, -10};
    return {
        {"XYZToLab",
         [=](Buffers& b) { xyzToEnd(white, KernelEnd::Lab, b.in, kRows, b.out, b.state); }},
        {"LabToXYZ", [=](Buffers& b) { labToXYZ(white, b.in, kRows, b.out, b.state); }},
        {"CubeRoots", [](Buffers& b) { cubeRoots(b.roots, kRows, b.out, b.state); }},
        {"YxyToXYZ",
         [=](Buffers& b) { startToXYZ(white, KernelStart::Yxy, b.in, kRows, b.out, b.state); }},
        {"FilterToXYZ",
         [=](Buffers& b) {
             filterToXYZ(white, {0.77, 0.18, 1.07}, b.in, kRows, b.out, b.state);
         }},
        {"RGBToXYZ",
         [](Buffers& b) {
             RGBKernelWhite rgb;
             ASSERT_TRUE(rgbKernelWhite(calculator(), 2, 3, 1.0f, rgb));
             rgbToXYZ(rgb, b.in, kRows, b.out, b.state);
         }},
        {"XYZToLuv",
         [](Buffers& b) {
             colourEndRows(colourTerms(calculator(), 2, 3), KernelEnd::Luv, b.in, kRows, b.out,
                           b.state);
         }},
        {"WavelengthToYxy",
         [](Buffers& b) {
             wavelengthChromaticities(wavelengthTerms(calculator(), 2, 3), false, b.in, kRows,
                                      b.out, b.state);
         }},
        {"WhitenessToYxy",
         [](Buffers& b) {
             whitenessToYxy(whitenessTerms(calculator(), WhitenessStart::CIE, 2, 3), b.in, kRows,
                            b.out, b.state);
         }},
        {"DeltaE00AgainstAStandard",
         [=](Buffers& b) {
             differenceRows(DifferenceFormula::CIEDE2000, standard, {1, 1, 1}, b.in, kRows, b.out);
         }},
        {"DeltaE94OfPairs",
         [](Buffers& b) {
             differencePairs(DifferenceFormula::CIE94, {1, 1, 1}, b.in, kRows, b.out);
         }},
    };
}

using UpperHalvesTest = OnEachTargetOf<std::tuple<std::int64_t, KernelCall>>;

TEST_P(UpperHalvesTest, AreClearAfterTheKernel) {
    if (!tellsStatesInUse()) GTEST_SKIP() << "XGETBV 1 is not offered: no register state to read";
    Buffers buffers;
    std::get<1>(GetParam()).call(buffers);
    EXPECT_FALSE(upperHalvesInUse());
}

INSTANTIATE_TEST_SUITE_P(Targets, UpperHalvesTest,
                         testing::Combine(testing::ValuesIn(supportedTargets()),
                                          testing::ValuesIn(kernelCalls())),
                         TargetAndRowName{});

}  // namespace
}  // namespace tintovar::kernel
