#include "cli/cgats_rows.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <sys/types.h>

#include "spectra/cgats_file.h"

namespace tintovar::cli {

namespace {

// A cell of a row: quoted where it holds a separator or a quote, could be read as a comment or
// would lose its blanks, so that the batch reads back exactly the text written.
void appendCell(std::string& row, std::string_view text) {
    const bool plain = !text.empty() && text.find_first_of(",;\t\"") == std::string_view::npos &&
                       text.front() != '#' && text.front() != ' ' && text.back() != ' ';
    if (plain) {
        row += text;
        return;
    }
    row += '"';
    for (const char ch : text) row.append(ch == '"' ? 2 : 1, ch);
    row += '"';
}

// As many blank lines as a row may be long, so that no piece of the rows is longer.
constexpr std::uint64_t kBlankLinesAtOnce = spectra::kLongestCgatsLine;

// The file changed after it was checked, and no longer reads.
struct ReadFailed {};

// The rows of one pass over the file; a seek back to the start begins another.
class RowStream {
public:
    RowStream(const std::string& path, std::string header)
        : path_(path), header_(std::move(header)) {}

    bool start() {
        file_.close();
        file_.clear();
        file_.open(path_, std::ios::binary);
        if (!file_) return false;
        reader_.emplace(file_);
        pending_ = header_;
        taken_ = 0;
        position_ = 0;
        linesWritten_ = reader_->dataLine();
        setWaiting_ = false;
        return true;
    }

    ssize_t read(char* to, std::size_t size) {
        std::size_t copied = 0;
        while (copied < size) {
            if (taken_ == pending_.size() && !refill()) break;
            const std::size_t n = std::min(size - copied, pending_.size() - taken_);
            std::memcpy(to + copied, pending_.data() + taken_, n);
            taken_ += n;
            copied += n;
        }
        position_ += copied;
        return static_cast<ssize_t>(copied);
    }

    // Only back to the start, or to where the stream stands: what ftell and rewind ask.
    int seek(off64_t* offset, int whence) {
        const off64_t target = whence == SEEK_CUR   ? off64_t(position_) + *offset
                               : whence == SEEK_SET ? *offset
                                                    : -1;
        if (target == 0 && position_ != 0 && !start()) return -1;
        if (target != off64_t(position_)) {
            errno = EINVAL;
            return -1;
        }
        *offset = target;
        return 0;
    }

private:
    // The next piece of the rows: the blank lines that stand for the blank and comment lines
    // before the next set in the data, at most kBlankLinesAtOnce of them, or else the set's row;
    // false after the last. The file was checked whole before; should it change meanwhile,
    // reading fails.
    bool refill() {
        pending_.clear();
        taken_ = 0;
        if (!setWaiting_) {
            try {
                if (!reader_ || !reader_->next(set_)) return false;
            } catch (const SpectrumError&) {
                errno = EIO;
                throw ReadFailed{};
            }
            setWaiting_ = true;
        }
        if (const std::uint64_t blank = set_.line - 1 - linesWritten_; blank > 0) {
            const auto written = std::min<std::uint64_t>(blank, kBlankLinesAtOnce);
            pending_.append(written, '\n');
            linesWritten_ += written;
            return true;
        }
        if (reader_->hasNames()) {
            appendCell(pending_, set_.name);
            pending_ += ';';
        }
        for (std::size_t i = 0; i < set_.values.size(); ++i) {
            if (i > 0) pending_ += ';';
            appendCell(pending_, set_.values[i]);
        }
        pending_ += '\n';
        linesWritten_ = set_.line;
        setWaiting_ = false;
        return true;
    }

    std::string path_, header_;
    std::ifstream file_;
    std::optional<spectra::CgatsReader> reader_;
    spectra::CgatsSet set_;
    bool setWaiting_ = false;  // set_ is read, its row not yet written
    std::string pending_;
    std::size_t taken_ = 0;
    std::uint64_t position_ = 0;
    std::uint64_t linesWritten_ = 0;  // the file's line of the row written last
};

ssize_t readRows(void* cookie, char* to, std::size_t size) {
    try {
        return static_cast<RowStream*>(cookie)->read(to, size);
    } catch (const ReadFailed&) {
        return -1;
    }
}

int seekRows(void* cookie, off64_t* offset, int whence) {
    try {
        return static_cast<RowStream*>(cookie)->seek(offset, whence);
    } catch (const SpectrumError&) {  // the file, read again from its start, changed
        errno = EIO;
        return -1;
    }
}

int closeRows(void* cookie) {
    delete static_cast<RowStream*>(cookie);
    return 0;
}

// The header of the rows: "name" where the sets have names, then the wavelengths.
std::string headerOf(const spectra::CgatsReader& reader) {
    std::string header = reader.hasNames() ? "name" : "";
    const SpectralSampling& s = reader.sampling();
    for (int i = 0; i < s.count; ++i) {
        if (i > 0 || reader.hasNames()) header += ';';
        header += std::to_string(s.first_nm + i * s.interval_nm);
    }
    return header + '\n';
}

}  // namespace

CgatsRows openCgatsRows(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    spectra::CgatsReader reader(file);
    spectra::CgatsSet set;
    while (reader.next(set)) continue;  // each set is checked as it is read
    auto rows = std::make_unique<RowStream>(path, headerOf(reader));
    if (!rows->start()) return {};
    const cookie_io_functions_t functions{readRows, nullptr, seekRows, closeRows};
    std::FILE* stream = fopencookie(rows.get(), "r", functions);
    if (stream == nullptr) return {};
    rows.release();
    return {std::unique_ptr<std::FILE, ClosesFile>(stream), reader.declaredFullScale(),
            reader.dataLine()};
}

}  // namespace tintovar::cli
