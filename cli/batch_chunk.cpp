#include "cli/batch_chunk.h"

#include <algorithm>
#include <cstring>

#include "cli/chunk_reader.h"
#include "conversion/conversion.h"
#include "drawing/diagram_geometry.h"
#include "spectra/spectrum_file.h"

namespace tintovar::cli {

namespace {

BatchSettings withEnds(BatchSettings settings) {
    if (settings.ends.empty()) settings.ends.push_back(settings.end);
    settings.end = settings.ends.front();
    return settings;
}

RowWriter writerFor(const BatchSettings& s) {
    if (!s.qcRun)
        return {s.format,
                s.ends,
                s.decimalSeparator,
                {false, {}, s.difference.tolerance.has_value()},
                s.decimals};
    return {s.format, s.plan, s.decimalSeparator, {false, {}, s.plan.judges()}, s.decimals};
}

}  // namespace

ChunkConverter::ChunkConverter(const clsConvCalculator& calc, const BatchSettings& settings)
    : calc_(calc),
      settings_(withEnds(settings)),
      valueCount_(settings.pairs ? 6 : 3),
      writer_(writerFor(settings_)),
      standardPending_(!settings_.standardRow.empty()) {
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
        spectra_.emplace(lineAt(text), settings_.decimalSeparator, settings_.observer, whites,
                         settings_.fullScale, settings_.bandpass);
    } catch (const SpectrumError& error) {
        throw SpectrumError("line " + std::to_string(line) + ": " + error.what());
    }
    if (spectra_->hasNames()) writer_.nameColumn(spectra_->nameHeader());
    const auto afterHeader = text.find('\n');
    if (standardPending_ && afterHeader != std::string_view::npos)
        findStandard(text.substr(afterHeader + 1), line + 1);
}

bool ChunkConverter::findStandard(std::string_view text, int firstLine) {
    if (settings_.spectra && !spectra_) return false;
    for (int line = firstLine; standardPending_ && !text.empty(); ++line) {
        const auto end = text.find('\n');
        std::string_view row = text.substr(0, end);
        if (row.ends_with('\r')) row.remove_suffix(1);
        float spectrum[kMostSpectralValues];
        const ReportRow read = spectra_
                                   ? spectrumRow(row, spectrum)
                                   : readReportRow(row, settings_.decimalSeparator, valueCount_);
        if (read.kind != RowKind::Blank && read.kind != RowKind::Comment &&
            cellText(read.name) == settings_.standardRow) {
            takeStandardOf(read, spectrum, line);
            standardPending_ = false;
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
    const std::string where =
        "line " + std::to_string(line) + ": the standard \"" + settings_.standardRow + "\"";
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
        settings_.difference.standard =
            takeStandard(calc_, settings_.observer,
                         settings_.qcRun ? whites[0] : settings_.request(0, 0).endWhite(),
                         settings_.standardUnder[0]);
        if (settings_.qcRun)
            runStandards_ = qc::standardsUnder(calc_, settings_.plan, settings_.standardUnder);
    } catch (const CalcError& error) {
        throw SpectrumError(where + " cannot be converted (" + std::to_string(error.number()) +
                            ": " + error.what() + ").");
    }
}

void ChunkConverter::convert(std::string_view text, bool mayStartWithHeader,
                             ChunkResult& result) const {
    result.out.clear();
    result.lines = result.rows = result.failed = result.beyondTolerance = 0;
    result.detailed = 0;
    result.chromaticities.clear();
    result.summaryValues.clear();
    result.passed = 0;
    bool headerPossible = mayStartWithHeader;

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
        } else {
            headerPossible = false;
            convertRow(row, result, readsWithDecimalComma(line, row, result));
        }
        ++result.lines;
    }
}

// Whether a row that is not the values, with a decimal point, would be under a decimal comma
// ("20;10,5;70"): its message then names --locale. Looked at for the rows listed only.
bool ChunkConverter::readsWithDecimalComma(std::string_view line, const ReportRow& row,
                                           const ChunkResult& result) const {
    return row.kind == RowKind::NotThreeNumbers && settings_.decimalSeparator == '.' &&
           result.detailed < kDetailedFailures &&
           readReportRow(line, ',', valueCount_).kind == RowKind::Numbers;
}

