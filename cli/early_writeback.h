// Asks the disk to start writing a regular output file while the batch still fills it, so that the
// flush to the disk that completes the file finds little left to do.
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

    // Only a regular file has pages to write back; for anything else this does nothing.
    explicit EarlyWriteback(std::FILE* out);
    ~EarlyWriteback();  // once every request made has run
    EarlyWriteback(const EarlyWriteback&) = delete;
    EarlyWriteback& operator=(const EarlyWriteback&) = delete;

    // After `bytes` more have been handed to the stream.
    void written(std::uint64_t bytes);

private:
    void request(std::int64_t from, std::int64_t to) const;
    void startWriting();

    int fd_ = -1;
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
