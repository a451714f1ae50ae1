/*
 * Sends text to a descriptor with writev, or through the stream where there is none. The first
 * write to a descriptor runs start, which flushes the stream so that its earlier bytes come first.
 * For a regular file, held_ contains the bytes that belong at offset_, and finish must follow the
 * last write or they never reach the file.
 */
#include "cli/block_output.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace tintovar::cli {

BlockOutput::BlockOutput(std::FILE* out) : stream_(out), fd_(fileno(out)) {}

bool BlockOutput::start() {
    started_ = true;
    if (std::fflush(stream_) != 0) return false;
    struct stat status {};
    // If lseek fails, offset_ stays -1 and text goes out unaligned, as for a pipe.
    if (fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) offset_ = lseek(fd_, 0, SEEK_CUR);
    return true;
}

// Both pieces, one after the other, however many writes they take.
bool BlockOutput::writeFully(std::string_view first, std::string_view second) {
    iovec pieces[2] = {{const_cast<char*>(first.data()), first.size()},
                       {const_cast<char*>(second.data()), second.size()}};
    iovec* next = pieces;
    int left = 2;
    while (left > 0) {
        if (next->iov_len == 0) {
            ++next;
            --left;
            continue;
        }
        const ssize_t written = writev(fd_, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        auto done = static_cast<std::size_t>(written);
        // A short write may end inside either piece: with pieces of 10 and 100 bytes and 30
        // written, the first is dropped and the second resumes at byte 20.
        for (; left > 0 && done >= next->iov_len; ++next, --left) done -= next->iov_len;
        if (left > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    return true;
}

bool BlockOutput::write(std::string_view text) {
    if (fd_ < 0)
        return text.empty() || std::fwrite(text.data(), 1, text.size(), stream_) == text.size();
    if (!started_ && !start()) return false;
    if (offset_ < 0) return writeFully(text, {});
    // What is held back never reaches the next boundary, so a boundary that the text reaches
    // leaves all of it to write.
    const auto block = static_cast<std::int64_t>(kBlock);
    const std::int64_t end = offset_ + static_cast<std::int64_t>(held_.size() + text.size());
    const std::int64_t boundary = end / block * block;
    if (boundary <= offset_) {
        held_.append(text);
        return true;
    }
    // With offset_ 0, 60000 bytes held and 10000 new, the boundary is 65536: 5536 are taken and
    // 4464 held.
    const auto taken = static_cast<std::size_t>(boundary - offset_) - held_.size();
    if (!writeFully(held_.text(), text.substr(0, taken))) return false;
    offset_ = boundary;
    held_.clear();
    held_.append(text.substr(taken));
    return true;
}

bool BlockOutput::finish() {
    if (held_.size() == 0) return true;
    const bool written = writeFully(held_.text(), {});
    if (written) {
        offset_ += static_cast<std::int64_t>(held_.size());
        held_.clear();
    }
    return written;
}

}  // namespace tintovar::cli
