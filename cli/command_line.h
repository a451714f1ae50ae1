// The command line of tintovar-convert, read into what to do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output_format.h"
#include "conversion/conversion.h"
#include "conversion/difference.h"
#include "conversion/equation_names.h"
#include "conversion/equations.h"
#include "conversion/number_text.h"
#include "conversion/qc_run.h"
#include "drawing/report_request.h"
#include "spectra/bandpass_names.h"

namespace tintovar::cli {

enum class Action { Convert, List, Help, Version };

struct Options {
    Action action = Action::Convert;
    ObserverIndex observer = 2;
    IlluminantIndex illuminant = 3;
    const StartEquation* start = nullptr;  // "X Y Z" unless --from says otherwise
    const EndEquation* end = nullptr;      // "X Y Z" unless --to says otherwise; the first of
    std::vector<const EndEquation*> ends;  // every end equation --to names, in its order
    char decimalSeparator = '.';
    number_text::DigitGrouping grouping;   // of the --locale, for the values V1 V2 V3 only
    std::vector<std::string_view> values;  // the value texts, still unread

    // A batch: rows from a file or standard input when no values are given.
    std::string_view inputPath;   // empty (not given) or "-": standard input
    std::string_view outputPath;  // empty (not given) or "-": standard output
    std::string_view plotPath;    // empty: no picture; else a .svg or .png of the converted rows
    std::string_view reportPath;  // empty: no report; else a .pdf of the whole batch
    drawing::PageSize pageSize = drawing::PageSize::A4;
    std::string_view reportTitle;  // empty: the report's own title
    OutputFormat format = OutputFormat::Line;
    unsigned jobs = 0;  // converting threads; 0: one per core
    int decimals = -1;  // of every value column of csv and tsv; -1: the window's

    // --from spectrum: a batch of spectra, weighted to X, Y, Z (start "X Y Z"), in percent or
    // fractions (fullScale 100 or 1).
    bool spectra = false;
    float fullScale = 100;
    bool reflectanceGiven = false;       // --reflectance was given, not only its default
    Bandpass bandpass = Bandpass::None;  // --bandpass: the correction of the measured values
    std::string_view standardRow;        // --standard-row: the name of the standard's row

    // The colour differences: the standard's value texts, still unread (none with --pairs, where
    // each row brings its standard), and the factors and tolerance; the standard itself is
    // taken once the calculator has read it.
    std::vector<std::string_view> standardValues;
    bool pairs = false;
    DifferenceSettings difference;

    // --adapt-to: the end equations under another white, the values' corresponding colours
    // computed by --cat; --adapt-standard: the white the standard was taken under, when not
    // that of the samples, whose values are adapted to the white the samples are compared under.
    IlluminantIndex adaptTo = ConversionRequest::kNoAdaptation;
    AdaptationTransform transform = AdaptationTransform::Bradford;
    IlluminantIndex standardWhite = ConversionRequest::kNoAdaptation;

    // The white of the end equations, and a request under the run's conditions.
    IlluminantIndex endWhite() const;
    ConversionRequest request(EquationCode start, EquationCode end) const;

    // A QC run: every illuminant of --illuminant in its order (the first is `illuminant`), the
    // metamerism index's settings, limits per CIELAB component, and a file for the summary.
    std::vector<IlluminantIndex> illuminants;
    qc::MiSettings mi;
    qc::Limits limits;
    std::string_view summaryPath;  // empty: no summary

    bool hasDifference() const;  // a colour difference or the metamerism index
    bool hasMetamerismIndex() const;
    // Several illuminants, the metamerism index or limits: converted as a QC run.
    bool isQcRun() const;
    // The run's plan, with the options' standard settings (the standard itself apart).
    qc::Plan plan() const;
};

// A command line that cannot be carried out; the text says why, in one line.
struct UsageError {
    std::string message;
    bool seeHelp = true;  // false where the message says itself where to look
};

// Reads the arguments after the program name. Negative numbers are values, not options, and
// "--" ends the options. The batch options (--input, --output, --format, --jobs, --decimals,
// --plot, --report, --page-size, --report-title, --from spectrum, --reflectance, --bandpass,
// --standard-row, --summary) go with no values only, and so does --pairs. Throws UsageError.
Options parseCommandLine(const std::vector<std::string_view>& args);

}  // namespace tintovar::cli
