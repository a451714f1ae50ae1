#include "spectra/spectrum_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "conversion/line_bound.h"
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
bool readValue(const std::string& cell, char decimalSeparator, float& value) {
    using number_text::ParseStatus;
    if (number_text::parseSingle(cell, '.', value) == ParseStatus::Number) return true;
    return decimalSeparator == ',' &&
           number_text::parseSingle(cell, ',', value) == ParseStatus::Number;
}

MeasuredSpectrum readSample(const std::vector<std::string>& cells, const SpectrumHeader& header,
                            char decimalSeparator, int line) {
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
        if (!readValue(cells[c], decimalSeparator, value))
            throw SpectrumError(lineText(line) + "\"" + cells[c] + "\" is not a number.");
        sample.values.push_back(value);
    }
    return sample;
}

// The lines of an open file, read in blocks; a line longer than kMaxLineBytes and a failed read
// end the reading with the reason.
class LineReader {
public:
    LineReader(int fd, ReadProgress* progress) : fd_(fd), progress_(progress) {}

    // The next line, without its line end; false at the end of the file.
    bool next(std::string& line) {
        line.clear();
        ++number_;
        for (;;) {
            const char* start = block_.data() + at_;
            const char* end = block_.data() + filled_;
            const char* lineEnd = std::find(start, end, '\n');
            line.append(start, lineEnd);
            if (line.size() > kMaxLineBytes)
                throw SpectrumError(lineText(number_) + "The line is longer than " +
                                    std::to_string(kMaxLineBytes) + " bytes.");
            at_ = static_cast<std::size_t>(lineEnd - block_.data());
            if (lineEnd < end) {
                ++at_;
                return true;
            }
            if (!fill()) return !line.empty();
        }
    }

    int number() const { return number_; }

private:
    bool fill() {
        ssize_t count = 0;
        do count = ::read(fd_, block_.data(), block_.size());
        while (count < 0 && errno == EINTR);
        if (count < 0)
            throw SpectrumError("Cannot read the file: " + std::string(std::strerror(errno)) + ".");
        at_ = 0;
        filled_ = static_cast<std::size_t>(count);
        if (progress_) {
            progress_->bytesRead += filled_;
            if (progress_->stop) throw ReadStopped();
        }
        return count > 0;
    }

    int fd_;
    ReadProgress* progress_;
    std::array<char, 64 * 1024> block_{};
    std::size_t at_ = 0, filled_ = 0;
    int number_ = 0;
};

SpectrumFile readCsvFile(LineReader& in, float fullScale) {
    SpectrumFile file{{}, fullScale, {}};
    std::optional<SpectrumHeader> header;
    char decimalSeparator = '.';
    for (std::string text; in.next(text);) {
        const int line = in.number();
        if (line == 1) text = withoutByteOrderMark(text);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (isBlankOrComment(text)) continue;
        if (!header) {
            decimalSeparator = decimalSeparatorOf(text);
            header = readHeader(splitCells(text, decimalSeparator), line);
            file.sampling = header->sampling;
        } else {
            file.samples.push_back(
                readSample(splitCells(text, decimalSeparator), *header, decimalSeparator, line));
        }
    }
    if (!header) throw SpectrumError("The file holds no header row naming the wavelengths.");
    if (file.samples.empty()) throw SpectrumError("The file holds no spectrum.");
    return file;
}

struct OpenFile {
    explicit OpenFile(const std::string& path)
        : fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

}  // namespace

SpectrumHeader readSpectrumHeader(std::span<const std::string> cells) {
    SpectrumHeader header{!cells.empty() && !wavelengthOfLabel(cells.front()).has_value(), {}};
    std::vector<int> wavelengths;
    for (std::size_t c = header.nameColumn ? 1 : 0; c < cells.size(); ++c) {
        const auto nm = wavelengthOfLabel(cells[c]);
        if (!nm)
            throw SpectrumError("The header's column \"" + cells[c] + "\" names no wavelength.");
        wavelengths.push_back(*nm);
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

// Opened without waiting, so that a FIFO is refused rather than waited on; a regular file is
// checked after the opening, on what was opened.
SpectrumFile readSpectrumFile(const std::string& path, float fullScale, ReadProgress* progress) {
    const OpenFile file(path);
    const int fd = file.fd;
    if (fd < 0) throw SpectrumError("Cannot open " + path + ": " + std::strerror(errno) + ".");
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throw SpectrumError("Cannot read " + path + ": " + std::strerror(errno) + ".");
    if (!S_ISREG(status.st_mode)) throw SpectrumError(path + " is not a regular file.");
    if (std::uint64_t(status.st_size) > kMostSpectrumFileBytes)
        throw SpectrumError(path + " is larger than " +
                            std::to_string(kMostSpectrumFileBytes >> 20) +
                            " MiB, the most a spectrum file may hold.");
    LineReader lines(fd, progress);
    std::string first;
    lines.next(first);
    if (isCgatsFirstLine(first)) return readCgatsFile(path, fullScale);
    if (::lseek(fd, 0, SEEK_SET) != 0)
        throw SpectrumError("Cannot read " + path + ": " + std::strerror(errno) + ".");
    if (progress) progress->bytesRead = 0;
    LineReader fromTheStart(fd, progress);
    return readCsvFile(fromTheStart, fullScale);
}

}  // namespace tintovar::spectra
