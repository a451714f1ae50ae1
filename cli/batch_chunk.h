// One chunk of a batch: whole input lines in, their output rows and failures out.
//
// Chunks are converted independently, on any thread, and written in input order; so a chunk
// counts its lines and keeps its failures by line within the chunk, and the writer adds the lines
// of the chunks before it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "cli/batch_output.h"
#include "cli/batch_rows.h"
#include "cli/output_format.h"
#include "cli/report_rows.h"
#include "cli/spectrum_rows.h"
#include "cli/text_buffer.h"
#include "conversion/conversion.h"
#include "conversion/difference.h"
#include "conversion/equations.h"
#include "conversion/qc_run.h"
#include "drawing/chart.h"
#include "kernel/index_ends.h"
#include "kernel/row_kernel.h"

namespace tintovar::cli {

struct BatchSettings {
    ObserverIndex observer = 2;
    IlluminantIndex illuminant = 3;
    EquationCode start = equation::XYZ;
    EquationCode end = equation::XYZ;
    char decimalSeparator = '.';
    OutputFormat format = OutputFormat::Line;
    int decimals = -1;  // of every value column of csv and tsv; -1: the window's

    // A batch of spectra: the header row names the wavelengths, and each row's spectrum is
    // weighted to X, Y, Z, which go on as from "X Y Z". fullScale: 100 for percent, 1 for
    // fractions.
    bool spectra = false;
    float fullScale = 100;
    bool reflectanceGiven = false;  // fullScale is --reflectance's: a header outweighing it warns
    Bandpass bandpass = Bandpass::None;  // the correction of the measured values
    // Rows made from a CGATS file: the line of its BEGIN_DATA, the rows after the header being
    // the lines after it. Their values have a decimal point, whatever the output's separator.
    std::uint64_t cgatsDataLine = 0;
    // The name of the row, of spectra or of any start equation, that is the colour differences'
    // standard.
    std::string standardRow;
    std::vector<float> standardReflectance;  // a standard row's spectrum as fractions, once found

    // Beyond one plain end equation: every end equation of a row in its order (empty: `end`
    // alone), the standard and factors of the colour differences, and rows of pairs.
    std::vector<EquationCode> ends;
    DifferenceSettings difference;
    bool pairs = false;
    bool keepChromaticities = false;  // for a picture of the converted rows
    bool keepReportRows = false;      // for a printed report: ChunkResult::report

    // The end equations under another white (ConversionRequest::adaptTo), by `transform`.
    IlluminantIndex adaptTo = ConversionRequest::kNoAdaptation;
    AdaptationTransform transform = AdaptationTransform::Bradford;

    // The white the end equations are computed under.
    IlluminantIndex endWhite() const {
        return adaptTo == ConversionRequest::kNoAdaptation ? illuminant : adaptTo;
    }

    // A request under these conditions.
    ConversionRequest request(EquationCode startCode, EquationCode endCode) const {
        ConversionRequest r{observer, illuminant, startCode, endCode, {}, &difference};
        r.adaptTo = adaptTo;
        r.transform = transform;
        return r;
    }

    // A QC run (several illuminants, the metamerism index or limits): its plan, and the
    // standard's X, Y, Z under each of its illuminants once known (empty: the difference's
    // standard, under the one illuminant, or a row's still to be found).
    bool qcRun = false;
    qc::Plan plan;
    std::vector<Tristimulus> standardUnder;
    bool summary = false;  // keep the values of every converted row for the summary
};

// The line of the input that a message names, for the line of the rows.
inline std::uint64_t inputLine(const BatchSettings& settings, std::uint64_t line) {
    return settings.cgatsDataLine > 0 && line > 1 ? line + settings.cgatsDataLine - 1 : line;
}

enum class RowFailureKind { NotThreeNumbers, TooLong, OutOfBounds, InputFault, OutputFault };

struct RowFailure {
    std::uint64_t line = 0;  // counted from 0 within the chunk
    RowFailureKind kind = RowFailureKind::NotThreeNumbers;
    RowFault fault;                      // why the text is not three numbers
    int errorNumber = 0;                 // for the two faults
    std::string_view errorMessage;       // for the two faults
    bool readsWithDecimalComma = false;  // the text would be the values under a decimal comma
};

// Rows of plain numbers held back to be converted together (batch_chunk.cpp).
struct RowBlock;
struct PlainLines;

// Failures kept per chunk with their details; the others are only counted.
inline constexpr int kDetailedFailures = 20;

struct ChunkResult {
    TextBuffer out;
    std::uint64_t lines = 0;            // input lines, of any kind
    std::uint64_t rows = 0;             // lines meant as values: neither blank, comment nor header
    std::uint64_t failed = 0;           // rows not converted
    std::uint64_t beyondTolerance = 0;  // rows converted with a difference above the tolerance
    int detailed = 0;
    RowFailure failures[kDetailedFailures];
    // Of the converted rows in order, when the settings ask for them; a black row has none.
    std::vector<drawing::Chromaticity> chromaticities;
    // The records of the printed report's rows (cli/report_spool.h), when the settings ask.
    TextBuffer report;
    TextBuffer reportLine;  // room for one row's csv while its record is made
    // For the summary: every converted row's values, row after row, and the rows judged that
    // passed.
    std::vector<float> summaryValues;
    std::uint64_t passed = 0;
};

class ChunkConverter {
public:
    ChunkConverter(const clsConvCalculator& calc, const BatchSettings& settings);

