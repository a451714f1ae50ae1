/*
 * Turns a batch report's header and rows into packed binary records in a TextBuffer, and reads
 * such records back from a file. Texts and float arrays carry their length in front and optional
 * parts a presence byte, with no marks between fields, so each read must mirror its write in order
 * and type. A reader calls header() first, which finds where the rows begin, then start() before a
 * further pass and next() until it returns false.
 */
#include "cli/report_spool.h"

#include <cstring>

#include "cli/spectrum_rows.h"
#include "spectra/csv_cells.h"

namespace tintovar::cli {

namespace {

// Records are written and read on one machine by one program: numbers in their own bytes.
template <class T>
void put(TextBuffer& out, const T& value) {
    // The object's bytes go out as they lie in memory, so T must be trivially copyable.
    out.append({reinterpret_cast<const char*>(&value), sizeof value});
}

void putText(TextBuffer& out, std::string_view text) {
    put(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

void putColour(TextBuffer& out, const drawing::DisplayColour& c) {
    // The three channels alone are stored; getColour sets the fourth member to false whatever it
    // was here.
    const std::uint8_t rgb[3] = {c.red, c.green, c.blue};
    out.append({reinterpret_cast<const char*>(rgb), 3});
}

template <class T>
bool get(std::FILE* in, T& value) {
    return std::fread(&value, sizeof value, 1, in) == 1;
}

bool getText(std::FILE* in, std::string& text) {
    std::uint32_t size = 0;
    if (!get(in, size)) return false;
    text.resize(size);
    return size == 0 || std::fread(text.data(), 1, size, in) == size;
}

bool getColour(std::FILE* in, drawing::DisplayColour& c) {
    std::uint8_t rgb[3];
    if (std::fread(rgb, 1, 3, in) != 3) return false;
    c = {rgb[0], rgb[1], rgb[2], false};
    return true;
}

bool getFloats(std::FILE* in, std::vector<float>& values) {
    std::uint32_t count = 0;
    if (!get(in, count)) return false;
    values.resize(count);
    // An empty vector's data() may be null, so a count of zero ends here without a read.
    return count == 0 || std::fread(values.data(), sizeof(float), count, in) == count;
}

void putFloats(TextBuffer& out, const float* values, int count) {
    put(out, static_cast<std::uint32_t>(count));
    if (count > 0)
        out.append({reinterpret_cast<const char*>(values),
                    sizeof(float) * static_cast<std::size_t>(count)});
}

}  // namespace

void appendHeader(TextBuffer& out, const SpoolHeader& header) {
    putText(out, header.nameColumn);
    putText(out, header.columns);
    put(out, static_cast<std::uint8_t>(header.standard.has_value()));
    if (header.standard) put(out, *header.standard);
    putFloats(out, header.standardReflectance.data(),
              static_cast<int>(header.standardReflectance.size()));
    put(out, header.wavelengths);
}

void appendRow(TextBuffer& out, const SpoolRow& row) {
    putText(out, row.name);
    putText(out, row.line);
    put(out, static_cast<std::uint8_t>(row.fate));
    put(out, static_cast<std::uint8_t>(row.coloured));
    putColour(out, row.colour);
    putColour(out, row.standardColour);
    put(out, static_cast<std::uint8_t>(row.difference.has_value()));
    if (row.difference) put(out, *row.difference);
    putFloats(out, row.reflectance, row.reflectanceCount);
}

SpoolReader::SpoolReader(std::FILE* spool, std::uint64_t rows) : spool_(spool), rows_(rows) {}

std::optional<SpoolHeader> SpoolReader::header() {
    std::rewind(spool_);
    SpoolHeader header;
    std::uint8_t standard = 0;
    if (!getText(spool_, header.nameColumn) || !getText(spool_, header.columns) ||
        !get(spool_, standard))
        return std::nullopt;
    if (standard != 0) {
        DifferenceStandard read;
        if (!get(spool_, read)) return std::nullopt;
        header.standard = read;
    }
    if (!getFloats(spool_, header.standardReflectance) || !get(spool_, header.wavelengths))
        return std::nullopt;
    // start() comes back to this offset; until it is set it is 0, where the header lies and not a
    // row.
    firstRow_ = std::ftell(spool_);
    named_ = !header.nameColumn.empty();
    return header;
}

// Seeking also clears the end-of-file mark that a finished pass leaves, so the rows can be read
// again.
void SpoolReader::start() { std::fseek(spool_, firstRow_, SEEK_SET); }

// The name without its quotes, then the cells of the csv row but its last, the status: a row
// that was not converted has its reason there, which the report shows in the first value cell,
// the others empty.
bool SpoolReader::next(drawing::ReportSample& sample) {
    std::string name;
    std::uint8_t fate = 0, coloured = 0, difference = 0;
    // The end of the file shows as a failed read of the name; rows_ is not consulted. A record cut
    // short also gives false, with the sample perhaps partly overwritten.
    if (!getText(spool_, name) || !getText(spool_, line_) || !get(spool_, fate) ||
        !get(spool_, coloured) || !getColour(spool_, sample.colour) ||
        !getColour(spool_, sample.standardColour) || !get(spool_, difference))
        return false;
    // A sample used for the row before may still hold that row's difference.
    sample.difference.reset();
    if (difference != 0) {
        drawing::LabValues values;
        if (!get(spool_, values)) return false;
        sample.difference = values;
    }
    if (!getFloats(spool_, sample.reflectance)) return false;
    sample.name = cellText(name);
    sample.fate = static_cast<drawing::Fate>(fate);
    sample.coloured = coloured != 0;
    sample.cells = spectra::splitCells(line_, '.');  // csv's numbers have a point
    if (!sample.cells.empty()) {
        // Of the cells "", "", "", "Not 31 numbers" the reason moves to the front and three cells
        // stay; an empty status is dropped and the values keep their places.
        std::string status = std::move(sample.cells.back());
        sample.cells.pop_back();
        if (!sample.cells.empty() && !status.empty()) sample.cells.front() = std::move(status);
    }
    // Put in last, so that a reason lands in the first value cell and not in the name's.
    if (named_) sample.cells.insert(sample.cells.begin(), sample.name);
    return true;
}

}  // namespace tintovar::cli
