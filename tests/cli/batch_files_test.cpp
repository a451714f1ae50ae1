// Batch rows from and to named files: the output file appears only when it is complete.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "command_run.h"
#include "test_folder.h"

namespace tintovar::cli {
namespace {

namespace fs = std::filesystem;
using testing_support::contents;
using testing_support::namesIn;
using testing_support::runCommand;
using testing_support::write;

// A fresh folder per test, holding "rows.csv" and, when given, an earlier "out.txt".
class BatchFilesTest : public testing::Test {
protected:
    // The first line is a header, the second converts, and the third is out of bounds for the Yxy
    // conversion. One input therefore covers a passed-through header, a result and a row error,
    // and the tests expect status 1 although the output is complete.
    void SetUp() override { write(folder_ / "rows.csv", "X,Y,Z\n20,10,70\n200,10,70\n"); }

    std::string path(const char* name) const { return (folder_ / name).string(); }

    // Declared before folder_, because members are initialised in declaration order and folder_
    // takes its path from this object.
    const testing_support::TestFolder testFolder_;
    const fs::path folder_ = testFolder_.path();
};

// The values can be checked by hand: for 20,10,70 the sum is 100, so x = 20/100 = 0.2000, y =
// 10/100 = 0.1000, and Y is the middle value, 10.0.
TEST_F(BatchFilesTest, WritesTheNamedOutputFromTheNamedInput) {
    const auto r = runCommand({"--observer", "2", "--to", "yxy", "--input", path("rows.csv"),
                               "--output", path("out.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(contents(folder_ / "out.txt"),
              "X,Y,Z\nY: 10.0\t x: 0.2000\t y: 0.1000\nInput Values out of Bounds.\n");
    // The whole listing is compared, so a temporary file left beside the output would fail the
    // test.
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"out.txt", "rows.csv"}));
}

TEST_F(BatchFilesTest, ReplacesAnEarlierOutput) {
    write(folder_ / "out.txt", "earlier\n");
    const auto r = runCommand({"--to", "lab", "--format", "csv", "--input", path("rows.csv"),
                               "--output", path("out.txt")});
    EXPECT_EQ(r.status, 1);
    // Only the first 16 characters are compared, which is exactly the new header with its line
    // end. With the csv format the converter writes its own column names instead of copying those
    // of the input.
    EXPECT_EQ(contents(folder_ / "out.txt").substr(0, 16), "L*,a*,b*,status\n");
}

TEST_F(BatchFilesTest, KeepsTheReplacedFilesPermissions) {
    write(folder_ / "out.txt", "earlier\n");
    // Set to 0600 explicitly, since under the usual umask of 022 a newly created file would get
    // 0644 and the difference would show.
    fs::permissions(folder_ / "out.txt", fs::perms::owner_read | fs::perms::owner_write);
    runCommand({"--input", path("rows.csv"), "--output", path("out.txt")});
    EXPECT_EQ(fs::status(folder_ / "out.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(BatchFilesTest, ReplacesTheFileALinkLeadsTo) {
    write(folder_ / "real.txt", "earlier\n");
    fs::create_symlink(folder_ / "real.txt", folder_ / "out.txt");
    const auto r = runCommand({"--observer", "2", "--to", "yxy", "--input", path("rows.csv"),
                               "--output", path("out.txt")});
    EXPECT_EQ(r.status, 1);
    // is_symlink looks at the name itself without following it. Renaming a finished file onto
    // out.txt would have put a regular file in place of the link.
    EXPECT_TRUE(fs::is_symlink(folder_ / "out.txt"));
    // Read under the target's own name, to show that the new rows went there.
    EXPECT_EQ(contents(folder_ / "real.txt").substr(0, 6), "X,Y,Z\n");
}

TEST_F(BatchFilesTest, WritesIntoAPipeWithoutReplacingIt) {
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    std::string piped;
    // Opening a pipe blocks until its other end is opened too, so the reading needs a thread of
    // its own; on one thread the first open would wait forever.
    std::thread reader([&] { piped = contents(folder_ / "pipe"); });
    // A writer of our own holds the pipe open, so that the reader ends whatever the command does.
    const int holder = open(path("pipe").c_str(), O_WRONLY);
    const auto r = runCommand(
        {"--observer", "2", "--to", "yxy", "--input", path("rows.csv"), "--output", path("pipe")});
    // The reader sees the end of the file only once every writer has closed. This has to come
    // after the command has run and before the join, which would otherwise never return.
    close(holder);
    // piped is written by the reader's thread, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(piped, "X,Y,Z\nY: 10.0\t x: 0.2000\t y: 0.1000\nInput Values out of Bounds.\n");
    EXPECT_TRUE(fs::is_fifo(folder_ / "pipe"));
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"pipe", "rows.csv"}));
}

