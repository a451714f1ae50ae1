#include "cli/progress.h"

#include <unistd.h>

#include <algorithm>

namespace tintovar::cli {

namespace {

using namespace std::chrono_literals;

// Nothing appears for a batch shorter than this; after it, at most one redraw per interval.
constexpr auto kQuietStart = 500ms;
constexpr auto kRedrawInterval = 100ms;
constexpr int kBarWidth = 20;

}  // namespace

std::string progressText(std::uint64_t rows, double seconds, double fraction) {
    const double rate = seconds > 0 ? static_cast<double>(rows) / seconds : 0;
    char text[160];
    int length = 0;
    if (fraction >= 0) {
        const int filled = static_cast<int>(fraction * kBarWidth);
        text[length++] = '[';
        for (int i = 0; i < kBarWidth; ++i) text[length++] = i < filled ? '#' : '-';
        length += std::snprintf(text + length, sizeof text - length, "] %3d%%  ",
                                static_cast<int>(fraction * 100));
    }
    length += std::snprintf(text + length, sizeof text - length, "%llu rows  %.1f M rows/s",
                            static_cast<unsigned long long>(rows), rate / 1e6);
    if (fraction > 0) {
        const auto left = static_cast<long long>(seconds * (1 - fraction) / fraction + 0.5);
        std::snprintf(text + length, sizeof text - length, "  %lld:%02lld left", left / 60,
                      left % 60);
    }
    return text;
}

ProgressLine::ProgressLine(std::FILE* stream, std::uint64_t inputBytes)
    : stream_(stream),
      enabled_(fileno(stream) >= 0 && isatty(fileno(stream))),
      inputBytes_(inputBytes) {}

void ProgressLine::update(std::uint64_t rows, std::uint64_t bytesDone) {
    if (!enabled_) return;
    const auto now = Clock::now();
    if (now - start_ < kQuietStart || now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double fraction =
        inputBytes_ > 0
            ? std::min(1.0, static_cast<double>(bytesDone) / static_cast<double>(inputBytes_))
            : -1.0;
    std::fprintf(stream_, "\r%s\033[K", progressText(rows, seconds, fraction).c_str());
    std::fflush(stream_);
    shown_ = true;
}

void ProgressLine::clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", stream_);
    std::fflush(stream_);
    shown_ = false;
}

}  // namespace tintovar::cli