    // Looks at the start of the input before any chunk is converted: where its first row, or
    // its header, has a name in front, csv and tsv get a column for the names. A batch of spectra
    // reads its header row there; SpectrumError, for the user, where that row is missing or names
    // no wavelengths the weights are computed for. Where the standard is a row's, that row is
    // looked for there too.
    void settle(std::string_view start);

    // A standard given as a row's name and not found yet: findStandard looks for it among the
    // whole lines of `text`, whose first is the input's line `firstLine`, and says whether it
    // found it; requireStandard throws the SpectrumError of a standard not found. A second row
    // of that name, in any text searched after, is a SpectrumError naming both lines.
    bool standardPending() const { return standardPending_; }
    bool findStandard(std::string_view text, int firstLine);
    void requireStandard() const;
    const DifferenceStandard& standard() const { return settings_.difference.standard; }
    const std::vector<float>& standardReflectance() const { return settings_.standardReflectance; }
    // The standard's X, Y, Z under each illuminant of a QC run, once taken.
    const std::vector<Tristimulus>& standardUnder() const { return settings_.standardUnder; }

    // Where the header of a batch of spectra declares a scale other than a --reflectance given,
    // the warning line that says so; else nothing.
    std::string reflectanceWarning() const;

    // The first output line of the whole batch: the column names for csv and tsv.
    void header(TextBuffer& out) const { writer_.header(out); }

    // The printed report's header record: its columns and the standard, once settled.
    void reportHeader(TextBuffer& out) const;

    // Converts the whole lines of `text` (the last may lack its line end; "\r\n" ends a line
    // too). `mayStartWithHeader` says that no earlier chunk held a row, so that the first row
    // here is the input's first and may be a header.
    void convert(std::string_view text, bool mayStartWithHeader, ChunkResult& result) const;

private:
    void settleSpectra(std::string_view text, int line);
    void takeStandardOf(const ReportRow& row, const float* spectrum, int line);
    ReportRow spectrumRow(std::string_view line, float* spectrum) const;
    void convertRow(const ReportRow& row, std::uint64_t line, ChunkResult& result,
                    bool readsWithDecimalComma = false, const float* spectrum = nullptr) const;
    void convertBlock(RowBlock& block, ChunkResult& result) const;
    // The differences on CIELAB that the kernel computes, one set of values per row for each.
    static constexpr std::size_t kKernelFormulas = 4;
    // The colour ends the kernel gives at most in one batch, each once (colour_end_rows.h).
    static constexpr std::size_t kColourEnds = 6;
    // The index ends whose kernel takes a block at a time, at most in one batch; others row by row.
    static constexpr std::size_t kIndexRowEnds = 2;
    // What the kernel gave a row: its X, Y, Z, L*, a*, b*, Y, x, y, Hunter L, a, b and its
    // differences against the standard, of each formula in kernelFormulas_, where they were asked
    // for, and whether it compared the row on its CIELAB.
    struct KernelValues {
        const float* xyz;  // the row's, or the kernel's of its "L* a* b*"
        const float* lab;
        const float* yxy;
        const float* hunter;
        const float* differenceOf[kKernelFormulas];
        bool differences;
        // The standard's Hunter Lab, worked out once for the block, where Hunter ΔE is taken on
        // the kernel's; null elsewhere.
        const LabColour* hunterStandard;
        const float* colourOf[kColourEnds];   // of each end in colourEnds_
        bool otherLayoutOf[kColourEnds];      // whether in the end's other layout
        const float* indexOf[kIndexRowEnds];  // of each end in indexRowEnds_; null: row by row
    };
    // What became of a row the kernel converted, or of one of its lines: written, left to the
    // calculator's conversion of its own, which tells why it faults, out of bounds, which the
    // calculator's would say too, or failed at an end that faults on every colour.
    enum class RowFate : std::uint8_t { Written, Refused, OutOfBounds, Faulted };
    RowFate writeConverted(const RowBlock& block, std::size_t row, const KernelValues& kernelValues,
                           PlainLines& plain, ChunkResult& result) const;
    void writePlainLines(PlainLines& plain, ChunkResult& result) const;
    void writeConverted(const RowBlock& block, std::size_t row, const ConversionRequest& request,
                        ChunkResult& result) const;
    RowFate otherLine(std::size_t e, const KernelValues& kernelValues, ResultLine& line) const;
    bool readsWithDecimalComma(std::string_view line, const ReportRow& row,
                               const ChunkResult& result) const;
    void keepReportRow(const ReportRow& row, const float* spectrum,
                       std::span<const ResultLine> lines, const Tristimulus& xyz,
                       const DifferenceSettings& difference, ChunkResult& result) const;
    void spoolRow(const ReportRow& row, const float* spectrum, Verdict verdict,
                  const Tristimulus& xyz, const DifferenceSettings& difference,
                  ChunkResult& result) const;
    void convertSpectrum(ReportRow row, const float* spectrum, ChunkResult& result) const;
    void convertRun(const ReportRow& row, std::uint64_t line, std::span<const Tristimulus> values,
                    const DifferenceSettings* pair, ChunkResult& result) const;
    void keepValues(std::span<const ResultLine> lines, Verdict verdict, ChunkResult& result) const;
    std::string_view notNumbersText() const;
    void failTooLong(ChunkResult& result) const;
    void failed(const Outcome& outcome, std::string_view name, std::uint64_t line,
                ChunkResult& result) const;
    void fail(RowFailure failure, std::string_view name, std::string_view reason,
              ChunkResult& result) const;
    void keepChromaticity(const Tristimulus& xyz, ChunkResult& result) const;

