// One row of a report, as the command line and the bindings convert it: a sample's three values
// in the start equation, or, for a list of pairs, six (the standard's, then the sample's), turned
// into every end equation in turn; and the row's text in the line format.
#pragma once

#include <span>
#include <string_view>

#include "calculator/clsConvCalculator.h"
#include "conversion/conversion.h"
#include "conversion/difference.h"

namespace tintovar {

struct ReportSettings {
    ObserverIndex observer = 2;
    IlluminantIndex illuminant = 3;
    EquationCode start = equation::XYZ;
    std::span<const EquationCode> ends;              // at least one
    const DifferenceSettings* difference = nullptr;  // the factors, tolerance and one standard
    bool pairs = false;  // each row brings its standard, through the same input stage
    // The end equations under another white (ConversionRequest::adaptTo), by `transform`.
    IlluminantIndex adaptTo = ConversionRequest::kNoAdaptation;
    AdaptationTransform transform = AdaptationTransform::Bradford;
};

// The standard of the differences from its three values in the start equation, through the same
// input stage as the samples: Converted with `standard` set, or the outcome that refused it (an
// input fault for a standard whose CIELAB cannot be worked out).
Outcome takeStandardOf(const clsConvCalculator& calc, ObserverIndex observer,
                       IlluminantIndex illuminant, EquationCode start, const float* values,
                       DifferenceStandard& standard);
// The same through a request's input stage and adaptation, the standard taken under its end's
// white; the request's end and difference are not used.
Outcome takeStandardOf(const clsConvCalculator& calc, ConversionRequest request,
                       DifferenceStandard& standard);

// Converts `values` (3, or 6 with pairs) into `lines`, one per end equation. A pair's standard
// that cannot be converted fails the row as its sample would: out of bounds, or an input fault.
Outcome convertReportRow(const clsConvCalculator& calc, const ReportSettings& settings,
                         const float* values, std::span<ResultLine> lines);

// The row in the line format at `out`, which holds the name, a tab and kMaxResultLineLength + 1
// chars per line: the row's name and a tab where it has one, then every line, joined by tabs.
// Returns the end of the text.
char* writeRowLines(std::string_view name, std::span<const ResultLine> lines, char decimalSeparator,
                    char* out);

// A row that was not converted, in the line format: its name and a tab, then the reason.
char* writeFailedRow(std::string_view name, std::string_view reason, char* out);

}  // namespace tintovar
