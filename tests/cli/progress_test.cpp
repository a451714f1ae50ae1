// The progress line's text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "cli/progress.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

// Each row gives progressText a row count, elapsed seconds and the fraction done, and the whole
// returned string must match, padding and bar included.
struct ProgressCase {
    std::string name;
    std::uint64_t rows;
    double seconds, fraction;
    std::string text;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class ProgressTextTest : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTextTest, ShowsRowsRateAndTimeLeft) {
    const auto& c = GetParam();
    EXPECT_EQ(progressText(c.rows, c.seconds, c.fraction), c.text);
}

// The time left scales the elapsed time by what remains: 30 s at 0.2 gives 30 · 0.8 / 0.2 = 120 s,
// shown as 2:00. The bar has 20 cells, so 0.25 fills 5. With a fraction of -1, bar, percentage and
// time left all drop out.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressTextTest,
    testing::Values(
        ProgressCase{"a quarter done", 2500000, 1.0, 0.25,
                     "[#####---------------]  25%  2500000 rows  2.5 M rows/s  0:03 left"},
        ProgressCase{"minutes left", 1000000, 30.0, 0.2,
                     "[####----------------]  20%  1000000 rows  0.0 M rows/s  2:00 left"},
        ProgressCase{"all done", 4000000, 2.0, 1.0,
                     "[####################] 100%  4000000 rows  2.0 M rows/s  0:00 left"},
        ProgressCase{"size unknown", 1200000, 0.5, -1, "1200000 rows  2.4 M rows/s"}),
    testing_support::RowName{});

}  // namespace
}  // namespace tintovar::cli
