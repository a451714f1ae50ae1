#include "cli/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace tintovar::cli {

namespace {

// What a signal handler may read: the written file's path while it exists.
char pendingPath[PATH_MAX];
volatile sig_atomic_t pending = 0;

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(kInterrupts)];

extern "C" void removePendingAndDie(int signal) {
    if (pending) unlink(pendingPath);
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void watchInterrupts(const std::string& path) {
    std::strncpy(pendingPath, path.c_str(), sizeof pendingPath - 1);
    pending = 1;
    struct sigaction action {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(kInterrupts); ++i)
        sigaction(kInterrupts[i], &action, &previous[i]);
}

void unwatchInterrupts() {
    for (std::size_t i = 0; i < std::size(kInterrupts); ++i)
        sigaction(kInterrupts[i], &previous[i], nullptr);
    pending = 0;
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::create(const std::string& path, int& error) {
    // Through a symbolic link, the file it leads to is the one replaced; the link stays.
    std::string target = path;
    if (char* resolved = realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat status {};
    const bool exists = stat(target.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        // A device or a pipe, such as /dev/null, has nothing to replace: it is written directly.
        std::FILE* stream = std::fopen(target.c_str(), "wb");
        if (!stream) {
            error = errno;
            return nullptr;
        }
        return std::unique_ptr<OutputFile>(new OutputFile(target, {}, stream));
    }

    std::string writtenPath = target + ".partial-XXXXXX";
    if (writtenPath.size() >= PATH_MAX) {
        error = ENAMETOOLONG;
        return nullptr;
    }
    const int fd = mkstemp(writtenPath.data());
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    // mkstemp makes the file private: give it the permissions of the file it replaces, or those
    // of a newly created file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, exists ? status.st_mode & 07777 : 0666 & ~mask);
    std::FILE* stream = fdopen(fd, "wb");
    if (!stream) {
        error = errno;
        close(fd);
        unlink(writtenPath.c_str());
        return nullptr;
    }
    watchInterrupts(writtenPath);
    return std::unique_ptr<OutputFile>(new OutputFile(target, std::move(writtenPath), stream));
}

OutputFile::~OutputFile() {
    if (committed_) return;
    if (stream_) std::fclose(stream_);
    if (writtenPath_.empty()) return;
    unlink(writtenPath_.c_str());
    unwatchInterrupts();
}

bool OutputFile::commit(int& error) {
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    const bool written = writtenPath_.empty() || std::rename(writtenPath_.c_str(), path_.c_str()) == 0;
    if (!closed || !written) {
        error = errno;
        return false;
    }
    committed_ = true;
    if (!writtenPath_.empty()) unwatchInterrupts();
    return true;
}

}  // namespace tintovar::cli
