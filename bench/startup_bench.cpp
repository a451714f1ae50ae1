// Start-up of the window against a bare Qt window: the time from fork to the program's first
// window being mapped, which the X server reports to a client that watches the root window's
// children (MapNotify), with no polling. Each round starts the program and then the peer, ends
// each once it is mapped and takes the ratio of the two times; the figures are medians, beside
// the spread of the rounds' ratios and the machine's load before and after, since one start
// differs from the next by more than the whole of what is left to win.
//
//   startup_bench PROGRAM PEER [ROUNDS]          (DISPLAY names a server without other clients)
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The program may take this many times the bare window's start.
constexpr double kTarget = 1.3;

// Quartile q of the values (0 the lowest, 2 the median, 4 the highest), read between the two
// nearest values where it falls between them.
double quartile(std::vector<double> values, int q) {
    std::sort(values.begin(), values.end());
    const double at = static_cast<double>(values.size() - 1) * q / 4;
    const auto low = static_cast<std::size_t>(at);
    if (low + 1 >= values.size()) return values.back();
    return values[low] + (at - static_cast<double>(low)) * (values[low + 1] - values[low]);
}

double median(const std::vector<double>& values) { return quartile(values, 2); }

// The load average of the last minute, as the kernel writes it.
std::string loadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    std::string minute;
    loadavg >> minute;
    return minute.empty() ? "unknown" : minute;
}

// Waits up to ten seconds for a window of the root to be mapped; false on time-out.
bool awaitMap(Display* display) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return true;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    return false;
}

// Milliseconds from fork to the program's window mapped, or a negative number on failure.
double startUp(Display* display, const char* program) {
    XSync(display, True);  // forget the events of the run before
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool mapped = awaitMap(display);
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return mapped ? elapsed.count() : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_bench PROGRAM PEER [ROUNDS]\n");
        return 64;
    }
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 10;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup_bench: no display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const std::string loadBefore = loadAverage();
    std::vector<double> program, peer, ratio;
    for (int round = 0; round < rounds; ++round) {
        const double p = startUp(display, argv[1]);
        const double q = startUp(display, argv[2]);
        if (p < 0 || q < 0) {
            std::fprintf(stderr, "startup_bench: %s was not mapped\n", p < 0 ? argv[1] : argv[2]);
            return 1;
        }
        program.push_back(p);
        peer.push_back(q);
        ratio.push_back(p / q);
    }
    std::printf("fork to window mapped, medians of %d rounds\n", rounds);
    std::printf("  %-26s %6.1f ms\n", "tintovar", median(program));
    std::printf("  %-26s %6.1f ms\n", "bare Qt window", median(peer));
    const double r = median(ratio);
    std::printf("  %-26s %6.2f x     (target <= %.1f: %s)\n", "ratio per round", r, kTarget,
                r <= kTarget ? "met" : "MISSED");
    const auto met =
        std::count_if(ratio.begin(), ratio.end(), [](double x) { return x <= kTarget; });
    std::printf(
        "    the rounds' ratios: lowest %4.2f, quartiles %4.2f %4.2f %4.2f, highest %4.2f;"
        " %d of %d <= %.1f\n",
        quartile(ratio, 0), quartile(ratio, 1), r, quartile(ratio, 3), quartile(ratio, 4),
        static_cast<int>(met), rounds, kTarget);
    std::printf("  load %s before, %s after\n", loadBefore.c_str(), loadAverage().c_str());
    XCloseDisplay(display);
    return 0;
}
