#include "cli/chunk_reader.h"

#include <cerrno>
#include <cstring>

namespace tintovar::cli {

void ChunkReader::fill(TextBuffer& chunk, std::size_t wanted) {
    while (chunk.size() < wanted && !atEnd_) {
        const std::size_t count = wanted - chunk.size();
        char* at = chunk.room(count);
        const std::size_t got = std::fread(at, 1, count, in_);
        chunk.commit(at + got);
        if (got < count) {
            // fread stops short only at the end of the input or on an error.
            if (std::ferror(in_)) error_ = errno != 0 ? errno : EIO;
            atEnd_ = true;
        }
    }
}

bool ChunkReader::next(TextBuffer& chunk) {
    chunk.clear();
    chunk.append(carry_.text());
    carry_.clear();
    for (std::size_t wanted = chunkSize_;; wanted *= 2) {
        fill(chunk, wanted);
        if (failed()) return false;
        if (atEnd_) return chunk.size() > 0;
        const void* lastEnd = memrchr(chunk.data(), '\n', chunk.size());
        if (lastEnd) {
            const std::size_t whole =
                static_cast<std::size_t>(static_cast<const char*>(lastEnd) - chunk.data()) + 1;
            carry_.append(chunk.text().substr(whole));
            chunk.truncate(whole);
            return true;
        }
        // One line fills the whole chunk: read on until it ends.
    }
}

}  // namespace tintovar::cli
