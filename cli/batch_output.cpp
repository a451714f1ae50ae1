#include "cli/batch_output.h"

#include <algorithm>

#include "conversion/equation_names.h"
#include "conversion/number_text.h"
#include "conversion/whiteness_validity.h"

namespace tintovar::cli {

namespace {

char* copy(std::string_view text, char* out) { return std::copy(text.begin(), text.end(), out); }

constexpr std::string_view kVerdictColumn = "verdict";
constexpr std::string_view kStatusColumn = "status";

std::string_view verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::None: return {};
        case Verdict::Pass: return "Pass";
        case Verdict::Fail: return "Fail";
    }
    return {};
}

bool hasValidity(const ResultLayout& layout) { return &layout == &resultLayout(equation::CIE); }

// The longest validity note: every limit broken at once is at most two of them.
constexpr std::size_t kLongestValidity = 64;

}  // namespace

RowWriter::RowWriter(OutputFormat format, char decimalSeparator, ReportColumns columns,
                     int decimals)
    : format_(format),
      columns_(columns),
      columnSeparator_(format == OutputFormat::Tsv ? '\t' : ','),
      decimalSeparator_(decimalSeparator),
      decimals_(decimals) {}

RowWriter::RowWriter(OutputFormat format, std::span<const EquationCode> ends, char decimalSeparator,
                     ReportColumns columns, int decimals)
    : RowWriter(format, decimalSeparator, columns, decimals) {
    for (const EquationCode end : ends) addLayout(resultLayout(end));
    parts_.push_back({{}, layouts_.size()});
}

RowWriter::RowWriter(OutputFormat format, const qc::Plan& plan, char decimalSeparator,
                     ReportColumns columns, int decimals)
    : RowWriter(format, decimalSeparator, columns, decimals) {
    plan_ = plan;
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place) {
        for (const EquationCode end : plan.ends) {
            if (end != qc::kMetamerismIndex)
                addLayout(resultLayout(end));
            else if (place > 0)
                addLayout(qc::metamerismLayout());
        }
        parts_.push_back({qc::columnNameUnder(plan, place, {}),
                          static_cast<std::size_t>(plan.linesUnder(place))});
    }
}

void RowWriter::addLayout(const ResultLayout& layout) {
    layouts_.push_back(&layout);
    valueColumns_ += layout.count + (hasValidity(layout) ? 1 : 0);
}

void RowWriter::nameColumn(std::string_view header) {
    columns_.name = true;
    columns_.nameHeader = header;
}

void RowWriter::header(TextBuffer& out) const {
    if (format_ == OutputFormat::Line) return;
    bool first = true;
    const auto column = [&](std::string_view name) {
        if (!first) out.append({&columnSeparator_, 1});
        out.append(name);
        first = false;
    };
    if (columns_.name) {
        char* at = out.room(2 * columns_.nameHeader.size() + 3);  // quoted, and a separator
        out.commit(writeName(columns_.nameHeader, at) - 1);  // its separator comes with the next
        first = false;
    }
    std::size_t next = 0;
    for (const Part& part : parts_)
        for (std::size_t l = 0; l < part.lines; ++l) {
            const ResultLayout* layout = layouts_[next++];
            for (int f = 0; f < layout->count; ++f)
                column(std::string(columnName(layout->fields[f].label)) + part.suffix);
            if (hasValidity(*layout)) column(std::string(kValidityColumn) + part.suffix);
        }
    if (columns_.verdict) column(kVerdictColumn);
    column(kStatusColumn);
    out.append("\n");
}

namespace {

// Whether a name as written is one quoted field, every quote inside it doubled.
bool isQuotedField(std::string_view name) {
    if (name.size() < 2 || name.front() != '"' || name.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < name.size(); ++i)
        if (name[i] == '"' && name[++i] != '"') return false;
    return true;
}

// A name as a csv cell, as RFC 4180 has it: as written where it holds no comma, quote, carriage
// return or line end, or is a quoted field already; otherwise between quotes, each quote doubled.
char* csvCell(std::string_view name, char* at) {
    if (name.find_first_of(",\"\r\n") == std::string_view::npos || isQuotedField(name))
        return copy(name, at);
    *at++ = '"';
    for (const char ch : name) {
        if (ch == '"') *at++ = '"';
        *at++ = ch;
    }
    *at++ = '"';
    return at;
}

// A name as a tsv cell, which has no quoting: a tab or a line end in it is written as a blank.
char* tsvCell(std::string_view name, char* at) {
    for (const char ch : name) *at++ = ch == '\t' || ch == '\r' || ch == '\n' ? ' ' : ch;
    return at;
}

}  // namespace

