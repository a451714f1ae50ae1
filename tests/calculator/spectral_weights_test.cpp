// Spectra to X, Y, Z: the weights against ASTM E308 worked another way, the diffuser and the
// black for every white, and the spectra that cannot be converted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/calc_error.h"
#include "calculator/cie_tables.h"
#include "calculator/clsConvCalculator.h"
#include "calculator/reference_tables.h"
#include "calculator/spectral_weights.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

constexpr double kE308Tolerance = 2e-3;  // on the 0 to 100 scale

// Every row of the independent computation (astm_e308_reference.py, run by CTest before this
// suite): observer, illuminant, first nm, interval, count, bandpass correction (0 none,
// 1 Stearns), X, Y, Z, then the spectrum in percent.
TEST(SpectralWeightsTest, AgreeWithTheE308SumOverEveryNanometre) {
    const char* path = std::getenv("TINTOVAR_E308_REFERENCE");
    ASSERT_NE(path, nullptr) << "TINTOVAR_E308_REFERENCE names no file";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    int rows = 0;
    for (std::string line; std::getline(file, line); ++rows) {
        std::istringstream in(line);
        std::vector<double> cells;
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(std::stod(cell));
        const auto observer = ObserverIndex(cells[0]);
        const auto illuminant = IlluminantIndex(cells[1]);
        const SpectralSampling sampling{int(cells[2]), int(cells[3]), int(cells[4])};
        const Bandpass bandpass = cells[5] == 1 ? Bandpass::Stearns : Bandpass::None;
        const std::vector<float> values(cells.begin() + 9, cells.end());
        float X, Y, Z;
        Spectrum2XYZ(tristimulusWeights(observer, illuminant, sampling, bandpass), values, 100.0f,
                     X, Y, Z);
        SCOPED_TRACE(line.substr(0, 40));
        EXPECT_NEAR(X, cells[6], kE308Tolerance);
        EXPECT_NEAR(Y, cells[7], kE308Tolerance);
        EXPECT_NEAR(Z, cells[8], kE308Tolerance);
    }
    EXPECT_GT(rows, 0);
}

struct PowerCase {
    std::string name;
    IlluminantIndex illuminant;
    int nm;
    double power;
};

class IlluminantPowerTest : public testing::TestWithParam<PowerCase> {};

TEST_P(IlluminantPowerTest, AtOneNanometre) {
    const auto& c = GetParam();
    const std::vector<double> power = illuminantPowerAt1nm(c.illuminant);
    ASSERT_EQ(power.size(), std::size_t(cie::kWavelengths));
    EXPECT_NEAR(power[std::size_t(c.nm - cie::kFirstNm)], c.power, 1e-9 * c.power);
}

// F11 linear between its 5 nm values, where a higher-order interpolation overshoots next to the
// lamp's lines (Sprague's lies 6.8 above the line at 543 nm); the table's end held beyond it. A
// from Planck's law at 2848 K with c2 = 1.435e7 nm K, which neither the 5 nm table nor a line
// between its values gives (6.4657 at 362 nm, 241.675 held at 783 nm).
INSTANTIATE_TEST_SUITE_P(
    Cases, IlluminantPowerTest,
    testing::Values(PowerCase{"F11RisingToTheLineAt545", 13, 543, 39.59 + 0.6 * (72.84 - 39.59)},
                    PowerCase{"F11FallingFromTheLineAt545", 13, 547, 72.84 + 0.4 * (32.61 - 72.84)},
                    PowerCase{"F11FallingFromTheLineAt610", 13, 612, 55.27 + 0.4 * (42.58 - 55.27)},
                    PowerCase{"F11HeldBelowItsTable", 13, 370, 0.91},
                    PowerCase{"D65BetweenTwoTableValues", 3, 561, 100.0 + 0.2 * (98.1671 - 100.0)},
                    PowerCase{"AAt362", 1, 362, 6.457244311785985},
                    PowerCase{"AAt381", 1, 381, 10.009589681195198},
                    PowerCase{"AAt558", 1, 558, 98.5738596416942},
                    PowerCase{"AAt560IsTheHundred", 1, 560, 100.0},
                    PowerCase{"ABeyondItsTableAt783", 1, 783, 243.03147173996723},
                    PowerCase{"AAt830", 1, 830, 261.6023397655768}),
    testing_support::RowName{});

