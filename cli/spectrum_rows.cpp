/*
 * Reads rows of spectral values against a header of wavelengths and weighs them into X, Y, Z. The
 * constructor takes from the header the number of values and whether a name comes first, and looks
 * up one weight table per illuminant; read() then checks a line against these and fills the
 * caller's array, which weighUnder() turns into a colour. Reading and weighing change nothing in
 * the object.
 */
#include "cli/spectrum_rows.h"

#include <vector>

#include "spectra/csv_cells.h"
#include "spectra/spectrum_file.h"

namespace tintovar::cli {

namespace {

using spectra::cutCell;
using spectra::isCellDelimiter;
using spectra::skipBlanks;

// Numbers here means only that the line has content to read; readCells settles the kind after the
// last cell.
RowKind blankOrComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return RowKind::Blank;
    return line[first] == '#' ? RowKind::Comment : RowKind::Numbers;
}

}  // namespace

bool namesWavelengths(std::string_view line, char decimalSeparator, int moreThan) {
    try {
        return spectra::readSpectrumHeader(spectra::splitCells(line, decimalSeparator))
                   .sampling.count > moreThan;
    } catch (const SpectrumError&) {
        return false;
    }
}

SpectrumRows::SpectrumRows(std::string_view header, char decimalSeparator, ObserverIndex observer,
                           IlluminantIndex illuminant, float fullScale, Bandpass bandpass)
    : SpectrumRows(header, decimalSeparator, observer, {&illuminant, 1}, fullScale, bandpass) {}

SpectrumRows::SpectrumRows(std::string_view header, char decimalSeparator, ObserverIndex observer,
                           std::span<const IlluminantIndex> illuminants, float fullScale,
                           Bandpass bandpass)
    : decimalSeparator_(decimalSeparator), fullScale_(fullScale) {
    const char* first = skipBlanks(header.data(), header.data() + header.size());
    nameHeader_ = cutCell(first, header.data() + header.size(), decimalSeparator).written;
    const spectra::SpectrumHeader columns =
        spectra::readSpectrumHeader(spectra::splitCells(header, decimalSeparator));
    // Addresses are kept, not copies, so the tables must outlive this object. Their order is that
    // of `illuminants`, which is what weighUnder's `place` counts.
    for (const IlluminantIndex illuminant : illuminants)
        weights_.push_back(&tristimulusWeights(observer, illuminant, columns.sampling, bandpass));
    named_ = columns.nameColumn;
    count_ = columns.sampling.count;
    if (!named_) nameHeader_.clear();
    notASpectrum_ = "Not " + std::to_string(count_) + " numbers";
}

// Where the header has no column for names, a row of one cell more than the wavelengths has its
// name first all the same, as an index that a spreadsheet left unnamed.
Row SpectrumRows::read(std::string_view line, float* spectrum, std::string_view& name) const {
    // With 31 wavelengths and no name column, a row of "1234" and 31 values counts 32 cells on the
    // first pass, so a second one takes "1234" as the name and fills the spectrum again from its
    // first place. Where no name is found, `name` keeps what the caller passed.
    const Row row = readCells(line, spectrum, name, named_);
    if (named_ || row.kind != RowKind::NotThreeNumbers || row.fault.fieldCount != count_ + 1)
        return row;
    return readCells(line, spectrum, name, true);
}

Row SpectrumRows::readCells(std::string_view line, float* spectrum, std::string_view& name,
                            bool nameFirst) const {
    Row row;
    row.kind = blankOrComment(line);
    if (row.kind != RowKind::Numbers) return row;

    RowFault& fault = row.fault;
    fault.valuesWanted = count_;
    const char* p = line.data();
    const char* const end = p + line.size();
    int values = 0;
    for (bool first = true;; first = false) {
        p = skipBlanks(p, end);
        if (first && nameFirst) {
            name = cutCell(p, end, decimalSeparator_).written;
        } else {
            // Past the first fault or count_ values, cells are still cut and counted but not
            // parsed, so the array is not overrun and the first fault stands.
            const bool wanted = values < count_ && fault.badField < 0;
            // The quick way for a plain number, when nothing but blanks follows it in the cell.
            const char* quick =
                wanted && p < end && *p != '"'
                    ? number_text::readPlainSingle(p, end, decimalSeparator_, spectrum[values])
                    : nullptr;
            if (quick) quick = skipBlanks(quick, end);
            // In a cell like "0.5 x" a number read up to the blank is followed by no delimiter, so
            // the whole cell is cut and judged below.
            if (quick && (quick == end || isCellDelimiter(*quick, decimalSeparator_))) {
                p = quick;
            } else {
                const spectra::Cell cell = cutCell(p, end, decimalSeparator_);
                if (wanted) {
                    fault.status = cell.wellFormed
                                       ? number_text::parseSingle(cell.inner, decimalSeparator_,
                                                                  spectrum[values])
                                       : number_text::ParseStatus::NotANumber;
                    if (fault.status != number_text::ParseStatus::Number) {
                        fault.badField = values;
                        fault.badText = cell.written;
                    }
                }
            }
            ++values;
        }
        // "0.1,0.2," gives three cells: after the last comma p equals end, and the loop runs once
        // more for the empty one.
        if (p == end) break;
        ++p;  // the delimiter; another cell follows, even an empty one
    }
    fault.fieldCount = values;
    // With too few or too many good values badField stays negative, and fieldCount alone tells the
    // fault.
    row.kind = values == count_ && fault.badField < 0 ? RowKind::Numbers : RowKind::NotThreeNumbers;
    return row;
}

void SpectrumRows::weighUnder(std::size_t place, const float* spectrum, float& X, float& Y,
                              float& Z) const {
    // `place` must be below the number of illuminants given, and `spectrum` must hold count_
    // values.
    Spectrum2XYZ(*weights_[place], {spectrum, static_cast<std::size_t>(count_)}, fullScale_, X, Y,
                 Z);
}

}  // namespace tintovar::cli
