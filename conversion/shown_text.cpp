#include "conversion/shown_text.h"

namespace tintovar {

namespace {

bool continuesSequence(char ch) { return (static_cast<unsigned char>(ch) & 0xC0) == 0x80; }

void appendHex(unsigned char byte, std::string& out) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 where none starts
// (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
std::size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!continuesSequence(text[i])) return 0;
    return length;
}

// A control character: C0 and DEL as one byte, C1 (U+0080 to U+009F) as the two bytes of its
// UTF-8 form, which terminals obey as they obey ESC: U+009B alone starts a control sequence.
bool isControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

void appendEscaped(std::string_view text, std::string& out) {
    while (!text.empty()) {
        const std::size_t length = sequenceLength(text);
        const std::string_view sequence = text.substr(0, length == 0 ? 1 : length);
        text.remove_prefix(sequence.size());
        if (length != 0 && !isControl(sequence)) {
            out += sequence;
            continue;
        }
        switch (sequence[0]) {
            case '\t': out += "\\t"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            default: break;
        }
        for (const char byte : sequence) appendHex(static_cast<unsigned char>(byte), out);
    }
}

}  // namespace

std::string escapedText(std::string_view text, std::size_t limit) {
    std::size_t keep = text.size();
    if (keep > limit) {
        keep = limit;
        // Not inside a sequence: one that the cut would split starts at most three bytes before.
        for (std::size_t start = keep; start > 0 && keep - start < 3;) {
            if (continuesSequence(text[--start])) continue;
            if (start + sequenceLength(text.substr(start)) > keep) keep = start;
            break;
        }
    }
    std::string shown;
    appendEscaped(text.substr(0, keep), shown);
    if (keep < text.size()) shown += "...";
    return shown;
}

}  // namespace tintovar
