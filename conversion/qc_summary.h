// The summary of a QC batch for its record: per result column the count of values, their mean,
// standard deviation, minimum, median, 95th percentile and maximum, and the counts of the rows'
// verdicts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tintovar::qc {

struct ColumnStatistics {
    std::uint64_t count = 0;
    // Of the values as computed; meaningless when count is 0. The standard deviation is the
    // sample's (divided by count − 1), as a spreadsheet's STDEV gives it; 0 for one value.
    double mean = 0, sd = 0, min = 0, median = 0, p95 = 0, max = 0;
};

// The p-th quantile (0 ≤ p ≤ 1) of sorted values, linear between the closest ranks: at rank
// h = (n − 1)·p, values[floor h] + (h − floor h)·(values[floor h + 1] − values[floor h]), as
// a spreadsheet's PERCENTILE.INC and numpy's default give it. The values must not be empty.
double inclusivePercentile(const std::vector<double>& sorted, double p);

// The statistics of the values, which it sorts.
ColumnStatistics statisticsOf(std::vector<double>& values);

// The columns of a batch and its rows' fates, gathered row by row in input order.
class Summary {
public:
    explicit Summary(std::vector<std::string> columns);

    // A converted row's values, one per column, and its verdict.
    void addConverted(const float* values, bool judged, bool passed);
    // Converted rows' values, row after row, and the verdicts of as many rows as were judged.
    void addRows(const std::vector<float>& values, std::uint64_t passed, std::uint64_t failed);
    void addNotConverted(std::uint64_t rows = 1) { notConverted_ += rows; }

    const std::vector<std::string>& columns() const { return columns_; }
    // Sorts the column's values on the first call.
    ColumnStatistics statistics(std::size_t column);
    std::uint64_t passed() const { return passed_; }
    std::uint64_t failed() const { return failed_; }
    std::uint64_t notConverted() const { return notConverted_; }

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<double>> values_;
    std::uint64_t passed_ = 0, failed_ = 0, notConverted_ = 0;
};

// The summary as a csv table: a header "statistic" and the columns, then one row per statistic
// (count, mean, sd, min, median, p95, max), the numbers with `decimals` of each column and a
// point, then the rows "Pass", "Fail" and "not converted" with their counts in the first column.
std::string summaryCsv(Summary& summary, const std::vector<int>& decimals);

}  // namespace tintovar::qc
