// Rows of a batch: three numbers on a line, or a line that passes through.
//
// The three values may be separated by a comma, a semicolon, tabs or blanks, with blanks allowed
// around a comma or semicolon. Where the decimal separator is a comma, the comma belongs to the
// numbers and only semicolons, tabs and blanks separate them. A line holding only blanks is
// blank; one whose first character after any blanks is '#' is a comment. A field in double quotes,
// as spreadsheets write them, is read for the text between the quotes ("" stands for one quote);
// separators inside the quotes belong to the field.
#pragma once

#include <cstring>
#include <string_view>

#include "conversion/number_text.h"

namespace tintovar::cli {

enum class RowKind { Blank, Comment, Numbers, NotThreeNumbers };

// Why a line is not three numbers: its field count, and the first of its first three fields
// that does not read as a single (none when all read).
struct RowFault {
    int valuesWanted = 3;  // six for a pair of colours, a spectrum's count for a spectrum
    int fieldCount = 0;
    int badField = -1;
    std::string_view badText;
    number_text::ParseStatus status = number_text::ParseStatus::Number;
};

struct Row {
    RowKind kind = RowKind::Blank;
    float values[3] = {0, 0, 0};
    RowFault fault;
};

// Reads one line, without its line end.
Row readRow(std::string_view line, char decimalSeparator);

// The quick way for the commonest row, three plain numbers ("41.24,21.26,1.93", "-0.5 7 .25"):
// an optional minus and digits with at most one decimal separator each, between blanks or one
// comma or semicolon (blanks around it allowed), blanks before and after. Where it reads the line,
// readRow reads the same three values from it; it declines every other line, which readRow
// then reads. `readable`, when given, is the end of the memory that may be read past the line,
// which then goes on with a line end: short numbers are read eight characters at a time.
// `pair`: six values, a pair of colours, whose line the report rows' reader splits at its
// semicolons, else its tabs, else its commas: so six are read here only where every value is
// separated the same way, by a semicolon, or by a comma or blanks on a line without tabs.
[[gnu::always_inline]] inline bool readPlainRow(std::string_view line, char decimalSeparator,
                                                float* values, const char* readable = nullptr,
                                                bool pair = false) {
    const int fields = pair ? 6 : 3;
    const char* p = line.data();
    const char* const end = p + line.size();
    const auto isBlank = [](char ch) { return ch == ' ' || ch == '\t'; };
    const auto skipBlanks = [&](const char* at) {
        while (at < end && isBlank(*at)) ++at;
        return at;
    };
    p = skipBlanks(p);
    char separation = 0;  // of a pair: ';', ',' or ' ' for blanks
    for (int field = 0; field < fields; ++field) {
        if (field > 0) {
            const char* next = skipBlanks(p);
            const bool mark =
                next < end && (*next == ';' || (*next == ',' && decimalSeparator != ','));
            const char kind = mark ? *next : ' ';
            if (mark) next = skipBlanks(next + 1);
            if (next == p) return false;  // nothing that separates: "1.5x"
            if (pair) {
                if (separation != 0 && kind != separation) return false;
                separation = kind;
            }
            p = next;
        }
        p = number_text::readPlainSingle(p, end, decimalSeparator, values[field], readable);
        if (!p) return false;
    }
    if (skipBlanks(p) != end) return false;
    return !pair || separation == ';' || std::memchr(line.data(), '\t', line.size()) == nullptr;
}

// Whether a field starts as a number would: a digit, a sign or a decimal separator, in quotes
// or not. Such a field is meant as a value, even when it fails to read as one ("41.24x").
bool startsLikeNumber(std::string_view field);

// A header is a line whose first field holds text that does not start like a number, such as
// "X,Y,Z". An empty first field (",21.26,1.93", or "" in quotes) is a value missing from a row.
bool isHeader(const Row& row);

// True when some line of the text is neither blank nor a comment.
bool holdsRows(std::string_view text);

}  // namespace tintovar::cli
