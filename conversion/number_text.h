// Numbers as the user reads and types them, with a given decimal separator.
//
// Formatting writes what the user typed, not the binary value: a single's shortest decimal text
// that reads back to the same single (3.05 stays 3.05 although the single is 3.0499999523) is
// rounded to the pattern's decimals, a tie away from zero. No digit grouping; at least one digit
// before the separator; a value that rounds to zero carries no minus sign.
//
// Parsing accepts optional blanks around an optional sign, digits with at most one decimal
// separator, and an optional exponent (1.5e3). Anything else, such as "nan", "inf", hex or a
// grouped "1,234.5", is not a number, unless the digit grouping of a locale is given: then the
// integer digits may be grouped as that locale groups them. std::from_chars and std::to_chars do
// the work, so nothing here follows the C library's locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conversion/number_text_quick.h"

namespace tintovar::number_text {

// The longest text of a single in fixed notation with up to four decimals: a sign, the 39 digits
// of the integer part of the largest single, the separator and the decimals.
inline constexpr int kMostDecimals = 4;
inline constexpr int kLongestFixedText = 1 + 39 + 1 + kMostDecimals;

// Room enough for any such text and for what the quick way overwrites past its end.
inline constexpr int kMaxFormattedLength = 64;
static_assert(kMaxFormattedLength >= kLongestFixedText + quick::kWriteSlack);

// Decimals of a pattern such as "###0", "##0.0" or "###0.0000": the digits after its point.
int patternDecimals(std::string_view pattern);

// Writes the value with `decimals` decimals at `out` (room for kMaxFormattedLength chars, any of
// which it may overwrite) and returns the end of the text. writeFixed takes the quick way where
// it gives the same text, writeFixedByShortestDigits always the long one.
char* writeFixedByShortestDigits(float value, int decimals, char decimalSeparator, char* out);
[[gnu::always_inline]] inline char* writeFixed(float value, int decimals, char decimalSeparator,
                                               char* out) {
    if (char* end = quick::writeFixed(value, decimals, decimalSeparator, out)) return end;
    return writeFixedByShortestDigits(value, decimals, decimalSeparator, out);
}

void appendFixed(float value, int decimals, char decimalSeparator, std::string& out);
std::string formatByPattern(float value, std::string_view pattern, char decimalSeparator);

// A single at full precision: the shortest text that reads back to the same single, in fixed
// notation with as many decimals as that needs ("95.04", "100", "0.000125").
std::string shortestText(float value, char decimalSeparator);

enum class ParseStatus {
    Number,      // read, and stored in the target precision
    NotANumber,  // the text is not a number at all
    OutOfRange,  // a number, but beyond the target precision's range
};

ParseStatus parseSingle(std::string_view text, char decimalSeparator, float& value);
ParseStatus parseDouble(std::string_view text, char decimalSeparator, double& value);

// How a locale groups the integer digits of a number: "1.234.567" (groups of three), "12,34,567"
// (three next to the decimal separator, two before them), "12.345" but not "1.234" (a group
// separator only from five digits on). A grouped text is a number when its groups sit as the
// locale writes them: the first group has at least `first` and at most first + higher - 1
// digits, each group after it `higher`, and the last, next to the decimal separator, `least`.
// No separator may stand after the decimal separator or in the exponent, so "1.5" is no number
// where the point groups digits. A text without any group separator reads as it does without
// grouping.
struct DigitGrouping {
    std::string separator;  // UTF-8; empty: digits are never grouped
    int least = 3;
    int higher = 3;
    int first = 1;
};

ParseStatus parseSingle(std::string_view text, char decimalSeparator, const DigitGrouping& grouping,
                        float& value);
ParseStatus parseDouble(std::string_view text, char decimalSeparator, const DigitGrouping& grouping,
                        double& value);
bool isNumber(std::string_view text, char decimalSeparator, const DigitGrouping& grouping);

// The text without its group separators when they sit where the grouping puts them; nothing
// when they do not. A text without any separator comes back as it is.
std::optional<std::string> withoutGrouping(std::string_view text, const DigitGrouping& grouping);

// readPlainSingle, the quick way for the commonest number texts, is in number_text_quick.h.

// True when the text reads as a number with this separator, whatever its size.
bool isNumber(std::string_view text, char decimalSeparator);

}  // namespace tintovar::number_text
