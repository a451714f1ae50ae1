// Fuzzes the texts users type: the number reader with a point and with a comma as decimal
// separator, and the formatting of whatever it reads.
//
// Properties: a text is a number exactly when it reads as one or as one out of range; a number
// read is finite; its formatted text reads back to a value that formats the same; the same text
// reads the same way twice.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversion/number_text.h"

namespace {

using namespace tintovar::number_text;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkText(std::string_view text, char separator) {
    float value = 0;
    const ParseStatus status = parseSingle(text, separator, value);
    float again = 0;
    check(parseSingle(text, separator, again) == status);
    check(isNumber(text, separator) == (status != ParseStatus::NotANumber));
    if (status != ParseStatus::Number) return;
    check(std::isfinite(value) && again == value);
    for (int decimals : {0, 1, 2, 4}) {
        char buffer[kMaxFormattedLength];
        const std::string formatted(buffer, writeFixed(value, decimals, separator, buffer));
        check(formatted.find_first_not_of("-0123456789.,") == std::string::npos);
        float reread = 0;
        check(parseSingle(formatted, separator, reread) == ParseStatus::Number);
        check(formatByPattern(reread, decimals == 0 ? "0" : "0." + std::string(decimals, '0'),
                              separator) == formatted);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkText(text, '.');
    checkText(text, ',');
    return 0;
}
