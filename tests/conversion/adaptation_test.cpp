// A conversion under another white is the same as adapting its X, Y, Z first and converting
// them under that white, for every transform and the common ends; its faults keep their stage.
#include <gtest/gtest.h>

#include <string>

#include "conversion/conversion.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

using enum AdaptationTransform;

struct AdaptedCase {
    std::string name;
    AdaptationTransform transform;
    EquationCode start;
    float values[3];
    IlluminantIndex from, to;
};

const AdaptedCase kCases[] = {
    {"Bradford_A_to_D65_from_Lab", Bradford, equation::CIELab, {50, 20, -10}, 1, 3},
    {"von_Kries_F11_to_D50", VonKries, equation::XYZ, {30, 25, 12}, 13, 8},
    {"CAT02_C_to_A_from_Yxy", CAT02, equation::Yxy, {30, 0.35f, 0.35f}, 2, 1},
    {"CAT16_D65_to_F2", CAT16, equation::XYZ, {40, 42, 45}, 3, 11},
    {"XYZ_scaling_light_source_to_D65", XYZScaling, equation::XYZ, {40, 42, 45}, 0, 3},
};

class AdaptedConversionTest : public testing::TestWithParam<AdaptedCase> {};

TEST_P(AdaptedConversionTest, EqualsAdaptingFirstAndConvertingAfter) {
    const AdaptedCase& c = GetParam();
    const clsConvCalculator calc;
    const EquationCode ends[] = {equation::CIELab, equation::Yxy, equation::HunterLab,
                                 equation::CIE, equation::Berger};
    for (ObserverIndex o : {ObserverIndex{1}, ObserverIndex{2}}) {
        ConversionRequest request{o, c.from, c.start, equation::XYZ, {}};
        std::copy(c.values, c.values + 3, request.values);
        const Outcome plain = convert(calc, request);
        ASSERT_EQ(plain.kind, OutcomeKind::Converted);
        Tristimulus adapted = plain.xyz;
        AdaptXYZ(calc, o, c.from, c.to, c.transform, adapted.X, adapted.Y, adapted.Z);

        request.adaptTo = c.to;
        request.transform = c.transform;
        for (const EquationCode end : ends) {
            request.end = end;
            const Outcome outcome = convert(calc, request);
            ASSERT_EQ(outcome.kind, OutcomeKind::Converted);
            const ResultLine expected = evaluateEndEquation(calc, end, o, c.to, adapted);
            for (int f = 0; f < expected.layout->count; ++f)
                EXPECT_EQ(outcome.line.values[f], expected.values[f]) << end << ", value " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Transforms, AdaptedConversionTest, testing::ValuesIn(kCases),
                         testing_support::RowName{});

// An adaptation to a white outside the table is the input stage's fault, not a line.
TEST(AdaptedConversion, ToAWhiteOutsideTheTableIsAnInputFault) {
    const clsConvCalculator calc;
    ConversionRequest request{2, 3, equation::XYZ, equation::CIELab, {40, 42, 45}};
    request.adaptTo = 14;
    const Outcome outcome = convert(calc, request);
    EXPECT_EQ(outcome.kind, OutcomeKind::InputFault);
    EXPECT_EQ(outcome.errorNumber, 9);
}

}  // namespace
}  // namespace tintovar