void ChunkConverter::convertRow(const ReportRow& row, ChunkResult& result,
                                bool readsWithDecimalComma) const {
    ++result.rows;
    RowFailure failure;
    failure.line = result.lines;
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

    ConversionRequest request = settings_.request(settings_.start, settings_.end);
    std::copy(row.values, row.values + 3, request.values);
    DifferenceSettings pair;
    if (settings_.pairs) {
        // The row's standard first, through the same input stage.
        ConversionRequest standardRequest = settings_.request(settings_.start, equation::XYZ);
        standardRequest.difference = nullptr;
        std::copy(row.values, row.values + 3, standardRequest.values);
        const Outcome standard = tintovar::convert(calc_, standardRequest);
        if (standard.kind != OutcomeKind::Converted) return failed(standard, row.name, result);
        pair = settings_.difference;
        try {
            pair.standard = takeStandard(calc_, request.observer, request.endWhite(), standard.xyz);
        } catch (const CalcError& error) {
            return failed({OutcomeKind::InputFault, {}, {}, error.number(), error.what()}, row.name,
                          result);
        }
        request.difference = &pair;
        std::copy(row.values + 3, row.values + 6, request.values);
    }
    if (settings_.qcRun) {
        const Tristimulus values{request.values[0], request.values[1], request.values[2]};
        return convertRun(row, {&values, 1}, settings_.pairs ? &pair : nullptr, result);
    }

    const std::size_t endCount = settings_.ends.size();
    Verdict verdict = Verdict::None;
    if (endCount == 1) {
        // The commonest batch, on the quick path: no room for further lines to set up per row.
        const Outcome outcome = tintovar::convert(calc_, request);
        if (outcome.kind != OutcomeKind::Converted) return failed(outcome, row.name, result);
        if (settings_.keepChromaticities) keepChromaticity(outcome.xyz, result);
        verdict = writer_.converted(row.name, {&outcome.line, 1}, result.out);
        if (settings_.summary) keepValues({&outcome.line, 1}, verdict, result);
    } else {
        ResultLine lines[kMostEndEquations];
        const Outcome outcome = convertToEach(calc_, request, settings_.ends, {lines, endCount});
        if (outcome.kind != OutcomeKind::Converted) return failed(outcome, row.name, result);
        if (settings_.keepChromaticities) keepChromaticity(outcome.xyz, result);
        verdict = writer_.converted(row.name, {lines, endCount}, result.out);
        if (settings_.summary) keepValues({lines, endCount}, verdict, result);
    }
    if (verdict == Verdict::Fail) ++result.beyondTolerance;
}

// A row of a QC run, given by its values in the start equation under each illuminant: each goes
// through the input stage under its own, then the run judges them all.
void ChunkConverter::convertRun(const ReportRow& row, std::span<const Tristimulus> values,
                                const DifferenceSettings* pair, ChunkResult& result) const {
    const qc::Plan& plan = settings_.plan;
    thread_local qc::RowResult run;
    const std::span<const DifferenceSettings> standards =
        pair ? std::span<const DifferenceSettings>(pair, 1) : runStandards_;
    const Outcome outcome = qc::convertSample(calc_, plan, settings_.start, standards, values, run);
    if (outcome.kind != OutcomeKind::Converted) return failed(outcome, row.name, result);
    writer_.converted(row.name, run, result.out);
    if (settings_.keepChromaticities) keepChromaticity(outcome.xyz, result);
    const Verdict judged = !plan.judges() ? Verdict::None
                           : run.passed() ? Verdict::Pass
                                          : Verdict::Fail;
    if (settings_.summary) keepValues(run.lines, judged, result);
    if (judged == Verdict::Fail) ++result.beyondTolerance;
}

void ChunkConverter::keepValues(std::span<const ResultLine> lines, Verdict verdict,
                                ChunkResult& result) const {
    for (const ResultLine& line : lines)
        result.summaryValues.insert(result.summaryValues.end(), line.values,
                                    line.values + line.layout->count);
    if (verdict == Verdict::Pass) ++result.passed;
}

void ChunkConverter::failed(const Outcome& outcome, std::string_view name,
                            ChunkResult& result) const {
    RowFailure failure;
    failure.line = result.lines;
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
                return convertRun(row, {under, count}, nullptr, result);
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
    convertRow(row, result);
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
    ++result.failed;
    if (result.detailed < kDetailedFailures) result.failures[result.detailed++] = failure;
}

}  // namespace tintovar::cli
