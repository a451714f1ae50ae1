// Counts the versions of a file written while it runs: each file created under the name (a
// temporary file linked into place, as the settings store saves a new file), each one moved
// into its place (as the store replaces a file), and each write to it under its name that is
// closed (a file created by that same write counts once). Prints "watching" once the count has
// begun, and the count when it is told to stop (SIGTERM or SIGINT); every version written
// before the signal is counted.
//
// Usage: count_file_writes FOLDER NAME
#include <poll.h>
#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct Count {
    long versions = 0;
    bool createdNotYetClosed = false;

    void add(std::uint32_t event) {
        if (event & IN_CLOSE_WRITE) {
            if (!createdNotYetClosed) ++versions;
            createdNotYetClosed = false;
        } else {
            ++versions;
            createdNotYetClosed = event & IN_CREATE;
        }
    }
};

// Reads the events waiting on the watch; false when there are none.
bool countWaitingEvents(int watch, const char* name, Count& count) {
    alignas(inotify_event) char buffer[4096];
    const ssize_t length = ::read(watch, buffer, sizeof buffer);
    if (length <= 0) return false;
    for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && std::strcmp(event->name, name) == 0) count.add(event->mask);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
        return 64;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    const int stopped = ::signalfd(-1, &stop, SFD_CLOEXEC);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (stopped < 0 || watch < 0 ||
        ::inotify_add_watch(watch, argv[1], IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);

    Count count;
    pollfd waiting[2] = {{watch, POLLIN, 0}, {stopped, POLLIN, 0}};
    while (::poll(waiting, 2, -1) >= 0 && !(waiting[1].revents & POLLIN))
        countWaitingEvents(watch, argv[2], count);
    while (countWaitingEvents(watch, argv[2], count)) {
    }
    std::printf("%ld\n", count.versions);
    return 0;
}
