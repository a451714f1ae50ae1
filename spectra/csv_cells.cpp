#include "spectra/csv_cells.h"

#include <cctype>

namespace tintovar::spectra {

bool isCellDelimiter(char ch, char decimalSeparator) {
    return ch == ';' || ch == '\t' || (ch == ',' && decimalSeparator != ',');
}

const char* skipBlanks(const char* p, const char* end) {
    while (p < end && *p == ' ') ++p;
    return p;
}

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
            cell.wellFormed = p == end || isCellDelimiter(*p, decimalSeparator);
        } else {
            p = q;
        }
    }
    while (p < end && !isCellDelimiter(*p, decimalSeparator)) ++p;
    const char* last = p;
    while (last > start && last[-1] == ' ') --last;
    cell.written = {start, static_cast<std::size_t>(last - start)};
    if (!quoted) cell.inner = cell.written;
    return cell;
}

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

std::vector<std::string> splitCells(std::string_view line, char decimalSeparator) {
    std::vector<std::string> cells;
    const char* p = line.data();
    const char* const end = p + line.size();
    for (;;) {
        p = skipBlanks(p, end);
        cells.push_back(cellText(cutCell(p, end, decimalSeparator).written));
        if (p == end) return cells;
        ++p;  // the delimiter; another cell follows, even an empty one
    }
}

char decimalSeparatorOf(std::string_view header) {
    bool quoted = false;
    for (char c : header) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ';' || c == '\t')) return ',';
    }
    return '.';
}

std::string_view withoutByteOrderMark(std::string_view line) {
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    return line;
}

bool isBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (c == '#') return true;
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace tintovar::spectra
