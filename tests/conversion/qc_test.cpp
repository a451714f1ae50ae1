// The QC core: limits per CIELAB component, the metamerism index, the batch summary, the run
// under several illuminants and the CIE whiteness's range of use.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/qc_limits.h"
#include "conversion/qc_metamerism.h"
#include "conversion/qc_run.h"
#include "conversion/qc_summary.h"
#include "conversion/report_row.h"
#include "conversion/result_line.h"
#include "conversion/whiteness_validity.h"
#include "support/case_name.h"

namespace tintovar::qc {
namespace {

const clsConvCalculator calc;
constexpr ObserverIndex k10 = 2;
constexpr IlluminantIndex kA = 1, kD65 = 3, kF11 = 13;

// ---- limits -----------------------------------------------------------------------------------

struct LimitsTextCase {
    std::string name;
    std::string text;
    Component component;
    Bound expected;
};

class LimitsTextTest : public testing::TestWithParam<LimitsTextCase> {};

TEST_P(LimitsTextTest, ReadsTheBoundOfItsComponent) {
    const auto& c = GetParam();
    const Limits limits = parseLimits(c.text, '.');
    ASSERT_TRUE(limits.of(c.component));
    EXPECT_EQ(limits.of(c.component)->low, c.expected.low);
    EXPECT_EQ(limits.of(c.component)->high, c.expected.high);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, LimitsTextTest, testing::Values(
    LimitsTextCase{"Symmetric", "dL=-1:1", Component::L, {-1, 1}},
    LimitsTextCase{"Asymmetric", "dL=-0.5:1.5", Component::L, {-0.5f, 1.5f}},
    LimitsTextCase{"OneNumberIsPlusMinus", "dC=0.8", Component::C, {-0.8f, 0.8f}},
    LimitsTextCase{"SecondOfSeveral", "dL=1,da=-2:0.25,db=3", Component::a, {-2, 0.25f}},
    LimitsTextCase{"HueLast", "da=1,dH=0:2", Component::H, {0, 2}}),
    testing_support::RowName{});
// clang-format on

struct BadLimitsCase {
    std::string name;
    std::string text;
    std::string named;  // what the message must name
};

class BadLimitsTest : public testing::TestWithParam<BadLimitsCase> {};

TEST_P(BadLimitsTest, IsRefusedNamingThePiece) {
    const auto& c = GetParam();
    try {
        parseLimits(c.text, '.');
        FAIL() << "accepted " << c.text;
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, BadLimitsTest, testing::Values(
    BadLimitsCase{"UnknownComponent", "dQ=1", "dQ"},
    BadLimitsCase{"LowAboveHigh", "dL=1:-1", "low is above high"},
    BadLimitsCase{"NotANumber", "dL=-1:x", "'x' is not a number"},
    BadLimitsCase{"NoRange", "dL", "=low:high"},
    BadLimitsCase{"NegativeSingle", "dC=-1", "must not be negative"},
    BadLimitsCase{"Twice", "dL=1,dL=2", "twice"},
    BadLimitsCase{"EmptyPiece", "dL=1,", "no component ''"},
    BadLimitsCase{"Empty", "", "NAME=low:high"}),
    testing_support::RowName{});
// clang-format on

struct BoundCase {
    std::string name;
    Component component;
    float value;
    bool outside;
};

class BoundTest : public testing::TestWithParam<BoundCase> {};

// A difference at a limit passes; the next single beyond it fails.
TEST_P(BoundTest, JudgesEachSideOfEachLimit) {
    const auto& c = GetParam();
    const Limits limits = parseLimits("dL=-1:0.5,da=-0.3:0.3,db=0:2,dC=0.8,dH=-0.25:0.75", '.');
    float components[kComponentCount] = {0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    components[static_cast<int>(c.component)] = c.value;
    const CIELabDifference d{
        9, components[0], components[1], components[2], components[3], components[4]};
    EXPECT_EQ(componentsOutside(d, limits), c.outside ? 1u << static_cast<int>(c.component) : 0u);
}

const float kDown = -INFINITY, kUp = INFINITY;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Bounds, BoundTest, testing::Values(
    BoundCase{"dL_AtLow", Component::L, -1, false},
    BoundCase{"dL_InsideLow", Component::L, std::nextafter(-1.0f, kUp), false},
    BoundCase{"dL_BelowLow", Component::L, std::nextafter(-1.0f, kDown), true},
    BoundCase{"dL_AtHigh", Component::L, 0.5f, false},
    BoundCase{"dL_InsideHigh", Component::L, std::nextafter(0.5f, kDown), false},
    BoundCase{"dL_AboveHigh", Component::L, std::nextafter(0.5f, kUp), true},
    BoundCase{"da_AtLow", Component::a, -0.3f, false},
    BoundCase{"da_BelowLow", Component::a, std::nextafter(-0.3f, kDown), true},
    BoundCase{"da_AtHigh", Component::a, 0.3f, false},
    BoundCase{"da_AboveHigh", Component::a, std::nextafter(0.3f, kUp), true},
    BoundCase{"db_AtZeroLow", Component::b, 0, false},
    BoundCase{"db_BelowZeroLow", Component::b, -1e-6f, true},
    BoundCase{"db_AboveHigh", Component::b, std::nextafter(2.0f, kUp), true},
    BoundCase{"dC_AtHigh", Component::C, 0.8f, false},
    BoundCase{"dC_AboveHigh", Component::C, std::nextafter(0.8f, kUp), true},
    BoundCase{"dC_BelowLow", Component::C, std::nextafter(-0.8f, kDown), true},
    BoundCase{"dH_InsideLow", Component::H, std::nextafter(-0.25f, kUp), false},
    BoundCase{"dH_BelowLow", Component::H, std::nextafter(-0.25f, kDown), true},
    BoundCase{"dH_AtHigh", Component::H, 0.75f, false},
    BoundCase{"dH_AboveHigh", Component::H, std::nextafter(0.75f, kUp), true}),
    testing_support::RowName{});
// clang-format on

TEST(Limits, AComponentWithoutALimitIsNotJudged) {
    const Limits limits = parseLimits("dL=1", '.');
    EXPECT_EQ(componentsOutside({50, 0, 40, -40, 30, -30}, limits), 0u);
    EXPECT_FALSE(Limits{}.any());
}

// Under a decimal comma the comma is the numbers', and semicolons separate the components.
TEST(Limits, ReadNumbersWithTheRunsDecimalSeparator) {
    const Limits limits = parseLimits("dL=-0,5:1,5;dC=0,75", ',');
    ASSERT_TRUE(limits.of(Component::L) && limits.of(Component::C));
    EXPECT_EQ(limits.of(Component::L)->low, -0.5f);
    EXPECT_EQ(limits.of(Component::L)->high, 1.5f);
    EXPECT_EQ(limits.of(Component::C)->high, 0.75f);
    EXPECT_THROW(parseLimits("dL=-0,5:1,5,dC=1", ','), std::invalid_argument);
}

// ---- metamerism index -------------------------------------------------------------------------

// A standard and a sample under D65 (reference) and A (test), 10° observer. The expected indices
// were worked by hand from CIE 15's CIELAB with the calculator's whites (D65 94.81, 100, 107.33;
// A 111.144, 100, 35.2): L*a*b* of the standard 65.749, 22.641, 10.179 under D65 and 66.520,
// 27.428, 6.555 under A; of the sample 66.136, 24.071, 12.317 and 67.277, 29.206, 9.949.
constexpr MetamericPair kPair{{40, 35, 30}, {41, 35.5f, 29}, {50, 36, 11}, {52, 37, 10.5f}};

struct MetamerismCase {
    std::string name;
    MiCorrection correction;
    DifferenceFormula formula;
    double expected;
};

class MetamerismTest : public testing::TestWithParam<MetamerismCase> {};

TEST_P(MetamerismTest, MatchesTheHandWorkedIndex) {
    const auto& c = GetParam();
    const MiSettings settings{c.correction, c.formula, {}, {}};
    EXPECT_NEAR(metamerismIndex(calc, k10, kD65, kA, kPair, settings), c.expected, 2e-4);
}

// Additive: the sample under A less its mismatch under D65 is 66.889, 27.777, 7.812.
// Multiplicative: the sample's X, Y, Z under A times 40/41, 35/35.5, 30/29.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Corrections, MetamerismTest, testing::Values(
    MetamerismCase{"AdditiveDeltaEab", MiCorrection::Additive, DifferenceFormula::CIELab, 1.355213},
    MetamerismCase{"AdditiveDeltaE94", MiCorrection::Additive, DifferenceFormula::CIE94, 0.920908},
    MetamerismCase{"MultiplicativeDeltaEab", MiCorrection::Multiplicative, DifferenceFormula::CIELab, 1.284978},
    MetamerismCase{"MultiplicativeDeltaE94", MiCorrection::Multiplicative, DifferenceFormula::CIE94, 0.883991}),
    testing_support::RowName{});
// clang-format on

struct FormulaRow {
    std::string name;
    MiCorrection correction;
    DifferenceFormula formula;
    EquationCode plain;  // the end equation of the same formula
};

class MetamerismPairTest : public testing::TestWithParam<FormulaRow> {};

TEST_P(MetamerismPairTest, IsZeroForAnIdenticalPair) {
    const auto& c = GetParam();
    const MetamericPair same{kPair.standardReference, kPair.standardReference, kPair.standardTest,
                             kPair.standardTest};
    EXPECT_EQ(metamerismIndex(calc, k10, kD65, kA, same, {c.correction, c.formula, {}, {}}), 0.0f);
}

// A pair that matches under the reference needs no correction: the index is the plain
// difference under the test illuminant.
TEST_P(MetamerismPairTest, IsThePlainDifferenceForAPairMatchedUnderTheReference) {
    const auto& c = GetParam();
    const MetamericPair matched{kPair.standardReference, kPair.standardReference,
                                kPair.standardTest, kPair.sampleTest};
    DifferenceSettings underA;
    underA.standard = takeStandard(calc, k10, kA, kPair.standardTest);
    const float plain =
        evaluateEndEquation(calc, c.plain, k10, kA, kPair.sampleTest, &underA).values[0];
    EXPECT_NEAR(metamerismIndex(calc, k10, kD65, kA, matched, {c.correction, c.formula, {}, {}}),
                plain, 1e-5f);
    EXPECT_GT(plain, 1.0f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formulas, MetamerismPairTest, testing::Values(
    FormulaRow{"AdditiveDeltaEab", MiCorrection::Additive, DifferenceFormula::CIELab, equation::DE76},
    FormulaRow{"AdditiveDeltaE00", MiCorrection::Additive, DifferenceFormula::CIEDE2000, equation::DE00},
    FormulaRow{"MultiplicativeDeltaE94", MiCorrection::Multiplicative, DifferenceFormula::CIE94, equation::DE94},
    FormulaRow{"MultiplicativeCMC", MiCorrection::Multiplicative, DifferenceFormula::CMC, equation::DECMC}),
    testing_support::RowName{});
// clang-format on

TEST(Metamerism, AMultiplicativeCorrectionOfABlackSampleIsAFault) {
    const MetamericPair black{{40, 35, 30}, {0, 0, 0}, {50, 36, 11}, {0, 0, 0}};
    EXPECT_THROW(
        metamerismIndex(calc, k10, kD65, kA, black, {MiCorrection::Multiplicative, {}, {}, {}}),
        CalcError);
}

// ---- summary ----------------------------------------------------------------------------------

// Seven values worked by hand: sorted 1 1 2 3 4 5 9, sum 25; squares about the mean 47.714;
// the 95th percentile at rank 6 · 0.95 = 5.7, between 5 and 9: 5 + 0.7 · 4.
TEST(Summary, GivesTheHandWorkedFiguresOfSevenValues) {
    std::vector<double> values{3, 1, 4, 1, 5, 9, 2};
    const ColumnStatistics s = statisticsOf(values);
    EXPECT_EQ(s.count, 7u);
    EXPECT_NEAR(s.mean, 25.0 / 7, 1e-12);
    EXPECT_NEAR(s.sd, std::sqrt(47.714285714285715 / 6), 1e-12);
    EXPECT_EQ(s.min, 1);
    EXPECT_EQ(s.median, 3);
    EXPECT_NEAR(s.p95, 7.8, 1e-12);
    EXPECT_EQ(s.max, 9);
}

struct PercentileCase {
    std::string name;
    std::vector<double> sorted;
    double p, expected;
};

class PercentileTest : public testing::TestWithParam<PercentileCase> {};

TEST_P(PercentileTest, IsLinearBetweenTheClosestRanks) {
    const auto& c = GetParam();
    EXPECT_NEAR(inclusivePercentile(c.sorted, c.p), c.expected, 1e-12);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ranks, PercentileTest, testing::Values(
    PercentileCase{"OneValue", {4}, 0.95, 4},
    PercentileCase{"MedianOfAnEvenCount", {1, 2, 3, 10}, 0.5, 2.5},
    PercentileCase{"OnARank", {0, 10, 20, 30, 40}, 0.75, 30},
    PercentileCase{"Top", {0, 10, 20}, 1.0, 20},
    PercentileCase{"Bottom", {0, 10, 20}, 0.0, 0},
    PercentileCase{"TwoValues", {0, 10}, 0.95, 9.5}),
    testing_support::RowName{});
// clang-format on

TEST(Summary, WritesEveryFigureAndTheVerdictCounts) {
    Summary summary({"L*", "ΔE00"});
    const float rows[3][2] = {{50, 0.5f}, {52, 1.5f}, {54, 1.0f}};
    summary.addConverted(rows[0], true, true);
    summary.addConverted(rows[1], true, false);
    summary.addConverted(rows[2], true, true);
    summary.addNotConverted();
    EXPECT_EQ(summaryCsv(summary, {2, 4}),
              "statistic,L*,ΔE00\n"
              "count,3,3\n"
              "mean,52.00,1.0000\n"
              "sd,2.00,0.5000\n"
              "min,50.00,0.5000\n"
              "median,52.00,1.0000\n"
              "p95,53.80,1.4500\n"
              "max,54.00,1.5000\n"
              "Pass,2,\n"
              "Fail,1,\n"
              "not converted,1,\n");
}

TEST(Summary, LeavesTheFiguresOfAnEmptyBatchEmpty) {
    Summary summary({"L*"});
    summary.addNotConverted();
    EXPECT_EQ(summaryCsv(summary, {2}),
              "statistic,L*\ncount,0\nmean,\nsd,\nmin,\nmedian,\np95,\nmax,\n"
              "Pass,0\nFail,0\nnot converted,1\n");
}

// ---- a run under several illuminants ----------------------------------------------------------

Plan planOf(std::vector<IlluminantIndex> illuminants, std::vector<EquationCode> ends) {
    Plan plan;
    plan.observer = k10;
    plan.illuminants = std::move(illuminants);
    plan.ends = std::move(ends);
    return plan;
}

TEST(Run, NamesTheColumnsAfterEachIlluminantAndLeavesTheIndexOffTheReference) {
    const Plan plan = planOf({kD65, kA, kF11}, {equation::CIELab, kMetamerismIndex});
    EXPECT_EQ(valueColumns(plan),
              (std::vector<std::string>{"L*@D65", "a*@D65", "b*@D65", "L*@A", "a*@A", "b*@A",
                                        "MI@A", "L*@F11", "a*@F11", "b*@F11", "MI@F11"}));
    EXPECT_EQ(valueDecimals(plan, -1), (std::vector<int>{2, 2, 2, 2, 2, 2, 4, 2, 2, 2, 4}));
    EXPECT_EQ(plan.linesUnder(0), 1);
    EXPECT_EQ(plan.linesUnder(2), 2);
    EXPECT_EQ(valueColumns(planOf({kD65}, {equation::CIELab}))[0], "L*");
}

TEST(Run, EvaluatesEachIlluminantAsASingleRunWould) {
    Plan plan = planOf({kD65, kA}, {equation::CIELab, equation::DE00, kMetamerismIndex});
    plan.difference.tolerance = 1.0f;
    const Tristimulus standard[2] = {kPair.standardReference, kPair.standardTest};
    const Tristimulus sample[2] = {kPair.sampleReference, kPair.sampleTest};
    const auto standards = standardsUnder(calc, plan, standard);
    RowResult row;
    evaluateRow(calc, plan, standards, sample, row);
    ASSERT_EQ(row.lines.size(), 5u);
    const IlluminantIndex whites[2] = {kD65, kA};
    for (int place = 0; place < 2; ++place) {
        DifferenceSettings single;
        single.standard = takeStandard(calc, k10, whites[place], standard[place]);
        single.tolerance = 1.0f;
        for (int e = 0; e < 2; ++e) {
            const EquationCode end = e == 0 ? equation::CIELab : equation::DE00;
            const ResultLine alone =
                evaluateEndEquation(calc, end, k10, whites[place], sample[place], &single);
            const ResultLine& inRun = row.lines[static_cast<std::size_t>(place * 2 + e)];
            for (int f = 0; f < alone.layout->count; ++f)
                EXPECT_EQ(inRun.values[f], alone.values[f]) << place << " " << e << " " << f;
            EXPECT_EQ(inRun.verdict, alone.verdict);
        }
    }
    EXPECT_NEAR(row.lines[4].values[0], 1.355213, 2e-4);
    EXPECT_EQ(row.lines[4].layout, &metamerismLayout());
}

// Adapted to another white, a sample is judged as one conversion with the same adaptation
// judges it: its X, Y, Z taken to the corresponding colour, its standard with it, the ends under
// the white adapted to.
TEST(Run, AdaptsTheSampleAsTheStandardToTheWhiteAdaptedTo) {
    constexpr IlluminantIndex kD50 = 8;
    Plan plan = planOf({kD65}, {equation::CIELab, equation::DE76});
    plan.adaptTo = kD50;
    plan.transform = AdaptationTransform::CAT02;
    plan.limits = parseLimits("dL=0.5", '.');
    const Tristimulus standardValues{41.24f, 21.26f, 1.93f}, sampleValues{40.0f, 21.0f, 2.5f};
    ConversionRequest request{k10, kD65, equation::XYZ, equation::XYZ, {41.24f, 21.26f, 1.93f}};
    request.adaptTo = kD50;
    request.transform = AdaptationTransform::CAT02;
    DifferenceSettings single;
    ASSERT_EQ(takeStandardOf(calc, request, single.standard).kind, OutcomeKind::Converted);
    const auto standards = standardsUnder(calc, plan, {&single.standard.xyz, 1});
    RowResult row;
    for (const Tristimulus& sample : {standardValues, sampleValues}) {
        ASSERT_EQ(convertSample(calc, plan, equation::XYZ, standards, {&sample, 1}, row).kind,
                  OutcomeKind::Converted);
        request.values[0] = sample.X, request.values[1] = sample.Y, request.values[2] = sample.Z;
        for (int e = 0; e < 2; ++e) {
            request.end = plan.ends[std::size_t(e)];
            request.difference = &single;
            const Outcome alone = convert(calc, request);
            for (int f = 0; f < alone.line.layout->count; ++f)
                EXPECT_EQ(row.lines[std::size_t(e)].values[f], alone.line.values[f]) << e << f;
        }
    }
}

TEST(Run, AFailNamesTheComponentsAndWhere) {
    Plan plan = planOf({kD65, kA}, {equation::DE76});
    plan.limits = parseLimits("dL=0.3,db=-3:1", '.');
    const Tristimulus standard[2] = {kPair.standardReference, kPair.standardTest};
    const Tristimulus sample[2] = {kPair.sampleReference, kPair.sampleTest};
    RowResult row;
    evaluateRow(calc, plan, standardsUnder(calc, plan, standard), sample, row);
    // ΔL* 0.387 and Δb* 2.137 under D65; ΔL* 0.757 and Δb* 3.394 under A.
    EXPECT_EQ(verdictText(plan, row), "Fail dL@D65 db@D65 dL@A db@A");
    EXPECT_EQ(row.lines[0].verdict, Verdict::None);

    plan.limits = parseLimits("dL=0.5,db=-3:3", '.');
    plan.difference.tolerance = 3.0f;
    evaluateRow(calc, plan, standardsUnder(calc, plan, standard), sample, row);
    EXPECT_EQ(verdictText(plan, row), "Fail dL@A db@A dE@A");
    EXPECT_EQ(partVerdictText(row.judgements[0]), "Pass");
    EXPECT_EQ(partVerdictText(row.judgements[1]), "Fail dL db dE");

    const Plan single = [&] {
        Plan p = planOf({kD65}, {equation::DE76});
        p.limits = parseLimits("dL=0.3", '.');
        return p;
    }();
    evaluateRow(calc, single, standardsUnder(calc, single, standard), sample, row);
    EXPECT_EQ(verdictText(single, row), "Fail dL");
}

// Each illuminant's part led by its name and, with limits, ended by its own verdict; the
// difference lines then carry none.
TEST(Run, TheLineLeadsEachPartByItsIlluminantAndEndsItInItsVerdict) {
    Plan plan = planOf({kD65, kA}, {equation::CIELab, equation::DE76, kMetamerismIndex});
    plan.limits = parseLimits("dL=0.5", '.');
    const Tristimulus standard[2] = {kPair.standardReference, kPair.standardTest};
    const Tristimulus sample[2] = {kPair.sampleReference, kPair.sampleTest};
    RowResult row;
    evaluateRow(calc, plan, standardsUnder(calc, plan, standard), sample, row);
    ASSERT_EQ(row.lines.size(), 5u);
    std::string expected = "D65: ";
    appendResultLine(row.lines[0], '.', expected);
    expected += '\t';
    appendResultLine(row.lines[1], '.', expected);
    expected += "\t Pass\tA: ";
    appendResultLine(row.lines[2], '.', expected);
    expected += '\t';
    appendResultLine(row.lines[3], '.', expected);
    expected += '\t';
    appendResultLine(row.lines[4], '.', expected);
    expected += "\t Fail dL";
    EXPECT_EQ(runLine(plan, row, '.'), expected);
    EXPECT_TRUE(expected.starts_with("D65: L*: 66.14\t a*: 24.07\t b*: 12.32\tΔE*ab: 2.60\t"))
        << expected;
    EXPECT_NE(expected.find("\tMI: 1.36\t Fail dL"), std::string::npos) << expected;
}

struct PlanRefusalCase {
    std::string name;
    Plan plan;
    std::string named;
};

class PlanRefusalTest : public testing::TestWithParam<PlanRefusalCase> {};

TEST_P(PlanRefusalTest, SaysWhy) {
    const auto& c = GetParam();
    try {
        requireCarriedOut(c.plan);
        FAIL() << "carried out";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
}

Plan withLimits(Plan plan) {
    plan.limits = parseLimits("dL=1", '.');
    return plan;
}

Plan withHunterIndex(Plan plan) {
    plan.mi.formula = DifferenceFormula::Hunter;
    return plan;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Plans, PlanRefusalTest, testing::Values(
    PlanRefusalCase{"IndexUnderOneIlluminant", planOf({kD65}, {kMetamerismIndex}), "reference and a test"},
    PlanRefusalCase{"IndexByHunter", withHunterIndex(planOf({kD65, kA}, {kMetamerismIndex})), "--mi-formula"},
    PlanRefusalCase{"LimitsWithoutDifference", withLimits(planOf({kD65}, {equation::CIELab})), "--limits"},
    PlanRefusalCase{"IlluminantTwice", planOf({kD65, kA, kD65}, {equation::CIELab}), "D65 twice"}),
    testing_support::RowName{});
// clang-format on

// ---- CIE whiteness within its range of use ----------------------------------------------------

struct ValidityCase {
    std::string name;
    float Y, W, T;
    std::string expected;
};

class ValidityTest : public testing::TestWithParam<ValidityCase> {};

TEST_P(ValidityTest, NamesEveryLimitBroken) {
    const auto& c = GetParam();
    EXPECT_EQ(whitenessValidity(c.Y, c.W, c.T), c.expected);
}

// At Y 90 the upper limit of W is 5 · 90 − 280 = 170.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Limits, ValidityTest, testing::Values(
    ValidityCase{"Inside", 90, 100, 0, ""},
    ValidityCase{"WJustAbove40", 90, std::nextafter(40.0f, 100.0f), 0, ""},
    ValidityCase{"WAt40", 90, 40, 0, "W below 40"},
    ValidityCase{"WBelow40", 90, 12, 0, "W below 40"},
    ValidityCase{"WJustBelowUpperLimit", 90, std::nextafter(170.0f, 0.0f), 0, ""},
    ValidityCase{"WAtUpperLimit", 90, 170, 0, "W above 5Y − 280"},
    ValidityCase{"WAboveUpperLimit", 90, 171, 0, "W above 5Y − 280"},
    ValidityCase{"TJustAboveMinus4", 90, 100, std::nextafter(-4.0f, 0.0f), ""},
    ValidityCase{"TAtMinus4", 90, 100, -4, "T below −4"},
    ValidityCase{"TJustBelow2", 90, 100, std::nextafter(2.0f, 0.0f), ""},
    ValidityCase{"TAt2", 90, 100, 2, "T above 2"},
    ValidityCase{"DarkSampleBreaksBothWLimits", 50, 30, 0, "W below 40; W above 5Y − 280"},
    ValidityCase{"WAndT", 90, 200, 3, "W above 5Y − 280; T above 2"}),
    testing_support::RowName{});
// clang-format on

}  // namespace
}  // namespace tintovar::qc
