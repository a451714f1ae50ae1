// The equation table: every row complete, every name and list text unique, and every look-up
// leading back to its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "conversion/equations.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

bool hasEmptyLabel(const ResultLayout& layout) {
    for (int f = 0; f < layout.count; ++f)
        if (layout.fields[f].label.empty()) return true;
    return false;
}

// What is wrong with a row, in words; nothing for a complete one.
std::vector<std::string> rowFaults(const Equation& row) {
    std::vector<std::string> faults;
    const auto fault = [&](bool broken, const char* what) {
        if (broken) faults.emplace_back(what);
    };
    const bool isStart = !row.start.text.empty();
    const bool isEnd = row.end.list != EndList::None;
    fault(row.name.empty(), "no short name");
    fault(!isStart && !isEnd, "offered in no list");
    fault(isStart != (row.start.toXYZ != nullptr), "start text and operation disagree");
    for (std::string_view label : row.start.labels)
        fault(isStart && label.empty(), "a start without a field caption");
    fault(isEnd != !row.end.text.empty(), "end list and end text disagree");
    fault(isEnd != (row.end.fromXYZ != nullptr), "end list and end operation disagree");
    const bool differs = row.end.list == EndList::Difference;
    fault(isEnd && !differs && (row.end.layout.count < 1 || row.end.layout.count > 3),
          "a line of neither one, two nor three values");
    fault(differs && row.end.layout.count != 4 && row.end.layout.count != 6,
          "a difference of neither four nor six values");
    fault(isEnd && hasEmptyLabel(row.end.layout), "a result value without a label");
    fault((isStart && isEnd) != row.oneWay.empty(), "one way without a reason, or a needless one");
    return faults;
}

class EquationRowTest : public testing::TestWithParam<Equation> {};

TEST_P(EquationRowTest, IsComplete) {
    const Equation& row = GetParam();
    EXPECT_EQ(rowFaults(row), std::vector<std::string>{});
    EXPECT_EQ(equationForCode(row.code)->name, row.name);
    EXPECT_EQ(equationNamed(row.name)->code, row.code);
    if (!row.start.text.empty()) {
        EXPECT_EQ(findStartEquation(row.name)->code, row.code);
        EXPECT_EQ(findStartEquation(row.start.text)->code, row.code);
        EXPECT_EQ(startEquationForText(row.start.text).code, row.code);
    } else {
        EXPECT_EQ(findStartEquation(row.name), nullptr);
    }
    if (row.end.list != EndList::None) {
        EXPECT_EQ(findEndEquation(row.name)->code, row.code);
        EXPECT_EQ(findEndEquation(row.end.text)->code, row.code);
    } else {
        EXPECT_EQ(findEndEquation(row.name), nullptr);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, EquationRowTest, testing::ValuesIn(kEquations),
                         [](const testing::TestParamInfo<Equation>& row) {
                             return std::string(row.param.name);
                         });
// clang-format on

// The check above finds each kind of gap: rows of the table, each altered one way.
struct BrokenRowCase {
    std::string name;
    Equation row;
    std::string fault;
};

Equation altered(EquationCode code, void (*change)(Equation&)) {
    Equation row = *equationForCode(code);
    change(row);
    return row;
}

class BrokenRowTest : public testing::TestWithParam<BrokenRowCase> {};

TEST_P(BrokenRowTest, IsFound) {
    const std::vector<std::string> faults = rowFaults(GetParam().row);
    EXPECT_NE(std::find(faults.begin(), faults.end(), GetParam().fault), faults.end());
}

using namespace equation;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenRowTest,
    testing::Values(
        BrokenRowCase{"an end list without its operation",
                      altered(Yxy, [](Equation& r) { r.end.fromXYZ = nullptr; }),
                      "end list and end operation disagree"},
        BrokenRowCase{"a start text without its operation",
                      altered(CIELab, [](Equation& r) { r.start.toXYZ = nullptr; }),
                      "start text and operation disagree"},
        BrokenRowCase{"a start with an empty caption",
                      altered(RGB, [](Equation& r) { r.start.labels[2] = {}; }),
                      "a start without a field caption"},
        BrokenRowCase{"an end without a list",
                      altered(Berger, [](Equation& r) { r.end.list = EndList::None; }),
                      "end list and end text disagree"},
        BrokenRowCase{"an index with an empty label",
                      altered(ASTM, [](Equation& r) { r.end.layout.fields[0].label = {}; }),
                      "a result value without a label"},
        BrokenRowCase{"a start-only row without its reason",
                      altered(YWcPe, [](Equation& r) { r.oneWay = {}; }),
                      "one way without a reason, or a needless one"},
        BrokenRowCase{"a row in no list",
                      altered(CIELuv, [](Equation& r) { r.end = {}; }),
                      "offered in no list"}),
    testing_support::RowName{});
// clang-format on

std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

// A name must lead to one equation only, whether typed as a short name in any case or as a list
// text; the end lists are searched together.
TEST(EquationTable, NamesAndListTextsAreUnique) {
    std::set<std::string> names, starts, ends;
    for (const Equation& row : kEquations) {
        EXPECT_TRUE(names.insert(lowered(row.name)).second) << row.name;
        if (!row.start.text.empty()) {
            EXPECT_TRUE(starts.insert(std::string(row.start.text)).second) << row.start.text;
        }
        if (!row.end.text.empty()) {
            EXPECT_TRUE(ends.insert(std::string(row.end.text)).second) << row.end.text;
        }
    }
    for (const Equation& row : kEquations) {
        for (const std::set<std::string>* texts : {&starts, &ends}) {
            for (const std::string& text : *texts) {
                const bool own = text == row.start.text || text == row.end.text;
                EXPECT_TRUE(own || lowered(text) != lowered(row.name))
                    << row.name << " is also the text of another equation";
            }
        }
    }
}

// The stages read a code without a side of its own, or outside the table, as "X Y Z".
TEST(EquationTable, CodesWithoutASideFallBackToXYZ) {
    const Equation& xyz = *equationForCode(XYZ);
    EXPECT_EQ(equationForCode(-1), nullptr);
    EXPECT_EQ(equationForCode(static_cast<EquationCode>(kEquations.size())), nullptr);
    EXPECT_EQ(&startSideForCode(Berger), &xyz.start);
    EXPECT_EQ(&startSideForCode(500), &xyz.start);
    EXPECT_EQ(&endSideForCode(YWcPe), &xyz.end);
    EXPECT_EQ(&endSideForCode(-7), &xyz.end);
    EXPECT_EQ(&startSideForCode(YWcPe), &equationForCode(YWcPe)->start);
}

}  // namespace
}  // namespace tintovar
