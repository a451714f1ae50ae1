// Reads a stream in large blocks cut at line ends, so that every chunk holds whole lines.
#pragma once

#include <cstddef>
#include <cstdio>

#include "cli/text_buffer.h"
#include "conversion/line_bound.h"

namespace tintovar::cli {

// The longest line a batch reads whole (conversion/line_bound.h). A longer one is kept only as its
// first kMaxLineBytes + 1 bytes, enough to tell that it is too long, and reading goes on after its
// line end; so no input, not even one without a line end, makes a chunk larger than this.
using tintovar::kMaxLineBytes;

// The longest header row of spectra read whole: 471 wavelengths, each labelled at length.
inline constexpr std::size_t kMaxHeaderBytes = 256 * 1024;

class ChunkReader {
public:
    // Chunks of about `chunkSize` bytes; a line longer than that makes its chunk larger, up to
    // kMaxLineBytes + 1, or in the first chunk up to firstLineBytes + 1, for a header.
    ChunkReader(std::FILE* in, std::size_t chunkSize, std::size_t firstLineBytes = kMaxLineBytes)
        : in_(in), chunkSize_(chunkSize), firstLineBytes_(firstLineBytes) {}

    // Fills `chunk` with the next whole lines; the input's last line may lack its line end. A
    // byte-order mark at the very start of the input is dropped. False when nothing is left, or
    // when reading failed (see failed()).
    bool next(TextBuffer& chunk);

    bool failed() const { return error_ != 0; }
    int error() const { return error_; }  // errno of the failed read
    bool exhausted() const { return atEnd_ && carry_.size() == 0; }

private:
    void dropByteOrderMark();
    void fill(TextBuffer& chunk, std::size_t wanted);
    std::size_t read(char* at, std::size_t count);
    void skipRestOfLine();

    std::FILE* in_;
    std::size_t chunkSize_;
    std::size_t firstLineBytes_;
    TextBuffer carry_;  // the start of a line that the last chunk cut off
    bool atStart_ = true;
    bool atEnd_ = false;
    int error_ = 0;
};

}  // namespace tintovar::cli
