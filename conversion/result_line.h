// The result line: tristimulus values X, Y, Z in the end equation, as one line of text.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "calculator/calc_error.h"
#include "calculator/clsConvCalculator.h"
#include "conversion/equation_table.h"
#include "conversion/number_text.h"

namespace tintovar {

// The layout of an end equation; with `other`, the one its operation chooses for some colours
// ("Y Wd Pe" for a complementary wavelength), where it has one. Codes without a line of their
// own (21, or outside the table) have the "X Y Z" layout.
const ResultLayout& resultLayout(EquationCode end, bool other = false);

// Calls the calculator operation of the end equation; a colour difference compares with the
// standard of `difference`, which it needs. Arithmetic faults, including an index too large for
// single precision, pass through as CalcError; nothing is formatted before all values are known,
// so a failure leaves no partial line.
ResultLine evaluateEndEquation(const clsConvCalculator& calc, EquationCode end,
                               ObserverIndex observer, IlluminantIndex illuminant,
                               const Tristimulus& xyz,
                               const DifferenceSettings* difference = nullptr);

// The same into `line`, in place, as a batch's row loop wants it: no line is copied. After a
// fault the line holds no result.
void evaluateEndEquation(const clsConvCalculator& calc, EquationCode end, ObserverIndex observer,
                         IlluminantIndex illuminant, const Tristimulus& xyz,
                         const DifferenceSettings* difference, ResultLine& line);

// The fault the end equation raises on every colour under the observer and white, where there is
// one: the E313 yellowness has coefficients for C and D65 alone. A batch fails such rows as the
// end would, without calling it: the throw costs more than the row.
std::optional<CalcErrorNumber> faultOnEveryColour(const clsConvCalculator& calc, EquationCode end,
                                                  ObserverIndex observer,
                                                  IlluminantIndex illuminant);

// The longest text of a line in the layout: its labels, its separators and its numbers.
constexpr int longestLineText(const ResultLayout& layout) {
    int length = 0;
    for (int f = 0; f < layout.count; ++f) {
        if (f > 0) length += static_cast<int>(layout.separators[f - 1].size());
        length += static_cast<int>(layout.fields[f].label.size()) + number_text::kLongestFixedText;
    }
    return length;
}

// The same for every layout of the table.
constexpr int longestResultLine() {
    int longest = 0;
    for (const Equation& row : kEquations) {
        longest = std::max(longest, longestLineText(row.end.layout));
        longest = std::max(longest, longestLineText(row.end.otherLayout));
    }
    return longest;
}

// What a difference judged against a tolerance adds at the end: "\t Pass" or "\t Fail".
inline constexpr int kLongestVerdictText = 6;

// Room enough for any result line with its verdict, and for what the number writer overwrites
// past its end.
inline constexpr int kMaxResultLineLength = 512;
static_assert(kMaxResultLineLength >=
              longestResultLine() + kLongestVerdictText + number_text::quick::kWriteSlack);
// A lead is copied whole, up to its width past the end of its text.
static_assert(number_text::quick::kWriteSlack >= ResultLead::kWidth);

// Writes the line's text, without a line end, at `out` (at least kMaxResultLineLength chars) and
// returns the end of the text.
char* writeResultLine(const ResultLine& line, char decimalSeparator, char* out);

// Appends the line's text, without a line end.
void appendResultLine(const ResultLine& line, char decimalSeparator, std::string& out);

}  // namespace tintovar
