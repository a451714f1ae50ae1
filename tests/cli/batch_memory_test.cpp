// What a batch holds in memory: no line, however long, makes a chunk larger than the longest line
// read whole, and the worst case of a chunk bounds what converting the shortest rows really takes.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch_command.h"
#include "cli/batch_run.h"
#include "cli/chunk_reader.h"
#include "command_run.h"

namespace tintovar::cli {
namespace {

TEST(ChunkReader, KeepsOnlyTheStartOfALineLongerThanAnyRow) {
    // Four megabytes without a line end, then a row; read in chunks of 256 bytes.
    const std::string longLine(4 << 20, '7');
    std::FILE* in = testing_support::inputFile(longLine + "\n20 10 70\n" + longLine);
    ChunkReader reader(in, 256);
    TextBuffer chunk;
    ASSERT_TRUE(reader.next(chunk));
    EXPECT_EQ(chunk.size(), kMaxLineBytes + 1);
    ASSERT_TRUE(reader.next(chunk));
    EXPECT_EQ(chunk.text(), "20 10 70\n");
    ASSERT_TRUE(reader.next(chunk));  // the last line, without a line end
    EXPECT_EQ(chunk.size(), kMaxLineBytes + 1);
    EXPECT_FALSE(reader.next(chunk));
    EXPECT_FALSE(reader.failed());
    std::fclose(in);
}

TEST(ChunksInFlight, StayWithinTheirBytesForAnyNumberOfJobs) {
    for (const unsigned jobs : {2u, 16u, 64u, 1024u}) {
        const std::size_t chunkBytes = chunkBytesFor(jobs);
        const std::size_t chunks = chunksInFlight(jobs, chunkBytes);
        EXPECT_GE(chunks, 2u) << jobs;
        EXPECT_LE(worstBytesInFlight(chunks, chunkBytes), kMaxBytesInFlight) << jobs;
    }
}

// Up to the threads of a large machine, each thread has two chunks in flight and the writer two
// more, the chunks made smaller where that many of the largest would not fit.
TEST(ChunksInFlight, GiveEveryThreadOfAMachineWork) {
    for (const unsigned jobs : {2u, 8u, 15u, 16u, 20u}) {
        const std::size_t chunkBytes = chunkBytesFor(jobs);
        EXPECT_EQ(chunksInFlight(jobs, chunkBytes), 2 * jobs + 2) << jobs;
        EXPECT_GT(chunkBytes, kMaxLineBytes) << jobs;
    }
    EXPECT_EQ(chunkBytesFor(2), kChunkBytes);
}

TEST(ChunksInFlight, TheWorstCaseBoundsTheShortestRowsOfEveryEquation) {
    std::string shortest;
    while (shortest.size() < kChunkBytes - 6) shortest += "9 9 9\n";
    std::vector<EndEquation> ends(colorEquationList().begin(), colorEquationList().end());
    ends.insert(ends.end(), whiteEquationList().begin(), whiteEquationList().end());
    for (const EndEquation& end : ends) {
        BatchSettings settings;
        settings.end = end.code;
        ChunkResult result;
        ChunkConverter(calculator(), settings).convert(shortest, false, result);
        EXPECT_LE(2 * (shortest.size() + result.out.size()), worstChunkBytes(kChunkBytes))
            << end.text;
    }
}

TEST(DefaultJobs, AreTheProcessorsThisThreadMayRunOn) {
    unsigned jobs = 0;
    std::thread pinned([&jobs] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
        jobs = defaultJobs();
    });
    pinned.join();
    EXPECT_EQ(jobs, 1u);
}

}  // namespace
}  // namespace tintovar::cli
