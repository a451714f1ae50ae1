// Result lines' text, as writeResultLine writes them, with their numbers rounded and cut into
// digits a vector of lines at a time: one by one, the rounding and digits of a line's numbers
// are most of what a row of the batch costs beyond its reading, and a line's few numbers fill no
// vector.
#pragma once

#include <cstddef>

#include "conversion/result_line.h"

namespace tintovar::kernel {

// Writes the text of each of the `count` lines that writeResultLine writes, each followed by
// '\n', at `out`, which has room for count * (kMaxResultLineLength + 1) characters, and returns
// the end. A line with a number next to a tie or too large for the quick rounding, or judged
// against a tolerance, is written by writeResultLine itself.
char* writeLineTexts(const ResultLine* lines, std::size_t count, char decimalSeparator, char* out);

}  // namespace tintovar::kernel
