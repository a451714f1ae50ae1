#include "cli/early_writeback.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace tintovar::cli {

EarlyWriteback::EarlyWriteback(std::FILE* out) {
    const int fd = fileno(out);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return;
    fd_ = fd;
    asked_ = lseek(fd, 0, SEEK_CUR);
    if (asked_ < 0) asked_ = 0;
    from_ = to_ = asked_;
    // Only a file that the batch fills alone from its start: the blocks beyond the end of one that
    // others append to could not be freed without cutting their bytes.
    struct statfs fileSystem {};
    allocating_ = status.st_size == 0 && asked_ == 0 && (fcntl(fd, F_GETFL) & O_APPEND) == 0 &&
                  fstatfs(fd, &fileSystem) == 0 && fileSystem.f_type == EXT4_SUPER_MAGIC;
}

EarlyWriteback::~EarlyWriteback() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wanted_.notify_one();
        thread_.join();
    }
    // Truncating the file to its own size frees the blocks allocated beyond it.
    struct stat status {};
    if (allocated_ > 0 && fstat(fd_, &status) == 0 && status.st_size < allocated_)
        ftruncate(fd_, status.st_size);
}

// A request to start writing, not to wait for it: the pages of the range that are dirty and not
// yet on their way. Then, where the writes come near the end of the blocks allocated ahead, the
// next ones. Both are only hints, so a failure is no fault: the final flush writes whatever is
// left, and the file system allocates whatever was not.
void EarlyWriteback::request(std::int64_t from, std::int64_t to) {
    sync_file_range(fd_, from, to - from, SYNC_FILE_RANGE_WRITE);
    if (!allocating_ || to + kAllocation / 2 < allocated_) return;
    const std::int64_t start = std::max(allocated_, to);
    // A failure may have allocated part of the range: it is freed with the rest at the end.
    allocating_ = fallocate(fd_, FALLOC_FL_KEEP_SIZE, start, kAllocation) == 0;
    allocated_ = start + kAllocation;
}

// The thread takes whatever has been asked for since its last request, so that it never falls
// behind by more than one request however slowly the disk takes them; once stopping, it makes the
// last one and ends.
void EarlyWriteback::startWriting() {
    try {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            for (;;) {
                wanted_.wait(lock, [this] { return stopping_ || to_ > from_; });
                if (to_ > from_) {
                    const std::int64_t from = from_, to = to_;
                    from_ = to;
                    lock.unlock();
                    request(from, to);
                    lock.lock();
                    continue;
                }
                return;
            }
        });
    } catch (const std::system_error&) {
        threadFailed_ = true;
    }
}

// The bytes still in the stream's buffer go with the next request or the final flush.
void EarlyWriteback::written(std::uint64_t bytes) {
    if (fd_ < 0) return;
    pending_ += bytes;
    if (pending_ < kStep) return;
    pending_ = 0;
    const off_t now = lseek(fd_, 0, SEEK_CUR);
    if (now <= asked_) return;
    const std::int64_t from = asked_;
    asked_ = now;
    if (!thread_.joinable() && !threadFailed_) startWriting();
    if (threadFailed_) return request(from, now);
    {
        std::lock_guard lock(mutex_);
        to_ = now;
    }
    wanted_.notify_one();
}

}  // namespace tintovar::cli
