// tintovar-convert started as a shell starts it: closed or broken standard streams, outputs that
// are not plain files, deaths by signal and threads that cannot start. Each case runs the binary
// in a child process prepared just before it starts.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "binary_run.h"
#include "support/case_name.h"
#include "test_folder.h"

namespace tintovar::cli {
namespace {

namespace fs = std::filesystem;
using testing_support::BinaryRun;
using testing_support::contents;
using testing_support::namesIn;
using testing_support::runBinary;
using testing_support::TestFolder;
using testing_support::write;

const std::string kRow = "X: 1.0\t Y: 2.0\t\t Z: 3.0\n";
const std::string kTwoRows = "1 2 3\nx\n";
const std::string kTwoRowsOut = kRow + "Not three numbers\n";

// Each of these runs in the child just before it starts.
void breakStandardError() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) _exit(126);
    close(pipeEnds[0]);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[1]);
}
void closeStandardInput() { close(0); }
void closeStandardOutput() { close(1); }
void closeStandardError() { close(2); }
void fullStandardOutput() {
    const int full = open("/dev/full", O_WRONLY);
    dup2(full, 1);
    close(full);
}

// Replaces "{out}" in the arguments by the output file's path.
std::vector<std::string> withOutput(std::vector<std::string> args, const std::string& out) {
    for (std::string& arg : args)
        if (arg == "{out}") arg = out;
    return args;
}

// ---- standard streams -------------------------------------------------------------------------

struct StreamCase {
    std::string name;
    void (*prepare)();
    std::vector<std::string> args;  // "{out}" stands for a file out.txt in the test's folder
    std::string input;
    int status;
    std::string err;  // all of standard error, when it can be read
    std::string outFile;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class StandardStreamsTest : public testing::TestWithParam<StreamCase> {};

TEST_P(StandardStreamsTest, AreSettledBeforeAnythingIsOpened) {
    const auto& c = GetParam();
    const TestFolder folder;
    const std::string out = folder / "out.txt";
    const BinaryRun r = runBinary(withOutput(c.args, out), c.input, c.prepare);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    const bool named = std::find(c.args.begin(), c.args.end(), "{out}") != c.args.end();
    if (named) {
        EXPECT_EQ(contents(out), c.outFile);
    }
    EXPECT_EQ(namesIn(folder.path()),
              named ? std::vector<std::string>{"out.txt"} : std::vector<std::string>{});
}

const std::string kFull =
    "tintovar-convert: cannot write standard output: No space left on device\n";
const std::string kClosed = "tintovar-convert: cannot write standard output: Bad file descriptor\n";

// A single conversion, --help, --list and --version each into a full and a closed output.
std::vector<StreamCase> lostOutputs() {
    // clang-format off
    const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
        {"a conversion", {"1", "2", "3"}},
        {"help", {"--help"}},
        {"the list", {"--list"}},
        {"the version", {"--version"}}};
    // clang-format on
    std::vector<StreamCase> cases;
    for (const auto& [what, args] : commands) {
        cases.push_back(
            {what + " into a full device fails", fullStandardOutput, args, "", 74, kFull, ""});
        cases.push_back(
            {what + " into a closed output fails", closeStandardOutput, args, "", 74, kClosed, ""});
    }
    return cases;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Descriptors, StandardStreamsTest,
    testing::ValuesIn([] {
        std::vector<StreamCase> cases = {
            {"a reader of standard error gone costs no finished output", breakStandardError,
             {"--output", "{out}"}, kTwoRows, 1, "", kTwoRowsOut},
            {"closed standard error puts no message into the output", closeStandardError,
             {"--output", "{out}"}, kTwoRows, 1, "", kTwoRowsOut},
            {"closed standard input reads as empty", closeStandardInput,
             {"--input", "/dev/stdin", "--output", "{out}"}, "", 0, "", ""},
            {"closed standard output fails a batch", closeStandardOutput, {}, kTwoRows, 74,
             "tintovar-convert: line 2: 'x' is not a number\n"
             "tintovar-convert: 1 of 2 rows not converted\n" + kClosed,
             ""},
        };
        for (StreamCase& lost : lostOutputs()) cases.push_back(std::move(lost));
        return cases;
    }()),
    testing_support::RowName{});
// clang-format on

// ---- outputs that are not plain files ---------------------------------------------------------

struct ThroughCase {
    std::string name;
    std::string output;  // "{link}": a symbolic link to /dev/stdout in the test's folder
    int appendedTo;      // the descriptor the shell opened on app.log with >>
};

void PrintTo(const ThroughCase& c, std::ostream* os) { *os << c.name; }

class WrittenThroughTest : public testing::TestWithParam<ThroughCase> {};

