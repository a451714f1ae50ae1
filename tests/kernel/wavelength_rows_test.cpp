// The chromaticity of dominant and complementary wavelengths lane by lane against the calculator's
// WavelengthChromaticity, bit for bit, on every instruction set the processor offers, and how
// many of the rows the kernel keeps without the calculator's help.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "calculator/calculator_test_access.h"
#include "kernel/row_kernel.h"
#include "kernel/wavelength_rows.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

using WavelengthRowTest = OnEachTarget;

// Every tenth of a nanometre from 380 to 740 at purities from 0 to 1, under daylight, the 2°
// observer's illuminant A and the 10° observer's C: each row the kernel keeps has the
// calculator's x and y, and it keeps all but a few in ten thousand of the colours the calculator
// finds (a complementary wavelength finds one only where its opposite meets the purple line).
TEST_P(WavelengthRowTest, KeepsNearlyEveryRowWithTheCalculatorsChromaticity) {
    std::vector<float> rows;
    for (int tenths = 3800; tenths <= 7400; ++tenths)
        for (const float purity : {0.0f, 0.05f, 0.3f, 0.7f, 0.95f, 1.0f})
            rows.insert(rows.end(), {50.0f, float(tenths) / 10.0f, purity});
    const std::size_t count = rows.size() / 3;
    std::vector<float> yxy(rows.size());
    std::vector<std::uint8_t> state(count);
    using White = std::pair<ObserverIndex, IlluminantIndex>;
    for (const bool complementary : {false, true})
        for (const auto& [o, i] : {White{2, 3}, White{1, 1}, White{2, 2}}) {
            const std::string where = std::string(complementary ? "Wc" : "Wd") + ", observer " +
                                      std::to_string(o) + ", illuminant " + std::to_string(i);
            wavelengthChromaticities(wavelengthTerms(calculator(), o, i), complementary,
                                     rows.data(), count, yxy.data(), state.data());
            std::size_t found = 0, kept = 0, wrong = 0;
            for (std::size_t r = 0; r < count; ++r) {
                CalculatorTestAccess::WavelengthPoint p{};
                try {
                    p = CalculatorTestAccess(calculator())
                            .wavelengthChromaticity(o, i, rows[3 * r + 1], rows[3 * r + 2],
                                                    complementary);
                } catch (const CalcError&) {
                    p.valid = false;
                }
                const bool valid = p.valid;
                found += valid;
                if (state[r] != kConverted) continue;
                ++kept;
                const float expected[3] = {rows[3 * r], p.x, p.y};
                if (!valid || std::memcmp(expected, &yxy[3 * r], sizeof expected) != 0) ++wrong;
            }
            EXPECT_EQ(wrong, 0u) << where;
            EXPECT_GE(kept * 10'000, found * 9'995) << where << ": " << kept << " of " << found;
            EXPECT_GT(found, count / 10) << where;
        }
}

INSTANTIATE_TEST_SUITE_P(Targets, WavelengthRowTest, testing::ValuesIn(supportedTargets()),
                         targetName);

}  // namespace
}  // namespace tintovar::kernel
