// Reading a batch row: the quick way through the commonest number texts must read every field
// exactly as a single conversion reads its values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cli/batch_rows.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

using number_text::ParseStatus;

// One line of input and what readRow must make of it. The expected numbers are not stored here:
// the test gets them by giving each text in fields to parseSingle, so the two readers are held to
// each other and not to constants.
struct RowCase {
    std::string name;
    std::string line;
    char separator;
    // A quoted field that reads as a number is listed without its quotes, and one that does not is
    // listed with them: "1.5" in quotes becomes 1.5, while a quoted X keeps its quotes. Blank
    // lines and comments list no fields.
    std::vector<std::string> fields;  // the field texts that parseSingle must agree with
    RowKind kind;
    // Separate from kind, because a header is also of kind NotThreeNumbers. What decides is the
    // first field: X makes a header, while 1e39, 41.24x or an empty field does not.
    bool header;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RowCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class ReadRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(ReadRowTest, ReadsEachFieldAsParseSingleDoes) {
    const auto& c = GetParam();
    const Row row = readRow(c.line, c.separator);
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(isHeader(row), c.header);
    // Blank lines and comments have no fields, so there is nothing further to compare.
    if (c.kind == RowKind::Blank || c.kind == RowKind::Comment) return;
    EXPECT_EQ(row.fault.fieldCount, static_cast<int>(c.fields.size()));
    // Bounded by the listed fields as well as by three, since a row may have fewer: a quote that
    // never closes makes the whole line a single field.
    for (int f = 0; f < 3 && f < static_cast<int>(c.fields.size()); ++f) {
        float expected = 0;
        const ParseStatus status = number_text::parseSingle(c.fields[f], c.separator, expected);
        // A row reports just its first bad field, so the comparison ends there. In 1,12.5abc,2
        // field 0 is compared as a number, then field 1 must be the fault with the text 12.5abc,
        // and field 2 is not looked at.
        if (status != ParseStatus::Number) {
            EXPECT_EQ(row.fault.badField, f);
            EXPECT_EQ(row.fault.badText, c.fields[f]);
            EXPECT_EQ(row.fault.status, status);
            break;
        }
        // Exact equality on purpose: a result one rounding step away is already a disagreement.
        EXPECT_EQ(row.values[f], expected) << "field " << f;
        // Negative zero compares equal to zero, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(row.values[f]), std::signbit(expected)) << "field " << f;
    }
}

// The quick row either declines a line or reads it as readRow does, to the bit; and so it does
// where it may read on into the next line, eight characters at a time, as in a chunk.
void expectQuickRowAgrees(const std::string& line, char separator, bool mustRead) {
    const std::string chunk = line + "\n12345678.5,9\n";
    // The view ends with the line, but the memory behind it goes on with the line end and the
    // digits of the next row. Were any of those taken into the last field, its value would differ
    // from what readRow gets from the line alone.
    const std::string_view inChunk(chunk.data(), line.size());
    for (const char* readable : {static_cast<const char*>(nullptr), chunk.data() + chunk.size()}) {
        float quick[3] = {0, 0, 0};
        const bool read = readPlainRow(inChunk, separator, quick, readable);
        // Declining is a failure only where the caller demands a reading; otherwise the row is
        // simply left to readRow.
        EXPECT_TRUE(read || !mustRead) << "declined: " << line;
        if (!read) continue;
        const Row row = readRow(line, separator);
        // A line that the quick way accepts must be three numbers to readRow as well, so it may
        // not accept a header or a faulty row. A failed ASSERT leaves only this helper, not the
        // test that called it.
        ASSERT_EQ(row.kind, RowKind::Numbers) << line;
        // Compared as bit patterns, which also tells negative zero from zero.
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(quick[f]),
                      std::bit_cast<std::uint32_t>(row.values[f]))
                << line << " field " << f << (readable ? " read on" : "");
    }
}

TEST_P(ReadRowTest, TheQuickRowReadsItAsReadRowDoesOrDeclines) {
    const auto& c = GetParam();
    // These cases include faults, quotes and exponents, so declining is allowed; what counts is
    // that an accepted row agrees with readRow.
    expectQuickRowAgrees(c.line, c.separator, false);
}

// A shape of row and whether the quick way takes it. The limits show in pairs: 16777216 is 2^24
// and is read, while 16777217 has no exact single and is declined; 0.0000016 has seven decimals
// and is read, while 1.00000001 has eight and is declined.
struct PlainRowCase {
    std::string name;
    std::string line;
    char separator;
    bool read;  // by the quick row; when not, readRow reads it
};

void PrintTo(const PlainRowCase& c, std::ostream* os) { *os << c.name; }

class PlainRowTest : public testing::TestWithParam<PlainRowCase> {};

