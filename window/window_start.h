// What the window program does before it has a window: the answers to --help and --version,
// which need no display, and the one line that says a display is needed where none opens.
#pragma once

#include <optional>

namespace tintovar::window_start {

// The exit status where no display could be opened (EX_UNAVAILABLE of sysexits).
inline constexpr int kNoDisplay = 69;

// --help or --version as the only argument: the text on standard output and the exit status
// (74 where it cannot be written). Nothing for any other command line, which opens the window.
std::optional<int> answerWithoutWindow(int argc, char** argv);

// While it lives, the toolkit's messages are held back: where it cannot open a display, the
// program ends with one line of its own on standard error and kNoDisplay, instead of the
// toolkit's lines and an abort; otherwise the held messages go on to the usual handler when it
// ends.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace tintovar::window_start
