// Chromatic adaptation: every white onto every other exactly, the published matrices of a pair
// of whites, and the von Kries rule in each transform's own space.
#include <gtest/gtest.h>

#include <string>

#include "calculator/chromatic_adaptation.h"
#include "calculator/clsConvCalculator.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

using enum AdaptationTransform;

struct TransformCase {
    std::string name;
    AdaptationTransform transform;
};

const TransformCase kTransforms[] = {
    {"XYZ_scaling", XYZScaling},
    {"von_Kries", VonKries},
    {"Bradford", Bradford},
    {"CAT02", CAT02},
    {"CAT16", CAT16},
};

class AdaptationTransformTest : public testing::TestWithParam<TransformCase> {};

// The source white becomes the destination white to the last bit, for every pair of the
// table's whites and both observers; the same white leaves a colour alone.
TEST_P(AdaptationTransformTest, MapsEveryWhiteOntoEveryOtherExactly) {
    const clsConvCalculator calc;
    for (ObserverIndex o = 1; o <= 2; ++o)
        for (IlluminantIndex from = 0; from < 14; ++from)
            for (IlluminantIndex to = 0; to < 14; ++to) {
                float X, Y, Z, Xn, Yn, Zn;
                calc.WhitePoint(o, from, X, Y, Z);
                calc.WhitePoint(o, to, Xn, Yn, Zn);
                AdaptXYZ(calc, o, from, to, GetParam().transform, X, Y, Z);
                SCOPED_TRACE(std::to_string(o) + ": " + std::to_string(from) + " to " +
                             std::to_string(to));
                EXPECT_EQ(X, Xn);
                EXPECT_EQ(Y, Yn);
                EXPECT_EQ(Z, Zn);
            }
    float X = 31.5f, Y = 20.25f, Z = 7.125f;
    AdaptXYZ(calc, 1, 3, 3, GetParam().transform, X, Y, Z);
    EXPECT_EQ(X, 31.5f);
    EXPECT_EQ(Y, 20.25f);
    EXPECT_EQ(Z, 7.125f);
}

// In the transform's response space each response is scaled by the ratio of the whites':
// M · adapted = diag(M · white₂ / M · white₁) · M · sample.
TEST_P(AdaptationTransformTest, ScalesEachResponseByTheRatioOfTheWhites) {
    const clsConvCalculator calc;
    const AdaptationMatrix& m = adaptationMatrix(GetParam().transform);
    const auto response = [&m](int row, double X, double Y, double Z) {
        return m[row][0] * X + m[row][1] * Y + m[row][2] * Z;
    };
    float Xs, Ys, Zs, Xd, Yd, Zd;
    calc.WhitePoint(1, 1, Xs, Ys, Zs);  // A
    calc.WhitePoint(1, 3, Xd, Yd, Zd);  // D65
    const float sample[3] = {30.0f, 25.0f, 12.0f};
    float X = sample[0], Y = sample[1], Z = sample[2];
    AdaptXYZ(calc, 1, 1, 3, GetParam().transform, X, Y, Z);
    for (int row = 0; row < 3; ++row) {
        const double ratio = response(row, Xd, Yd, Zd) / response(row, Xs, Ys, Zs);
        EXPECT_NEAR(response(row, X, Y, Z), ratio * response(row, sample[0], sample[1], sample[2]),
                    1e-4)
            << "response " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Transforms, AdaptationTransformTest, testing::ValuesIn(kTransforms),
                         testing_support::RowName{});

// The matrices from illuminant A to D65 (2°) as tabulated in the colour literature for the
// whites A = 109.850, 100, 35.585 and D65 = 95.047, 100, 108.883; the calculator's table whites
// differ in the fourth digit, hence the tolerance. A unit colour along X, Y or Z gives a column.
struct PublishedCase {
    std::string name;
    AdaptationTransform transform;
    double matrix[3][3];
};

// clang-format off
const PublishedCase kPublished[] = {
    {"XYZ_scaling", XYZScaling, {{ 0.8652435,  0.0000000, 0.0000000},
                                 { 0.0000000,  1.0000000, 0.0000000},
                                 { 0.0000000,  0.0000000, 3.0598005}}},
    {"Bradford",    Bradford,   {{ 0.8446965, -0.1179225, 0.3948108},
                                 {-0.1366303,  1.1041226, 0.1291718},
                                 { 0.0798489, -0.1348999, 3.1924009}}},
    {"von_Kries",   VonKries,   {{ 0.9394987, -0.2339150, 0.4281177},
                                 {-0.0256939,  1.0263828, 0.0051761},
                                 { 0.0000000,  0.0000000, 3.0598005}}},
};
// clang-format on

class PublishedAdaptationTest : public testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedAdaptationTest, AToD65MatchesTheTabulatedMatrix) {
    const clsConvCalculator calc;
    for (int column = 0; column < 3; ++column) {
        float v[3] = {0, 0, 0};
        v[column] = 1.0f;
        AdaptXYZ(calc, 1, 1, 3, GetParam().transform, v[0], v[1], v[2]);
        for (int row = 0; row < 3; ++row)
            EXPECT_NEAR(v[row], GetParam().matrix[row][column], 1.5e-3)
                << "row " << row << ", column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Transforms, PublishedAdaptationTest, testing::ValuesIn(kPublished),
                         testing_support::RowName{});

}  // namespace
}  // namespace tintovar
