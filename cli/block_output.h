// The rows of a batch written straight to the output's descriptor, past its stream's buffer.
//
// A regular file takes each chunk in one write that ends on a boundary of kBlock bytes of the file,
// the few bytes past it held back for the next write: the file system takes whole blocks of pages
// and the bytes are copied once, where the stream's buffer would copy about half of them and
// split every chunk into two writes, one of them a lone page. Anything else, a pipe, a terminal,
// a device, takes each chunk as it comes. A stream without a descriptor is written through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "cli/text_buffer.h"

namespace tintovar::cli {

class BlockOutput {
public:
    static constexpr std::size_t kBlock = 64 * 1024;

    // What the stream holds already is flushed before the first write.
    explicit BlockOutput(std::FILE* out);

    // Writes `text` after what came before; false, with errno, when a write fails.
    bool write(std::string_view text);

    // Writes what was held back; false, with errno, when that fails. The stream may be written
    // again after it.
    bool finish();

private:
    bool start();
    bool writeFully(std::string_view first, std::string_view second);

    std::FILE* stream_;
    int fd_;
    bool started_ = false;
    std::int64_t offset_ = -1;  // of the next byte written to a regular file; -1 for others
    TextBuffer held_;           // the bytes past the last block boundary, not written yet
};

}  // namespace tintovar::cli