TEST_P(PlainRowTest, ReadsTheCommonShapesAsReadRowDoes) {
    const auto& c = GetParam();
    // This checks the values, and that a row marked as read is not declined. It does not notice a
    // row that is read although the case says it is declined, which is why the result is compared
    // again below.
    expectQuickRowAgrees(c.line, c.separator, c.read);
    // Left unset, as only the returned flag matters in the two calls that follow.
    float quick[3];
    EXPECT_EQ(readPlainRow(c.line, c.separator, quick), c.read);
    // Here the readable memory ends two characters after the row, at a Windows line end. Near the
    // end of the row fewer than eight characters remain, so the answer must stay the same when a
    // full step of eight no longer fits.
    const std::string chunk = c.line + "\r\n";
    EXPECT_EQ(readPlainRow({chunk.data(), c.line.size()}, c.separator, quick,
                           chunk.data() + chunk.size()),
              c.read);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Shapes, PlainRowTest,
    testing::Values(
        PlainRowCase{"commas", "41.240,21.260,1.930", '.', true},
        PlainRowCase{"semicolons, tabs, runs of blanks", "  41.2;21.3\t\t1.9   ", '.', true},
        PlainRowCase{"blanks around a comma", "41.2 , 21.3 ,1.9", '.', true},
        PlainRowCase{"leading zeros", "007.50,0000,00.0010", '.', true},
        PlainRowCase{"negative zero", "-0.0,-0,0.000", '.', true},
        PlainRowCase{"a point alone at either end", ".5,5.,-.25", '.', true},
        PlainRowCase{"the largest exact significand", "16777216,1.6777216,0.0000016", '.', true},
        PlainRowCase{"decimal commas between semicolons", "1,5;-2,25;3,", ',', true},
        PlainRowCase{"seven characters and eight", "1234.56,0.12345,12345678", '.', true},
        PlainRowCase{"seven digits before a separator", "4955585.,1234567.5,0", '.', true},
        PlainRowCase{"a second separator ends the number", "1.5.5,2,3", '.', false},
        PlainRowCase{"digits only, and a separator last", "7,65.,0", '.', true},
        PlainRowCase{"a significand past 2^24", "16777217,1,1", '.', false},
        PlainRowCase{"a tie of singles", "8388608.5,1,1", '.', false},
        PlainRowCase{"nineteen digits", "0.1234567890123456789,20,30", '.', false},
        PlainRowCase{"twenty digits", "12345678901234567890,1,1", '.', false},
        PlainRowCase{"more decimals than exact powers", "1.00000001,1,1", '.', false},
        PlainRowCase{"an exponent", "1e2,1,1", '.', false},
        PlainRowCase{"a plus sign", "+1,2,3", '.', false},
        PlainRowCase{"quotes", "\"1\",2,3", '.', false},
        PlainRowCase{"a separator at the end", "1,2,3,", '.', false},
        PlainRowCase{"two values", "1,2", '.', false},
        PlainRowCase{"four values", "1 2 3 4", '.', false},
        PlainRowCase{"an empty field", "1,,2,3", '.', false},
        PlainRowCase{"text after a number", "1.5x,2,3", '.', false},
        PlainRowCase{"a comment", "# 1,2,3", '.', false},
        PlainRowCase{"a minus alone", "-,2,3", '.', false},
        PlainRowCase{"a point alone", ".,2,3", '.', false},
        PlainRowCase{"a comma under a decimal comma separates nothing", "1,5,2,5,3", ',', false}),
    testing_support::RowName{});
// clang-format on

