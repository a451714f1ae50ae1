// How a batch writes its rows.
#pragma once

namespace tintovar::cli {

enum class OutputFormat {
    Line,  // the result line as the window writes it
    Csv,   // a header, then the values alone, comma-separated, with a decimal point
    Tsv,   // the same with tabs
};

}  // namespace tintovar::cli