// No tabulated white's power strays outside the two table values around it, as every
// interpolation of a higher order than the line does next to a peak (Sprague's F11 by 3.3 at
// 603 nm); A's formula gives its
// table's values, which are Planck's law to six figures.
TEST(IlluminantPowerTest, BetweenTheTableValuesAroundEveryNanometre) {
    for (const cie::IlluminantPower& table : cie::kPowerTables) {
        const auto illuminant = IlluminantIndex(
            std::find_if(reference::kWhitePoints.begin(), reference::kWhitePoints.end(),
                         [&](const auto& white) {
                             return std::string(white.illuminant) == table.illuminant;
                         }) -
            reference::kWhitePoints.begin());
        const std::vector<double> power = illuminantPowerAt1nm(illuminant);
        const int last = table.first_nm + int(table.values.size() - 1) * cie::kPowerInterval;
        for (int nm = std::max(table.first_nm, cie::kFirstNm); nm <= last; ++nm) {
            const std::size_t j = std::size_t((nm - table.first_nm) / cie::kPowerInterval);
            const double a = table.values[j],
                         b = table.values[std::min(j + 1, table.values.size() - 1)];
            const double value = power[std::size_t(nm - cie::kFirstNm)];
            SCOPED_TRACE(testing::Message() << table.illuminant << " at " << nm << " nm");
            EXPECT_GE(value, std::min(a, b) * (1 - 1e-5));
            EXPECT_LE(value, std::max(a, b) * (1 + 1e-5));
            if ((nm - table.first_nm) % cie::kPowerInterval == 0) {
                EXPECT_NEAR(value, a, 1e-5 * a);
            }
        }
    }
}

struct TruncatedCase {
    std::string name;
    SpectralSampling measured;
    SpectralSampling whole;  // the range whose weights are folded onto the measured ends
};

class TruncatedRangeTest : public testing::TestWithParam<TruncatedCase> {};