// A cheap, well-mixed number for the i-th case (splitmix64).
std::uint64_t mixed(std::uint64_t i) {
    // The arithmetic wraps modulo 2^64, which is well defined for unsigned numbers. Each step can
    // be undone, as the multipliers are odd, so different i give different results.
    std::uint64_t z = i * 0x9E3779B97F4A7C15u + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// The rows depend on i alone, so every run tests the same 200000 lines and a failure can be
// repeated.
TEST(PlainRow, ReadsRandomRowsAsReadRowDoes) {
    // Each entry is a single separation between two fields, even the last two, where blanks or
    // tabs surround a comma or semicolon.
    const char* const separators[] = {",", ";", "\t", " ", " , ", "  ;\t"};
    for (std::uint64_t i = 0; i < 200000; ++i) {
        std::uint64_t bits = mixed(i);
        // Takes the remainder as the draw and keeps the quotient for later draws, so the order of
        // the calls decides the shape of the row. One row uses at most 6 * (5 * 9 * 11)^3, about
        // 7.3e8 combinations, so 64 bits are far from used up.
        const auto next = [&bits](std::uint64_t range) {
            const auto drawn = static_cast<int>(bits % range);
            bits /= range;
            return drawn;
        };
        const char* separator = separators[next(6)];
        std::string line;
        bool plain = true;  // at most seven decimals and a significand below 2^24
        for (int f = 0; f < 3; ++f) {
            if (f > 0) line += separator;
            if (next(5) == 0) line += '-';
            const int digits = 1 + next(9);
            // Ranges from 0 to digits + 1. With three digits, 0 gives .123, 3 gives 123. with the
            // point last, and 4 gives 123 with no point.
            const int point = next(digits + 2);  // past the digits: none
            std::uint64_t significand = 0;
            for (int d = 0; d < digits; ++d) {
                if (d == point) line += '.';
                // The digits are not drawn through next, whose bits pay for the shape only. Zeros
                // may lead, and they add to the length but not to the significand.
                const int digit = static_cast<int>(mixed(i * 16 + f * 4 + d) % 10);
                line += static_cast<char>('0' + digit);
                significand = significand * 10 + digit;
            }
            // The loop puts a point only in front of a digit, so one after the last digit is added
            // here.
            if (point == digits) line += '.';
            // One field outside the limits makes the whole row not plain. Nine digits with the
            // point at 1 have 9 - 1 = 8 decimals, one too many. A significand of exactly 2^24
            // still counts, since a single holds it exactly.
            plain = plain && significand <= (1u << 24) && (point > digits || digits - point <= 7);
        }
        // A plain row must be read; any other may be declined, but if it is read it must agree.
        expectQuickRowAgrees(line, '.', plain);
        // Stops at the first row that disagrees, so that one fault does not print thousands of
        // messages.
        if (testing::Test::HasFailure()) return;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadRowTest,
    testing::Values(
        RowCase{"plain decimals", "25.994,34.145,35.208", '.', {"25.994", "34.145", "35.208"},
                RowKind::Numbers, false},
        RowCase{"signs, a bare separator at either end", "-.5;5.;+7", '.', {"-.5", "5.", "+7"},
                RowKind::Numbers, false},
        RowCase{"negative zero keeps its sign", "-0 -0.000 0", '.', {"-0", "-0.000", "0"},
                RowKind::Numbers, false},
        RowCase{"exponents after the quick digits", "1.5e3\t2E-2\t7e+1", '.',
                {"1.5e3", "2E-2", "7e+1"}, RowKind::Numbers, false},
        RowCase{"more digits than the quick way reads exactly",
                "123456789012345678901 0.1234567891 16777217", '.',
                {"123456789012345678901", "0.1234567891", "16777217"}, RowKind::Numbers, false},
        RowCase{"decimal commas", "1,5;-2,25\t3,", ',', {"1,5", "-2,25", "3,"}, RowKind::Numbers,
                false},
        RowCase{"digits followed by text", "1,12.5abc,2", '.', {"1", "12.5abc", "2"},
                RowKind::NotThreeNumbers, false},
        RowCase{"two separators", "1,1.2.3,2", '.', {"1", "1.2.3", "2"}, RowKind::NotThreeNumbers,
                false},
        RowCase{"a doubled minus", "1,--5,2", '.', {"1", "--5", "2"}, RowKind::NotThreeNumbers,
                false},
        RowCase{"beyond the single range", "1,2,1e39", '.', {"1", "2", "1e39"},
                RowKind::NotThreeNumbers, false},
        RowCase{"column names are a header", "X;Y;Z", '.', {"X", "Y", "Z"},
                RowKind::NotThreeNumbers, true},
        RowCase{"a number beyond range first is no header", "1e39,Y,Z", '.', {"1e39", "Y", "Z"},
                RowKind::NotThreeNumbers, false},
        RowCase{"quoted numbers read as unquoted ones", "\"1.5\",2,\"-3e1\"", '.',
                {"1.5", "2", "-3e1"}, RowKind::Numbers, false},
        RowCase{"a quoted field keeps its separators", "\"1,5\";\"2\";3", ',', {"1,5", "2", "3"},
                RowKind::Numbers, false},
        RowCase{"a doubled quote is no number", "\"1\"\"5\",2,3", '.', {"\"1\"\"5\"", "2", "3"},
                RowKind::NotThreeNumbers, false},
        RowCase{"a quote that never closes takes the line", "\"1,2,3", '.', {"\"1,2,3"},
                RowKind::NotThreeNumbers, false},
        RowCase{"a quoted name is a header", "\"X\",\"Y\",\"Z\"", '.', {"\"X\"", "\"Y\"", "\"Z\""},
                RowKind::NotThreeNumbers, true},
        RowCase{"a number with a typo is no header", "41.24x,21.26,1.93", '.',
                {"41.24x", "21.26", "1.93"}, RowKind::NotThreeNumbers, false},
        RowCase{"a quoted number with a typo is no header", "\"41.24x\",21.26,1.93", '.',
                {"\"41.24x\"", "21.26", "1.93"}, RowKind::NotThreeNumbers, false},
        RowCase{"an empty first field is a missing value, no header", ",Y,Z", '.', {"", "Y", "Z"},
                RowKind::NotThreeNumbers, false},
        RowCase{"an empty quoted first field is no header either", "\"\";Y;Z", '.',
                {"\"\"", "Y", "Z"}, RowKind::NotThreeNumbers, false},
        RowCase{"blanks only", " \t ", '.', {}, RowKind::Blank, false},
        RowCase{"a comment after blanks", "  # 20,10,70", '.', {}, RowKind::Comment, false}),
    testing_support::RowName{});
// clang-format on

}  // namespace
}  // namespace tintovar::cli
