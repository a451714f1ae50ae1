// Texts from the command line or the input, shown in a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintovar::cli {

// How much of a value's text, or of a file's path, a message shows.
inline constexpr std::size_t kShownValueLength = 40;
inline constexpr std::size_t kShownPathLength = 200;
inline constexpr std::size_t kShownSentenceLength = 300;

// The text in single quotes, cut after `limit` bytes (never inside a UTF-8 sequence) with "..."
// after it, and with every control character written as an escape (\t, \n, \r, \x1b, \xc2\x9b for
// U+009B), as is every byte that is not part of well-formed UTF-8, so that no input can end a
// message line, move the cursor or colour a terminal.
std::string shownText(std::string_view text, std::size_t limit = kShownValueLength);

// A sentence meant for the user, such as a SpectrumError's, as a clause of a message line: cut
// and escaped as above, without quotes and without its closing full stop.
std::string shownClause(std::string_view sentence);

// The warning line that a file's own SPECTRAL_PCT or SPECTRAL_DEC labels, in `source` ("'x.cgats'",
// "the header on line 1"), outweigh the scale --reflectance gave (kPercent or kFraction).
std::string reflectanceWarning(std::string_view source, float declared, float given);

}  // namespace tintovar::cli
