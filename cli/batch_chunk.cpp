#include "cli/batch_chunk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cli/chunk_reader.h"
#include "cli/message_text.h"
#include "cli/report_spool.h"
#include "conversion/conversion.h"
#include "conversion/report_row.h"
#include "drawing/diagram_geometry.h"
#include "drawing/display_colour.h"
#include "kernel/colour_end_rows.h"
#include "kernel/difference_rows.h"
#include "kernel/end_rows.h"
#include "kernel/index_ends.h"
#include "kernel/line_text.h"
#include "kernel/start_rows.h"
#include "spectra/spectrum_file.h"

namespace tintovar::cli {

// Rows of numbers, each with its line in the chunk and its name, held back so that the kernel
// converts them together. Any other line converts them first, so that the rows go out in order.
struct RowBlock {
    static constexpr std::size_t kRows = 256;
    std::size_t count = 0;
    float values[6 * kRows];  // three per row, or six for a pair
    std::uint64_t line[kRows];
    std::string_view name[kRows];
};

// The lines of the commonest rows, one line and nothing else, held back to be written together
// by the kernel: before any other row's text and at the end of the block.
struct PlainLines {
    static constexpr std::size_t kLines = 64;
    std::size_t count = 0;
    ResultLine lines[kLines];
};

namespace {

// The values of a difference on CIELAB from the kernel, per row: ΔE*ab with its five components,
// ΔE94 and ΔE00 with their three.
constexpr std::size_t kDifferenceWidth = 6;
std::size_t differenceWidth(DifferenceFormula formula) {
    return formula == DifferenceFormula::CIELab ? 6 : 4;
}

// A row of a pair's six values, out of line: the reader of three, inlined where it is read, is
// quickest alone.
[[gnu::noinline]] bool readPlainPair(std::string_view line, char decimalSeparator, float* values,
                                     const char* readable) {
    return readPlainRow(line, decimalSeparator, values, readable, true);
}

// Field by field: a whole line built aside and copied in stalls the store.
void takeValues(const float* v, int count, ResultLine& line) {
    for (int f = 0; f < count; ++f) line.values[f] = v[f];
}

BatchSettings withEnds(BatchSettings settings) {
    if (settings.ends.empty()) settings.ends.push_back(settings.end);
    settings.end = settings.ends.front();
    return settings;
}

// The batch's own writer, or the printed report's: csv with a point.
RowWriter writerFor(const BatchSettings& s, OutputFormat format, char decimalSeparator) {
    if (!s.qcRun)
        return {format,
                s.ends,
                decimalSeparator,
                {false, {}, s.difference.tolerance.has_value()},
                s.decimals};
    return {format, s.plan, decimalSeparator, {false, {}, s.plan.judges()}, s.decimals};
}

}  // namespace

ChunkConverter::ChunkConverter(const clsConvCalculator& calc, const BatchSettings& settings)
    : calc_(calc),
      settings_(withEnds(settings)),
      valueCount_(settings.pairs ? 6 : 3),
      writer_(writerFor(settings_, settings_.format, settings_.decimalSeparator)),
      reportWriter_(writerFor(settings_, OutputFormat::Csv, '.')),
      standardPending_(!settings_.standardRow.empty()) {
    // The common batch converts its rows by blocks: rows of numbers, each written as soon as it
    // is converted, nothing else kept of them. Rows of X, Y, Z, taken under the end's white, go
    // through the vectorised kernel: to "L* a* b*", "Y x y" and "Hunter Lab" where those are
    // ends or the differences on CIELAB want it, and to "Y x y" as the check of the colour where
    // none is; the colour ends of kernel/colour_end_rows.h ("R G B", "L* u* v*", ...) come from
    // the kernel too, which checks the colour as it goes; rows of the other starts are taken to
    // their X, Y, Z first, by their start's kernel or the calculator's input stage
    // (kernel/start_rows.h), which check the colour as a row of its own is checked, and are not
    // checked again but by the colour ends, which hand back what lies beyond their white. The
    // other ends are then computed by the calculator row by row, Uchida's whiteness by its kernel
    // from the kernel's "Y x y". A batch of one end in the line format holds its lines back for
    // the kernel to write a run at a time (kernel/line_text.h).
    byBlocks_ = !settings_.spectra && !settings_.qcRun && !settings_.keepChromaticities &&
                !settings_.keepReportRows && !settings_.summary;
    fromOtherStart_ = settings_.start != equation::XYZ;
    byKernel_ = byBlocks_ && settings_.adaptTo == ConversionRequest::kNoAdaptation;
    for (const EquationCode end : settings_.ends) {
        const auto formula = differenceFormulaOf(end);
        blockEnds_.push_back(end == equation::XYZ         ? BlockEnd::XYZ
                             : end == equation::CIELab    ? BlockEnd::Lab
                             : end == equation::Yxy       ? BlockEnd::Yxy
                             : end == equation::HunterLab ? BlockEnd::HunterLab
                             : formula && *formula != DifferenceFormula::Hunter
                                 ? BlockEnd::LabDifference
                                 : BlockEnd::Calculator);
        if (formula == DifferenceFormula::Hunter) blockEnds_.back() = BlockEnd::HunterDifference;
        const kernel::IndexEnd* index = kernel::indexEndOf(end);
        if (index) blockEnds_.back() = BlockEnd::Index;
        indexEnds_.push_back(index);
        const bool indexByRows = index && index->rows && indexRowEnds_.size() < kIndexRowEnds;
        indexPlace_.push_back(indexByRows ? static_cast<int>(indexRowEnds_.size()) : -1);
        if (indexByRows) indexRowEnds_.push_back(indexEnds_.size() - 1);
        const std::optional<CctMethod> method = cctMethodOf(end);
        if (method) blockEnds_.back() = BlockEnd::Temperature;
        cctMethods_.push_back(method.value_or(CctMethod::Ohno2013));
        yxyIndex_ = yxyIndex_ || (index && index->input == kernel::IndexInput::Yxy);
        hunterIndex_ = hunterIndex_ || (index && index->input == kernel::IndexInput::HunterLab);
        blockFormulas_.push_back(formula.value_or(DifferenceFormula::CIELab));
        int place = -1;
        if (blockEnds_.back() == BlockEnd::LabDifference &&
            (settings_.pairs ? kernel::kernelHas(*formula)
                             : kernel::kernelHasAgainstStandard(*formula))) {
            const auto known = std::find(kernelFormulas_.begin(), kernelFormulas_.end(), *formula);
            place = static_cast<int>(known - kernelFormulas_.begin());
            if (known == kernelFormulas_.end()) kernelFormulas_.push_back(*formula);
        }
        kernelPlace_.push_back(place);
        // A colour end of the kernel's, in the registry of kernel/end_rows.h.
        const auto kernelEnd = kernel::kernelEndOf(end);
        place = -1;
        if (blockEnds_.back() == BlockEnd::Calculator && kernelEnd &&
            kernel::isColourEnd(*kernelEnd)) {
            blockEnds_.back() = BlockEnd::Colour;
            const auto known = std::find(colourEnds_.begin(), colourEnds_.end(), *kernelEnd);
            place = static_cast<int>(known - colourEnds_.begin());
            if (known == colourEnds_.end()) colourEnds_.push_back(*kernelEnd);
        }
        colourPlace_.push_back(place);
        const auto fault = faultOnEveryColour(calc_, end, settings_.observer, settings_.endWhite());
        if (fault && !faultOfEveryColour_) {
            blockEnds_.back() = BlockEnd::Faulting;
            faultOfEveryColour_ = Outcome{OutcomeKind::OutputFault,
                                          {},
                                          {&resultLayout(settings_.ends[0]), {}},
                                          static_cast<int>(*fault),
                                          CalcError::message(*fault)};
        }
    }
    const auto anyEnd = [&](BlockEnd way) {
        return std::find(blockEnds_.begin(), blockEnds_.end(), way) != blockEnds_.end();
    };
    labEnd_ = anyEnd(BlockEnd::Lab);
    yxyEnd_ = anyEnd(BlockEnd::Yxy);
    hunterEnd_ = anyEnd(BlockEnd::HunterLab);
    labDifferences_ = anyEnd(BlockEnd::LabDifference);
    hunterDifference_ = anyEnd(BlockEnd::HunterDifference);
    // Pairs of X, Y, Z, each colour to CIELAB by the kernel, then compared by it: where every end
    // is a difference the kernel computes. Any other batch of pairs goes row by row.
    if (settings_.pairs)
        byBlocks_ = byKernel_ =
            byKernel_ && settings_.start == equation::XYZ &&
            std::find(kernelPlace_.begin(), kernelPlace_.end(), -1) == kernelPlace_.end();
    plainLines_ = byKernel_ && settings_.format == OutputFormat::Line && settings_.ends.size() == 1;
    plainKernelLine_ = plainLines_ && blockEnds_[0] <= BlockEnd::Colour;
    // A QC run's standards under each illuminant, once its X, Y, Z are known there: a row's,
    // found before the run, or the one given by its values under the one illuminant.
    if (!settings_.qcRun || !settings_.plan.hasDifference() || settings_.pairs || standardPending_)
        return;
    if (settings_.standardUnder.empty())
        settings_.standardUnder.push_back(settings_.difference.standard.xyz);
    runStandards_ = qc::standardsUnder(calc_, settings_.plan, settings_.standardUnder);
}

void ChunkConverter::settle(std::string_view start) {
    const char separator = settings_.decimalSeparator;
    for (int line = 1; !start.empty(); ++line) {
        const auto lineEnd = start.find('\n');
        std::string_view text = start.substr(0, lineEnd);
        if (text.ends_with('\r')) text.remove_suffix(1);
        const ReportRow row = readReportRow(text, separator, valueCount_);
        if (row.kind != RowKind::Blank && row.kind != RowKind::Comment) {
            if (settings_.spectra) return settleSpectra(start, line);
            if (row.kind == RowKind::NotThreeNumbers &&
                namesWavelengths(text, separator, valueCount_))
                throw SpectrumError("line " + std::to_string(line) +
                                    ": The row names wavelengths, as the header of spectra does: "
                                    "add --from spectrum to read spectra.");
            if (!row.name.empty())
                writer_.nameColumn(kNameColumn);
            else if (isReportHeader(row) && row.fault.fieldCount == valueCount_ + 1)
                writer_.nameColumn(firstField(text, separator));
            if (standardPending_) findStandard(start, line);
            return;
        }
        if (lineEnd == std::string_view::npos) break;
        start.remove_prefix(lineEnd + 1);
    }
    if (settings_.spectra) throw SpectrumError("No header row names the wavelengths.");
}

// The header of a batch of spectra, at the start of `text`, the input's line `line`; then, when
// the standard is a row's, that row among the lines that follow.
void ChunkConverter::settleSpectra(std::string_view text, int line) {
    const auto lineAt = [](std::string_view rest) {
        std::string_view first = rest.substr(0, rest.find('\n'));
        if (first.ends_with('\r')) first.remove_suffix(1);
        return first;
    };
    try {
        if (lineAt(text).size() > kMaxHeaderBytes)
            throw SpectrumError("The header row is longer than " + std::to_string(kMaxHeaderBytes) +
                                " bytes.");
        if (spectra::isCgatsFirstLine(lineAt(text)))
            throw SpectrumError("CGATS data is read from a file given with --input.");
        const std::vector<IlluminantIndex> whites =
            settings_.qcRun ? settings_.plan.illuminants : std::vector{settings_.illuminant};
        spectra_.emplace(lineAt(text),
                         settings_.cgatsDataLine > 0 ? '.' : settings_.decimalSeparator,
                         settings_.observer, whites, settings_.fullScale, settings_.bandpass);
    } catch (const SpectrumError& error) {
        throw SpectrumError("line " + std::to_string(line) + ": " + error.what());
    }
    headerLine_ = line;
    if (spectra_->hasNames()) writer_.nameColumn(spectra_->nameHeader());
    const auto afterHeader = text.find('\n');
    if (!settings_.standardRow.empty() && afterHeader != std::string_view::npos)
        findStandard(text.substr(afterHeader + 1), line + 1);
}

std::string ChunkConverter::reflectanceWarning() const {
    const std::optional<float> declared = spectra_ ? spectra_->declaredFullScale() : std::nullopt;
    if (!declared || !settings_.reflectanceGiven || *declared == settings_.fullScale) return {};
    return cli::reflectanceWarning("the header on line " + std::to_string(headerLine_), *declared,
                                   settings_.fullScale);
}

bool ChunkConverter::findStandard(std::string_view text, int firstLine) {
    if (settings_.spectra && !spectra_) return false;
    for (int line = firstLine; !text.empty(); ++line) {
        const auto end = text.find('\n');
        std::string_view row = text.substr(0, end);
        if (row.ends_with('\r')) row.remove_suffix(1);
        float spectrum[kMostSpectralValues];
        const ReportRow read = spectra_
                                   ? spectrumRow(row, spectrum)
                                   : readReportRow(row, settings_.decimalSeparator, valueCount_);
        if (read.kind != RowKind::Blank && read.kind != RowKind::Comment &&
            cellText(read.name) == settings_.standardRow) {
            if (!standardPending_)
                throw SpectrumError("lines " + std::to_string(inputLine(settings_, standardLine_)) +
                                    " and " + std::to_string(inputLine(settings_, line)) +
                                    " are both named \"" + settings_.standardRow +
                                    "\": the standard must be one row.");
            takeStandardOf(read, spectrum, line);
            standardPending_ = false;
            standardLine_ = line;
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return !standardPending_;
}

void ChunkConverter::requireStandard() const {
    if (standardPending_)
        throw SpectrumError("No row named \"" + settings_.standardRow +
                            "\" is in the input (one that cannot be read twice, such as a pipe, "
                            "is searched only at its start).");
}

// The standard as X, Y, Z through the same input stage as every sample: a spectrum's weighted
// X, Y, Z, or a row's values in the start equation.
void ChunkConverter::takeStandardOf(const ReportRow& row, const float* spectrum, int line) {
    const std::string where = "line " + std::to_string(inputLine(settings_, line)) +
                              ": the standard \"" + settings_.standardRow + "\"";
    if (row.kind != RowKind::Numbers)
        throw SpectrumError(where + (spectra_ ? " is no spectrum of the header's wavelengths."
                                              : " is no row of three values."));
    // Under each illuminant of a QC run; the first is the run's own.
    const std::vector<IlluminantIndex> whites =
        settings_.qcRun ? settings_.plan.illuminants : std::vector{settings_.illuminant};
    try {
        settings_.standardUnder.clear();
        for (std::size_t place = 0; place < whites.size(); ++place) {
            ConversionRequest request =
                settings_.request(spectra_ ? equation::XYZ : settings_.start, equation::XYZ);
            request.illuminant = whites[place];
            request.difference = nullptr;
            std::copy(row.values, row.values + 3, request.values);
            if (spectra_)
                spectra_->weighUnder(place, spectrum, request.values[0], request.values[1],
                                     request.values[2]);
            const Outcome outcome = tintovar::convert(calc_, request);
            if (outcome.kind == OutcomeKind::OutOfBounds)
                throw SpectrumError(where + " is out of bounds.");
            if (outcome.kind != OutcomeKind::Converted)
                throw CalcError(static_cast<CalcErrorNumber>(outcome.errorNumber));
            settings_.standardUnder.push_back(outcome.xyz);
        }
        settings_.difference.standard = takeStandard(
            calc_, settings_.observer, settings_.qcRun ? whites[0] : settings_.endWhite(),
            settings_.standardUnder[0]);
        if (settings_.qcRun)
            runStandards_ = qc::standardsUnder(calc_, settings_.plan, settings_.standardUnder);
        if (spectra_) {
            settings_.standardReflectance.assign(spectrum, spectrum + spectra_->count());
            for (float& value : settings_.standardReflectance) value /= settings_.fullScale;
        }
    } catch (const CalcError& error) {
        throw SpectrumError(where + " cannot be converted (" + std::to_string(error.number()) +
                            ": " + error.what() + ").");
    }
}

void ChunkConverter::reportHeader(TextBuffer& out) const {
    SpoolHeader header;
    if (writer_.hasNameColumn()) header.nameColumn = writer_.nameHeader();
    TextBuffer columns;
    reportWriter_.header(columns);
    header.columns = columns.text().substr(0, columns.size() - 1);
    if (!settings_.pairs && std::any_of(settings_.ends.begin(), settings_.ends.end(), isDifference))
        header.standard = settings_.difference.standard;
    header.standardReflectance = settings_.standardReflectance;
    if (spectra_) {
        const SpectralSampling sampling = spectra_->sampling();
        header.wavelengths = {sampling.first_nm, sampling.interval_nm, sampling.count};
    }
    appendHeader(out, header);
}

void ChunkConverter::convert(std::string_view text, bool mayStartWithHeader,
                             ChunkResult& result) const {
    result.out.clear();
    result.report.clear();
    result.lines = result.rows = result.failed = result.beyondTolerance = 0;
    result.detailed = 0;
    result.chromaticities.clear();
    result.summaryValues.clear();
    result.passed = 0;
    bool headerPossible = mayStartWithHeader;
    RowBlock block;
    const auto hold = [&](std::string_view name) {
        block.line[block.count] = result.lines;
        block.name[block.count] = name;
        if (++block.count == RowBlock::kRows) convertBlock(block, result);
    };

    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* next = lineEnd ? lineEnd + 1 : end;
        if (!lineEnd) lineEnd = end;
        // The reader keeps no more than the start of a longer line, whatever it holds; the
        // header of spectra, read whole, may be longer.
        const std::size_t length = static_cast<std::size_t>(lineEnd - p);
        const bool tooLong =
            length > (spectra_ && headerPossible ? kMaxHeaderBytes : kMaxLineBytes);
        if (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;
        const std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
        p = next;
        float* const values = block.values + valueCount_ * block.count;
        if (byBlocks_ && !tooLong &&
            (settings_.pairs ? readPlainPair(line, settings_.decimalSeparator, values, end)
                             : readPlainRow(line, settings_.decimalSeparator, values, end))) {
            headerPossible = false;
            hold({});
            ++result.lines;
            continue;
        }
        convertBlock(block, result);
        if (tooLong) {
            headerPossible = false;
            failTooLong(result);
            ++result.lines;
            continue;
        }

        float spectrum[kMostSpectralValues];
        const ReportRow row = spectra_
                                  ? spectrumRow(line, spectrum)
                                  : readReportRow(line, settings_.decimalSeparator, valueCount_);
        if (row.kind == RowKind::Blank || row.kind == RowKind::Comment) {
            writer_.passed(line, result.out);
        } else if (headerPossible && (spectra_ || isReportHeader(row))) {
            // csv and tsv put their own column names in the header's place; the line format
            // passes a header of three values on, but not the wavelengths of spectra, which name
            // no result.
            if (settings_.format == OutputFormat::Line && !spectra_)
                writer_.passed(line, result.out);
            headerPossible = false;
        } else if (spectra_) {
            headerPossible = false;
            convertSpectrum(row, spectrum, result);
        } else if (byBlocks_ && row.kind == RowKind::Numbers &&
                   (row.name.empty() || writer_.hasNameColumn() ||
                    settings_.format == OutputFormat::Line)) {
            headerPossible = false;
            std::copy(row.values, row.values + valueCount_,
                      block.values + valueCount_ * block.count);
            hold(row.name);
        } else {
            headerPossible = false;
            convertRow(row, result.lines, result, readsWithDecimalComma(line, row, result));
        }
        ++result.lines;
    }
    convertBlock(block, result);
}

// The rows held, in order; the rows that the kernel hands back, or whose ends fault, go the way
// of a row of their own, which tells what became of them. A sample is compared with the standard
// on the kernel's CIELAB where both are taken under the same observer and white.
void ChunkConverter::convertBlock(RowBlock& block, ChunkResult& result) const {
    const std::size_t count = block.count;
    block.count = 0;
    if (count == 0) return;
    const ObserverIndex observer = settings_.observer;
    const IlluminantIndex illuminant = settings_.illuminant;
    // A pair's standard is taken under the batch's observer and white, as its sample.
    const bool standardsWhite =
        settings_.pairs || sameWhite(settings_.difference.standard, observer, illuminant);
    const bool differencesByKernel = byKernel_ && labDifferences_ && standardsWhite;
    const bool hunterDifferenceByKernel = byKernel_ && hunterDifference_ && standardsWhite;
    // Each pair is two rows of X, Y, Z for the kernel, the standard's and the sample's.
    const std::size_t colours = settings_.pairs ? 2 * count : count;
    // Rows of "L* a* b*" have their own CIELAB: the kernel's of their X, Y, Z is computed all the
    // same, as the calculator's row would be.
    const bool labWanted = byKernel_ && (labEnd_ || differencesByKernel);
    const bool hunterWanted = byKernel_ && (hunterEnd_ || hunterIndex_ || hunterDifferenceByKernel);
    const bool yxyWanted =
        byKernel_ && (yxyEnd_ || yxyIndex_ ||
                      (!fromOtherStart_ && !labWanted && !hunterWanted && colourEnds_.empty()));
    float xyzOfStart[3 * RowBlock::kRows], lab[6 * RowBlock::kRows], yxy[3 * RowBlock::kRows],
        hunter[3 * RowBlock::kRows];
    float differences[kKernelFormulas][kDifferenceWidth * RowBlock::kRows];
    float colour[kColourEnds][3 * RowBlock::kRows];
    std::uint8_t colourState[kColourEnds][RowBlock::kRows];
    std::uint8_t xyzState[RowBlock::kRows], labState[2 * RowBlock::kRows],
        yxyState[RowBlock::kRows], hunterState[RowBlock::kRows];
    const bool xyzWanted = byKernel_ && fromOtherStart_;
    if (xyzWanted)
        kernel::startRowsToXYZ(calc_, observer, illuminant, settings_.start, block.values, count,
                               xyzOfStart, xyzState);
    const float* xyz = xyzWanted ? xyzOfStart : block.values;
    const auto toEnd = [&](kernel::KernelEnd end, float* out, std::uint8_t* state) {
        // The kernel's own rows, where it tells which rows take the end's other layout; those it
        // hands back go their own way, as every row the kernel hands back does.
        if (kernel::hasOtherLayouts(end))
            kernel::colourEndRows(kernel::colourTerms(calc_, observer, illuminant), end, xyz, count,
                                  out, state);
        else
            kernel::xyzRowsToEnd(calc_, observer, illuminant, end, xyz,
                                 end == kernel::KernelEnd::Lab ? colours : count, out, state,
                                 fromOtherStart_);
        // A row whose X, Y, Z the kernel did not find goes its own way.
        if (xyzWanted)
            for (std::size_t r = 0; r < count; ++r)
                if (xyzState[r] != kernel::kConverted) state[r] = xyzState[r];
    };
    if (labWanted) toEnd(kernel::KernelEnd::Lab, lab, labState);
    if (yxyWanted) toEnd(kernel::KernelEnd::Yxy, yxy, yxyState);
    if (hunterWanted) toEnd(kernel::KernelEnd::HunterLab, hunter, hunterState);
    const std::size_t colourEnds = byKernel_ ? colourEnds_.size() : 0;
    for (std::size_t c = 0; c < colourEnds; ++c) toEnd(colourEnds_[c], colour[c], colourState[c]);
    // The indices whose kernel takes the block, from its Y x y or Hunter Lab.
    float indexValues[kIndexRowEnds][3 * RowBlock::kRows];
    std::uint8_t indexState[kIndexRowEnds][RowBlock::kRows];
    const std::size_t indexRowEnds = byKernel_ ? indexRowEnds_.size() : 0;
    for (std::size_t i = 0; i < indexRowEnds; ++i) {
        const kernel::IndexEnd& index = *indexEnds_[indexRowEnds_[i]];
        index.rows(calc_, observer, illuminant,
                   index.input == kernel::IndexInput::Yxy ? yxy : hunter, count, indexValues[i],
                   indexState[i]);
    }
    const DifferenceSettings& difference = settings_.difference;
    if (differencesByKernel && !kernelFormulas_.empty()) {
        // A row the kernel did not convert goes its own way whatever its difference; compared as
        // the standard itself it costs the calculator no refusal, which is slow to throw.
        const LabColour& standard = difference.standard.lab;
        for (std::size_t c = 0; c < colours; ++c)
            if (labState[c] != kernel::kConverted) {
                // A pair's colour as its other one.
                const float* like = !settings_.pairs ? &standard.L : lab + 3 * (c ^ 1);
                lab[3 * c] = like[0];
                lab[3 * c + 1] = like[1];
                lab[3 * c + 2] = like[2];
            }
        for (std::size_t f = 0; f < kernelFormulas_.size(); ++f)
            if (settings_.pairs)
                kernel::differencePairs(kernelFormulas_[f], difference.factors, lab, count,
                                        differences[f]);
            else
                kernel::differenceRows(kernelFormulas_[f], difference, standard, lab, count,
                                       differences[f]);
    }
    // Hunter ΔE on the kernel's Hunter Lab, against the standard's, worked out once. A standard
    // whose Hunter Lab faults leaves each row to the calculator, which says why.
    LabColour hunterOfStandard{};
    const LabColour* hunterStandard = nullptr;
    try {
        if (hunterDifferenceByKernel) {
            hunterOfStandard = hunterLab(calc_, observer, illuminant, difference.standard.xyz);
            hunterStandard = &hunterOfStandard;
        }
    } catch (const CalcError&) {
    }
    ConversionRequest request = settings_.request(settings_.start, settings_.end);
    PlainLines plain;
    for (std::size_t r = 0; r < count; ++r) {
        if (!byKernel_) {
            std::copy(block.values + 3 * r, block.values + 3 * r + 3, request.values);
            writeConverted(block, r, request, result);
            continue;
        }
        bool converted = (!xyzWanted || xyzState[r] == kernel::kConverted) &&
                         (!labWanted || labState[colours / count * r] == kernel::kConverted) &&
                         (!settings_.pairs || labState[2 * r + 1] == kernel::kConverted) &&
                         (!yxyWanted || yxyState[r] == kernel::kConverted) &&
                         (!hunterWanted || hunterState[r] == kernel::kConverted);
        // Field by field: the colour ends' fields are read only where there are colour ends.
        KernelValues values;
        values.xyz = xyz + 3 * r;
        values.lab = lab + 3 * r;
        values.yxy = yxy + 3 * r;
        values.hunter = hunter + 3 * r;
        values.differences = differencesByKernel;
        values.hunterStandard = hunterStandard;
        for (std::size_t f = 0; f < kernelFormulas_.size(); ++f)
            values.differenceOf[f] = differences[f] + differenceWidth(kernelFormulas_[f]) * r;
        for (std::size_t c = 0; c < colourEnds; ++c) {
            values.otherLayoutOf[c] = colourState[c][r] == kernel::kConvertedOtherLayout;
            converted =
                converted && (colourState[c][r] == kernel::kConverted || values.otherLayoutOf[c]);
            values.colourOf[c] = colour[c] + 3 * r;
        }
        for (std::size_t i = 0; i < indexRowEnds; ++i)
            values.indexOf[i] =
                indexState[i][r] == kernel::kConverted ? indexValues[i] + 3 * r : nullptr;
        const RowFate fate =
            converted ? writeConverted(block, r, values, plain, result) : RowFate::Refused;
        if (fate == RowFate::Written) continue;
        writePlainLines(plain, result);
        if (fate != RowFate::Refused) {
            // Out of bounds, or at an end that faults on every colour: the verdict is known.
            ++result.rows;
            failed(fate == RowFate::Faulted ? *faultOfEveryColour_
                                            : Outcome{OutcomeKind::OutOfBounds, {}, {}, 0, {}},
                   block.name[r], block.line[r], result);
            continue;
        }
        ReportRow row;
        row.kind = RowKind::Numbers;
        row.name = block.name[r];
        std::copy(block.values + valueCount_ * r, block.values + valueCount_ * (r + 1), row.values);
        convertRow(row, block.line[r], result);
    }
    writePlainLines(plain, result);
}

void ChunkConverter::writePlainLines(PlainLines& plain, ChunkResult& result) const {
    if (plain.count == 0) return;
    char* at = kernel::writeLineTexts(plain.lines, plain.count, settings_.decimalSeparator,
                                      result.out.room(plain.count * (kMaxResultLineLength + 1)));
    result.out.commit(at);
    plain.count = 0;
}

// A row the kernel converted: its "L* a* b*" and "Y x y" as the kernel gave them, its differences
// on CIELAB from the kernel's where it compared them, ΔE00 the kernel's own, its other ends from
// the calculator. Nothing is written where one of those faults, or is out of bounds: the ends
// before it, which come first in a conversion of the row's own too, gave their lines.
ChunkConverter::RowFate ChunkConverter::writeConverted(const RowBlock& block, std::size_t row,
                                                       const KernelValues& kernelValues,
                                                       PlainLines& plain,
                                                       ChunkResult& result) const {
    const auto lineOf = [&](std::size_t e, ResultLine& line) {
        const BlockEnd way = blockEnds_[e];
        if (way > BlockEnd::Colour) return otherLine(e, kernelValues, line);
        line.verdict = Verdict::None;
        if (way == BlockEnd::Colour) {
            const int place = colourPlace_[e];
            line.layout = &resultLayout(settings_.ends[e], kernelValues.otherLayoutOf[place]);
            takeValues(kernelValues.colourOf[place], 3, line);
            return RowFate::Written;
        }
        const float* const of[] = {kernelValues.xyz, kernelValues.lab, kernelValues.yxy,
                                   kernelValues.hunter};
        line.layout = kernelLayouts_[static_cast<int>(way)];
        takeValues(of[static_cast<int>(way)], 3, line);
        return RowFate::Written;
    };
    const auto lineOfEnd = [&](std::size_t e, ResultLine& line) {
        try {
            return lineOf(e, line);
        } catch (const CalcError&) {
            return RowFate::Refused;
        } catch (const ResultOutOfBounds&) {
            return RowFate::Refused;
        }
    };
    const auto write = [&](std::span<ResultLine> lines) {
        for (std::size_t e = 0; e < lines.size(); ++e)
            if (const RowFate fate = lineOfEnd(e, lines[e]); fate != RowFate::Written) return fate;
        ++result.rows;
        writePlainLines(plain, result);
        if (writer_.converted(block.name[row], lines, result.out) == Verdict::Fail)
            ++result.beyondTolerance;
        return RowFate::Written;
    };
    if (plainLines_ && block.name[row].empty()) {
        // The commonest rows of all, one line and nothing else, held back for the kernel to write
        // as the writer writes them. A line of the kernel's own values cannot fault.
        ResultLine& line = plain.lines[plain.count];
        if (plainKernelLine_) {
            lineOf(0, line);
        } else {
            if (const RowFate fate = lineOfEnd(0, line); fate != RowFate::Written) return fate;
            if (line.verdict == Verdict::Fail) ++result.beyondTolerance;
        }
        ++result.rows;
        if (++plain.count == PlainLines::kLines) writePlainLines(plain, result);
        return RowFate::Written;
    }
    if (settings_.ends.size() == 1) {
        ResultLine line;
        return write({&line, 1});
    }
    ResultLine lines[kMostEndEquations];
    return write({lines, settings_.ends.size()});
}

// The line of an end that is not the kernel's own values: a difference on them, an index, or the
// calculator's end of the X, Y, Z. Out of the row's loop, which the kernel's own ends take quickest
// without it. Refused, or a CalcError, where the end faults; Faulted where it faults on every
// colour.
ChunkConverter::RowFate ChunkConverter::otherLine(std::size_t e, const KernelValues& kernelValues,
                                                  ResultLine& line) const {
    const EquationCode end = settings_.ends[e];
    const BlockEnd way = blockEnds_[e];
    const DifferenceSettings& difference = settings_.difference;
    line.layout = &resultLayout(end);
    line.verdict = Verdict::None;
    if (way == BlockEnd::Faulting) return RowFate::Faulted;
    if (way == BlockEnd::LabDifference && kernelValues.differences && kernelPlace_[e] >= 0) {
        const float* d = kernelValues.differenceOf[kernelPlace_[e]];
        // Not a number: the calculator refuses the row, and says why.
        if (std::isnan(d[0])) return RowFate::Refused;
        takeValues(d, static_cast<int>(differenceWidth(blockFormulas_[e])), line);
        line.verdict = verdictFor(d[0], difference.tolerance);
    } else if (way == BlockEnd::Index && indexPlace_[e] >= 0 &&
               kernelValues.indexOf[indexPlace_[e]]) {
        takeValues(kernelValues.indexOf[indexPlace_[e]], 3, line);
    } else if (way == BlockEnd::Index) {
        const kernel::IndexEnd& index = *indexEnds_[e];
        index.values(
            calc_, settings_.observer, settings_.illuminant,
            index.input == kernel::IndexInput::Yxy ? kernelValues.yxy : kernelValues.hunter,
            line.values);
    } else if (way == BlockEnd::HunterDifference && kernelValues.hunterStandard) {
        const float* hunter = kernelValues.hunter;
        const DifferenceValues d =
            differenceOfColours(DifferenceFormula::Hunter, difference, *kernelValues.hunterStandard,
                                {hunter[0], hunter[1], hunter[2]});
        takeValues(d.values, d.count, line);
        line.verdict = d.verdict;
    } else if (way == BlockEnd::Temperature) {
        // The calculator's end, whose refusal of a colour beyond the range of use is a throw,
        // slow where many rows lie there.
        const float* xyz = kernelValues.xyz;
        if (!XYZ2CctDuv(xyz[0], xyz[1], xyz[2], cctMethods_[e], line.values[0], line.values[1]))
            return RowFate::OutOfBounds;
    } else {
        const float* xyz = kernelValues.xyz;
        evaluateEndEquation(calc_, end, settings_.observer, settings_.illuminant,
                            {xyz[0], xyz[1], xyz[2]}, &difference, line);
    }
    return RowFate::Written;
}

// A row of another start, or under another white: converted as a row of its own would be, without
// what such a row sets up first.
void ChunkConverter::writeConverted(const RowBlock& block, std::size_t row,
                                    const ConversionRequest& request, ChunkResult& result) const {
    const auto write = [&](std::span<ResultLine> lines) {
        ++result.rows;
        const Outcome outcome = convertToEach(calc_, request, settings_.ends, lines);
        if (outcome.kind != OutcomeKind::Converted)
            return failed(outcome, block.name[row], block.line[row], result);
        if (writer_.converted(block.name[row], lines, result.out) == Verdict::Fail)
            ++result.beyondTolerance;
    };
    if (settings_.ends.size() == 1) {
        ResultLine line;
        return write({&line, 1});
    }
    ResultLine lines[kMostEndEquations];
    write({lines, settings_.ends.size()});
}

// Whether a row that is not the values, with a decimal point, would be under a decimal comma
// ("20;10,5;70"): its message then names --locale. Looked at for the rows listed only.
bool ChunkConverter::readsWithDecimalComma(std::string_view line, const ReportRow& row,
                                           const ChunkResult& result) const {
    return row.kind == RowKind::NotThreeNumbers && settings_.decimalSeparator == '.' &&
           result.detailed < kDetailedFailures &&
           readReportRow(line, ',', valueCount_).kind == RowKind::Numbers;
}

void ChunkConverter::convertRow(const ReportRow& row, std::uint64_t line, ChunkResult& result,
                                bool readsWithDecimalComma, const float* spectrum) const {
    ++result.rows;
    RowFailure failure;
    failure.line = line;
    const std::string_view notNumbers = notNumbersText();
    if (row.kind == RowKind::NotThreeNumbers) {
        failure.fault = row.fault;
        failure.readsWithDecimalComma = readsWithDecimalComma;
        return fail(failure, row.name, notNumbers, result);
    }
    // csv and tsv have a name column only where the first row has a name: in a batch without
    // names a name is a value that is no number.
    if (!row.name.empty() && !writer_.hasNameColumn() && settings_.format != OutputFormat::Line) {
        failure.fault = {row.fault.valuesWanted, row.fault.fieldCount, 0, row.name,
                         number_text::ParseStatus::NotANumber};
        return fail(failure, {}, notNumbers, result);
    }

    if (settings_.qcRun) {
        // A pair's standard first, through the same input stage as its sample.
        DifferenceSettings pair = settings_.difference;
        const float* sample = row.values;
        if (settings_.pairs) {
            const Outcome standard =
                tintovar::takeStandardOf(calc_, settings_.observer, settings_.illuminant,
                                         settings_.start, row.values, pair.standard);
            if (standard.kind != OutcomeKind::Converted)
                return failed(standard, row.name, line, result);
            sample = row.values + 3;
        }
        const Tristimulus values{sample[0], sample[1], sample[2]};
        return convertRun(row, line, {&values, 1}, settings_.pairs ? &pair : nullptr, result);
    }

    ReportSettings report{settings_.observer, settings_.illuminant,  settings_.start,
                          settings_.ends,     &settings_.difference, settings_.pairs};
    report.adaptTo = settings_.adaptTo;
    report.transform = settings_.transform;
    const auto convertInto = [&](std::span<ResultLine> lines) {
        const Outcome outcome = convertReportRow(calc_, report, row.values, lines);
        if (outcome.kind != OutcomeKind::Converted) {
            failed(outcome, row.name, line, result);
            return Verdict::None;
        }
        if (settings_.keepChromaticities) keepChromaticity(outcome.xyz, result);
        const Verdict verdict = writer_.converted(row.name, lines, result.out);
        if (settings_.summary) keepValues(lines, verdict, result);
        if (settings_.keepReportRows) {
            // The report draws a pair's own standard beside its sample.
            DifferenceSettings standard = settings_.difference;
            if (settings_.pairs) {
                ConversionRequest request = settings_.request(settings_.start, equation::XYZ);
                std::copy(row.values, row.values + 3, request.values);
                tintovar::takeStandardOf(calc_, request, standard.standard);
            }
            keepReportRow(row, spectrum, lines, outcome.xyz, standard, result);
        }
        return verdict;
    };
    const std::size_t endCount = settings_.ends.size();
    Verdict verdict = Verdict::None;
    if (endCount == 1) {
        // The commonest batch, on the quick path: no room for further lines to set up per row.
        ResultLine only;
        verdict = convertInto({&only, 1});
    } else {
        ResultLine lines[kMostEndEquations];
        verdict = convertInto({lines, endCount});
    }
    if (verdict == Verdict::Fail) ++result.beyondTolerance;
}

// A row of a QC run, given by its values in the start equation under each illuminant: each goes
// through the input stage under its own, then the run judges them all.
void ChunkConverter::convertRun(const ReportRow& row, std::uint64_t line,
                                std::span<const Tristimulus> values, const DifferenceSettings* pair,
                                ChunkResult& result) const {
    const qc::Plan& plan = settings_.plan;
    thread_local qc::RowResult run;
    const std::span<const DifferenceSettings> standards =
        pair ? std::span<const DifferenceSettings>(pair, 1) : runStandards_;
    const Outcome outcome = qc::convertSample(calc_, plan, settings_.start, standards, values, run);
    if (outcome.kind != OutcomeKind::Converted) return failed(outcome, row.name, line, result);
    writer_.converted(row.name, run, result.out);
    if (settings_.keepChromaticities) keepChromaticity(outcome.xyz, result);
    const Verdict judged = !plan.judges() ? Verdict::None
                           : run.passed() ? Verdict::Pass
                                          : Verdict::Fail;
    if (settings_.summary) keepValues(run.lines, judged, result);
    if (settings_.keepReportRows) {
        // Charted under the first illuminant, against the standard there.
        result.reportLine.clear();
        reportWriter_.converted({}, run, result.reportLine);
        spoolRow(row, nullptr, judged, outcome.xyz,
                 standards.empty() ? settings_.difference : standards.front(), result);
    }
    if (judged == Verdict::Fail) ++result.beyondTolerance;
}

void ChunkConverter::keepValues(std::span<const ResultLine> lines, Verdict verdict,
                                ChunkResult& result) const {
    for (const ResultLine& line : lines)
        result.summaryValues.insert(result.summaryValues.end(), line.values,
                                    line.values + line.layout->count);
    if (verdict == Verdict::Pass) ++result.passed;
}

void ChunkConverter::failed(const Outcome& outcome, std::string_view name, std::uint64_t line,
                            ChunkResult& result) const {
    RowFailure failure;
    failure.line = line;
    failure.errorNumber = outcome.errorNumber;
    failure.errorMessage = outcome.errorMessage;
    switch (outcome.kind) {
        case OutcomeKind::Converted: return;
        case OutcomeKind::OutOfBounds:
            failure.kind = RowFailureKind::OutOfBounds;
            return fail(failure, name, kOutOfBoundsText, result);
        case OutcomeKind::InputFault:
            failure.kind = RowFailureKind::InputFault;
            return fail(failure, name, kInputFaultText, result);
        case OutcomeKind::OutputFault:
            failure.kind = RowFailureKind::OutputFault;
            return fail(failure, name, kOutputFaultText, result);
    }
}

// A row of spectra as the other rows are read: its name, and why it is no spectrum.
ReportRow ChunkConverter::spectrumRow(std::string_view line, float* spectrum) const {
    ReportRow row;
    const Row read = spectra_->read(line, spectrum, row.name);
    row.kind = read.kind;
    row.fault = read.fault;
    return row;
}

// A spectrum is weighted to X, Y, Z, which then go the way of a row of "X Y Z"; in a QC run
// under each of its illuminants, the spectrum read once.
void ChunkConverter::convertSpectrum(ReportRow row, const float* spectrum,
                                     ChunkResult& result) const {
    if (row.kind == RowKind::Numbers) {
        try {
            if (settings_.qcRun) {
                Tristimulus under[qc::kMostIlluminants];
                const std::size_t count = settings_.plan.illuminants.size();
                for (std::size_t place = 0; place < count; ++place)
                    spectra_->weighUnder(place, spectrum, under[place].X, under[place].Y,
                                         under[place].Z);
                ++result.rows;
                return convertRun(row, result.lines, {under, count}, nullptr, result);
            }
            spectra_->weigh(spectrum, row.values[0], row.values[1], row.values[2]);
        } catch (const CalcError& error) {
            ++result.rows;
            RowFailure failure;
            failure.line = result.lines;
            failure.kind = RowFailureKind::InputFault;
            failure.errorNumber = error.number();
            failure.errorMessage = error.what();
            return fail(failure, row.name, kInputFaultText, result);
        }
    }
    convertRow(row, result.lines, result, false, spectrum);
}

// The row's record for the printed report: its cells as the csv writes them, and its colour, the
// standard's and the difference between them.
void ChunkConverter::keepReportRow(const ReportRow& row, const float* spectrum,
                                   std::span<const ResultLine> lines, const Tristimulus& xyz,
                                   const DifferenceSettings& difference,
                                   ChunkResult& result) const {
    result.reportLine.clear();
    spoolRow(row, spectrum, reportWriter_.converted({}, lines, result.reportLine), xyz, difference,
             result);
}

// The record of a row whose csv is in result.reportLine.
void ChunkConverter::spoolRow(const ReportRow& row, const float* spectrum, Verdict verdict,
                              const Tristimulus& xyz, const DifferenceSettings& difference,
                              ChunkResult& result) const {
    SpoolRow spooled;
    spooled.name = row.name;
    spooled.line = result.reportLine.text().substr(0, result.reportLine.size() - 1);
    spooled.fate = verdict == Verdict::Pass   ? drawing::Fate::Pass
                   : verdict == Verdict::Fail ? drawing::Fate::Fail
                                              : drawing::Fate::Unjudged;
    spooled.coloured = true;
    spooled.colour =
        drawing::displayColour(settings_.observer, settings_.illuminant, xyz.X, xyz.Y, xyz.Z);
    const bool compared = std::any_of(settings_.ends.begin(), settings_.ends.end(), isDifference);
    if (compared) {
        const DifferenceStandard& standard = difference.standard;
        spooled.standardColour = drawing::displayColour(
            standard.observer, standard.illuminant, standard.xyz.X, standard.xyz.Y, standard.xyz.Z);
        try {
            const LabColour lab =
                takeStandard(calc_, standard.observer, standard.illuminant, xyz).lab;
            spooled.difference = drawing::LabValues{lab.L - standard.lab.L, lab.a - standard.lab.a,
                                                    lab.b - standard.lab.b};
        } catch (const CalcError&) {
            // The difference was computed, so its CIELAB is too; nothing to chart otherwise.
        }
    }
    std::vector<float> reflectance;
    if (spectrum && spectra_) {
        reflectance.assign(spectrum, spectrum + spectra_->count());
        for (float& value : reflectance) value /= settings_.fullScale;
        spooled.reflectance = reflectance.data();
        spooled.reflectanceCount = static_cast<int>(reflectance.size());
    }
    appendRow(result.report, spooled);
}

std::string_view ChunkConverter::notNumbersText() const {
    if (spectra_) return spectra_->notASpectrumText();
    return settings_.pairs ? kNotSixNumbersText : kNotThreeNumbersText;
}

void ChunkConverter::keepChromaticity(const Tristimulus& xyz, ChunkResult& result) const {
    if (const auto c = drawing::chromaticityOf(xyz.X, xyz.Y, xyz.Z))
        result.chromaticities.push_back(*c);
}

void ChunkConverter::failTooLong(ChunkResult& result) const {
    ++result.rows;
    RowFailure failure;
    failure.line = result.lines;
    failure.kind = RowFailureKind::TooLong;
    fail(failure, {}, notNumbersText(), result);
}

void ChunkConverter::fail(RowFailure failure, std::string_view name, std::string_view reason,
                          ChunkResult& result) const {
    writer_.failed(name, reason, result.out);
    if (settings_.keepReportRows) {
        result.reportLine.clear();
        reportWriter_.failed({}, reason, result.reportLine);
        SpoolRow spooled;
        spooled.name = name;
        spooled.line = result.reportLine.text().substr(0, result.reportLine.size() - 1);
        spooled.fate = drawing::Fate::NotConverted;
        appendRow(result.report, spooled);
    }
    ++result.failed;
    if (result.detailed < kDetailedFailures) result.failures[result.detailed++] = failure;
}

}  // namespace tintovar::cli
