// The report as CSV: one row per conversion of the result box, with the conditions it was
// computed under, for a spreadsheet or a laboratory system.
//
// Columns: the observer, the illuminant (or "Self Luminous"), the start equation and its three
// values as typed, the end equation, and each result's name and value; a report holding a colour
// difference has a pair for each of its up to six results, a column for the verdict where a
// tolerance gave one, and then what each difference line was measured with: the standard's X, Y,
// Z and L*, a*, b*, the formula's factors and the tolerance. A report with values read from a
// spectrum ends with the file and the sample they came from.
//
// Numbers are written with a point as the decimal separator whatever the regional settings, texts
// as the window shows them; fields holding a comma, a quote or a line end are quoted, and rows
// end with CR LF. The file starts with a byte-order mark, by which spreadsheets know it is UTF-8
// and read "10°" and "ΔE00" as written. A name from outside the program (a file's, a sample's)
// that begins with "=", "+", "-", "@", a tab or a CR gets a leading apostrophe, so that a
// spreadsheet shows it as text instead of running it as a formula.
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "conversion/difference.h"
#include "conversion/result_line.h"

namespace tintovar {

// What a difference line was measured with.
struct DifferenceConditions {
    DifferenceStandard standard;
    QString factors;    // "kL:kC:kH" or "l:c" with a point; empty for a formula without any
    QString tolerance;  // with a point; empty for none
};

// Where values read from a spectrum came from.
struct SpectrumSource {
    QString file;    // the path as the user chose it
    QString sample;  // its name in the file, or "Sample N" for one without
};

struct ReportRow {
    QString observer;    // "2°" or "10°"
    QString illuminant;  // a list text, or "Self Luminous"
    QString start;       // the start list's text
    QString values[3];   // as typed, with a point as the decimal separator
    QString end;         // the end list's text
    ResultLine result;
    std::optional<DifferenceConditions> difference;  // for a difference line
    std::optional<SpectrumSource> spectrum;          // for values read from a spectrum
};

// A number as the report writes what was measured with: the shortest text with a point that reads
// back to the same single.
QString fullPrecisionText(float value);

// The byte-order mark, the header row and one row per entry, in UTF-8.
QByteArray reportCsv(const std::vector<ReportRow>& rows);

}  // namespace tintovar
