#include "cli/batch_rows.h"

namespace tintovar::cli {

namespace {

bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

bool isDelimiter(char ch, char decimalSeparator) {
    return ch == ';' || (ch == ',' && decimalSeparator != ',');
}

const char* skipBlanks(const char* p, const char* end) {
    while (p < end && isBlank(*p)) ++p;
    return p;
}

}  // namespace

Row readRow(std::string_view line, char decimalSeparator) {
    Row row;
    const char* p = skipBlanks(line.data(), line.data() + line.size());
    const char* const end = line.data() + line.size();
    if (p == end) return row;
    if (*p == '#') {
        row.kind = RowKind::Comment;
        return row;
    }

    RowFault& fault = row.fault;
    const auto endsField = [&](const char* at) {
        return at == end || isBlank(*at) || isDelimiter(*at, decimalSeparator);
    };
    for (;;) {
        const bool wanted = fault.fieldCount < 3 && fault.badField < 0;
        float& value = row.values[wanted ? fault.fieldCount : 0];
        const char* quickEnd =
            wanted ? number_text::readPlainSingle(p, end, decimalSeparator, value) : nullptr;
        if (quickEnd && endsField(quickEnd)) {
            p = quickEnd;
        } else {
            const char* start = p;
            while (!endsField(p)) ++p;
            const std::string_view field(start, static_cast<std::size_t>(p - start));
            if (wanted) {
                fault.status = number_text::parseSingle(field, decimalSeparator, value);
                if (fault.status != number_text::ParseStatus::Number) {
                    fault.badField = fault.fieldCount;
                    fault.badText = field;
                }
            }
        }
        ++fault.fieldCount;
        p = skipBlanks(p, end);
        if (p == end) break;
        // After a comma or a semicolon another field follows, even an empty one.
        if (isDelimiter(*p, decimalSeparator)) p = skipBlanks(p + 1, end);
    }
    row.kind =
        fault.fieldCount == 3 && fault.badField < 0 ? RowKind::Numbers : RowKind::NotThreeNumbers;
    return row;
}

bool holdsRows(std::string_view text) {
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        const std::string_view line = text.substr(0, lineEnd);
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos && line[first] != '#') return true;
        if (lineEnd == std::string_view::npos) break;
        text.remove_prefix(lineEnd + 1);
    }
    return false;
}

}  // namespace tintovar::cli
