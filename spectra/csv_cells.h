// The cells of one line of a spectra CSV export, cut alike by the command line and the window.
//
// Cells are separated by semicolons and tabs, and by commas where the comma is not the decimal
// separator, with blanks around them; a cell in double quotes may hold separators, "" standing
// for one quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintovar::spectra {

bool isCellDelimiter(char ch, char decimalSeparator);

const char* skipBlanks(const char* p, const char* end);

// One cell, from `p` (past any blanks) up to the next delimiter or the line's end, where `p` is
// left.
struct Cell {
    std::string_view written;  // as written, quotes and all, without the blanks around it
    std::string_view inner;    // between the quotes of a quoted cell ("" still doubled)
    bool wellFormed = true;    // a quote closes, and only blanks follow it
};
Cell cutCell(const char*& p, const char* end, char decimalSeparator);

// A cell's text as written: what stands between its quotes, "" read as one quote.
std::string cellText(std::string_view written);

// Every cell of a line, as cellText() gives it; an empty line is one empty cell.
std::vector<std::string> splitCells(std::string_view line, char decimalSeparator);

// The decimal separator of a file's numbers, as its header row shows it: a comma where the
// header holds a semicolon or a tab outside quotes (spreadsheets under a decimal comma write
// semicolons), else a point, which leaves commas to separate the cells.
char decimalSeparatorOf(std::string_view header);

// Spreadsheets may begin a UTF-8 file with a byte-order mark.
std::string_view withoutByteOrderMark(std::string_view line);

bool isBlankOrComment(std::string_view line);

}  // namespace tintovar::spectra
