/*
 * Collects the values of converted rows in one list per column and turns them into a csv table of
 * statistics and verdict counts. Statistics are worked out on demand by sorting a column's own
 * list in place, so afterwards its values no longer line up by row with the other columns. More
 * rows may still follow, because each request sorts again. Verdicts are plain counters kept apart
 * from the values, so a row can add values without being judged.
 */
#include "conversion/qc_summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "calculator/single_precision.h"
#include "conversion/number_text.h"

namespace tintovar::qc {

double inclusivePercentile(const std::vector<double>& sorted, double p) {
    // The vector must hold a value, as the next lines read its last element. For 10, 20, 30, 40
    // and p = 0.95, h is 2.85, so the result is 30 + 0.85 · 10 = 38.5.
    const double h = double(sorted.size() - 1) * p;
    const auto below = static_cast<std::size_t>(std::floor(h));
    // At p = 1, or with a single value, the rank has no upper neighbour to interpolate towards.
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + (h - double(below)) * (sorted[below + 1] - sorted[below]);
}

ColumnStatistics statisticsOf(std::vector<double>& values) {
    ColumnStatistics s;
    s.count = values.size();
    if (values.empty()) return s;
    // The percentiles, front() and back() below all rely on this order.
    std::sort(values.begin(), values.end());
    const double n = double(values.size());
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    // The squares about the mean, not the mean of squares, which loses digits for values far
    // from 0 with a small spread.
    double squares = 0;
    for (const double v : values) squares += (v - s.mean) * (v - s.mean);
    // One value would give 0 / 0 here. For 2, 4, 9 the mean is 5, the squares sum to 26 and the
    // deviation is √13, about 3.61.
    s.sd = values.size() > 1 ? std::sqrt(squares / (n - 1)) : 0.0;
    s.min = values.front();
    s.max = values.back();
    s.median = inclusivePercentile(values, 0.5);
    s.p95 = inclusivePercentile(values, 0.95);
    return s;
}

// The lists are sized from the member, since the parameter has been moved from by then; columns_
// must therefore stay declared before values_.
Summary::Summary(std::vector<std::string> columns)
    : columns_(std::move(columns)), values_(columns_.size()) {}

// Reads one float per column from the pointer, unchecked. An unjudged row adds its values but no
// verdict, and `passed` is then ignored.
void Summary::addConverted(const float* values, bool judged, bool passed) {
    for (std::size_t c = 0; c < values_.size(); ++c) values_[c].push_back(values[c]);
    if (judged) ++(passed ? passed_ : failed_);
}

void Summary::addRows(const std::vector<float>& values, std::uint64_t passed,
                      std::uint64_t failed) {
    const std::size_t columns = values_.size();
    // Without columns the step would be 0 and the loop would not end. A trailing part of a row is
    // dropped: with 3 columns, 7 values give two rows.
    if (columns > 0)
        for (std::size_t at = 0; at + columns <= values.size(); at += columns)
            addConverted(values.data() + at, false, false);
    // The rows went in as unjudged, so these totals are the one place where their verdicts count.
    passed_ += passed;
    failed_ += failed;
}

ColumnStatistics Summary::statistics(std::size_t column) { return statisticsOf(values_[column]); }

namespace {

// The decimal sign is fixed to a point because the comma separates the cells.
void appendNumber(std::string& out, double value, int decimals) {
    char text[number_text::kMaxFormattedLength];
    out.append(text, number_text::writeFixed(precision::single(value), decimals, '.', text));
}

}  // namespace

// `decimals` needs an entry for every column that has values, as it is indexed by column without a
// check.
std::string summaryCsv(Summary& summary, const std::vector<int>& decimals) {
    std::string csv = "statistic";
    for (const std::string& column : summary.columns()) csv += ',' + column;
    csv += '\n';
    // Gathered once per column before the rows are written, since the table runs by statistic and
    // would otherwise sort each column again for every row.
    std::vector<ColumnStatistics> statistics;
    for (std::size_t c = 0; c < summary.columns().size(); ++c)
        statistics.push_back(summary.statistics(c));

    csv += "count";
    for (const ColumnStatistics& s : statistics) csv += ',' + std::to_string(s.count);
    csv += '\n';
    constexpr std::pair<const char*, double ColumnStatistics::*> kRows[] = {
        {"mean", &ColumnStatistics::mean}, {"sd", &ColumnStatistics::sd},
        {"min", &ColumnStatistics::min},   {"median", &ColumnStatistics::median},
        {"p95", &ColumnStatistics::p95},   {"max", &ColumnStatistics::max}};
    for (const auto& [name, member] : kRows) {
        csv += name;
        for (std::size_t c = 0; c < statistics.size(); ++c) {
            // The comma comes before the test, so a column without values keeps an empty cell and
            // later ones stay in place.
            csv += ',';
            // A column without values has no such figure.
            if (statistics[c].count > 0) appendNumber(csv, statistics[c].*member, decimals[c]);
        }
        csv += '\n';
    }
    // The count fills the first column and commas stand for the rest: with 3 columns, "Pass,12,,".
    // The test for no columns keeps the subtraction from wrapping round.
    const std::string emptyCells(summary.columns().empty() ? 0 : summary.columns().size() - 1, ',');
    const std::pair<const char*, std::uint64_t> kCounts[] = {
        {"Pass", summary.passed()},
        {"Fail", summary.failed()},
        {"not converted", summary.notConverted()}};
    for (const auto& [name, count] : kCounts)
        csv += std::string(name) + ',' + std::to_string(count) + emptyCells + '\n';
    return csv;
}

}  // namespace tintovar::qc
