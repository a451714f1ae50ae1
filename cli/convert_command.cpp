#include "cli/convert_command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_command.h"
#include "cli/command_line.h"
#include "cli/message_text.h"
#include "conversion/conversion.h"
#include "conversion/number_text.h"
#include "conversion/outcome_text.h"

#ifndef TINTOVAR_VERSION
#define TINTOVAR_VERSION "unknown"
#endif

namespace tintovar::cli {

namespace {

constexpr std::string_view kProgram = "tintovar-convert";

constexpr std::string_view kHelp = R"help(Usage:
  tintovar-convert [--observer 2|10] [--illuminant NAME] [--from START] [--to END]
                   [--locale LOCALE] [DIFFERENCE] V1 V2 V3
  tintovar-convert [--observer 2|10] [--illuminant NAME] [--from START] [--to END]
                   [--locale LOCALE] [DIFFERENCE] [--pairs] [--input FILE] [--output FILE]
                   [--format line|csv|tsv] [--decimals N] [--jobs N] [--plot FILE.svg|FILE.png]
                   [--report FILE.pdf [--page-size a4|letter] [--report-title TEXT]]
  tintovar-convert --from spectrum [--reflectance percent|fraction] [--observer 2|10]
                   [--illuminant NAME] [--to END] [DIFFERENCE] [--standard-row NAME]
                   [--locale LOCALE] [--input FILE] [--output FILE] [--format line|csv|tsv]
                   [--decimals N] [--jobs N] [--plot FILE.svg|FILE.png]
                   [--bandpass none|stearns]
                   [--report FILE.pdf [--page-size a4|letter] [--report-title TEXT]]
  tintovar-convert --list [--observer 2|10] [--illuminant NAME]
  tintovar-convert --help | --version

Converts one colour, given as three values in the start equation, into the end equation and
prints the result line as the Tintovar window writes it. With no values, converts a batch:
every row of the input, one output row per input row, in the same order.

Options:
  --observer 2|10      standard observer, 2° (CIE 1931) or 10° (CIE 1964); default 10
  --illuminant NAME    A, C, D65, B, G, P, Xe, D50, D55, D75, F2, F7, F11, or "self" for a
                       self-luminous source; default D65
  --from START         start equation; default "X Y Z"
  --to END             end equation; default "X Y Z"; several separated by commas
                       ("lab,cie,de00") give one row with every result, in that order
  --locale LOCALE      read and write numbers with that locale's decimal separator, e.g.
                       de_DE, or "system" for your regional settings; default: a point.
                       V1 V2 V3 may then group their digits as the locale does
                       ("21.260" and "1.000,5" under de_DE; "1.5" is no number there).
                       Batch rows may not, since a comma or blank separates their values.
  --list               print the start and end equations offered for the observer and
                       illuminant
  --                   end of options

Colour differences (DIFFERENCE, with a difference end equation):
  --standard V1 V2 V3  the standard, in the start equation; the values are the sample
  --weights K          kL:kC:kH for de94 and de00 (default 1:1:1; textiles 2:1:1), or
                       l:c for cmc (default 2:1); may be given once for each
  --tolerance T        judge each sample: " Pass" when its difference is at most T,
                       " Fail" above it, after the line, or in the column "verdict"

Chromatic adaptation and colour temperature:
  --adapt-to NAME      compute the end equations under the white NAME: the values, taken
                       under --illuminant, become their corresponding colours there
  --cat CAT            the adaptation's transform (von Kries scaling, complete): xyz,
                       vonkries, bradford (default), cat02 or cat16
  --adapt-standard NAME
                       the --standard was taken under the white NAME; it is adapted to
                       the white the samples are compared under
  --cct-method M       the end equation cct by ohno2013 (default) or robertson1968

Batch options (with no values):
  --input FILE         read the rows from FILE; default (or "-"): standard input
  --output FILE        write the rows to FILE, which appears only once it is complete;
                       default (or "-"): standard output
  --format FORMAT      line: the result line as the window writes it (default);
                       csv or tsv: a header of column names, then the values alone,
                       separated by commas or tabs, with a decimal point and the
                       window's decimals
  --decimals N         csv and tsv: N decimals, 0 to 9, in every value column; default:
                       the window's decimals of each
  --jobs N             convert on N threads; default: one per core
  --pairs              rows of six values, the standard then the sample, in the start
                       equation, instead of one --standard for all
  --plot FILE          draw the chromaticity diagram (x, y) of the observer and
                       illuminant with every converted row as a point, as an SVG or PNG
                       picture by the name's ending; FILE appears only once it is complete
  --report FILE.pdf    write the batch as a PDF/A-1b report after the rows: the conditions,
                       the standard, a summary, the a*, b* and ΔL* charts against the
                       standard (and the reflectance curves of spectra), then one table row
                       per sample with its swatch beside the standard's, its values as csv
                       writes them and its verdict; FILE appears only once it is complete
  --page-size SIZE     the report's pages: a4 (default) or letter
  --report-title TEXT  the title at the head of every page; default "Colour report"
  --from spectrum      rows of measured spectra, turned into X, Y, Z by the ASTM E308
                       method with weights computed per ASTM E2022 (see below)
  --reflectance R      the spectra's values in percent (default) or as a fraction
  --bandpass B         none: the values are weighted as measured (default); stearns:
                       corrected first for the instrument's bandpass (Stearns & Stearns),
                       for data the instrument has not corrected
  --standard-row NAME  the standard of the colour differences: the row of that name, of
                       spectra or of any start equation (in a pipe, among its first rows)

QC runs (a batch against its standard; several illuminants and "MI" for spectra):
  --illuminant A,B...  with --from spectrum: every end equation under each illuminant in
                       turn; csv and tsv columns "L*@D65", "L*@A", line parts led by the
                       illuminant ("D65: L*: ..."); the verdict covers every illuminant
  --to ...,mi          the metamerism index "MI" for the change from the first
                       illuminant to each further one ("MI@A")
  --mi-correction C    additive (default) or multiplicative
  --mi-formula F       deab (default), de94, de00 or cmc, with the factors of --weights
  --limits L           limits on the CIELAB differences dL, da, db, dC and dH, such as
                       "dL=-1:1,dC=0.8" (x alone is -x:x; ';' under a decimal comma): a
                       sample beyond one is "Fail dL dC", exit status 3 as for --tolerance
  --summary FILE       count, mean, sd, min, median, p95 and max of every value column,
                       and the counts of Pass, Fail and not converted, as csv; FILE
                       appears only once it is complete

Batch rows are three values separated by a comma, a semicolon, tabs or blanks; under a
locale with a decimal comma, the comma belongs to the numbers. Blank lines and lines that
start with '#' pass through as they are. A first row that does not start with a number is a
header: passed on, or replaced by the column names of csv and tsv. A row that cannot be
converted says why instead ("Input Values out of Bounds.", "Conversion Error", "Error in
Calculations", or "Not three numbers"), and standard error names its line. csv and tsv keep
their value columns numeric: a failed row leaves its value cells empty and gives its reason
in the last column "status" (empty for a converted row). The columns of "Y Wd Pe" are Y,
Wd and Pe; a complementary wavelength goes into the Wd column too, where the line format
says "Wc". A spectra file's header of wavelengths is no result line. csv and tsv of
"W(CIE) T(CIE)" add a column "validity": empty within the CIE's range of use
(40 < W < 5Y - 280, -4 < T < 2), else the limit broken.

A row may begin with a name, a first field that is no number ("S1,41.24,21.26,1.93", or
quoted): it comes first in the output row, and a header's first column names the column.
Between semicolons, tabs or commas a field is everything between two separators, blanks
included ("Lot 5 roll 3"), and the first of one field more than the values is a name even
when it is a number ("1234"). csv quotes a name holding a comma, quote or line end; tsv
writes a tab or line end in a name as a blank. Differences have four decimals in csv and tsv
(two in the line format).

A batch of spectra starts with a header row naming the wavelengths, evenly spaced 1, 5, 10
or 20 nm apart within 360 to 830 nm ("name,400,410,...,700", with or without "nm"); a first
column that names no wavelength holds the samples' names. Its cells are separated by commas,
semicolons or tabs (under a decimal comma, not by commas). Each row then gives a sample's
name, where the header has the column, and one value per wavelength; a row of another count
says "Not 31 numbers" (for 31 wavelengths) instead; names go out as a row's name does.
A CGATS file given with --input is recognised by its first line and read with its SPECTRAL_
or nm fields, each set a row whose failure names the set's line in the file. Columns or
fields named SPECTRAL_PCT... or SPECTRAL_DEC... outweigh --reflectance. Illuminants G, P and Xe have no
published power and take no spectra.

Equations are named by their list texts, such as "Y x y", "L* a* b*" or "W(CIE) T(CIE)", or
by a short name:
)help";

// After the short names.
constexpr std::string_view kHelpEnd = R"help(
Exit status: 0 converted; 1 input values out of bounds (a batch: some row not converted);
2 arithmetic fault; 3 every colour converted but some beyond the tolerance (1 and 2 come
first); 64 usage error; 66 input not readable; 73 output not creatable; 74 read or write
failed.
)help";

void write(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// The short names in table order, indented by two and filling lines of at most 80 names'
// characters; then, for a name that stands for two different list texts, which is which.
std::string shortNameList() {
    constexpr std::size_t kIndent = 2, kWidth = 80;
    std::string text;
    std::size_t lineStart = 0;
    for (const Equation& row : kEquations) {
        if (!text.empty() && text.size() - lineStart + 1 + row.name.size() > kIndent + kWidth) {
            text += '\n';
            lineStart = text.size();
        }
        text += text.size() == lineStart ? std::string(kIndent, ' ') : std::string(" ");
        text += row.name;
    }
    text += '\n';
    for (const Equation& row : kEquations) {
        if (row.start.text.empty() || row.end.text.empty() || row.start.text == row.end.text)
            continue;
        text += "(\"" + std::string(row.name) + "\" is \"" + std::string(row.start.text) +
                "\" as a start and \"" + std::string(row.end.text) + "\" as an end equation.)\n";
    }
    return text;
}

void writeHelp(std::FILE* out) {
    write(out, kHelp);
    write(out, shortNameList());
    write(out, kHelpEnd);
}

template <class Entry>
void writeList(std::FILE* out, std::string_view heading, std::span<const Entry> list,
               const Options& options) {
    write(out, heading);
    write(out, ":\n");
    for (const Entry& entry : list) {
        if (!refusal(entry.text, entry.offer, options.observer, options.illuminant).empty())
            continue;
        write(out, "  ");
        write(out, entry.text);
        write(out, "\n");
    }
}

void writeOfferedEquations(std::FILE* out, const Options& options) {
    writeList(out, "Start equations", startEquationList(), options);
    write(out, "\n");
    writeList(out, "Color", colorEquationList(), options);
    write(out, "\n");
    writeList(out, "Whiteness", whiteEquationList(), options);
    write(out, "\n");
    writeList(out, "Difference", differenceEquationList(), options);
}

float readValue(std::string_view text, const Options& options) {
    float value = 0;
    switch (number_text::parseSingle(text, options.decimalSeparator, options.grouping, value)) {
        case number_text::ParseStatus::Number: return value;
        case number_text::ParseStatus::NotANumber:
            throw UsageError{shownText(text) + " is not a number"};
        case number_text::ParseStatus::OutOfRange: break;
    }
    throw UsageError{shownText(text) + " is beyond the single-precision range"};
}

void reportFault(const Outcome& outcome, std::string_view prefix, const Streams& streams) {
    std::string text(prefix);
    text += outcome.kind == OutcomeKind::InputFault ? kInputFaultText : kOutputFaultText;
    text += "\n" + std::to_string(outcome.errorNumber) + ": ";
    text += outcome.errorMessage;
    text += '\n';
    write(streams.err, text);
}

void reportOutOfBounds(std::string_view prefix, const Streams& streams) {
    write(streams.err, std::string(prefix) + std::string(kOutOfBoundsText) + "\n" +
                           std::string(kCheckValuesText) + "\n");
}

// The standard of the colour differences, converted from its values in the start equation; an
// exit status when it cannot be.
std::optional<int> takeStandard(Options& options, const Streams& streams) {
    if (options.standardValues.empty()) return std::nullopt;
    // Taken under its own white where --adapt-standard names one, and adapted, as the samples
    // are, to the white they are compared under.
    ConversionRequest request = options.request(options.start->code, equation::XYZ);
    request.difference = nullptr;
    if (options.standardWhite != ConversionRequest::kNoAdaptation) {
        request.illuminant = options.standardWhite;
        request.adaptTo = options.endWhite();
    }
    for (int v = 0; v < 3; ++v) request.values[v] = readValue(options.standardValues[v], options);
    const Outcome outcome = convert(calculator(), request);
    switch (outcome.kind) {
        case OutcomeKind::Converted:
            options.difference.standard = tintovar::takeStandard(calculator(), options.observer,
                                                                 options.endWhite(), outcome.xyz);
            return std::nullopt;
        case OutcomeKind::OutOfBounds:
            reportOutOfBounds("The standard: ", streams);
            return kOutOfBounds;
        case OutcomeKind::InputFault:
        case OutcomeKind::OutputFault:
            reportFault(outcome, "The standard: ", streams);
            return kArithmeticFault;
    }
    return kArithmeticFault;
}

// One colour of a QC run: under one illuminant, with its limits.
int convertOneJudged(const Options& options, const ConversionRequest& request,
                     const Streams& streams) {
    const qc::Plan plan = options.plan();
    const Tristimulus values{request.values[0], request.values[1], request.values[2]};
    qc::RowResult run;
    const Outcome outcome = qc::convertSample(calculator(), plan, request.start,
                                              {&options.difference, 1}, {&values, 1}, run);
    switch (outcome.kind) {
        case OutcomeKind::Converted:
            write(streams.out, qc::runLine(plan, run, options.decimalSeparator) + "\n");
            return run.passed() ? kConverted : kToleranceFailed;
        case OutcomeKind::OutOfBounds: reportOutOfBounds({}, streams); return kOutOfBounds;
        case OutcomeKind::InputFault:
        case OutcomeKind::OutputFault: reportFault(outcome, {}, streams); return kArithmeticFault;
    }
    return kArithmeticFault;
}

int convertOne(const Options& options, const Streams& streams) {
    if (options.values.size() != 3)
        throw UsageError{"expected three values, got " + std::to_string(options.values.size())};
    ConversionRequest request = options.request(options.start->code, options.end->code);
    for (int v = 0; v < 3; ++v) request.values[v] = readValue(options.values[v], options);
    if (options.isQcRun()) return convertOneJudged(options, request, streams);

    std::vector<EquationCode> ends;
    for (const EndEquation* end : options.ends) ends.push_back(end->code);
    std::vector<ResultLine> lines(ends.size());
    const Outcome outcome = convertToEach(calculator(), request, ends, lines);
    switch (outcome.kind) {
        case OutcomeKind::Converted: {
            std::string line;
            bool failed = false;
            for (const ResultLine& result : lines) {
                if (!line.empty()) line += '\t';
                appendResultLine(result, options.decimalSeparator, line);
                failed = failed || result.verdict == Verdict::Fail;
            }
            line += '\n';
            write(streams.out, line);
            return failed ? kToleranceFailed : kConverted;
        }
        case OutcomeKind::OutOfBounds: reportOutOfBounds({}, streams); return kOutOfBounds;
        case OutcomeKind::InputFault:
        case OutcomeKind::OutputFault: reportFault(outcome, {}, streams); return kArithmeticFault;
    }
    return kArithmeticFault;
}

// The status of a command whose output must reach standard output, or the write error's.
int delivered(int status, const Streams& streams) {
    // A text longer than the stream's buffer meets a full or closed output in the write itself,
    // which leaves its errno; otherwise the flush does.
    if (!std::ferror(streams.out)) {
        errno = 0;
        if (std::fflush(streams.out) == 0 && !std::ferror(streams.out)) return status;
    }
    const int error = errno != 0 ? errno : EIO;
    write(streams.err,
          std::string(kProgram) + ": cannot write standard output: " + std::strerror(error) + "\n");
    return kInputOutputError;
}

}  // namespace

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

int runConvertCommand(const std::vector<std::string_view>& args, const Streams& streams) {
    try {
        Options options = parseCommandLine(args);
        switch (options.action) {
            case Action::Help: writeHelp(streams.out); return delivered(kConverted, streams);
            case Action::Version:
                write(streams.out, std::string(kProgram) + " " + TINTOVAR_VERSION + "\n");
                return delivered(kConverted, streams);
            case Action::List:
                writeOfferedEquations(streams.out, options);
                return delivered(kConverted, streams);
            case Action::Convert:
                if (const std::optional<int> status = takeStandard(options, streams))
                    return *status;
                if (options.values.empty()) return runBatchCommand(options, streams);
                return delivered(convertOne(options, streams), streams);
        }
    } catch (const UsageError& error) {
        const std::string seeHelp = "; see " + std::string(kProgram) + " --help";
        write(streams.err, std::string(kProgram) + ": " + error.message +
                               (error.seeHelp ? seeHelp : std::string()) + "\n");
    }
    return kUsageError;
}

}  // namespace tintovar::cli