    const clsConvCalculator& calc_;
    BatchSettings settings_;
    int valueCount_;  // in a row: 3, or 6 for pairs
    RowWriter writer_;
    RowWriter reportWriter_;  // the printed report's cells: csv with a point, no names
    std::optional<SpectrumRows> spectra_;
    bool standardPending_;
    std::vector<DifferenceSettings> runStandards_;  // a QC run's, under each illuminant
    int standardLine_ = 0;                          // where the standard's row was found
    int headerLine_ = 0;                            // of a batch of spectra
    // The common batch, rows of numbers converted by blocks: whether this one is, whether its rows
    // of X, Y, Z go through the vectorised kernel, and how each end is reached then.
    enum class BlockEnd : std::uint8_t {
        XYZ,            // the row's own, or the kernel's of its "L* a* b*"
        Lab,            // the kernel's
        Yxy,            // the kernel's
        HunterLab,      // the kernel's
        Colour,         // the kernel's: one of colourEnds_
        LabDifference,  // a difference on CIELAB, from the kernel's
        Calculator,     // row by row
        // Hunter ΔE, from the kernel's Hunter Lab
        HunterDifference,
        // a whiteness index from the kernel's chromaticity or Hunter Lab (kernel/index_ends.h)
        Index,
        // the CCT and Duv of the row's X, Y, Z, out of bounds told without a throw
        Temperature,
        // an end that faults on every colour under the white (faultOfEveryColour_), told without
        // a throw
        Faulting,
    };
    bool byBlocks_ = false;
    bool byKernel_ = false;
    std::vector<BlockEnd> blockEnds_;  // of each end in turn
    std::vector<DifferenceFormula> blockFormulas_;
    // The formulas among the ends that the kernel computes, each once, and of each end the place
    // of its formula there (-1: not the kernel's).
    std::vector<DifferenceFormula> kernelFormulas_;
    std::vector<int> kernelPlace_;
    // The colour ends among the ends, each once, and of each end its place there (-1: none).
    std::vector<kernel::KernelEnd> colourEnds_;
    std::vector<int> colourPlace_;
    std::vector<const kernel::IndexEnd*> indexEnds_;  // of each end, null where it is no Index
    // The ends whose index the kernel takes by blocks, and of each end its place there (-1: none).
    std::vector<std::size_t> indexRowEnds_;
    std::vector<int> indexPlace_;
    std::vector<CctMethod> cctMethods_;            // of each end; read for a Temperature
    bool yxyIndex_ = false, hunterIndex_ = false;  // whether an index wants that of the kernel
    bool fromOtherStart_ = false;                  // rows of a start other than "X Y Z"
    bool labEnd_ = false, yxyEnd_ = false, hunterEnd_ = false, labDifferences_ = false,
         hunterDifference_ = false;
    // The fault of the first end that faults on every colour under the white, where there is one.
    std::optional<Outcome> faultOfEveryColour_;
    bool plainLines_ = false;       // the line format of one end: each row its line alone
    bool plainKernelLine_ = false;  // that end the kernel's own
    const ResultLayout* kernelLayouts_[4] = {
        &resultLayout(equation::XYZ), &resultLayout(equation::CIELab), &resultLayout(equation::Yxy),
        &resultLayout(equation::HunterLab)};
};

}  // namespace tintovar::cli
