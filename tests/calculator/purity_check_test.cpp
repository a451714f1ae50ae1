// The validity check's shortcut: a colour nearer the white than the locus's clearance is passed
// without the wavelength scan, and that must be the scan's own verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "calculator/clsConvCalculator.h"
#include "calculator_test_access.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

const clsConvCalculator calc;
const CalculatorTestAccess access(calc);

struct WhiteCase {
    std::string name;
    ObserverIndex o;
    IlluminantIndex i;
};

void PrintTo(const WhiteCase& c, std::ostream* os) { *os << c.name; }

// The verdict by the range test and the full scan: purity 1 or more is out of range; a fault
// gives its number. Y stays below the white's in these tests.
struct Verdict {
    bool out = false;
    std::optional<int> fault;
    bool operator==(const Verdict&) const = default;
};

Verdict byScan(const WhiteCase& c, float X, float Y, float Z) {
    Verdict v;
    if (X > access.whiteX(c.o, c.i)) {
        v.out = true;
        return v;
    }
    try {
        float Yr = 0, Pe = 0, Wd = 0;
        bool complementary = false;
        calc.XYZ2PeWd(c.o, c.i, X, Y, Z, Yr, Pe, Wd, complementary);
        v.out = Pe >= 1.0f;
    } catch (const CalcError& error) {
        v.fault = error.number();
    }
    return v;
}

Verdict byCheck(const WhiteCase& c, float X, float Y, float Z) {
    Verdict v;
    try {
        calc.CheckXYZ(c.o, c.i, X, Y, Z, v.out);
    } catch (const CalcError& error) {
        v.fault = error.number();
    }
    return v;
}

class PurityCheckTest : public testing::TestWithParam<WhiteCase> {};

// Rings around the white from just inside the clearance to beyond the nearest boundary point,
// where a clearance too generous would pass colours that the scan rejects.
TEST_P(PurityCheckTest, PassesOnlyWhatTheScanPasses) {
    const auto& c = GetParam();
    const auto [xn, yn] = access.whitePointChromaticity(c.o, c.i);
    const double nearest = access.locusClearance(c.o, c.i) / 0.999;
    int rejected = 0;
    for (const double factor : {0.99, 0.998, 0.999, 0.9995, 1.0, 1.0005, 1.001, 1.01, 1.1, 1.5}) {
        for (int step = 0; step < 3600; ++step) {
            const double angle = step * 0.1 * 3.14159265358979 / 180;
            const double x = xn + factor * nearest * std::cos(angle);
            const double y = yn + factor * nearest * std::sin(angle);
            if (y <= 0.001 || x <= 0 || x + y >= 1) continue;
            const float Y = 10.0f;
            const auto X = static_cast<float>(x / y * Y),
                       Z = static_cast<float>((1 - x - y) / y * Y);
            const Verdict scan = byScan(c, X, Y, Z);
            ASSERT_EQ(byCheck(c, X, Y, Z), scan) << "x " << x << " y " << y;
            if (scan.out) ++rejected;
        }
    }
    EXPECT_GT(rejected, 0) << "the rings reach beyond the locus where it is nearest";
}

INSTANTIATE_TEST_SUITE_P(Whites, PurityCheckTest,
                         testing::Values(WhiteCase{"D65 10 degrees", 2, 3},
                                         WhiteCase{"A 2 degrees", 1, 1},
                                         WhiteCase{"C 2 degrees", 1, 2},
                                         WhiteCase{"F11 10 degrees", 2, 13},
                                         WhiteCase{"self-luminous 2 degrees", 1, 0}),
                         testing_support::RowName{});

TEST(PurityCheck, ABlackSampleFaultsAsTheScanDoes) {
    const WhiteCase d65{"D65 10 degrees", 2, 3};
    EXPECT_EQ(byCheck(d65, 0, 0, 0), byScan(d65, 0, 0, 0));
    EXPECT_EQ(byCheck(d65, 0, 0, 0).fault, std::optional<int>(11));
}

}  // namespace
}  // namespace tintovar
