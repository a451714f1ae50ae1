// The report as CSV: one row per conversion of the result box, with the conditions it was
// computed under, for a spreadsheet or a laboratory system.
//
// Columns: the observer, the illuminant (or "Self Luminous"), the start equation and its three
// values as typed, the end equation, and each result's name and value; a report holding a colour
// difference has a pair for each of its up to six results and a last column for the verdict.
// Numbers are written with a point as the decimal separator whatever the regional settings, texts
// as the window shows them; fields holding a comma, a quote or a line end are quoted, and rows
// end with CR LF.
#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

#include "conversion/difference.h"
#include "conversion/result_line.h"

namespace tintovar {

struct ReportRow {
    QString observer;    // "2°" or "10°"
    QString illuminant;  // a list text, or "Self Luminous"
    QString start;       // the start list's text
    QString values[3];   // as typed, with a point as the decimal separator
    QString end;         // the end list's text
    ResultLine result;
    // For the printed report's swatches and charts: the colour, and the standard and tolerance
    // of a difference.
    Tristimulus xyz;
    ObserverIndex observerIndex = 2;
    IlluminantIndex illuminantIndex = 3;
    std::optional<DifferenceStandard> standard;
    std::optional<float> tolerance;
};

// The header row and one row per entry, in UTF-8.
QByteArray reportCsv(const std::vector<ReportRow>& rows);

}  // namespace tintovar
