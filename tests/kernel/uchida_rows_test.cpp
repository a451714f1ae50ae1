// Uchida's whiteness by the kernel against the calculator's Yxy2WUchida, bit for bit, on every
// instruction set the processor offers: rows in each of the formula's three branches and both
// signs of the limit branch, under both observers and several whites, and the rows the kernel
// must leave to the calculator.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculator/calc_error.h"
#include "kernel/row_kernel.h"
#include "kernel/uchida_rows.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

struct Agreement {
    std::size_t differ = 0, kept = 0;
};

// Rows the kernel keeps that differ from the calculator's W and T (or that the calculator
// refuses), and how many it keeps.
Agreement compare(ObserverIndex o, IlluminantIndex i, const std::vector<float>& yxy) {
    const std::size_t rows = yxy.size() / 3;
    std::vector<float> out(yxy.size());
    std::vector<std::uint8_t> state(rows);
    uchidaRows(calculator(), o, i, yxy.data(), rows, out.data(), state.data());
    Agreement a;
    for (std::size_t r = 0; r < rows; ++r) {
        if (state[r] != kConverted) continue;
        ++a.kept;
        float W = 0, T = 0;
        try {
            calculator().Yxy2WUchida(o, i, yxy[3 * r], yxy[3 * r + 1], yxy[3 * r + 2], W, T);
        } catch (const CalcError&) {
            ++a.differ;
            continue;
        }
        const float expected[3] = {yxy[3 * r], W, T};
        for (int v = 0; v < 3; ++v)
            if (std::bit_cast<std::uint32_t>(expected[v]) !=
                std::bit_cast<std::uint32_t>(out[3 * r + v])) {
                ++a.differ;
                break;
            }
    }
    return a;
}

using UchidaRowsTest = OnEachTarget;

// Near whites the CIE formula and the limit branch both serve, with p and q of either sign (Y
// above and below about 69); far from the white most rows are too yellow for a penalty.
TEST_P(UchidaRowsTest, RandomRowsGiveTheCalculatorsBits) {
    std::mt19937_64 random(26);
    std::uniform_real_distribution<float> Y(0.0f, 110.0f), near(0.28f, 0.34f), far(0.0f, 0.8f);
    std::vector<float> yxy;
    for (int r = 0; r < 100'000; ++r) {
        const bool nearWhite = r % 4 != 0;
        yxy.insert(yxy.end(), {Y(random), nearWhite ? near(random) : far(random),
                               nearWhite ? near(random) : far(random)});
    }
    for (const auto& [o, i] :
         {std::pair<ObserverIndex, IlluminantIndex>{2, 3}, {1, 3}, {1, 1}, {2, 8}}) {
        const Agreement a = compare(o, i, yxy);
        EXPECT_EQ(a.differ, 0u) << "observer " << o << ", illuminant " << i;
        EXPECT_GT(a.kept, 99'000u) << "observer " << o << ", illuminant " << i;
    }
}

// Rows whose whiteness leaves single precision, or is no number, are the calculator's to refuse.
TEST_P(UchidaRowsTest, RowsTheCalculatorRefusesAreLeftToIt) {
    constexpr float kHuge = 3.0e38f, kNaN = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> yxy = {kHuge, 0.31f, 0.33f, 50.0f, -kHuge, 0.33f,
                                    50.0f, 0.31f, kNaN,  50.0f, 0.31f,  0.33f};
    std::vector<float> out(yxy.size());
    std::vector<std::uint8_t> state(4);
    uchidaRows(calculator(), 2, 3, yxy.data(), 4, out.data(), state.data());
    EXPECT_EQ((std::vector<std::uint8_t>(state.begin(), state.begin() + 3)),
              (std::vector<std::uint8_t>{kScalar, kScalar, kScalar}));
    EXPECT_EQ(state[3], kConverted);
    for (int r = 0; r < 3; ++r) {
        float W = 0, T = 0;
        EXPECT_THROW(
            calculator().Yxy2WUchida(2, 3, yxy[3 * r], yxy[3 * r + 1], yxy[3 * r + 2], W, T),
            CalcError)
            << "row " << r;
    }
}

// An observer without the limit branch's coefficients: every row to the calculator.
TEST_P(UchidaRowsTest, AnObserverWithoutCoefficientsLeavesEveryRow) {
    const std::vector<float> yxy = {50.0f, 0.31f, 0.33f, 90.0f, 0.30f, 0.31f};
    std::vector<float> out(yxy.size());
    std::vector<std::uint8_t> state(2, kConverted);
    uchidaRows(calculator(), 3, 3, yxy.data(), 2, out.data(), state.data());
    EXPECT_EQ(state, (std::vector<std::uint8_t>{kScalar, kScalar}));
}

INSTANTIATE_TEST_SUITE_P(Targets, UchidaRowsTest, testing::ValuesIn(supportedTargets()),
                         targetName);

}  // namespace
}  // namespace tintovar::kernel
