#include "cli/spectrum_rows.h"

#include <vector>

#include "spectra/spectrum_file.h"

namespace tintovar::cli {

namespace {

bool isDelimiter(char ch, char decimalSeparator) {
    return ch == ';' || ch == '\t' || (ch == ',' && decimalSeparator != ',');
}

const char* skipBlanks(const char* p, const char* end) {
    while (p < end && *p == ' ') ++p;
    return p;
}

// One cell, from `p` (past any blanks) up to the next delimiter or the line's end, where `p`
// is left.
struct Cell {
    std::string_view written;  // as written, quotes and all, without the blanks around it
    std::string_view inner;    // between the quotes of a quoted cell ("" still doubled)
    bool wellFormed = true;    // a quote closes, and only blanks follow it
};

Cell cutCell(const char*& p, const char* end, char decimalSeparator) {
    Cell cell;
    const char* const start = p;
    const bool quoted = p < end && *p == '"';
    if (quoted) {
        const char* q = p + 1;
        while (q < end && !(*q == '"' && !(q + 1 < end && q[1] == '"'))) q += *q == '"' ? 2 : 1;
        cell.wellFormed = q < end;
        if (q < end) {
            cell.inner = {p + 1, static_cast<std::size_t>(q - p - 1)};
            p = skipBlanks(q + 1, end);
            cell.wellFormed = p == end || isDelimiter(*p, decimalSeparator);
        } else {
            p = q;
        }
    }
    while (p < end && !isDelimiter(*p, decimalSeparator)) ++p;
    const char* last = p;
    while (last > start && last[-1] == ' ') --last;
    cell.written = {start, static_cast<std::size_t>(last - start)};
    if (!quoted) cell.inner = cell.written;
    return cell;
}

RowKind blankOrComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return RowKind::Blank;
    return line[first] == '#' ? RowKind::Comment : RowKind::Numbers;
}

}  // namespace

std::string cellText(std::string_view written) {
    if (written.size() < 2 || !written.starts_with('"') || !written.ends_with('"'))
        return std::string(written);
    std::string text;
    for (std::size_t i = 1; i + 1 < written.size(); ++i) {
        text += written[i];
        if (written[i] == '"') ++i;
    }
    return text;
}

std::vector<std::string> headerCells(std::string_view header, char decimalSeparator,
                                     std::string* firstWritten) {
    std::vector<std::string> cells;
    const char* p = header.data();
    const char* const end = p + header.size();
    for (;;) {
        p = skipBlanks(p, end);
        const Cell cell = cutCell(p, end, decimalSeparator);
        if (cells.empty() && firstWritten) *firstWritten = cell.written;
        cells.push_back(cellText(cell.written));
        if (p == end) break;
        ++p;
    }
    return cells;
}

bool namesWavelengths(std::string_view line, char decimalSeparator, int moreThan) {
    try {
        return spectra::readSpectrumHeader(headerCells(line, decimalSeparator, nullptr))
                   .sampling.count > moreThan;
    } catch (const SpectrumError&) {
        return false;
    }
}

SpectrumRows::SpectrumRows(std::string_view header, char decimalSeparator, ObserverIndex observer,
                           IlluminantIndex illuminant, float fullScale, Bandpass bandpass)
    : decimalSeparator_(decimalSeparator), fullScale_(fullScale) {
    const std::vector<std::string> cells = headerCells(header, decimalSeparator, &nameHeader_);
    const spectra::SpectrumHeader columns = spectra::readSpectrumHeader(cells);
    weights_ = &tristimulusWeights(observer, illuminant, columns.sampling, bandpass);
    named_ = columns.nameColumn;
    count_ = columns.sampling.count;
    if (!named_) nameHeader_.clear();
    notASpectrum_ = "Not " + std::to_string(count_) + " numbers";
}

// Where the header has no column for names, a row of one cell more than the wavelengths has its
// name first all the same, as an index that a spreadsheet left unnamed.
Row SpectrumRows::read(std::string_view line, float* spectrum, std::string_view& name) const {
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
            const bool wanted = values < count_ && fault.badField < 0;
            // The quick way for a plain number, when nothing but blanks follows it in the cell.
            const char* quick =
                wanted && p < end && *p != '"'
                    ? number_text::readPlainSingle(p, end, decimalSeparator_, spectrum[values])
                    : nullptr;
            if (quick) quick = skipBlanks(quick, end);
            if (quick && (quick == end || isDelimiter(*quick, decimalSeparator_))) {
                p = quick;
            } else {
                const Cell cell = cutCell(p, end, decimalSeparator_);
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
        if (p == end) break;
        ++p;  // the delimiter; another cell follows, even an empty one
    }
    fault.fieldCount = values;
    row.kind = values == count_ && fault.badField < 0 ? RowKind::Numbers : RowKind::NotThreeNumbers;
    return row;
}

void SpectrumRows::weigh(const float* spectrum, float& X, float& Y, float& Z) const {
    Spectrum2XYZ(*weights_, {spectrum, static_cast<std::size_t>(count_)}, fullScale_, X, Y, Z);
}

}  // namespace tintovar::cli