// E308's truncation: the whole range's weights, those of the wavelengths not measured added to
// the first and last measured ones; not weights of the measured range's own (whose quadratic end
// intervals differ by up to 0.025 at 20 nm over 400 to 700 nm).
TEST_P(TruncatedRangeTest, FoldsTheWholeRangesWeightsOntoItsEnds) {
    const auto& c = GetParam();
    for (IlluminantIndex illuminant : {IlluminantIndex{3}, IlluminantIndex{13}}) {
        const auto& measured = tristimulusWeights(2, illuminant, c.measured);
        const auto& whole = tristimulusWeights(2, illuminant, c.whole);
        const auto below =
            std::size_t((c.measured.first_nm - c.whole.first_nm) / c.measured.interval_nm);
        const auto n = std::size_t(c.measured.count);
        for (const auto& [part, folded] :
             {std::pair{&whole.x, &measured.x}, {&whole.y, &measured.y}, {&whole.z, &measured.z}}) {
            std::vector<double> expected(part->begin() + std::ptrdiff_t(below),
                                         part->begin() + std::ptrdiff_t(below + n));
            for (std::size_t i = 0; i < below; ++i) expected.front() += (*part)[i];
            for (std::size_t i = below + n; i < part->size(); ++i) expected.back() += (*part)[i];
            ASSERT_EQ(folded->size(), n);
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_NEAR((*folded)[i], expected[i], 1e-12) << illuminant << ": value " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TruncatedRangeTest,
    testing::Values(TruncatedCase{"From400To700Every20", {400, 20, 16}, {360, 20, 22}},
                    TruncatedCase{"From380To730Every10", {380, 10, 36}, {360, 10, 43}},
                    TruncatedCase{"From380To780Every5", {380, 5, 81}, {360, 5, 85}},
                    TruncatedCase{"From400To700Every1", {400, 1, 301}, {360, 1, 421}},
                    TruncatedCase{"From400To830KeepsItsEnd", {400, 10, 44}, {360, 10, 48}},
                    TruncatedCase{"From365To745OnItsOwnGrid", {365, 10, 39}, {365, 10, 42}}),
    testing_support::RowName{});

// Stearns & Stearns with α = 0.083, by hand: 1.083 · 10 − 0.083 · 20 = 9.17 at the first end;
// 1.166 · 20 − 0.083 · (10 + 40) = 19.17 within, and so on; the last end 1.083 · 30 − 0.083 · 30.
TEST(BandpassTest, StearnsCorrectionOfFiveValuesByHand) {
    const std::vector<double> measured{10, 20, 40, 30, 30};
    const std::vector<double> byHand{9.17, 19.17, 42.49, 29.17, 30};
    const std::vector<double> corrected = stearnsCorrected(measured);
    ASSERT_EQ(corrected.size(), byHand.size());
    for (std::size_t i = 0; i < byHand.size(); ++i) EXPECT_NEAR(corrected[i], byHand[i], 1e-12);

    // The weights for the correction give what the uncorrected weights give the corrected values.
    const SpectralSampling sampling{400, 20, 5};
    const std::vector<float> values(measured.begin(), measured.end());
    const std::vector<float> handCorrected(byHand.begin(), byHand.end());
    for (IlluminantIndex illuminant :
         {IlluminantIndex{0}, IlluminantIndex{1}, IlluminantIndex{13}}) {
        float X, Y, Z, Xc, Yc, Zc;
        Spectrum2XYZ(tristimulusWeights(1, illuminant, sampling, Bandpass::Stearns), values, 100.0f,
                     X, Y, Z);
        Spectrum2XYZ(tristimulusWeights(1, illuminant, sampling, Bandpass::None), handCorrected,
                     100.0f, Xc, Yc, Zc);
        EXPECT_NEAR(X, Xc, 1e-4) << illuminant;
        EXPECT_NEAR(Y, Yc, 1e-4) << illuminant;
        EXPECT_NEAR(Z, Zc, 1e-4) << illuminant;
    }
}

struct WhiteCase {
    std::string name;
    IlluminantIndex illuminant;
};

class SpectralWhiteTest : public testing::TestWithParam<WhiteCase> {};

// The perfect reflecting diffuser reads the calculator's own white, so L* = 100, a* = b* = 0;
// a grey of 50 % half of it (the interpolation and the bandpass correction keep a constant as
// it is); the black 0.
TEST_P(SpectralWhiteTest, DiffuserGreyAndBlackAtEveryInterval) {
    const clsConvCalculator calculator;
    for (const auto& [observer, bandpass] : {std::pair{ObserverIndex{1}, Bandpass::None},
                                             {ObserverIndex{2}, Bandpass::None},
                                             {ObserverIndex{2}, Bandpass::Stearns}}) {
        for (SpectralSampling sampling :
             {SpectralSampling{360, 1, 471}, {380, 5, 81}, {400, 10, 31}, {360, 20, 24}}) {
            SCOPED_TRACE(testing::Message() << observer << ": " << sampling.first_nm << "+"
                                            << sampling.interval_nm << " " << int(bandpass));
            const auto& weights =
                tristimulusWeights(observer, GetParam().illuminant, sampling, bandpass);
            const auto& white = reference::kWhitePoints[GetParam().illuminant];
            const float xn = observer == 1 ? white.x2 : white.x10;
            const float zn = observer == 1 ? white.z2 : white.z10;
            float X, Y, Z, L, a, b;
            Spectrum2XYZ(weights, std::vector<float>(sampling.count, 1.0f), 1.0f, X, Y, Z);
            EXPECT_FLOAT_EQ(X, xn);
            EXPECT_FLOAT_EQ(Y, 100.0f);
            EXPECT_FLOAT_EQ(Z, zn);
            calculator.XYZ2CIELab(observer, GetParam().illuminant, X, Y, Z, L, a, b);
            EXPECT_NEAR(L, 100.0f, 1e-4);
            EXPECT_NEAR(a, 0.0f, 1e-4);
            EXPECT_NEAR(b, 0.0f, 1e-4);

            Spectrum2XYZ(weights, std::vector<float>(sampling.count, 50.0f), 100.0f, X, Y, Z);
            EXPECT_FLOAT_EQ(X, xn / 2);
            EXPECT_FLOAT_EQ(Y, 50.0f);
            EXPECT_FLOAT_EQ(Z, zn / 2);

            Spectrum2XYZ(weights, std::vector<float>(sampling.count, 0.0f), 100.0f, X, Y, Z);
            EXPECT_EQ(X, 0.0f);
            EXPECT_EQ(Y, 0.0f);
            EXPECT_EQ(Z, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWhiteWithPublishedPower, SpectralWhiteTest,
                         testing::Values(WhiteCase{"A", 1}, WhiteCase{"C", 2}, WhiteCase{"D65", 3},
                                         WhiteCase{"B", 4}, WhiteCase{"D50", 8},
                                         WhiteCase{"D55", 9}, WhiteCase{"D75", 10},
                                         WhiteCase{"F2", 11}, WhiteCase{"F7", 12},
                                         WhiteCase{"F11", 13}),
                         testing_support::RowName{});

struct RefusedCase {
    std::string name;
    IlluminantIndex illuminant;
    SpectralSampling sampling;
    std::string message;  // the start of what the user is told
};

class SpectralRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(SpectralRefusalTest, SaysWhy) {
    const auto& c = GetParam();
    try {
        tristimulusWeights(2, c.illuminant, c.sampling);
        FAIL() << "no error";
    } catch (const SpectrumError& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
}

const std::string kPublished =
    "spectra can be converted under A, C, D65, B, D50, D55, D75, F2, F7, F11, or as "
    "self-luminous.";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpectralRefusalTest,
    testing::Values(
        RefusedCase{"IlluminantG",
                    5,
                    {400, 10, 31},
                    "No spectral power is published for illuminant G; " + kPublished},
        RefusedCase{"IlluminantP",
                    6,
                    {400, 10, 31},
                    "No spectral power is published for illuminant P; " + kPublished},
        RefusedCase{"IlluminantXe",
                    7,
                    {400, 10, 31},
                    "No spectral power is published for illuminant Xe; " + kPublished},
        RefusedCase{"TwoNanometres",
                    3,
                    {400, 2, 151},
                    "Spectra are converted at intervals of 1, 5, 10 or 20 nm, not 2 nm."},
        RefusedCase{"StartsBelow360", 3, {350, 10, 20}, "A spectrum must lie within 360 to 830"},
        RefusedCase{"EndsBeyond830", 3, {400, 20, 23}, "A spectrum must lie within 360 to 830"},
        RefusedCase{"TwoValues", 3, {400, 10, 2}, "A spectrum needs at least three values."}),
    testing_support::RowName{});

// The window asks before it opens a file: the same refusal as the weights give, for exactly the
// whites without published power.
TEST(SpectralWeightsTest, PowerIsRequiredOfGPAndXeAlone) {
    for (IlluminantIndex illuminant = 0; illuminant <= 13; ++illuminant) {
        const bool published = illuminant < 5 || illuminant > 7;
        if (published) {
            EXPECT_NO_THROW(requireSpectralPower(illuminant)) << illuminant;
            continue;
        }
        try {
            requireSpectralPower(illuminant);
            ADD_FAILURE() << illuminant << ": no error";
        } catch (const SpectrumError& e) {
            EXPECT_NE(std::string(e.what()).find(kPublished), std::string::npos) << e.what();
        }
    }
}

TEST(SpectralWeightsTest, RefusesACountOfValuesOtherThanTheWeights) {
    const auto& weights = tristimulusWeights(2, 3, {400, 10, 31});
    float X, Y, Z;
    EXPECT_THROW(Spectrum2XYZ(weights, std::vector<float>(30, 50.0f), 100.0f, X, Y, Z),
                 SpectrumError);
}

// A light source is scaled to Y = 100; one that gives no Y at all has no such scale.
TEST(SpectralWeightsTest, SelfLuminousBlackIsADivisionByZero) {
    const auto& weights = tristimulusWeights(1, 0, {400, 10, 31});
    float X, Y, Z;
    try {
        Spectrum2XYZ(weights, std::vector<float>(31, 0.0f), 100.0f, X, Y, Z);
        FAIL() << "no error";
    } catch (const CalcError& e) {
        EXPECT_EQ(e.kind(), CalcErrorNumber::DivisionByZero);
    }
}

TEST(SpectralWeightsTest, ComputedOncePerObserverIlluminantAndSampling) {
    const auto* first = &tristimulusWeights(2, 3, {400, 10, 31});
    EXPECT_EQ(&tristimulusWeights(2, 3, {400, 10, 31}), first);
    EXPECT_NE(&tristimulusWeights(1, 3, {400, 10, 31}), first);
    EXPECT_NE(&tristimulusWeights(2, 3, {400, 20, 16}), first);
}

}  // namespace
}  // namespace tintovar
