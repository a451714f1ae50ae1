// The failed rows of a batch on standard error, with their line numbers: the first ones in
// detail, then how many rows failed in all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/batch_chunk.h"

namespace tintovar::cli {

// Why a row failed, for a person: "'abc' is not a number", "Conversion Error (11: Division by
// zero)".
std::string failureText(const RowFailure& failure);

class FailureReport {
public:
    // Lists the first kDetailedFailures failures.
    explicit FailureReport(std::FILE* err) : err_(err) {}

    // Reports the failures of the next chunk, whose first line has the number firstLine (from 1).
    void add(const ChunkResult& chunk, std::uint64_t firstLine);

    int listed() const { return listed_; }

    // The closing count, when any row failed, `listed` of them above. With a tolerance, always,
    // and of every verdict: "12 rows: 10 passed, 1 failed the tolerance, 1 not converted".
    static void finish(std::FILE* err, std::uint64_t failed, std::uint64_t rows, int listed,
                       bool tolerance = false, std::uint64_t beyondTolerance = 0);

private:
    std::FILE* err_;
    int listed_ = 0;
    std::uint64_t failed_ = 0;
};

}  // namespace tintovar::cli