char* RowWriter::writeName(std::string_view name, char* at) const {
    if (format_ == OutputFormat::Line) {
        if (name.empty()) return at;
        at = copy(name, at);
        *at++ = '\t';
        return at;
    }
    if (!columns_.name) return at;
    at = format_ == OutputFormat::Csv ? csvCell(name, at) : tsvCell(name, at);
    *at++ = columnSeparator_;
    return at;
}

// The values of a line in csv and tsv take no more room than the line itself: at most six
// numbers, each after one separator.
static_assert(kMaxResultLineLength >= kMostResultFields * (number_text::kLongestFixedText + 1) +
                                          number_text::quick::kWriteSlack);

std::size_t RowWriter::rowRoom(std::string_view name, std::size_t lines) const {
    const std::size_t room =
        2 * name.size() + 3 + lines * (kMaxResultLineLength + kLongestValidity + 1) + 16;
    return plan_ ? room + qc::longestRunLine(*plan_) : room;
}

// One line's values in csv and tsv, with a point whatever the locale, so that any reader takes
// them; the CIE whiteness's then say whether they lie within its range of use.
char* RowWriter::writeValues(const ResultLine& line, char* at, bool& firstValue) const {
    for (int f = 0; f < line.layout->count; ++f) {
        if (!firstValue) *at++ = columnSeparator_;
        const ResultField& field = line.layout->fields[f];
        const int decimals = decimals_ >= 0              ? decimals_
                             : field.columnDecimals >= 0 ? field.columnDecimals
                                                         : field.decimals;
        at = number_text::writeFixed(line.values[f], decimals, '.', at);
        firstValue = false;
    }
    if (hasValidity(*line.layout)) {
        *at++ = columnSeparator_;
        at = copy(whitenessValidity(line.values[0], line.values[1], line.values[2]), at);
    }
    return at;
}

Verdict RowWriter::converted(std::string_view name, std::span<const ResultLine> lines,
                             TextBuffer& out) const {
    char* at = out.room(rowRoom(name, lines.size()));
    at = writeName(name, at);
    Verdict verdict = Verdict::None;
    bool firstValue = true;
    for (const ResultLine& line : lines) {
        if (line.verdict == Verdict::Fail ||
            (line.verdict == Verdict::Pass && verdict == Verdict::None))
            verdict = line.verdict;
        if (format_ == OutputFormat::Line) {
            if (!firstValue) *at++ = '\t';
            at = writeResultLine(line, decimalSeparator_, at);
            firstValue = false;
            continue;
        }
        at = writeValues(line, at, firstValue);
    }
    if (format_ != OutputFormat::Line) {
        if (columns_.verdict) {
            *at++ = columnSeparator_;
            at = copy(verdictText(verdict), at);
        }
        *at++ = columnSeparator_;
    }
    *at++ = '\n';
    out.commit(at);
    return verdict;
}

void RowWriter::converted(std::string_view name, const qc::RowResult& run, TextBuffer& out) const {
    char* at = out.room(rowRoom(name, run.lines.size()));
    at = writeName(name, at);
    if (format_ == OutputFormat::Line) {
        at = qc::writeRunLine(*plan_, run, decimalSeparator_, at);
    } else {
        bool firstValue = true;
        for (const ResultLine& line : run.lines) at = writeValues(line, at, firstValue);
        if (columns_.verdict) {
            *at++ = columnSeparator_;
            at = copy(qc::verdictText(*plan_, run), at);
        }
        *at++ = columnSeparator_;
    }
    *at++ = '\n';
    out.commit(at);
}

void RowWriter::failed(std::string_view name, std::string_view reason, TextBuffer& out) const {
    char* at =
        out.room(2 * name.size() + 3 + reason.size() + static_cast<std::size_t>(valueColumns_) + 8);
    at = writeName(name, at);
    if (format_ == OutputFormat::Line) {
        at = copy(reason, at);
    } else {
        at = std::fill_n(at, valueColumns_ + (columns_.verdict ? 1 : 0), columnSeparator_);
        at = copy(reason, at);
    }
    *at++ = '\n';
    out.commit(at);
}

void RowWriter::passed(std::string_view line, TextBuffer& out) const {
    char* at = copy(line, out.room(line.size() + 1));
    *at++ = '\n';
    out.commit(at);
}

}  // namespace tintovar::cli
