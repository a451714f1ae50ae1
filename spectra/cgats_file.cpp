#include "spectra/cgats_file.h"

#include <cctype>
#include <charconv>

#include "conversion/number_text.h"
#include "spectra/wavelength_labels.h"

namespace tintovar::spectra {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isKeyword(std::string_view token) {
    if (token.empty() || std::isdigit(static_cast<unsigned char>(token.front()))) return false;
    for (char c : token)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

bool isNameField(std::string_view field) { return field == "SAMPLE_NAME" || field == "SAMPLE_ID"; }

// The four keywords that open and close the sections stand alone on their lines.
bool isSectionKeyword(std::string_view key) {
    return key == "BEGIN_DATA_FORMAT" || key == "END_DATA_FORMAT" || key == "BEGIN_DATA" ||
           key == "END_DATA";
}

std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return n;
}

std::string counted(std::uint64_t n, std::string_view what) {
    return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

}  // namespace

CgatsReader::CgatsReader(std::istream& in) : in_(in) {
    if (!readLine() || !isCgatsFirstLine(text_)) {
        line_ = 1;
        refuse("the first line does not name a CGATS file");
    }
    for (;;) {
        if (!readLine()) refuse("the file ends before BEGIN_DATA");
        const std::vector<std::string_view>& tokens = tokensOfLine();
        if (tokens.empty()) continue;
        if (tokens.front() == "BEGIN_DATA" && tokens.size() == 1) break;
        readKeyword(tokens);
    }
    if (!formatRead_) refuse("BEGIN_DATA comes before BEGIN_DATA_FORMAT");
    if (!setCount_) refuse("BEGIN_DATA comes before NUMBER_OF_SETS");
    if (*setCount_ == 0) throw SpectrumError("The CGATS file holds no samples.");
    dataLine_ = line_;
}

bool CgatsReader::next(CgatsSet& set) {
    if (ended_) return false;
    for (;;) {
        if (!readLine()) refuse("the file ends before END_DATA");
        const std::vector<std::string_view>& tokens = tokensOfLine();
        if (tokens.empty()) continue;
        if (tokens.size() == 1 && tokens.front() == "END_DATA") {
            if (setsRead_ != *setCount_)
                refuse("END_DATA follows " + counted(setsRead_, "set") + ", NUMBER_OF_SETS is " +
                       std::to_string(*setCount_));
            ended_ = true;
            return false;
        }
        if (setsRead_ == *setCount_)
            refuse("a set beyond the " + counted(*setCount_, "set") + " of NUMBER_OF_SETS");
        if (tokens.size() != *fieldCount_)
            refuse(std::to_string(tokens.size()) + " values where the data format names " +
                   counted(*fieldCount_, "field"));
        ++setsRead_;
        set.line = line_;
        set.name = nameField_ ? tokens[*nameField_] : std::string_view{};
        set.values.clear();
        for (std::size_t f = 0; f < fields_.size(); ++f)
            if (fields_[f] == FieldKind::Spectral) set.values.push_back(tokens[f]);
        return true;
    }
}

// A line without its line end (LF or CR LF), of at most kLongestCgatsLine bytes; the first
// line's byte-order mark is left for isCgatsFirstLine.
bool CgatsReader::readLine() {
    text_.clear();
    std::streambuf& buffer = *in_.rdbuf();
    int c = 0;
    while ((c = buffer.sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
        text_ += static_cast<char>(c);
        if (text_.size() > kLongestCgatsLine + 1) break;
    }
    if (c == std::char_traits<char>::eof() && text_.empty()) return false;
    ++line_;
    if (!text_.empty() && text_.back() == '\r') text_.pop_back();
    if (text_.size() > kLongestCgatsLine)
        refuse("the line is longer than " + std::to_string(kLongestCgatsLine) + " bytes");
    return true;
}

void CgatsReader::refuse(const std::string& why) const {
    throw SpectrumError("Not a readable CGATS file: line " + std::to_string(line_) + ": " + why +
                        ".");
}

// The line's values, separated by blanks and tabs, up to a '#' that starts a comment; a value in
// double quotes may hold blanks and '#', and stands for what is between its quotes.
const std::vector<std::string_view>& CgatsReader::tokensOfLine() {
    tokens_.clear();
    const std::string_view line = text_;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size() || line[i] == '#') return tokens_;
        std::size_t start = i, end = 0;
        if (line[i] == '"') {
            end = line.find('"', ++start);
            if (end == std::string_view::npos) refuse("a text in double quotes is not closed");
            i = end + 1;
            if (i < line.size() && !isBlank(line[i]))
                refuse("a text in double quotes runs on into \"" + std::string(line.substr(i)) +
                       "\"");
        } else {
            while (i < line.size() && !isBlank(line[i])) ++i;
            end = i;
        }
        tokens_.push_back(line.substr(start, end - start));
    }
}

