#include "cli/report_rows.h"

#include <algorithm>

namespace tintovar::cli {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

bool isDelimiter(char ch, char decimalSeparator) {
    return ch == ';' || (ch == ',' && decimalSeparator != ',');
}

// Past a quoted field's closing quote ("" inside standing for one quote), or `end` when it does
// not close.
const char* pastQuoted(const char* p, const char* end) {
    for (++p; p < end; ++p) {
        if (*p != '"') continue;
        if (p + 1 < end && p[1] == '"') {
            ++p;
            continue;
        }
        return p + 1;
    }
    return end;
}

// How the fields of a row are separated: by semicolons, else by tabs, else by commas (blanks and
// other separators around and inside a field being its own), or by runs of blanks. So a name may
// hold the separators that rank below its row's ("a,b;41;21;1"). Only a separator outside quotes
// counts; a quote opens a quoted field only at the field's start (5" disk holds one).
enum class Separation { Semicolons, Tabs, Commas, Blanks };

Separation separationOf(std::string_view line, char decimalSeparator) {
    bool tab = false, comma = false;
    for (const char *p = line.data(), *end = p + line.size(); p < end;) {
        const bool fieldStart =
            p == line.data() || isBlank(p[-1]) || isDelimiter(p[-1], decimalSeparator);
        if (*p == '"' && fieldStart) {
            p = pastQuoted(p, end);
            continue;
        }
        if (*p == ';') return Separation::Semicolons;
        tab = tab || *p == '\t';
        comma = comma || isDelimiter(*p, decimalSeparator);
        ++p;
    }
    return tab ? Separation::Tabs : comma ? Separation::Commas : Separation::Blanks;
}

// The fields of a line, a quoted field running to its closing quote. Between commas, semicolons
// or tabs a field is everything between two separators, blanks inside it included ("Lot 5 roll
// 3"), without the blanks around it; a run of tabs separates once, and so does a run of blanks in
// a row of blanks alone. Up to kMostFields are kept; `count` counts them all.
constexpr int kMostFields = 8;

struct Fields {
    int count = 0;
    std::string_view text[kMostFields];
    Separation separation = Separation::Blanks;
};

Fields cutFields(std::string_view line, char decimalSeparator) {
    Fields fields;
    fields.separation = separationOf(line, decimalSeparator);
    const auto separates = [&](char ch) {
        switch (fields.separation) {
            case Separation::Semicolons: return ch == ';';
            case Separation::Tabs: return ch == '\t';
            case Separation::Commas: return ch == ',';
            case Separation::Blanks: return isBlank(ch);
        }
        return false;
    };
    const auto padding = [&](char ch) { return isBlank(ch) && !separates(ch); };
    const char* p = line.data();
    const char* const end = p + line.size();
    const auto skipPadding = [&] {
        while (p < end && padding(*p)) ++p;
    };
    skipPadding();
    while (p < end) {
        const char* start = p;
        if (*p == '"') p = pastQuoted(p, end);
        while (p < end && !separates(*p)) ++p;
        const char* last = p;
        while (last > start && padding(last[-1])) --last;
        if (fields.count < kMostFields)
            fields.text[fields.count] = {start, static_cast<std::size_t>(last - start)};
        ++fields.count;
        // Runs of blanks, or of tabs, separate once, as they line up columns.
        if (fields.separation == Separation::Tabs || fields.separation == Separation::Blanks) {
            while (p < end && isBlank(*p)) ++p;
            continue;
        }
        if (p == end) break;
        ++p;
        skipPadding();
        // A separator at the line's end leaves an empty last field.
        if (p == end) ++fields.count;
    }
    return fields;
}

// A value field, the quotes of a quoted one taken off; an empty one is a value missing.
number_text::ParseStatus readField(std::string_view field, char decimalSeparator, float& value) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    if (field.empty()) return number_text::ParseStatus::NotANumber;
    return number_text::parseSingle(field, decimalSeparator, value);
}

// A header's cell: text that does not start like a number, quoted or not.
bool isWord(std::string_view field) {
    return !field.empty() && field != "\"\"" && !startsLikeNumber(field);
}

ReportRow fromPlain(const Row& row) {
    ReportRow report;
    report.kind = row.kind;
    std::copy(row.values, row.values + 3, report.values);
    report.fault = row.fault;
    return report;
}

// A row read field by field. Its first field is a name where that is no number and some field
// after it is meant as one, or, between separators, where the row has one field more than its
// values, so that "2024-017" and "1234" name rows too (a separator at the line's end makes an
// empty field too many, not a name); a header, like "Name,X,Y,Z", has words alone. The name's
// field does not count among the values; `named` says whether there is one, even an empty one.
ReportRow readByFields(std::string_view line, char decimalSeparator, int valueCount, bool& named) {
    ReportRow row;
    const Fields fields = cutFields(line, decimalSeparator);
    const int kept = std::min(fields.count, kMostFields);
    bool valueAfterFirst = false;
    bool wordsAfterFirst = kept > 1;
    for (int f = 1; f < kept; ++f) {
        valueAfterFirst = valueAfterFirst || startsLikeNumber(fields.text[f]);
        wordsAfterFirst = wordsAfterFirst && isWord(fields.text[f]);
    }
    row.words = !startsLikeNumber(fields.text[0]) && !valueAfterFirst &&
                (wordsAfterFirst || isWord(fields.text[0]));
    const bool oneMore = fields.separation != Separation::Blanks &&
                         fields.count == valueCount + 1 && fields.count <= kMostFields &&
                         !fields.text[fields.count - 1].empty() && !wordsAfterFirst;
    named = oneMore || (!startsLikeNumber(fields.text[0]) && valueAfterFirst);
    const int first = named ? 1 : 0;
    if (named) row.name = fields.text[0];

    RowFault& fault = row.fault;
    fault.fieldCount = fields.count - first;
    for (int f = first; f < std::min(kept, first + valueCount); ++f) {
        const std::string_view text = fields.text[f];
        const auto status = readField(text, decimalSeparator, row.values[f - first]);
        if (status == number_text::ParseStatus::Number) continue;
        fault.badField = f - first;
        fault.badText = text;
        fault.status = status;
        break;
    }
    const bool complete = fault.fieldCount == valueCount && fault.badField < 0;
    row.kind = complete ? RowKind::Numbers : RowKind::NotThreeNumbers;
    return row;
}

}  // namespace

ReportRow readReportRow(std::string_view line, char decimalSeparator, int valueCount) {
    // The plain row first, on the quick path; past blank lines and comments, a row that is not
    // three values there may have a name.
    const Row plain = readRow(line, decimalSeparator);
    const bool passes = plain.kind == RowKind::Blank || plain.kind == RowKind::Comment;
    if (passes || (valueCount == 3 && plain.kind == RowKind::Numbers)) return fromPlain(plain);
    bool named = false;
    ReportRow row = readByFields(line, decimalSeparator, valueCount, named);
    // A row without a name that is no header: the plain row's fault says what is wrong, as it
    // always has.
    if (valueCount == 3 && !named && !row.words) return fromPlain(plain);
    row.fault.valuesWanted = valueCount;
    return row;
}

bool isReportHeader(const ReportRow& row) {
    return row.kind == RowKind::NotThreeNumbers && row.name.empty() && row.words;
}

std::string_view firstField(std::string_view line, char decimalSeparator) {
    const Fields fields = cutFields(line, decimalSeparator);
    return fields.count > 0 ? fields.text[0] : std::string_view{};
}

}  // namespace tintovar::cli
