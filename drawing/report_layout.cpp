#include "drawing/report_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tintovar::drawing {

namespace paper {
// ISO 216 A4, 210 mm by 297 mm, and ANSI letter, 8.5 in by 11 in, at 72 points to the inch.
constexpr double kPointsPerMillimetre = 72 / 25.4;
constexpr double kA4Width = 210 * kPointsPerMillimetre, kA4Height = 297 * kPointsPerMillimetre;
constexpr double kLetterWidth = 8.5 * 72, kLetterHeight = 11 * 72;
}  // namespace paper

namespace {
constexpr double kHeadingHeight = 14;  // the name above a block
constexpr double kSwatchGap = 2;
constexpr double kTitleHeight = 12;  // above a chart
constexpr double kAxisRoom = 26;     // left of and below a chart's plot area
}  // namespace

PagePoints pagePoints(PageSize size) {
    return size == PageSize::A4 ? PagePoints{paper::kA4Width, paper::kA4Height}
                                : PagePoints{paper::kLetterWidth, paper::kLetterHeight};
}

/*
 * Down the first page: the conditions in two columns of fields; the standard's swatch with its
 * values and, beside them, the summary; the a*, b* chart with the ΔL* chart beside it; the
 * reflectance curves across the page; then the table. Each block that is absent takes no room.
 */
ReportLayout::ReportLayout(const ReportShape& shape) : page_(pagePoints(shape.pageSize)) {
    const double left = kMargin, width = page_.width - 2 * kMargin;
    double y = kMargin + kHeaderHeight + kBlockGap;

    const int conditionLines = (shape.conditions + 1) / 2;
    conditions_ = {left, y, width, kHeadingHeight + conditionLines * kLineHeight};
    y = conditions_.bottom() + kBlockGap;

    const double standardHeight =
        shape.standard > 0 ? std::max(kSwatchSide, kHeadingHeight + shape.standard * kLineHeight)
                           : 0;
    const double summaryHeight = shape.summaryRows > 0 ? shape.summaryRows * kLineHeight : 0;
    const double blockHeight = std::max(standardHeight, summaryHeight);
    const double standardWidth = shape.standard > 0 ? 170 : 0;
    if (shape.standard > 0) {
        standardSwatch_ = {left, y, kSwatchSide, kSwatchSide};
        standardValues_ = {left + kSwatchSide + 8, y, standardWidth - kSwatchSide - 8,
                           standardHeight};
    }
    const double summaryLeft = left + standardWidth + (standardWidth > 0 ? kBlockGap : 0);
    summary_ = {summaryLeft, y, left + width - summaryLeft, summaryHeight};
    if (blockHeight > 0) y += blockHeight + kBlockGap;

    if (shape.charts) {
        // The a*, b* chart under a line for its title, as the other charts have inside theirs.
        abChart_ = {left, y + kTitleHeight, kChartHeight - kTitleHeight,
                    kChartHeight - kTitleHeight};
        lightnessChart_ = {left + kChartHeight + kBlockGap, y, width - kChartHeight - kBlockGap,
                           kChartHeight};
        y = abChart_.bottom() + kBlockGap;
    }
    if (shape.spectra) {
        spectraChart_ = {left, y, width, kSpectraHeight};
        y = spectraChart_.bottom() + kBlockGap;
    }
    firstTableTop_ = y;

    const double bottom = page_.height - kMargin;
    rowsOnFirst_ =
        std::max(0, static_cast<int>((bottom - firstTableTop_ - kRowHeight) / kRowHeight));
    rowsPerPage_ = std::max(1, static_cast<int>((bottom - tableTop(1) - kRowHeight) / kRowHeight));

    // The row number and the swatches first, then the columns by their weights.
    const double fixed = kNumberWidth + kSwatchPairWidth;
    const double total =
        std::accumulate(shape.columnWeights.begin(), shape.columnWeights.end(), 0.0);
    double x = left + fixed;
    for (const double weight : shape.columnWeights) {
        const double share = total > 0 ? (width - fixed) * weight / total : 0;
        columnLefts_.push_back(x);
        columnWidths_.push_back(share);
        x += share;
    }
}

Box plotAreaOf(const Box& chart) {
    return {chart.left + kAxisRoom, chart.top + kTitleHeight + 2, chart.width - kAxisRoom - 4,
            chart.height - kTitleHeight - 2 - kAxisRoom};
}

Box ReportLayout::header() const {
    return {kMargin, kMargin, page_.width - 2 * kMargin, kHeaderHeight};
}

double ReportLayout::tableTop(int page) const {
    return page == 0 ? firstTableTop_ : kMargin + kHeaderHeight + kBlockGap;
}

int ReportLayout::pageCount(std::uint64_t rows) const {
    const auto first = static_cast<std::uint64_t>(rowsOnFirst_);
    if (rows <= first) return 1;
    const auto per = static_cast<std::uint64_t>(rowsPerPage_);
    return 1 + static_cast<int>((rows - first + per - 1) / per);
}

Box ReportLayout::tableHeader(int page) const {
    return {kMargin, tableTop(page), page_.width - 2 * kMargin, kRowHeight};
}

int ReportLayout::pageOfRow(std::uint64_t index) const {
    const auto first = static_cast<std::uint64_t>(rowsOnFirst_);
    if (index < first) return 0;
    return 1 + static_cast<int>((index - first) / static_cast<std::uint64_t>(rowsPerPage_));
}

Box ReportLayout::row(std::uint64_t index) const {
    const int page = pageOfRow(index);
    const std::uint64_t onPage = page == 0 ? index
                                           : (index - static_cast<std::uint64_t>(rowsOnFirst_)) %
                                                 static_cast<std::uint64_t>(rowsPerPage_);
    return {kMargin, tableTop(page) + kRowHeight * (1 + static_cast<double>(onPage)),
            page_.width - 2 * kMargin, kRowHeight};
}

Box ReportLayout::numberCell(const Box& row) const {
    return {row.left, row.top, kNumberWidth - 4, row.height};
}

Box ReportLayout::standardSwatch(const Box& row) const {
    const double side = (kSwatchPairWidth - 2 * kSwatchGap) / 2;
    return {row.left + kNumberWidth, row.top + 1, side, row.height - 2};
}

Box ReportLayout::sampleSwatch(const Box& row) const {
    const Box standard = standardSwatch(row);
    return {standard.right(), standard.top, standard.width, standard.height};
}

Box ReportLayout::cell(const Box& row, std::size_t column) const {
    if (column >= columnLefts_.size()) return {};
    return {columnLefts_[column] + 2, row.top, std::max(0.0, columnWidths_[column] - 4),
            row.height};
}

}  // namespace tintovar::drawing
