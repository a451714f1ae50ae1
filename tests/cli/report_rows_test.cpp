// Report rows: a name in front of the values, or a header; six values for a pair.
#include <gtest/gtest.h>

#include <string>

#include "cli/report_rows.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

// Reads one line of text per case with readReportRow and checks how it was classified, which name
// was split off and, for a row of numbers, its final value. The same row then goes to
// isReportHeader, so the header verdict rests on what the reader stored, not on the text. The
// expected value count, 3 or 6, is an input to the reading: "1,2,3" is refused when six values are
// asked for.
struct ReportRowCase {
    std::string name;
    std::string line;
    int valueCount;
    // Both are false for a row that is neither data nor a header, such as "S4,1,2", which is short
    // of a value.
    bool numbers, header;
    std::string sampleName;
    float lastValue;  // of the values read, when they all read
};

class ReportRowTest : public testing::TestWithParam<ReportRowCase> {};

TEST_P(ReportRowTest, TellsNamesFromHeaders) {
    const auto& c = GetParam();
    const ReportRow row = readReportRow(c.line, '.', c.valueCount);
    EXPECT_EQ(row.kind == RowKind::Numbers, c.numbers);
    EXPECT_EQ(isReportHeader(row), c.header);
    EXPECT_EQ(row.name, c.sampleName);
    // The values are compared only when the row is expected to read. The last one sits at index
    // valueCount - 1, so 2 for a colour and 5 for a pair, and it must match exactly as a float.
    if (c.numbers) {
        EXPECT_EQ(row.values[c.valueCount - 1], c.lastValue);
    }
}

// Several cases differ only in their separators. With commas, a field beyond the value count makes
// the first one the name, so "1234,41.2,21.3,1.9" is named 1234, while the same text split by
// blanks is refused. A doubled tab is passed over, but the empty field in "S1,,21.3,1.9" counts as
// a missing value.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReportRowTest,
    testing::Values(
        ReportRowCase{"three values have no name", "41.24,21.26,1.93", 3, true, false, "", 1.93f},
        ReportRowCase{"a word in front is a name", "S1,41.24,21.26,1.93", 3, true, false, "S1",
                      1.93f},
        ReportRowCase{"a quoted name keeps its quotes and its comma",
                      "\"Panel 2, left\";41.2;21.3;1.9", 3, true, false, "\"Panel 2, left\"", 1.9f},
        ReportRowCase{"words alone are a header", "Name,X,Y,Z", 3, false, true, "", 0},
        ReportRowCase{"a header of three words", "X Y Z", 3, false, true, "", 0},
        ReportRowCase{"a named row with a bad value is no header", "S3,50,x,1", 3, false, false,
                      "S3", 0},
        ReportRowCase{"a named row short of a value", "S4,1,2", 3, false, false, "S4", 0},
        ReportRowCase{"a pair", "50 2.5 0 50 3.1736 0.5854", 6, true, false, "", 0.5854f},
        ReportRowCase{"a named pair", "P1\t50\t2.5\t0\t50\t3.17\t0.58", 6, true, false, "P1",
                      0.58f},
        ReportRowCase{"three values are no pair", "1,2,3", 6, false, false, "", 0},
        ReportRowCase{"a name between commas keeps its blanks", "Lot 5 roll 3,41.2,21.3,1.9", 3,
                      true, false, "Lot 5 roll 3", 1.9f},
        ReportRowCase{"a name between tabs keeps its blanks", "Lot 5\t41.2\t\t21.3\t1.9", 3, true,
                      false, "Lot 5", 1.9f},
        ReportRowCase{"one field more makes a number the name", "1234,41.2,21.3,1.9", 3, true,
                      false, "1234", 1.9f},
        ReportRowCase{"one field more makes a date the name", "2024-017;41.2;21.3;1.9", 3, true,
                      false, "2024-017", 1.9f},
        ReportRowCase{"one field more names a pair", "17,50,2.5,0,50,3.17,0.58", 6, true, false,
                      "17", 0.58f},
        ReportRowCase{"blanks alone make no name of a number", "1234 41.2 21.3 1.9", 3, false,
                      false, "", 0},
        ReportRowCase{"a separator at the end is no name", "1,2,3,", 3, false, false, "", 0},
        ReportRowCase{"a named row's empty value is missing, not zero", "S1,,21.3,1.9", 3, false,
                      false, "S1", 0},
        ReportRowCase{"pandas' header of an unnamed index", ",X,Y,Z", 3, false, true, "", 0},
        ReportRowCase{"a header cell with a blank", "Sample name,X,Y,Z", 3, false, true, "", 0}),
    testing_support::RowName{});

}  // namespace
}  // namespace tintovar::cli
