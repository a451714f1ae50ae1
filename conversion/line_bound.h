// The longest line a text input is read whole, the same for every reader: a row of a batch, a
// line of a spectra file, in the command line and the window alike.
#pragma once

#include <cstddef>

namespace tintovar {

inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

}  // namespace tintovar