TEST_F(BatchFilesTest, AnOutputNameAsLongAsTheFileSystemAllows) {
    // The name already has the greatest length, so a temporary name made by adding anything to it
    // would be refused as too long.
    const std::string name(NAME_MAX, 'n');
    const auto r = runCommand({"--input", path("rows.csv"), "--output", path(name.c_str())});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(contents(folder_ / name).substr(0, 6), "X,Y,Z\n");
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{name, "rows.csv"}));
}

// The second argument of runCommand is the text on standard input. Its only row is within bounds,
// hence status 0 where the tests with rows.csv expect 1.
TEST_F(BatchFilesTest, DashMeansTheStandardStreams) {
    const auto r = runCommand({"--observer", "2", "--to", "yxy", "--input", "-", "--output", "-"},
                              "20 10 70\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Y: 10.0\t x: 0.2000\t y: 0.1000\n");
}

TEST_F(BatchFilesTest, AFailedReadLeavesTheEarlierOutputAndNoPartialFile) {
    write(folder_ / "out.txt", "earlier\n");
    // Opens, but the process's memory has nothing at address 0 to read.
    const auto r = runCommand({"--input", "/proc/self/mem", "--output", path("out.txt")});
    // The open succeeds and the read fails, which has a status of its own, apart from the kNoInput
    // of an input that is missing or a folder.
    EXPECT_EQ(r.status, kInputOutputError);
    EXPECT_EQ(r.err, "tintovar-convert: cannot read '/proc/self/mem': Input/output error\n");
    EXPECT_EQ(contents(folder_ / "out.txt"), "earlier\n");
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"out.txt", "rows.csv"}));
}

// A folder opens, and only reading it fails: it is no input, as a missing file is.
TEST_F(BatchFilesTest, AFolderIsNoInputAndLeavesTheEarlierOutput) {
    write(folder_ / "out.txt", "earlier\n");
    fs::create_directory(folder_ / "folder");
    // Run once with the default input and once with spectra, since both must refuse the folder
    // with the same status and message.
    for (const std::vector<std::string>& spectra :
         {std::vector<std::string>{}, std::vector<std::string>{"--from", "spectrum"}}) {
        std::vector<std::string> args{"--input", path("folder"), "--output", path("out.txt")};
        args.insert(args.end(), spectra.begin(), spectra.end());
        const auto r = runCommand(args);
        EXPECT_EQ(r.status, kNoInput);
        EXPECT_EQ(r.err,
                  "tintovar-convert: cannot read '" + path("folder") + "': Is a directory\n");
        EXPECT_EQ(contents(folder_ / "out.txt"), "earlier\n");
    }
}

TEST_F(BatchFilesTest, AMissingInputCreatesNoOutput) {
    const auto r = runCommand({"--input", path("missing.csv"), "--output", path("out.txt")});
    EXPECT_EQ(r.status, kNoInput);
    EXPECT_EQ(r.err, "tintovar-convert: cannot read '" + path("missing.csv") +
                         "': No such file or directory\n");
    // Neither the output nor a partial file may appear when there is nothing to read.
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"rows.csv"}));
}

TEST_F(BatchFilesTest, AnOutputInAMissingFolderIsNotCreated) {
    const auto r = runCommand({"--input", path("rows.csv"), "--output", path("no/out.txt")});
    // The message must carry the output name as the user gave it, not the name of some temporary
    // file.
    EXPECT_EQ(r.status, kCannotCreate);
    EXPECT_EQ(r.err, "tintovar-convert: cannot create '" + path("no/out.txt") +
                         "': No such file or directory\n");
}

}  // namespace
}  // namespace tintovar::cli