void CgatsReader::readKeyword(const std::vector<std::string_view>& tokens) {
    const std::string key(tokens.front());
    if (!isKeyword(key)) refuse("\"" + key + "\" is not a keyword");
    if (isSectionKeyword(key) && tokens.size() > 1) refuse(key + " stands alone on its line");
    if (tokens.size() > 2)
        refuse(key + " takes one value (a text with blanks is written in double quotes)");
    const std::string_view value = tokens.size() > 1 ? tokens[1] : std::string_view{};
    if (key == "NUMBER_OF_FIELDS") {
        if (fieldCount_) refuse("NUMBER_OF_FIELDS is given twice");
        fieldCount_ = wholeNumber(value);
        if (!fieldCount_ || *fieldCount_ == 0 || *fieldCount_ > kMostCgatsFields)
            refuse("NUMBER_OF_FIELDS needs a whole number from 1 to " +
                   std::to_string(kMostCgatsFields));
    } else if (key == "NUMBER_OF_SETS") {
        if (setCount_) refuse("NUMBER_OF_SETS is given twice");
        setCount_ = wholeNumber(value);
        if (!setCount_) refuse("NUMBER_OF_SETS needs a whole number");
    } else if (key == "BEGIN_DATA_FORMAT") {
        if (formatRead_) refuse("BEGIN_DATA_FORMAT is given twice");
        if (!fieldCount_) refuse("BEGIN_DATA_FORMAT comes before NUMBER_OF_FIELDS");
        readDataFormat();
    } else if (key == "END_DATA_FORMAT") {
        refuse("END_DATA_FORMAT comes without BEGIN_DATA_FORMAT");
    } else if (key == "END_DATA") {
        refuse("END_DATA comes without BEGIN_DATA");
    }
}

// The field names, on the lines up to END_DATA_FORMAT, as many as NUMBER_OF_FIELDS says.
void CgatsReader::readDataFormat() {
    formatRead_ = true;
    std::vector<int> wavelengths;
    bool nameIsSampleName = false;
    for (;;) {
        if (!readLine()) refuse("the file ends before END_DATA_FORMAT");
        const std::vector<std::string_view>& tokens = tokensOfLine();
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            const std::string_view field = tokens[t];
            if (field == "END_DATA_FORMAT") {
                if (t + 1 < tokens.size()) refuse("END_DATA_FORMAT ends its line");
                if (fields_.size() != *fieldCount_)
                    refuse("the data format names " + counted(fields_.size(), "field") +
                           ", NUMBER_OF_FIELDS is " + std::to_string(*fieldCount_));
                if (wavelengths.empty())
                    throw SpectrumError("The CGATS file holds no spectral fields.");
                sampling_ = samplingOfWavelengths(wavelengths);
                return;
            }
            if (fields_.size() == *fieldCount_)
                refuse("the data format names more fields than NUMBER_OF_FIELDS, " +
                       std::to_string(*fieldCount_));
            FieldKind kind = FieldKind::Other;
            if (const auto nm = wavelengthOfLabel(field)) {
                kind = FieldKind::Spectral;
                wavelengths.push_back(*nm);
                if (const auto scale = fullScaleOfLabel(field)) {
                    if (declaredFullScale_ && *declaredFullScale_ != *scale)
                        refuse("the data format mixes SPECTRAL_PCT and SPECTRAL_DEC fields");
                    declaredFullScale_ = scale;
                }
            } else if (isNameField(field) &&
                       (!nameField_ || (!nameIsSampleName && field == "SAMPLE_NAME"))) {
                // A sample's name, or else its identifier, names it.
                nameIsSampleName = field == "SAMPLE_NAME";
                nameField_ = fields_.size();
            }
            fields_.push_back(kind);
        }
    }
}

SpectrumFile readCgatsFile(std::istream& in, float fullScale) {
    CgatsReader reader(in);
    SpectrumFile file{reader.sampling(), reader.declaredFullScale().value_or(fullScale), {}};
    for (CgatsSet set; reader.next(set);) {
        MeasuredSpectrum sample{std::string(set.name), {}};
        for (std::string_view text : set.values) {
            float value = 0;
            if (number_text::parseSingle(text, '.', value) != number_text::ParseStatus::Number)
                throw SpectrumError("Line " + std::to_string(set.line) + ": \"" +
                                    std::string(text) + "\" is not a number.");
            sample.values.push_back(value);
        }
        file.samples.push_back(std::move(sample));
    }
    return file;
}

}  // namespace tintovar::spectra
