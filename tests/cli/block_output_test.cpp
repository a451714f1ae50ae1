// The batch's rows written past the stream's buffer: every byte once, in order, after what the
// stream held, and the stream usable after them.
#include "cli/block_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace tintovar::cli {
namespace {

constexpr std::size_t kBlock = BlockOutput::kBlock;

struct PiecesCase {
    std::string name;
    std::vector<std::size_t> sizes;  // of the pieces written after a line the stream holds
};

void PrintTo(const PiecesCase& c, std::ostream* os) { *os << c.name; }

// Distinct bytes, so that a piece out of place or written twice shows.
std::vector<std::string> piecesOf(const std::vector<std::size_t>& sizes) {
    std::vector<std::string> pieces;
    unsigned next = 0;
    for (const std::size_t size : sizes) {
        std::string piece(size, '\0');
        for (char& c : piece) c = static_cast<char>('a' + next++ % 23);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Writes the pieces after a header line put into the stream, then a closing line through the
// stream itself.
void throughStream(std::FILE* stream, const std::vector<std::string>& pieces) {
    std::fputs("header\n", stream);
    BlockOutput output(stream);
    for (const std::string& piece : pieces) EXPECT_TRUE(output.write(piece));
    EXPECT_TRUE(output.finish());
    std::fputs("end\n", stream);
    EXPECT_EQ(std::fflush(stream), 0);
}

class BlockOutputTest : public testing::TestWithParam<PiecesCase> {};

TEST_P(BlockOutputTest, WritesARegularFileWholeAndInOrder) {
    const std::vector<std::string> pieces = piecesOf(GetParam().sizes);
    std::string expected = "header\n";
    for (const std::string& piece : pieces) expected += piece;
    expected += "end\n";

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    throughStream(file, pieces);
    // The stream's own idea of where it stands agrees with the file's.
    EXPECT_EQ(std::ftell(file), static_cast<long>(expected.size()));
    std::string written(expected.size() + 1, '\0');
    std::rewind(file);
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    EXPECT_EQ(written, expected);
}

TEST_P(BlockOutputTest, WritesAStreamWithoutADescriptorThrough) {
    const std::vector<std::string> pieces = piecesOf(GetParam().sizes);
    std::string expected = "header\n";
    for (const std::string& piece : pieces) expected += piece;
    expected += "end\n";

    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&text, &size);
    ASSERT_NE(memory, nullptr);
    throughStream(memory, pieces);
    std::fclose(memory);
    EXPECT_EQ(std::string(text, size), expected);
    std::free(text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pieces, BlockOutputTest,
    testing::Values(
        PiecesCase{"nothing", {}},
        PiecesCase{"pieces that never reach a boundary", {10, 0, 300, 5}},
        PiecesCase{"a piece that ends on a boundary", {kBlock - 7}},
        PiecesCase{"pieces that end on a boundary together", {100, kBlock - 107, 50}},
        PiecesCase{"a piece over several boundaries", {5 * kBlock + 123}},
        PiecesCase{"chunks of rows as a batch writes them",
                   {130001, 129998, 1, 131072, 0, 200003, kBlock, 17}}),
    testing_support::RowName{});
// clang-format on

TEST(BlockOutput, SaysWhyAWriteFails) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    BlockOutput output(full);
    errno = 0;
    EXPECT_FALSE(output.write(std::string(3 * kBlock, 'x')));
    EXPECT_EQ(errno, ENOSPC);
    std::fclose(full);
}

}  // namespace
}  // namespace tintovar::cli
