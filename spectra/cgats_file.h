// CGATS.17 files as instruments write them, read line by line in bounded memory.
//
// The file names itself on its first line ("CGATS.17", "IT8.7/2", ...). A header of keyword
// lines follows, each a keyword and at most one value (a text with blanks in double quotes),
// among them NUMBER_OF_FIELDS, then the field names between BEGIN_DATA_FORMAT and
// END_DATA_FORMAT, NUMBER_OF_SETS, and the sets between BEGIN_DATA and END_DATA, one set a line,
// one value per field. Blanks and tabs separate; a line whose first character after them is '#'
// is a comment. Spectral fields name their wavelength ("nm400", "SPECTRAL_NM_400"), and
// SPECTRAL_PCT or SPECTRAL_DEC fields say their values are in percent or fractions. The first
// table is read; whatever follows its END_DATA is not.
//
// A file that breaks this layout is refused with the line it breaks it on; a value that is not a
// number is for the reader of each set to judge, as a cell of a CSV row is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/line_bound.h"
#include "spectra/spectrum_file.h"

namespace tintovar::spectra {

// The longest line read: the bound of a batch's lines.
inline constexpr std::size_t kLongestCgatsLine = kMaxLineBytes;

// The most fields a set may hold; a set of more could not be written on one line of
// kLongestCgatsLine bytes, each value with a blank after it.
inline constexpr std::uint64_t kMostCgatsFields = kLongestCgatsLine / 2;

// One set, as written: valid until the next set is read.
struct CgatsSet {
    std::uint64_t line = 0;                // of the file, from 1
    std::string_view name;                 // of its name field; empty where there is none
    std::vector<std::string_view> values;  // of the spectral fields, in the file's order
};

class CgatsReader {
public:
    // Reads the header, up to and with BEGIN_DATA. SpectrumError, for the user, where the file
    // breaks the layout or holds no spectral fields, or where its wavelengths are not evenly
    // spaced.
    explicit CgatsReader(std::istream& in);

    const SpectralSampling& sampling() const { return sampling_; }
    // kPercent or kFraction, where the spectral fields say which.
    std::optional<float> declaredFullScale() const { return declaredFullScale_; }
    bool hasNames() const { return nameField_.has_value(); }
    // The line of BEGIN_DATA.
    std::uint64_t dataLine() const { return dataLine_; }

    // The next set into `set`; false at END_DATA, after NUMBER_OF_SETS sets. SpectrumError
    // where a set holds another count of values than the fields, or the sets are not as many as
    // NUMBER_OF_SETS says.
    bool next(CgatsSet& set);

private:
    enum class FieldKind : std::uint8_t { Other, Name, Spectral };

    bool readLine();
    [[noreturn]] void refuse(const std::string& why) const;
    const std::vector<std::string_view>& tokensOfLine();
    void readKeyword(const std::vector<std::string_view>& tokens);
    void readDataFormat();

    std::istream& in_;
    std::string text_;  // the line read last
    std::vector<std::string_view> tokens_;
    std::uint64_t line_ = 0;
    std::optional<std::uint64_t> fieldCount_, setCount_;
    std::vector<FieldKind> fields_;
    bool formatRead_ = false;
    std::optional<std::size_t> nameField_;
    SpectralSampling sampling_{};
    std::optional<float> declaredFullScale_;
    std::uint64_t dataLine_ = 0;
    std::uint64_t setsRead_ = 0;
    bool ended_ = false;
};

// Every set of a CGATS file, its values read with a decimal point whatever the locale.
// SpectrumError, for the user, as the reader gives it, or naming the line of a value that is not
// a number. fullScale applies where the fields do not say it.
SpectrumFile readCgatsFile(std::istream& in, float fullScale);

}  // namespace tintovar::spectra
