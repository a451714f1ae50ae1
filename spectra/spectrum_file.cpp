#include "spectra/spectrum_file.h"

#include <fstream>
#include <optional>

#include "conversion/number_text.h"
#include "spectra/cgats_file.h"
#include "spectra/csv_cells.h"
#include "spectra/wavelength_labels.h"

namespace tintovar::spectra {

namespace {

std::string lineText(int line) { return "Line " + std::to_string(line) + ": "; }

SpectrumHeader readHeader(const std::vector<std::string>& cells, int line) {
    try {
        return readSpectrumHeader(cells);
    } catch (const SpectrumError& e) {
        throw SpectrumError(lineText(line) + e.what());
    }
}

// A value with a decimal point, or, where commas do not separate the cells, a decimal comma.
bool readValue(const std::string& cell, char separator, float& value) {
    using number_text::ParseStatus;
    if (number_text::parseSingle(cell, '.', value) == ParseStatus::Number) return true;
    return separator != ',' && number_text::parseSingle(cell, ',', value) == ParseStatus::Number;
}

MeasuredSpectrum readSample(const std::vector<std::string>& cells, const SpectrumHeader& header,
                            char separator, int line) {
    MeasuredSpectrum sample;
    std::size_t c = 0;
    if (header.nameColumn) sample.name = cells[c++];
    const std::size_t count = cells.size() - c;
    if (count != std::size_t(header.sampling.count))
        throw SpectrumError(lineText(line) + std::to_string(count) +
                            " values where the header names " +
                            std::to_string(header.sampling.count) + " wavelengths.");
    for (; c < cells.size(); ++c) {
        float value = 0;
        if (!readValue(cells[c], separator, value))
            throw SpectrumError(lineText(line) + "\"" + cells[c] + "\" is not a number.");
        sample.values.push_back(value);
    }
    return sample;
}

SpectrumFile readCsvFile(std::istream& in, float fullScale) {
    SpectrumFile file{{}, fullScale, {}};
    std::optional<SpectrumHeader> header;
    char separator = ',';
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        if (line == 1) text = withoutByteOrderMark(text);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (isBlankOrComment(text)) continue;
        if (!header) {
            separator = cellSeparatorOf(text);
            header = readHeader(splitCells(text, separator), line);
            file.sampling = header->sampling;
            file.fullScale = header->declaredFullScale.value_or(fullScale);
        } else {
            file.samples.push_back(
                readSample(splitCells(text, separator), *header, separator, line));
        }
    }
    if (!header) throw SpectrumError("The file holds no header row naming the wavelengths.");
    if (file.samples.empty()) throw SpectrumError("The file holds no spectrum.");
    return file;
}

}  // namespace

SpectrumHeader readSpectrumHeader(std::span<const std::string> cells) {
    SpectrumHeader header{!cells.empty() && !wavelengthOfLabel(cells.front()).has_value(), {}, {}};
    std::vector<int> wavelengths;
    for (std::size_t c = header.nameColumn ? 1 : 0; c < cells.size(); ++c) {
        const auto nm = wavelengthOfLabel(cells[c]);
        if (!nm)
            throw SpectrumError("The header's column \"" + cells[c] + "\" names no wavelength.");
        wavelengths.push_back(*nm);
        if (const auto scale = fullScaleOfLabel(cells[c])) {
            if (header.declaredFullScale && *header.declaredFullScale != *scale)
                throw SpectrumError("The header's columns mix SPECTRAL_PCT and SPECTRAL_DEC.");
            header.declaredFullScale = scale;
        }
    }
    header.sampling = samplingOfWavelengths(wavelengths);
    return header;
}

bool isCgatsFirstLine(std::string_view line) {
    line = withoutByteOrderMark(line);
    for (std::string_view id : {"CGATS", "IT8.", "ISO28178", "ISO 28178", "ISO12642"})
        if (line.substr(0, id.size()) == id) return true;
    return false;
}

SpectrumFile readSpectrumFile(const std::string& path, float fullScale) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SpectrumError("Cannot open " + path + ".");
    std::string first;
    std::getline(in, first);
    in.clear();
    in.seekg(0);
    return isCgatsFirstLine(first) ? readCgatsFile(in, fullScale) : readCsvFile(in, fullScale);
}

}  // namespace tintovar::spectra
