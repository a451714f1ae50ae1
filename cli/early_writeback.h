// Asks the disk to start writing a regular output file while the batch still fills it, so that the
// flush to the disk that completes the file finds little left to do.
//
// On ext4, a new empty file also gets its blocks allocated ahead of the writes, kept beyond its end
// and given back once the batch is done: delayed allocation would otherwise reserve each block as
// the bytes arrive, a quarter of what a write costs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

namespace tintovar::cli {

class EarlyWriteback {
public:
    // Every this many bytes written, the disk is asked to start writing them.
    static constexpr std::uint64_t kStep = std::uint64_t{4} << 20;
    // Blocks are allocated this many bytes at a time, once the writes come within half of it of
    // the end of those allocated.
    static constexpr std::int64_t kAllocation = std::int64_t{64} << 20;

    // Only a regular file has pages to write back; for anything else this does nothing.
    explicit EarlyWriteback(std::FILE* out);
    ~EarlyWriteback();  // once every request made has run and the blocks beyond the end are freed
    EarlyWriteback(const EarlyWriteback&) = delete;
    EarlyWriteback& operator=(const EarlyWriteback&) = delete;

    // After `bytes` more have been handed to the stream.
    void written(std::uint64_t bytes);

private:
    void request(std::int64_t from, std::int64_t to);
    void startWriting();

    int fd_ = -1;
    bool allocating_ = false;     // ahead of the writes, by the thread that makes the requests
    std::int64_t allocated_ = 0;  // the end of the blocks allocated ahead
    std::uint64_t pending_ = 0;
    std::int64_t asked_ = 0;  // the offset up to which a request is made or waits

    // The requests run on a thread of their own: preparing the pages for the disk costs the file
    // system about as much as taking them in, and the thread that writes the batch is its slowest.
    // Without that thread they run on the writing one. Guarded by mutex_: from where the next
    // request starts and up to where it should go.
    std::thread thread_;
    bool threadFailed_ = false;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::int64_t from_ = 0, to_ = 0;
    bool stopping_ = false;
};

}  // namespace tintovar::cli
