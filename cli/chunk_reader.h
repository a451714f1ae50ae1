// Reads a stream in large blocks cut at line ends, so that every chunk holds whole lines.
#pragma once

#include <cstddef>
#include <cstdio>

#include "cli/text_buffer.h"

namespace tintovar::cli {

class ChunkReader {
public:
    // Chunks of about `chunkSize` bytes; a line longer than that makes its chunk larger.
    ChunkReader(std::FILE* in, std::size_t chunkSize) : in_(in), chunkSize_(chunkSize) {}

    // Fills `chunk` with the next whole lines; the input's last line may lack its line end.
    // False when nothing is left, or when reading failed (see failed()).
    bool next(TextBuffer& chunk);

    bool failed() const { return error_ != 0; }
    int error() const { return error_; }  // errno of the failed read
    bool exhausted() const { return atEnd_ && carry_.size() == 0; }

private:
    void fill(TextBuffer& chunk, std::size_t wanted);

    std::FILE* in_;
    std::size_t chunkSize_;
    TextBuffer carry_;  // the start of a line that the last chunk cut off
    bool atEnd_ = false;
    int error_ = 0;
};

}  // namespace tintovar::cli
