// The vectorised line writer against the result line's own, byte for byte, on every instruction
// set the processor offers: every layout of the equation table, values next to the quick
// rounding's limits, lines it leaves to the writer (a tie, a number too large, a verdict,
// decimals without a scale) among the others, and runs of lines of several layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/result_line.h"
#include "kernel/line_text.h"
#include "on_each_target.h"

namespace tintovar::kernel {
namespace {

// Both writers' text of lines, each with its line end.
struct Texts {
    std::string quick, writer;
};

Texts textsOf(const std::vector<ResultLine>& lines, char separator) {
    std::vector<char> room(lines.size() * (kMaxResultLineLength + 1));
    const char* end = writeLineTexts(lines.data(), lines.size(), separator, room.data());
    Texts texts{std::string(room.data(), static_cast<std::size_t>(end - room.data())), {}};
    for (const ResultLine& line : lines) {
        char text[kMaxResultLineLength];
        texts.writer.append(text, writeResultLine(line, separator, text));
        texts.writer += '\n';
    }
    return texts;
}

// Every layout of the table.
std::vector<const ResultLayout*> tableLayouts() {
    std::vector<const ResultLayout*> layouts;
    for (const Equation& row : kEquations)
        for (const ResultLayout* layout : {&row.end.layout, &row.end.otherLayout})
            if (layout->count > 0) layouts.push_back(layout);
    return layouts;
}

// A layout of `count` fields, each with `decimals`, its leads as the table joins them.
ResultLayout layoutOf(int count, int decimals, std::string_view label = "v:") {
    ResultLayout layout{};
    layout.count = count;
    for (int f = 0; f < count; ++f) {
        layout.fields[f] = {label, decimals};
        if (f > 0) layout.separators[f - 1] = "\t ";
    }
    joinLeads(layout);
    return layout;
}

using LineTextTest = OnEachTarget;

// Random values of every size the quick rounding takes, and beyond it, through every layout, in
// runs longer than the writer's and in lines of layouts by turns.
TEST_P(LineTextTest, RandomValuesThroughEveryLayoutGiveTheWritersText) {
    std::mt19937_64 random(26);
    std::uniform_real_distribution<float> exponent(-12.0f, 24.0f);
    std::bernoulli_distribution negative(0.4);
    const std::vector<const ResultLayout*> layouts = tableLayouts();
    const auto randomLine = [&](const ResultLayout* layout) {
        ResultLine line{layout, {}};
        for (int f = 0; f < layout->count; ++f) {
            const float magnitude = std::exp2(exponent(random));
            line.values[f] = negative(random) ? -magnitude : magnitude;
        }
        return line;
    };
    std::vector<ResultLine> mixed;
    for (const ResultLayout* layout : layouts) {
        std::vector<ResultLine> run;
        for (int r = 0; r < 150; ++r) run.push_back(randomLine(layout));
        for (const char separator : {'.', ','}) {
            const Texts texts = textsOf(run, separator);
            ASSERT_EQ(texts.quick, texts.writer) << "layout of " << layout->fields[0].label;
        }
        for (int r = 0; r < 3; ++r) mixed.push_back(randomLine(layout));
    }
    std::shuffle(mixed.begin(), mixed.end(), random);
    const Texts texts = textsOf(mixed, '.');
    EXPECT_EQ(texts.quick, texts.writer);
}

struct EdgeLine {
    const char* name;
    int decimals;
    float value;  // in every field but the first, which holds 1.5
};

class LineTextEdgeTest : public OnEachTargetOf<std::tuple<std::int64_t, EdgeLine>> {};

// The edge value in a line between lines the quick way takes.
TEST_P(LineTextEdgeTest, GivesTheWritersText) {
    const EdgeLine& edge = std::get<1>(GetParam());
    for (const int count : {1, 3, 4, 6}) {
        const ResultLayout layout = layoutOf(count, edge.decimals);
        std::vector<ResultLine> lines(5, ResultLine{&layout, {}});
        for (ResultLine& line : lines) std::fill_n(line.values, count, 2.25f);
        // Past the last field, what a line does not use is no number.
        std::fill(std::begin(lines[2].values), std::end(lines[2].values),
                  std::numeric_limits<float>::quiet_NaN());
        lines[2].values[0] = 1.5f;
        for (int f = 1; f < count; ++f) lines[2].values[f] = edge.value;
        if (count == 1) lines[2].values[0] = edge.value;
        const Texts texts = textsOf(lines, '.');
        EXPECT_EQ(texts.quick, texts.writer) << count << " fields";
    }
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// clang-format off
const EdgeLine kEdgeLines[] = {
    {"zero",                          2, 0.0f},
    {"negative_zero",                 2, -0.0f},
    {"negative_rounding_to_zero",     2, -0.004f},
    {"negative_rounding_away",        2, -0.005f},
    {"tie_in_the_text",               2, 3.05f},
    {"tie_exactly",                   1, 0.25f},
    {"whole_number_no_decimals",      0, 419.0f},
    {"seven_digits",                  1, 419430.3f},
    {"just_below_the_quick_limit",    0, 4194303.0f},
    {"at_the_quick_limit",            0, 4194304.0f},
    {"far_beyond_the_limit",          2, 3.0e12f},
    {"six_decimals",                  6, 0.1234565f},
    {"six_decimals_above_one",        6, 3.999999f},
    {"smallest_normal",               4, std::numeric_limits<float>::min()},
    {"subnormal",                     4, std::numeric_limits<float>::denorm_min()},
    {"largest_single",                2, std::numeric_limits<float>::max()},
    {"infinity",                      2, kInfinity},
    {"negative_infinity",             2, -kInfinity},
    {"not_a_number",                  2, std::numeric_limits<float>::quiet_NaN()},
    {"decimals_without_a_scale",      7, 1.25f},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Targets, LineTextEdgeTest,
                         testing::Combine(testing::ValuesIn(supportedTargets()),
                                          testing::ValuesIn(kEdgeLines)),
                         TargetAndRowName{});

// A judged difference ends in its verdict; lines whose decimals change from one to the next are
// rounded to each line's own.
TEST_P(LineTextTest, VerdictsAndChangingDecimalsGiveTheWritersText) {
    const ResultLayout two = layoutOf(4, 2), four = layoutOf(4, 4);
    std::vector<ResultLine> lines;
    for (const Verdict verdict : {Verdict::None, Verdict::Pass, Verdict::None, Verdict::Fail})
        for (const ResultLayout* layout : {&two, &four, &two})
            lines.push_back({layout, {1.23456f, -7.5f, 12.345678f, 0.5f}, verdict});
    const Texts texts = textsOf(lines, '.');
    EXPECT_EQ(texts.quick, texts.writer);
}

// Lines of two layouts that differ in their labels alone, by turns, as an end's two layouts come:
// each line has its own labels.
TEST_P(LineTextTest, LinesOfLayoutsDifferingInLabelsKeepTheirOwn) {
    const ResultLayout dominant = layoutOf(3, 1, "Wd:"), complementary = layoutOf(3, 1, "Wc:");
    std::vector<ResultLine> lines;
    for (int r = 0; r < 40; ++r)
        lines.push_back(
            {r % 3 ? &dominant : &complementary, {12.25f + float(r), 560.5f - float(r), -3.75f}});
    const Texts texts = textsOf(lines, '.');
    EXPECT_EQ(texts.quick, texts.writer);
}

INSTANTIATE_TEST_SUITE_P(Targets, LineTextTest, testing::ValuesIn(supportedTargets()), targetName);

}  // namespace
}  // namespace tintovar::kernel
