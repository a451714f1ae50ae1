// A text from outside (a name, a value, a path) as a message shows it on one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintovar {

// The text cut after `limit` bytes (never inside a UTF-8 sequence) with "..." after it, and with
// every control character written as an escape (\t, \n, \r, \x1b, \xc2\x9b for U+009B), as is
// every byte that is not part of well-formed UTF-8, so that no input can end a message line, move
// the cursor or colour a terminal.
std::string escapedText(std::string_view text, std::size_t limit);

}  // namespace tintovar
