#include "cli/chunk_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace tintovar::cli {

namespace {

// What spreadsheets and editors put before UTF-8 text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::size_t ChunkReader::read(char* at, std::size_t count) {
    const std::size_t got = std::fread(at, 1, count, in_);
    if (got < count) {
        // fread stops short only at the end of the input or on an error.
        if (std::ferror(in_)) error_ = errno != 0 ? errno : EIO;
        atEnd_ = true;
    }
    return got;
}

void ChunkReader::dropByteOrderMark() {
    atStart_ = false;
    char* at = carry_.room(kByteOrderMark.size());
    const std::size_t got = read(at, kByteOrderMark.size());
    if (std::string_view(at, got) != kByteOrderMark) carry_.commit(at + got);
}

void ChunkReader::fill(TextBuffer& chunk, std::size_t wanted) {
    while (chunk.size() < wanted && !atEnd_) {
        char* at = chunk.room(wanted - chunk.size());
        chunk.commit(at + read(at, wanted - chunk.size()));
    }
}

void ChunkReader::skipRestOfLine() {
    char block[16 * 1024];
    while (!atEnd_) {
        const std::size_t got = read(block, sizeof block);
        if (const void* lineEnd = std::memchr(block, '\n', got)) {
            const char* next = static_cast<const char*>(lineEnd) + 1;
            carry_.append({next, static_cast<std::size_t>(block + got - next)});
            return;
        }
    }
}

bool ChunkReader::next(TextBuffer& chunk) {
    const std::size_t lineBytes = atStart_ ? firstLineBytes_ : kMaxLineBytes;
    if (atStart_) dropByteOrderMark();
    chunk.clear();
    chunk.append(carry_.text());
    carry_.clear();
    const std::size_t longest = std::max(chunkSize_, lineBytes + 1);
    for (std::size_t wanted = chunkSize_;; wanted = std::min(2 * wanted, longest)) {
        fill(chunk, wanted);
        if (failed()) return false;
        if (atEnd_ && chunk.size() <= lineBytes) return chunk.size() > 0;
        const void* lastEnd = memrchr(chunk.data(), '\n', chunk.size());
        if (lastEnd) {
            const std::size_t whole =
                static_cast<std::size_t>(static_cast<const char*>(lastEnd) - chunk.data()) + 1;
            carry_.append(chunk.text().substr(whole));
            chunk.truncate(whole);
            return true;
        }
        if (chunk.size() > lineBytes) {
            // One line longer than any row: keep its start, skip the rest.
            chunk.truncate(lineBytes + 1);
            skipRestOfLine();
            return !failed();
        }
        // One line fills the whole chunk: read on until it ends.
    }
}

}  // namespace tintovar::cli
