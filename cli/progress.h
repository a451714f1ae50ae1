// A progress line on a terminal while a long batch runs: rows done, rows per second and, when
// the input's size is known, a bar and the time left.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tintovar::cli {

// The line's text: "[#####-----]  52%  1234567 rows  2.5 M rows/s  0:03 left" with a known
// fraction done (0 to 1), or "1234567 rows  2.5 M rows/s" with a negative one.
std::string progressText(std::uint64_t rows, double seconds, double fraction);

class ProgressLine {
public:
    // Shows nothing unless `stream` is a terminal. `inputBytes` is 0 when the size is unknown.
    ProgressLine(std::FILE* stream, std::uint64_t inputBytes);

    // Redraws the line now and then, once the batch has run for a moment.
    void update(std::uint64_t rows, std::uint64_t bytesDone);

    // Takes the line away, before other messages and at the end.
    void clear();

private:
    using Clock = std::chrono::steady_clock;

    std::FILE* stream_;
    bool enabled_;
    std::uint64_t inputBytes_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDrawn_ = start_;
    bool shown_ = false;
};

}  // namespace tintovar::cli
