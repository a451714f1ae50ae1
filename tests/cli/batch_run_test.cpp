// The batch in chunks and on threads: the rows come out as if converted one by one, in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_run.h"
#include "cli/convert_command.h"
#include "command_run.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

using testing_support::runCommand;

struct Caught {
    BatchResult result;
    std::string out, err;
};

Caught runInChunks(const std::string& input, unsigned jobs, std::size_t chunkBytes,
                   OutputFormat format = OutputFormat::Line) {
    testing_support::CaughtStreams caught(input);
    BatchSettings settings;
    settings.end = equation::CIELab;
    settings.format = format;
    const cli::Streams streams = caught.streams();
    const BatchResult result =
        runBatch(calculator(), settings, jobs, {streams.in, streams.out, streams.err}, chunkBytes);
    return {result, caught.out(), caught.err()};
}

// Comments before the header, good and failing rows (one of them text, like a header but not the
// first row), a row far longer than a small chunk, both line ends and no line end at the very end.
std::string mixedInput() {
    std::string input = "# a comment longer than the smallest chunks\n\nX,Y,Z\n";
    for (int row = 0; row < 60; ++row) {
        const std::string blanks(300, ' ');
        if (row % 7 == 3)
            input += "200,10,70\n";
        else if (row % 11 == 5)
            input += "1 abc 3\r\n";
        else if (row == 40)
            input += "sample,1,2\n";
        else if (row == 30)
            input += blanks + "20 10 70" + blanks + "\n";
        else
            input += std::to_string(20 + row % 10) + "," + std::to_string(20 + row % 5) + "," +
                     std::to_string(25 + row % 7) + "\n";
    }
    return input + "21 11 71";
}

// A chunk of seven bytes holds just the comment, so the header starts the second chunk; then
// "sample,1,2" starts a chunk of its own and must not pass for a header.
const std::string kHeaderInTheSecondChunk = "# note\nX,Y,Z\n20,10,70\nsample,1,2\n";

struct ChunkingCase {
    std::string name;
    std::string input;
    unsigned jobs;
    std::size_t chunkBytes;
    OutputFormat format;
    std::uint64_t rows, failed;
};

void PrintTo(const ChunkingCase& c, std::ostream* os) { *os << c.name; }

class ChunkingTest : public testing::TestWithParam<ChunkingCase> {};

constexpr OutputFormat kLine = OutputFormat::Line, kCsv = OutputFormat::Csv;

TEST_P(ChunkingTest, GivesWhatOneChunkOnOneThreadGives) {
    const auto& c = GetParam();
    const Caught whole = runInChunks(c.input, 1, 1 << 20, c.format);
    const Caught chunked = runInChunks(c.input, c.jobs, c.chunkBytes, c.format);
    EXPECT_EQ(chunked.out, whole.out);
    EXPECT_EQ(chunked.err, whole.err);
    EXPECT_EQ(chunked.result.rows, c.rows);
    EXPECT_EQ(chunked.result.failed, c.failed);
    EXPECT_EQ(whole.result.rows, c.rows);
    EXPECT_EQ(whole.result.failed, c.failed);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, ChunkingTest,
    // The mixed input has 61 rows; 3, 10, ... are out of bounds, 5, 16, 27, 40 and 49 no numbers.
    testing::Values(
        ChunkingCase{"one byte chunks on one thread", mixedInput(), 1, 1, kLine, 61, 14},
        ChunkingCase{"seven byte chunks on three threads", mixedInput(), 3, 7, kLine, 61, 14},
        ChunkingCase{"a few rows per chunk on four threads", mixedInput(), 4, 64, kLine, 61, 14},
        ChunkingCase{"csv in small chunks on two threads", mixedInput(), 2, 16, kCsv, 61, 14},
        ChunkingCase{"the header in the second chunk", kHeaderInTheSecondChunk, 2, 7, kLine, 2, 1},
        ChunkingCase{"a carriage return amid blanks makes a row, not a blank line",
                     " \r \nX,Y,Z\n20,10,70\n", 2, 4, kLine, 2, 1}),
    testing_support::RowName{});

// ---- a failing output -------------------------------------------------------------------------

struct FullOutputCase {
    std::string name;
    unsigned jobs;
};

void PrintTo(const FullOutputCase& c, std::ostream* os) { *os << c.name; }

class FullOutputTest : public testing::TestWithParam<FullOutputCase> {};

