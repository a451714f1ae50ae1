// The report's layout: the pages its rows take, counted before any is drawn, and the rows'
// places on them.
#include <gtest/gtest.h>

#include "drawing/report_layout.h"
#include "support/case_name.h"

namespace tintovar::drawing {
namespace {

struct PageCase {
    const char* name;
    PageSize size;
    bool charts;
};

class ReportPagesTest : public testing::TestWithParam<PageCase> {};

// Around each page's end: the last row of a page is on it, the next on the page after, and the
// count of pages is the page of the last row.
TEST_P(ReportPagesTest, CountsThePagesTheRowsFallOn) {
    ReportShape shape;
    shape.pageSize = GetParam().size;
    shape.conditions = 7;
    shape.standard = 6;
    shape.summaryRows = 5;
    shape.charts = GetParam().charts;
    shape.columnWeights = {2, 1, 1, 1};
    const ReportLayout layout(shape);
    const auto first = static_cast<std::uint64_t>(layout.rowsOnFirstPage());
    const auto per = static_cast<std::uint64_t>(layout.rowsPerPage());
    ASSERT_GT(first, 0u);
    ASSERT_GT(per, first);
    EXPECT_EQ(layout.pageCount(0), 1);
    for (const std::uint64_t rows :
         {std::uint64_t{1}, first, first + 1, first + per, first + per + 1, first + 3 * per}) {
        EXPECT_EQ(layout.pageCount(rows), layout.pageOfRow(rows - 1) + 1) << rows;
        const Box last = layout.row(rows - 1);
        EXPECT_LE(last.bottom(), layout.page().height - ReportLayout::kMargin) << rows;
        EXPECT_GT(last.top, layout.tableHeader(layout.pageOfRow(rows - 1)).top) << rows;
    }
    EXPECT_EQ(layout.pageOfRow(first - 1), 0);
    EXPECT_EQ(layout.pageOfRow(first), 1);
    EXPECT_EQ(layout.pageOfRow(first + per - 1), 1);
    EXPECT_EQ(layout.pageOfRow(first + per), 2);
    // The next page's first row right under its column names.
    EXPECT_DOUBLE_EQ(layout.row(first).top, layout.tableHeader(1).bottom());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pages, ReportPagesTest, testing::Values(
    PageCase{"A4WithCharts", PageSize::A4, true},
    PageCase{"LetterWithCharts", PageSize::Letter, true},
    PageCase{"A4TableOnly", PageSize::A4, false}),
    testing_support::RowName());
// clang-format on

}  // namespace
}  // namespace tintovar::drawing
