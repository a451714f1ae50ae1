// Rows of a colour report: three values, or six for a pair (the standard's, then the sample's),
// with a sample name in front where the row has one.
//
// A name is a first field that is no number, followed by the values: "S1,41.24,21.26,1.93" or
// "\"Panel 2, left\";41.2;21.3;1.9". In a row separated by commas, semicolons or tabs a field is
// everything between two separators, so a name may hold blanks ("Lot 5 roll 3,41.2,21.3,1.9"),
// and the first of one field more than the values is a name even when it reads as a number
// ("2024-017", "1234"), as spreadsheets and pandas write an index. In a row of blanks alone,
// blanks separate every field. The name is kept as written, quotes and all, so that it goes out
// into a csv file as it came in. The values are read as a plain row is.
#pragma once

#include <string_view>

#include "cli/batch_rows.h"

namespace tintovar::cli {

struct ReportRow {
    RowKind kind = RowKind::Blank;
    std::string_view name;  // empty: the row has none
    float values[6] = {0, 0, 0, 0, 0, 0};
    RowFault fault;      // with fields counted over the whole row, name included
    bool words = false;  // no field holds a number and some holds text, as in a header
};

// Reads a row of `valueCount` values, 3 or 6.
ReportRow readReportRow(std::string_view line, char decimalSeparator, int valueCount);

// Whether the row is a header: words alone ("Name,X,Y,Z"; pandas leaves the first cell empty,
// ",X,Y,Z", for an index without a name), and no named row.
bool isReportHeader(const ReportRow& row);

// The first field of a line, as written: a header's first column.
std::string_view firstField(std::string_view line, char decimalSeparator);

}  // namespace tintovar::cli
