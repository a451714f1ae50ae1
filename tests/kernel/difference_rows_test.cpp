// The rows' ΔE00, ΔE94, ΔE*ab and ΔE CMC against the calculator's formulas, bit for bit and fault
// for fault, on every instruction set the processor offers: rows at the formula's turns (grey
// colours, hues exactly opposite, the rotation's cut at 125° and its peak at 275°, the 0°/360°
// seam, CMC's blue band and dark lightness), values at the ends of single precision, and a
// million random rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "calculator/calc_error.h"
#include "kernel/difference_rows.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

// Runs rows through the vectorised difference functions and judges each result by recomputing that
// row with differenceOfColours. Both routes share settingsOf, so one factor set reaches kernel and
// calculator alike; compareRows handles many samples against one standard, while the pairs test
// lays standard and sample side by side and loops itself. In both, givesCalculators decides
// whether a row agrees. This list serves the pairs test, where differencePairs is handed only the
// parametric factors and no l:c, hence no CMC here.
constexpr DifferenceFormula kFormulas[] = {DifferenceFormula::CIEDE2000, DifferenceFormula::CIE94,
                                           DifferenceFormula::CIELab};
// Against one standard ΔE CMC too, its l:c the first two factors of each set.
constexpr DifferenceFormula kStandardFormulas[] = {
    DifferenceFormula::CIEDE2000, DifferenceFormula::CIE94, DifferenceFormula::CIELab,
    DifferenceFormula::CMC};

// One factor set feeds every formula: {0.5, 1.5, 3} becomes the parametric factors as they stand
// and l:c = 0.5:1.5 for CMC, which leaves kH unused.
DifferenceSettings settingsOf(const ParametricFactors& k) {
    DifferenceSettings settings;
    settings.factors = k;
    settings.cmc = {k.kL, k.kC};
    return settings;
}

// The number of floats a row takes in the output, hence the stride to row r at count * r. It must
// agree with the count the calculator reports, which givesCalculators checks.
int valueCount(DifferenceFormula formula) { return formula == DifferenceFormula::CIELab ? 6 : 4; }

// The calculator's values bit for bit, or NaNs in place of them all where it throws.
bool givesCalculators(DifferenceFormula formula, const LabColour& standard, const LabColour& sample,
                      const ParametricFactors& k, const float* out) {
    const DifferenceSettings settings = settingsOf(k);
    const int count = valueCount(formula);
    try {
        // May throw CalcError for a colour or factor the calculator refuses; the handler below
        // then turns the expectation into NaNs.
        const DifferenceValues d = differenceOfColours(formula, settings, standard, sample);
        // The count is compared first, so memcmp runs only over values both sides have. Comparing
        // bytes tells 0 from -0, which == would let pass.
        return d.count == count && std::memcmp(d.values, out, count * sizeof(float)) == 0;
    } catch (const CalcError&) {
        // One ordinary number left among the values of a refused row is enough to fail it.
        return std::all_of(out, out + count, [](float v) { return std::isnan(v); });
    }
}

// firstRow and formula mean something only when count is not 0. The count runs over all formulas,
// so one row can add to it up to four times.
struct Mismatch {
    std::size_t count = 0, firstRow = 0;
    int formula = 0;
};

