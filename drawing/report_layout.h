// Where everything of a printed report lies: on every page the header (title, date and time,
// page number) and the table's rows under its repeated column names; on the first page above
// the table the conditions, the standard with the summary beside it, and the charts.
//
// Toolkit-free, in points (1/72 inch) from the page's top-left corner, y downwards. The page
// count follows from the number of rows before any page is drawn, so that the first page can say
// "Page 1 of M" while the rows are still to be read.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/report_request.h"

namespace tintovar::drawing {

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// What shapes the first page: how many lines its blocks take and which charts it shows.
struct ReportShape {
    PageSize pageSize = PageSize::A4;
    int conditions = 0;    // fields
    int standard = 0;      // the standard's values; 0: no standard
    int summaryRows = 0;   // with its header
    bool charts = false;   // the a*, b* and ΔL* charts, of rows compared with a standard
    bool spectra = false;  // the reflectance curves
    std::vector<double> columnWeights;
};

// The plot area inside a chart's box: room above for its title, to the left and below for its
// ticks and their values.
Box plotAreaOf(const Box& chart);

// The page in points: A4 is 210 by 297 mm, letter 8.5 by 11 inches.
struct PagePoints {
    double width, height;
};
PagePoints pagePoints(PageSize size);

class ReportLayout {
public:
    static constexpr double kMargin = 36;
    static constexpr double kHeaderHeight = 30;
    static constexpr double kLineHeight = 11;  // of the conditions and the summary
    static constexpr double kRowHeight = 11;   // of the table
    static constexpr double kBlockGap = 10;
    static constexpr double kChartHeight = 190;  // the a*, b* chart is square
    static constexpr double kSpectraHeight = 150;
    static constexpr double kSwatchSide = 44;   // the standard's
    static constexpr double kNumberWidth = 30;  // the table's row numbers
    static constexpr double kSwatchPairWidth = 30;

    explicit ReportLayout(const ReportShape& shape);

    PagePoints page() const { return page_; }
    Box header() const;
    Box conditions() const { return conditions_; }
    Box standardSwatch() const { return standardSwatch_; }
    Box standardValues() const { return standardValues_; }
    Box summary() const { return summary_; }
    Box abChart() const { return abChart_; }
    Box lightnessChart() const { return lightnessChart_; }
    Box spectraChart() const { return spectraChart_; }

    // The rows each page holds: the first fewer, below its blocks.
    int rowsOnFirstPage() const { return rowsOnFirst_; }
    int rowsPerPage() const { return rowsPerPage_; }
    int pageCount(std::uint64_t rows) const;

    // The column names' row on a page (0 for the first), and the row of the table's `index`
    // (from 0) on the page it falls on, found by pageOfRow.
    Box tableHeader(int page) const;
    int pageOfRow(std::uint64_t index) const;
    Box row(std::uint64_t index) const;

    // Within a row: its number, the standard's and the sample's swatches, and each column's cell.
    Box numberCell(const Box& row) const;
    Box standardSwatch(const Box& row) const;
    Box sampleSwatch(const Box& row) const;
    Box cell(const Box& row, std::size_t column) const;

private:
    double tableTop(int page) const;

    PagePoints page_;
    Box conditions_, standardSwatch_, standardValues_, summary_, abChart_, lightnessChart_,
        spectraChart_;
    double firstTableTop_ = 0;
    int rowsOnFirst_ = 0, rowsPerPage_ = 0;
    std::vector<double> columnLefts_, columnWidths_;
};

}  // namespace tintovar::drawing
