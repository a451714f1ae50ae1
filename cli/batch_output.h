// The output rows of a batch, one per input row, in the chosen format.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/output_format.h"
#include "cli/text_buffer.h"
#include "conversion/equations.h"
#include "conversion/outcome_text.h"
#include "conversion/qc_run.h"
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

// The header of the column after the values of "W(CIE) T(CIE)" that says whether they lie within
// the CIE's range of use.
inline constexpr std::string_view kValidityColumn = "validity";

class RowWriter {
public:
    // `decimals`: of every value of csv and tsv; -1 for the window's decimals of each.
    RowWriter(OutputFormat format, std::span<const EquationCode> ends, char decimalSeparator,
              ReportColumns columns, int decimals = -1);
    // The rows of a QC run: under several illuminants, each illuminant's lines are a part of the
    // row, led by its name in the line format, its columns named after it in csv and tsv.
    RowWriter(OutputFormat format, const qc::Plan& plan, char decimalSeparator,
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

    // A converted row of a QC run: its line, or its values and, where the run judges, its
    // verdict in the verdict column of csv and tsv.
    void converted(std::string_view name, const qc::RowResult& run, TextBuffer& out) const;

    // A failed row: its reason. In csv and tsv the value cells stay empty and the reason goes
    // into the status column.
    void failed(std::string_view name, std::string_view reason, TextBuffer& out) const;

    // A line that passes through unchanged: a blank line, a comment, a header.
    void passed(std::string_view line, TextBuffer& out) const;

private:
    // Without lines yet: the constructors above add their layouts and parts.
    RowWriter(OutputFormat format, char decimalSeparator, ReportColumns columns, int decimals);

    // The lines of one illuminant, or all of them, and what names their columns.
    struct Part {
        std::string suffix;  // after its column names: "@D65", or nothing
        std::size_t lines;
    };

    void addLayout(const ResultLayout& layout);
    char* writeName(std::string_view name, char* at) const;
    char* writeValues(const ResultLine& line, char* at, bool& firstValue) const;
    std::size_t rowRoom(std::string_view name, std::size_t lines) const;

    OutputFormat format_;
    std::optional<qc::Plan> plan_;  // of a QC run
    std::vector<Part> parts_;
    std::vector<const ResultLayout*> layouts_;
    int valueColumns_ = 0;
    ReportColumns columns_;
    char columnSeparator_;
    char decimalSeparator_;
    int decimals_;
};

}  // namespace tintovar::cli