// Whichever thread writes, the batch stops at the first failed write and says why.
TEST_P(FullOutputTest, StopsTheBatchWithTheWritesError) {
    std::string input;
    for (int row = 0; row < 20000; ++row) input += "20,10,70\n";
    std::FILE* in = testing_support::inputFile(input);
    std::FILE* out = std::fopen("/dev/full", "w");
    ASSERT_NE(out, nullptr);
    std::FILE* err = std::tmpfile();
    BatchSettings settings;
    settings.end = equation::CIELab;
    const BatchResult result =
        runBatch(calculator(), settings, GetParam().jobs, {in, out, err}, 4096);
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    EXPECT_EQ(result.end, BatchEnd::WriteFailed);
    EXPECT_EQ(result.error, ENOSPC);
}

INSTANTIATE_TEST_SUITE_P(Writers, FullOutputTest,
                         testing::Values(FullOutputCase{"the calling thread", 1},
                                         FullOutputCase{"the writer thread", 4}),
                         testing_support::RowName{});

// Past the step at which the disk is asked to start writing, a regular file gets every byte, and
// keeps no more blocks than they take.
TEST(RegularFileOutput, IsWholeWhileItsWriteToTheDiskStartsEarly) {
    std::string input;
    for (int row = 0; row < 400000; ++row) input += std::to_string(10 + row % 80) + ",10,70\n";
    const Caught inMemory = runInChunks(input, 4, 4096);
    std::FILE* in = testing_support::inputFile(input);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    BatchSettings settings;
    settings.end = equation::CIELab;
    const BatchResult result = runBatch(calculator(), settings, 4, {in, out, err}, 4096);
    ASSERT_EQ(std::fflush(out), 0);
    std::string written(static_cast<std::size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    ASSERT_EQ(std::fread(written.data(), 1, written.size(), out), written.size());
    struct stat status {};
    ASSERT_EQ(fstat(fileno(out), &status), 0);
    const blkcnt_t blocks = status.st_blocks;
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    EXPECT_EQ(result.end, inMemory.result.end);
    ASSERT_GT(written.size(), 8u << 20);
    EXPECT_EQ(written, inMemory.out);
    // Whatever the file system allocated ahead of the writes is given back.
    EXPECT_LE(std::uint64_t(blocks) * 512, (written.size() + 4095) / 4096 * 4096 + (64u << 10));
}

// ---- a million rows ---------------------------------------------------------------------------

// Plausible reflecting samples, seeded, one per line, with a line that is no numbers every
// 100,000 rows.
std::string millionRows() {
    std::string rows;
    rows.reserve(1000000 * 24);
    std::uint64_t state = 7;
    const auto uniform = [&state](double low, double high) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    char text[96];
    for (int i = 0; i < 1000000; ++i) {
        if (i % 100000 == 99999) {
            rows += "no numbers here\n";
            continue;
        }
        const double Y = uniform(5, 95), x = uniform(0.25, 0.40), y = uniform(0.28, 0.40);
        char* end = text;
        for (const double value : {x / y * Y, Y, (1 - x - y) / y * Y}) {
            end = std::to_chars(end, text + sizeof text, value, std::chars_format::fixed, 3).ptr;
            *end++ = ',';
        }
        end[-1] = '\n';
        rows.append(text, end);
    }
    return rows;
}

// The lines of a text, without their line ends.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// What a single conversion of the row's three values prints, or the first line of its message.
std::string singleConversion(std::string_view row) {
    std::vector<std::string> args{"--to", "lab", "--"};
    std::size_t start = 0;
    for (std::size_t comma; (comma = row.find(',', start)) != std::string_view::npos;
         start = comma + 1)
        args.emplace_back(row.substr(start, comma - start));
    args.emplace_back(row.substr(start));
    const auto r = runCommand(args);
    return r.status == 0 ? r.out.substr(0, r.out.size() - 1) : r.err.substr(0, r.err.find('\n'));
}

TEST(MillionRows, ComeOutOneForOneInOrderAsSingleConversionsWouldPrintThem) {
    const std::string input = millionRows();
    const std::vector<std::string_view> rows = linesOf(input);
    ASSERT_EQ(rows.size(), 1000000u);

    const auto r = runCommand({"--to", "lab", "--jobs", "4"}, input);
    EXPECT_EQ(r.status, kRowsFailed);
    const std::vector<std::string_view> out = linesOf(r.out);
    ASSERT_EQ(out.size(), rows.size());
    for (std::size_t i = 99999; i < rows.size(); i += 100000)
        EXPECT_EQ(out[i], "Not three numbers") << "row " << i;
    for (std::size_t i = 0; i < rows.size(); i += 9973)
        EXPECT_EQ(out[i], singleConversion(rows[i])) << "row " << i;
    const std::string summary = " of 1000000 rows not converted (the first 20 listed above)\n";
    ASSERT_GT(r.err.size(), summary.size());
    EXPECT_EQ(r.err.substr(r.err.size() - summary.size()), summary);
}

}  // namespace
}  // namespace tintovar::cli
