#include "conversion/qc_limits.h"

#include <stdexcept>
#include <string>

#include "conversion/number_text.h"

namespace tintovar::qc {

namespace {

constexpr std::string_view kNames[kComponentCount] = {"dL", "da", "db", "dC", "dH"};

[[noreturn]] void refuse(std::string_view piece, std::string_view why) {
    throw std::invalid_argument("--limits " + std::string(piece) + ": " + std::string(why));
}

float number(std::string_view piece, std::string_view text, char decimalSeparator) {
    float value = 0;
    if (number_text::parseSingle(text, decimalSeparator, value) != number_text::ParseStatus::Number)
        refuse(piece, "'" + std::string(text) + "' is not a number");
    return value;
}

// The difference of each component, in the order of Component.
float componentOf(const CIELabDifference& d, int c) {
    const float values[kComponentCount] = {d.dL, d.da, d.db, d.dC, d.dH};
    return values[c];
}

}  // namespace

std::string_view componentName(Component component) { return kNames[static_cast<int>(component)]; }

bool Limits::any() const {
    for (const auto& bound : bounds)
        if (bound) return true;
    return false;
}

Limits parseLimits(std::string_view text, char decimalSeparator) {
    Limits limits;
    if (text.empty()) refuse(text, "give NAME=low:high, NAME one of dL, da, db, dC, dH");
    // Under a decimal comma the comma belongs to the numbers, and pieces are separated by ';'.
    const std::string_view separators = decimalSeparator == ',' ? ";" : ",;";
    for (;;) {
        const auto comma = text.find_first_of(separators);
        const std::string_view piece = text.substr(0, comma);
        const auto equals = piece.find('=');
        const std::string_view name = piece.substr(0, equals);
        int c = 0;
        while (c < kComponentCount && kNames[c] != name) ++c;
        if (c == kComponentCount)
            refuse(piece, "no component '" + std::string(name) + "' (dL, da, db, dC or dH)");
        if (equals == std::string_view::npos) refuse(piece, "needs =low:high or =x");
        if (limits.bounds[c]) refuse(piece, std::string(name) + " is given twice");
        const std::string_view range = piece.substr(equals + 1);
        const auto colon = range.find(':');
        Bound bound{};
        if (colon == std::string_view::npos) {
            const float x = number(piece, range, decimalSeparator);
            if (x < 0) refuse(piece, "a single number x stands for -x:x and must not be negative");
            bound = {-x, x};
        } else {
            bound = {number(piece, range.substr(0, colon), decimalSeparator),
                     number(piece, range.substr(colon + 1), decimalSeparator)};
            if (bound.low > bound.high) refuse(piece, "low is above high");
        }
        limits.bounds[c] = bound;
        if (comma == std::string_view::npos) return limits;
        text.remove_prefix(comma + 1);
    }
}

unsigned componentsOutside(const CIELabDifference& d, const Limits& limits) {
    unsigned outside = 0;
    for (int c = 0; c < kComponentCount; ++c) {
        const auto& bound = limits.bounds[c];
        const float value = componentOf(d, c);
        if (bound && (value < bound->low || value > bound->high)) outside |= 1u << c;
    }
    return outside;
}

}  // namespace tintovar::qc
