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
    // Lists at most `detailLimit` failures.
    FailureReport(std::FILE* err, int detailLimit = kDetailedFailures)
        : err_(err), detailLimit_(detailLimit) {}

    // Reports the failures of the next chunk, whose first line has the number firstLine (from 1).
    void add(const ChunkResult& chunk, std::uint64_t firstLine);

    // The closing count, when any row failed.
    void finish(std::uint64_t rows) const;

    std::uint64_t failed() const { return failed_; }

private:
    std::FILE* err_;
    int detailLimit_;
    int listed_ = 0;
    std::uint64_t failed_ = 0;
};

}  // namespace tintovar::cli
