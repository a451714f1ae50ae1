// A result line's text, as writeResultLine writes it, with its numbers rounded and cut into
// digits a vector of fields at a time: a line of the batch's line format holds up to six numbers,
// and one by one their rounding and digits are most of what a row of a difference costs.
#pragma once

#include "conversion/result_line.h"

namespace tintovar::kernel {

// Writes exactly the text that writeResultLine(line, decimalSeparator, out) writes, overwriting no
// more of the room past it, and returns the end of the text. A line with a field next to a tie,
// too large for the quick rounding or judged against a tolerance is written by writeResultLine
// itself.
char* writeLineText(const ResultLine& line, char decimalSeparator, char* out);

}  // namespace tintovar::kernel
