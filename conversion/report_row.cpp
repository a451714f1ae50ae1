/*
 * Converts one row into its result lines and writes rows as text. For pairs, the row's first three
 * values become the standard before the last three are converted as the sample, both from one
 * request so that they share white, start equation and adaptation. The writers put characters at
 * the caller's pointer and return the new end, with no terminating zero and no check of the room
 * left.
 */
#include "conversion/report_row.h"

#include <algorithm>

namespace tintovar {

namespace {

char* writeName(std::string_view name, char* out) {
    // No name means no tab either, so the row starts with its first result.
    if (name.empty()) return out;
    out = std::copy(name.begin(), name.end(), out);
    *out++ = '\t';
    return out;
}

}  // namespace

Outcome takeStandardOf(const clsConvCalculator& calc, ObserverIndex observer,
                       IlluminantIndex illuminant, EquationCode start, const float* values,
                       DifferenceStandard& standard) {
    return takeStandardOf(
        calc, {observer, illuminant, start, equation::XYZ, {values[0], values[1], values[2]}},
        standard);
}

// The request is a copy, so changing its end and difference leaves the caller's own intact;
// convertReportRow goes on using its request afterwards.
Outcome takeStandardOf(const clsConvCalculator& calc, ConversionRequest request,
                       DifferenceStandard& standard) {
    request.end = equation::XYZ;
    request.difference = nullptr;
    Outcome outcome = convert(calc, request);
    if (outcome.kind != OutcomeKind::Converted) return outcome;
    try {
        // The standard belongs to the white the end equations use, which is the adapted one where
        // the request adapts. If this throws, `standard` keeps its old value and the caller gets
        // an outcome instead of an exception.
        standard = takeStandard(calc, request.observer, request.endWhite(), outcome.xyz);
    } catch (const CalcError& error) {
        return {OutcomeKind::InputFault, {}, {}, error.number(), error.what()};
    }
    return outcome;
}

// `ends` must not be empty, and with pairs `difference` must be set and `values` must hold six
// numbers.
Outcome convertReportRow(const clsConvCalculator& calc, const ReportSettings& settings,
                         const float* values, std::span<ResultLine> lines) {
    ConversionRequest request{settings.observer,
                              settings.illuminant,
                              settings.start,
                              settings.ends.front(),
                              {values[0], values[1], values[2]},
                              settings.difference};
    request.adaptTo = settings.adaptTo;
    request.transform = settings.transform;
    // Declared outside the block because the request points to it until the final conversion.
    DifferenceSettings pair;
    if (settings.pairs) {
        // The row's standard first, through the same input stage as its sample.
        pair = *settings.difference;
        // The request still holds the first three values here: in 50 0 0 52 1 -1 the standard is
        // 50 0 0, and the copy below puts in the sample 52 1 -1.
        const Outcome standard = takeStandardOf(calc, request, pair.standard);
        if (standard.kind != OutcomeKind::Converted) return standard;
        request.difference = &pair;
        std::copy(values + 3, values + 6, request.values);
    }
    return convertToEach(calc, request, settings.ends, lines);
}

char* writeRowLines(std::string_view name, std::span<const ResultLine> lines, char decimalSeparator,
                    char* out) {
    out = writeName(name, out);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // Tabs go between lines only, so none trails the last.
        if (l > 0) *out++ = '\t';
        out = writeResultLine(lines[l], decimalSeparator, out);
    }
    return out;
}

// The reason takes the place of the results, after the same name and tab as in a converted row.
char* writeFailedRow(std::string_view name, std::string_view reason, char* out) {
    out = writeName(name, out);
    return std::copy(reason.begin(), reason.end(), out);
}

}  // namespace tintovar
