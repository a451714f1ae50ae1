// The output rows of a batch, one per input row, in the chosen format.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "cli/output_format.h"
#include "cli/text_buffer.h"
#include "conversion/equations.h"
#include "conversion/outcome_text.h"
#include "conversion/result_line.h"

namespace tintovar::cli {

// What a row that fails says instead of its values: the outcome's text, or this for a row that
// is not three numbers.
inline constexpr std::string_view kNotThreeNumbersText = "Not three numbers";
inline constexpr std::string_view kNotSixNumbersText = "Not six numbers";

// The header of the name column when the input has no header of its own.
inline constexpr std::string_view kNameColumn = "name";

// The columns besides the values: the rows' names first and the verdict of a tolerance. csv and
// tsv end every row with a column `status`, empty for a converted row and the reason of a failed
// one, so that the value columns hold numbers alone and read as numbers.
struct ReportColumns {
    bool name = false;
    std::string_view nameHeader;
    bool verdict = false;
};

class RowWriter {
public:
    // `decimals`: of every value of csv and tsv; -1 for the window's decimals of each.
    RowWriter(OutputFormat format, std::span<const EquationCode> ends, char decimalSeparator,
              ReportColumns columns, int decimals = -1);

    // Gives csv and tsv a first column for the rows' names, headed `header`.
    void nameColumn(std::string_view header);
    bool hasNameColumn() const { return columns_.name; }

    // The column names on one line for csv and tsv; nothing for the line format.
    void header(TextBuffer& out) const;

    // A converted row: its name, if any, then every end equation's line; returns the row's
    // verdict, Fail when any of its differences fails.
    Verdict converted(std::string_view name, std::span<const ResultLine> lines,
                      TextBuffer& out) const;

    // A failed row: its reason. In csv and tsv the value cells stay empty and the reason goes
    // into the status column.
    void failed(std::string_view name, std::string_view reason, TextBuffer& out) const;

    // A line that passes through unchanged: a blank line, a comment, a header.
    void passed(std::string_view line, TextBuffer& out) const;

private:
    char* writeName(std::string_view name, char* at) const;

    OutputFormat format_;
    std::vector<const ResultLayout*> layouts_;
    int valueColumns_ = 0;
    ReportColumns columns_;
    char columnSeparator_;
    char decimalSeparator_;
    int decimals_;
};

}  // namespace tintovar::cli