TEST_P(WrittenThroughTest, AppendsToWhatTheShellOpened) {
    const auto& c = GetParam();
    const TestFolder folder;
    const std::string log = folder / "app.log";
    write(log, "earlier\n");
    struct stat before {};
    stat(log.c_str(), &before);
    std::string output = c.output;
    if (output == "{link}") {
        output = folder / "link";
        symlink("/dev/stdout", output.c_str());
    }
    const int appendedTo = c.appendedTo;
    const BinaryRun r = runBinary({"--output", output}, "1 2 3\n", [&log, appendedTo] {
        const int fd = open(log.c_str(), O_WRONLY | O_APPEND);
        dup2(fd, appendedTo);
        close(fd);
    });
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(contents(log), "earlier\n" + kRow);
    struct stat after {};
    stat(log.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Descriptors, WrittenThroughTest,
    testing::Values(ThroughCase{"standard output by its name", "/dev/stdout", 1},
                    ThroughCase{"standard error by its name", "/dev/stderr", 2},
                    ThroughCase{"a descriptor under /dev/fd", "/dev/fd/1", 1},
                    ThroughCase{"a descriptor under /proc", "/proc/self/fd/1", 1},
                    ThroughCase{"a link to standard output", "{link}", 1}),
    testing_support::RowName{});
// clang-format on

TEST(WrittenThrough, ASocketGetsTheRows) {
    const TestFolder folder;
    const std::string path = folder / "socket";
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    std::string received;
    std::thread reader([&] {
        const int connection = accept(listener, nullptr, nullptr);
        char block[4096];
        for (ssize_t got; (got = read(connection, block, sizeof block)) > 0;)
            received.append(block, static_cast<std::size_t>(got));
        close(connection);
    });
    const BinaryRun r = runBinary({"--output", path}, "1 2 3\n");
    if (r.status != 0) shutdown(listener, SHUT_RDWR);  // lets accept return
    reader.join();
    close(listener);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(received, kRow);
    EXPECT_TRUE(fs::is_socket(path));
}

TEST(WrittenThrough, ADeviceStaysADevice) {
    const TestFolder folder;
    const std::string path = folder / "null";
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs CAP_MKNOD: " << std::strerror(errno);
    const BinaryRun r = runBinary({"--output", path}, "1 2 3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_character_file(path));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"null"});
}

// ---- outputs refused ---------------------------------------------------------------------------

// The user the binary runs as: nobody when the tests run as root, who could write anything.
constexpr uid_t kRunner = 65534;
constexpr uid_t kSomeoneElse = 65533;
bool asRoot() { return geteuid() == 0; }
void becomeRunner() {
    if (!asRoot()) return;
    if (setgroups(0, nullptr) != 0 || setgid(kRunner) != 0 || setuid(kRunner) != 0) _exit(126);
}

// A file of the given owner (root only) with the given permissions.
void makeFile(const std::string& path, uid_t owner, mode_t mode) {
    write(path, "earlier\n");
    if (asRoot()) {
        ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

struct RefusedCase {
    std::string name;
    void (*make)(const TestFolder& folder);  // out.txt, as the row needs it
    std::string reason;
    bool needsRoot;  // to give a file to another user
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedOutputTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedOutputTest, IsLeftAsItWasWithTheReason) {
    const auto& c = GetParam();
    if (c.needsRoot && !asRoot()) GTEST_SKIP() << "giving a file to another user needs root";
    const TestFolder folder;
    // A folder anyone may write in, where a rename could replace any file.
    fs::permissions(folder.path(), fs::perms::all);
    c.make(folder);
    const std::string out = folder / "out.txt";
    struct stat before {};
    lstat(out.c_str(), &before);
    const std::vector<std::string> namesBefore = namesIn(folder.path());

    // The build tree may lie where nobody cannot reach it (under /root): nobody runs a copy.
    const TestFolder programFolder("program");
    const std::string program = programFolder / "tintovar-convert";
    fs::copy_file(TINTOVAR_CONVERT, program);
    fs::permissions(programFolder.path(),
                    fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    const BinaryRun r = runBinary({"--output", out}, "1 2 3\n", becomeRunner, program);
    EXPECT_EQ(r.status, 73);
    EXPECT_EQ(r.err, "tintovar-convert: cannot create '" + out + "': " + c.reason + "\n");
    struct stat after {};
    lstat(out.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(namesIn(folder.path()), namesBefore);
    if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(contents(out), "earlier\n");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Permissions, RefusedOutputTest,
    testing::Values(
        RefusedCase{"a write-protected file",
                    [](const TestFolder& f) { makeFile(f / "out.txt", kRunner, 0444); },
                    "Permission denied", false},
        RefusedCase{"another user's file that only its owner may write",
                    [](const TestFolder& f) { makeFile(f / "out.txt", kSomeoneElse, 0644); },
                    "Permission denied", true},
        RefusedCase{"another user's file that anyone may write",
                    [](const TestFolder& f) { makeFile(f / "out.txt", kSomeoneElse, 0666); },
                    "it belongs to another user", true},
        RefusedCase{"a file with another hard link",
                    [](const TestFolder& f) {
                        makeFile(f / "out.txt", kRunner, 0644);
                        ASSERT_EQ(link((f / "out.txt").c_str(), (f / "other.txt").c_str()), 0);
                    },
                    "other hard links lead to the same file", false},
        RefusedCase{"a link that leads to no file",
                    [](const TestFolder& f) {
                        ASSERT_EQ(symlink("missing.txt", (f / "out.txt").c_str()), 0);
                    },
                    "the link leads to no file", false},
        RefusedCase{"links in a loop",
                    [](const TestFolder& f) {
                        ASSERT_EQ(symlink("loop.txt", (f / "out.txt").c_str()), 0);
                        ASSERT_EQ(symlink("out.txt", (f / "loop.txt").c_str()), 0);
                    },
                    "Too many levels of symbolic links", false}),
    testing_support::RowName{});
// clang-format on

// ---- deaths -----------------------------------------------------------------------------------

struct DeathCase {
    std::string name;
    int signal;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class DeathTest : public testing::TestWithParam<DeathCase> {};

// Whether the child holds a file of `folder` open besides its input.
bool holdsOutput(pid_t pid, const std::string& folder, const std::string& input) {
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fds, error)) {
        const std::string target = fs::read_symlink(entry.path(), error).string();
        if (target.starts_with(folder + "/") && target != input) return true;
    }
    return false;
}

TEST_P(DeathTest, LeavesTheEarlierOutputAndNoOtherFile) {
    const TestFolder folder;
    const std::string input = folder / "rows", out = folder / "out.txt";
    write(out, "earlier\n");
    ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
    const auto child = testing_support::startBinary({"--input", input, "--output", out}, "");
    const int feed = open(input.c_str(), O_WRONLY);  // waits for the child to open its input
    ASSERT_EQ(::write(feed, "1 2 3\n", 6), 6);
    for (int wait = 0; wait < 500 && !holdsOutput(child.pid, folder.path(), input); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill(child.pid, GetParam().signal);
    const BinaryRun r = testing_support::finish(child);
    close(feed);
    EXPECT_EQ(r.status, 128 + GetParam().signal);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"out.txt", "rows"}));
    EXPECT_EQ(contents(out), "earlier\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Signals, DeathTest,
    testing::Values(DeathCase{"interrupt", SIGINT}, DeathCase{"quit", SIGQUIT},
                    DeathCase{"file size limit", SIGXFSZ}, DeathCase{"user signal", SIGUSR1},
                    DeathCase{"alarm", SIGALRM}, DeathCase{"processor time limit", SIGXCPU},
                    DeathCase{"abort", SIGABRT}, DeathCase{"kill", SIGKILL}),
    testing_support::RowName{});
// clang-format on

// ---- a write that fails part way ---------------------------------------------------------------

struct FailedWriteCase {
    std::string name;
    std::string jobs;
};

void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.name; }

class FailedWriteTest : public testing::TestWithParam<FailedWriteCase> {};

// A file size limit lets the first megabyte in and refuses the rest: the batch stops with the
// write's error, and the earlier output stays whole under its name with nothing beside it.
TEST_P(FailedWriteTest, LeavesTheEarlierOutputAndNoOtherFile) {
    const TestFolder folder;
    const std::string out = folder / "out.txt";
    write(out, "earlier\n");
    std::string input;
    for (int row = 0; row < 200000; ++row) input += "1 2 3\n";  // 4.8 MB out
    const BinaryRun r = runBinary({"--jobs", GetParam().jobs, "--output", out}, input, [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit megabyte{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &megabyte);
    });
    EXPECT_EQ(r.status, 74);
    EXPECT_EQ(r.err, "tintovar-convert: cannot write '" + out + "': File too large\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(contents(out), "earlier\n");
}

INSTANTIATE_TEST_SUITE_P(Writers, FailedWriteTest,
                         testing::Values(FailedWriteCase{"the calling thread", "1"},
                                         FailedWriteCase{"the writer thread", "4"}),
                         testing_support::RowName{});

// ---- threads ----------------------------------------------------------------------------------

TEST(Threads, ThatCannotStartAreDoneWithout) {
    const TestFolder folder;
    const std::string out = folder / "out.txt";
    std::string input;
    for (int row = 0; row < 50000; ++row) input += "1 2 3\n";  // more than one chunk
    // The default stack of a new thread is the stack limit: no address space holds 100 TiB.
    const BinaryRun r = runBinary({"--jobs", "4", "--output", out}, input, [] {
        const rlimit huge{rlim_t{100} << 40, RLIM_INFINITY};
        setrlimit(RLIMIT_STACK, &huge);
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("tintovar-convert: only 0 of 4 converting threads could be started (", 0),
              0u)
        << r.err;
    EXPECT_NE(r.err.find("); converting on 1\n"), std::string::npos) << r.err;
    std::string expected;
    for (int row = 0; row < 50000; ++row) expected += kRow;
    EXPECT_EQ(contents(out), expected);
}

}  // namespace
}  // namespace tintovar::cli