// Runs the samples in lab, three floats each, through every formula of kStandardFormulas against
// one standard.
Mismatch compareRows(const LabColour& standard, const ParametricFactors& k,
                     const std::vector<float>& lab) {
    const std::size_t rows = lab.size() / 3;
    Mismatch mismatch;
    for (const DifferenceFormula formula : kStandardFormulas) {
        const int count = valueCount(formula);
        std::vector<float> out(std::size_t(count) * rows);
        differenceRows(formula, settingsOf(k), standard, lab.data(), rows, out.data());
        for (std::size_t r = 0; r < rows; ++r) {
            const float* sample = &lab[3 * r];
            // The post-increment stands behind the &&, so it counts only failing rows, and only
            // the first failure, when the count was still 0, records its row and formula.
            if (!givesCalculators(formula, standard, {sample[0], sample[1], sample[2]}, k,
                                  &out[count * r]) &&
                mismatch.count++ == 0)
                mismatch.firstRow = r, mismatch.formula = int(formula);
        }
    }
    return mismatch;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The difference between this and its negative overflows single precision to infinity.
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// a*, b* of chroma C at hue h degrees, rounded to single.
LabColour atHue(float L, double C, double h) {
    // Worked in double and rounded once at the end, so that hues a hair apart stay apart: at
    // chroma 40, going from 125 to 124.99999 degrees moves a* by about 5.7e-6, some three steps of
    // single precision near -22.9.
    const double radians = h * std::numbers::pi / 180.0;
    return {L, float(C * std::cos(radians)), float(C * std::sin(radians))};
}

struct DifferenceRow {
    const char* name;
    LabColour standard, sample;
};

// clang-format off
const DifferenceRow kDifferenceRows[] = {
    {"the standard itself",              {50, 20, -30},      {50, 20, -30}},
    {"both grey",                        {30, 0, 0},         {70, 0, 0}},
    {"grey standard",                    {50, 0, 0},         {50, -3, 4}},
    {"grey sample",                      {50, 12, 5},        {40, 0, 0}},
    {"minus zeros",                      {50, -0.0f, -0.0f}, {50, 0, -0.0f}},
    {"opposite on the a axis",           {50, 10, 0},        {50, -10, 0}},
    {"opposite on the b axis",           {50, 0, 10},        {50, 0, -5}},
    {"opposite, exactly scaled",         {50, 3, 4},         {50, -6, -8}},
    {"opposite, the other way round",    {50, -6, -8},       {50, 3, 4}},
    {"across the 0 degree seam",         {50, 20, 1e-6f},    {50, 20, -1e-6f}},
    {"on the 0 degree seam",             {50, 20, 0},        {50, 20, -0.0f}},
    {"at the rotation's cut",            atHue(50, 40, 125), atHue(50, 40, 125)},
    {"just below the cut",               atHue(50, 40, 124.99999), atHue(60, 40, 124.99999)},
    {"just above the cut",               atHue(50, 40, 125.00001), atHue(60, 40, 125.00001)},
    {"straddling the cut",               atHue(50, 40, 124), atHue(50, 40, 126)},
    {"at the rotation's peak",           atHue(50, 30, 275), atHue(55, 35, 276)},
    {"blue, steep rotation",             atHue(40, 60, 250), atHue(45, 50, 300)},
    {"through 180 degrees",              atHue(50, 20, 179), atHue(50, 20, 181)},
    {"chroma at 25, the pivot",          atHue(50, 25, 10), atHue(50, 25, 200)},
    {"huge lightness difference",        {-3e38f, 0, 0},     {3e38f, 0, 0}},
    {"largest a",                        {50, kMax, 0},      {50, -kMax, 0}},
    {"largest b, same hue",              {50, 0, kMax},      {50, 0, 1}},
    {"huge chroma against small",        {50, 1e30f, 1e30f}, {50, 1, 1}},
    {"subnormal a and b",                {50, kTiny, kTiny}, {50, -kTiny, kTiny}},
    {"tiny chroma",                      {50, 1e-30f, 0},    {50, 0, 1e-30f}},
    {"sample not a number",              {50, 10, 10},       {kNaN, 10, 10}},
    {"sample b not a number",            {50, 10, 10},       {50, 10, kNaN}},
    {"infinite sample",                  {50, 10, 10},       {50, kInf, 10}},
    {"Sharma's pair 17",                 {50, 2.5f, 0},      {73, 25, -18}},
    {"Sharma's pair 1",                  {50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}},
    {"dark standard, CMC's SL constant", {15.99f, 5, 5},     {20, 6, 4}},
    {"CMC's blue band from 164 degrees", atHue(50, 30, 164), atHue(52, 31, 170)},
    {"CMC's blue band to 345 degrees",   atHue(50, 30, 345), atHue(52, 31, 340)},
};
// clang-format on

constexpr ParametricFactors kFactorSets[] = {{1, 1, 1}, {2, 1, 1}, {0.5f, 1.5f, 3}, {0, 1, 1}};

using DifferenceRowTest = OnEachTargetOf<std::tuple<std::int64_t, DifferenceRow>>;

TEST_P(DifferenceRowTest, GivesTheCalculatorsBitsOrItsFault) {
    const DifferenceRow& row = std::get<1>(GetParam());
    // Alone, and among ordinary rows that fill whole vectors, both ways round.
    const std::vector<float> alone{row.sample.L, row.sample.a, row.sample.b};
    // Eighteen rows with the tested one at each odd index, so it shares vectors with an ordinary
    // colour. Eighteen is two more than a multiple of 4, 8 or 16, which leaves a remainder at
    // those widths too.
    std::vector<float> rows;
    for (int copy = 0; copy < 9; ++copy)
        rows.insert(rows.end(), {60, -20, 15, row.sample.L, row.sample.a, row.sample.b});
    // The sets include one with kL = 0; wherever the calculator throws over it, the rows must hold
    // NaNs.
    for (const ParametricFactors& k : kFactorSets) {
        const std::string factors = "kL " + std::to_string(k.kL) + ", kC " + std::to_string(k.kC);
        const Mismatch alone1 = compareRows(row.standard, k, alone);
        EXPECT_EQ(alone1.count, 0u) << factors << ", formula " << alone1.formula;
        const Mismatch among = compareRows(row.standard, k, rows);
        EXPECT_EQ(among.count, 0u) << factors << ", formula " << among.formula;
        // Swapping matters because ΔE94 and ΔE CMC take their weights from the standard, and it
        // also puts the NaN and infinite samples in the standard's place.
        const Mismatch swapped =
            compareRows(row.sample, k, {row.standard.L, row.standard.a, row.standard.b});
        EXPECT_EQ(swapped.count, 0u) << factors << ", swapped, formula " << swapped.formula;
    }
}

// Each row of the table becomes a test of its own on each supported instruction set.
INSTANTIATE_TEST_SUITE_P(Targets, DifferenceRowTest,
                         testing::Combine(testing::ValuesIn(supportedTargets()),
                                          testing::ValuesIn(kDifferenceRows)),
                         TargetAndRowName());

// The faults come through: a factor of 0 refuses every row of ΔE00, NaN marks each.
TEST(DifferenceRows, AFactorOfZeroFaultsEveryRow) {
    // Two rows of four values, starting at 0, so a value the kernel failed to write would show up
    // as a number.
    std::vector<float> out(8);
    // The first row equals the standard: even a difference of nothing is refused when kC is 0.
    const float lab[6] = {50, 1, 2, 60, 3, 4};
    deltaE00Rows({50, 1, 2}, {1, 0, 1}, lab, 2, out.data());
    for (const float v : out) EXPECT_TRUE(std::isnan(v));
}

using RandomDifferenceTest = OnEachTarget;

// A million rows against four standards, grey, bluish, near the cut and saturated: ordinary
// colours and, one row in eight, a grey or one of the standard's exact opposites.
TEST_P(RandomDifferenceTest, AMillionRowsGiveTheCalculatorsBits) {
    // The fixed seed gives each target the same rows, so a failure can be repeated.
    std::mt19937_64 random(31);
    std::uniform_real_distribution<float> lightness(0, 100), axis(-128, 128);
    // Kinds 0 and 1 of the sixteen are the special rows, 2/16 or one in eight.
    std::uniform_int_distribution<int> kind(0, 15);
    const LabColour standards[] = {
        {50, 0, 0}, atHue(40, 50, 275), atHue(60, 30, 125), {70, 90, -100}};
    // Four standards with 250'000 rows of three floats each make up the million.
    for (const LabColour& standard : standards) {
        std::vector<float> lab;
        lab.reserve(750'000);
        for (int r = 0; r < 250'000; ++r) {
            // Drawn before the lightness, and the braces below evaluate left to right, so the
            // sequence of draws is fixed. The opposites use a factor of -2, which is exact in
            // binary: {70, 90, -100} gives a* -180, b* 200, with the ratio of a* to b* untouched.
            const int k = kind(random);
            const float L = lightness(random);
            if (k == 0)
                lab.insert(lab.end(), {L, 0, 0});
            else if (k == 1)
                lab.insert(lab.end(), {L, -2 * standard.a, -2 * standard.b});
            else
                lab.insert(lab.end(), {L, axis(random), axis(random)});
        }
        const Mismatch m = compareRows(standard, {1, 1, 1}, lab);
        EXPECT_EQ(m.count, 0u) << "formula " << m.formula << ", first at row " << m.firstRow << ": "
                               << lab[3 * m.firstRow] << " " << lab[3 * m.firstRow + 1] << " "
                               << lab[3 * m.firstRow + 2];
    }
}

// Pairs, each row with a standard of its own: every row of the table, then random pairs.
TEST_P(RandomDifferenceTest, PairsGiveTheCalculatorsBits) {
    // Six floats a row, the standard's L, a, b and then the sample's; the table's rows come first,
    // so the edge cases sit next to each other in the vectors.
    std::vector<float> pairs;
    for (const DifferenceRow& row : kDifferenceRows)
        pairs.insert(pairs.end(), {row.standard.L, row.standard.a, row.standard.b, row.sample.L,
                                   row.sample.a, row.sample.b});
    std::mt19937_64 random(37);
    std::uniform_real_distribution<float> lightness(0, 100), axis(-128, 128);
    for (int r = 0; r < 100'000; ++r)
        pairs.insert(pairs.end(), {lightness(random), axis(random), axis(random), lightness(random),
                                   axis(random), axis(random)});
    const std::size_t rows = pairs.size() / 6;
    for (const DifferenceFormula formula : kFormulas)
        for (const ParametricFactors& k : kFactorSets) {
            const int count = valueCount(formula);
            std::vector<float> out(std::size_t(count) * rows);
            // Takes the factors directly, while givesCalculators wraps the same k through
            // settingsOf for the calculator.
            differencePairs(formula, k, pairs.data(), rows, out.data());
            std::size_t mismatches = 0;
            for (std::size_t r = 0; r < rows; ++r) {
                // Start of pair r: p[0] to p[2] are the standard, p[3] to p[5] the sample.
                const float* p = &pairs[6 * r];
                mismatches += !givesCalculators(formula, {p[0], p[1], p[2]}, {p[3], p[4], p[5]}, k,
                                                &out[count * r]);
            }
            // kL alone names the factor set, since the four sets have different values of it: 1,
            // 2, 0.5 and 0.
            EXPECT_EQ(mismatches, 0u) << "formula " << int(formula) << ", kL " << k.kL;
        }
}

INSTANTIATE_TEST_SUITE_P(Targets, RandomDifferenceTest, testing::ValuesIn(supportedTargets()),
                         targetName);

}  // namespace
}  // namespace tintovar::kernel
