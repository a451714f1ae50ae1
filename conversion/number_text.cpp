#include "conversion/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

namespace tintovar::number_text {

namespace {

constexpr std::uint64_t kPowersOfTen[] = {1,         10,         100,        1000,
                                          10000,     100000,     1000000,    10000000,
                                          100000000, 1000000000, 10000000000};

// A single's shortest round-trip decimal as an integer m and an exponent k: value = ±m · 10^k.
// std::to_chars gives at most nine significant digits for a float, so m fits easily.
struct ShortestDecimal {
    bool negative;
    std::uint64_t m;
    int digits;
    int k;
};

ShortestDecimal shortestDecimal(float value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    ShortestDecimal d{false, 0, 0, 0};
    const char* p = text;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') continue;
        d.m = d.m * 10 + static_cast<std::uint64_t>(*p - '0');
        ++d.digits;
    }
    ++p;  // 'e'
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    d.k = (negativeExponent ? -exponent : exponent) - (d.digits - 1);
    return d;
}

// Writes the integer text `digits` (`length` digits, the last `decimals` of them after the
// separator) with at least one digit before the separator.
char* writeScaledDigits(const char* digits, int length, bool negative, int decimals,
                        char decimalSeparator, char* out) {
    if (negative) *out++ = '-';
    const int integerDigits = length - decimals;
    if (integerDigits <= 0) {
        *out++ = '0';
    } else {
        for (int i = 0; i < integerDigits; ++i) *out++ = digits[i];
    }
    if (decimals > 0) {
        *out++ = decimalSeparator;
        for (int i = integerDigits; i < 0; ++i) *out++ = '0';
        for (int i = integerDigits < 0 ? 0 : integerDigits; i < length; ++i) *out++ = digits[i];
    }
    return out;
}

// "00" to "99", so that digits are written two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the integer q with a separator put `decimals` digits from the right, and at least one
// digit before it.
char* writeScaledInteger(std::uint32_t q, bool negative, int decimals, char decimalSeparator,
                         char* out) {
    if (negative) *out++ = '-';
    int length = 1;
    for (std::uint64_t limit = 10; q >= limit; limit *= 10) ++length;
    const int integerDigits = length > decimals ? length - decimals : 1;
    char* const end = out + integerDigits + (decimals > 0 ? decimals + 1 : 0);
    char* p = end;
    const auto writeDigits = [&](int count) {
        for (; count >= 2; count -= 2, q /= 100) {
            p -= 2;
            std::memcpy(p, kDigitPairs + 2 * (q % 100), 2);
        }
        if (count == 1) {
            *--p = static_cast<char>('0' + q % 10);
            q /= 10;
        }
    };
    writeDigits(decimals);
    if (decimals > 0) *--p = decimalSeparator;
    writeDigits(integerDigits);
    return end;
}

/*
 * The quick way to the same rounding, for magnitudes well inside the integers of a double.
 *
 * With a = |value| and d decimals, t = a · 10^d is exact in double (24 bits of the single times
 * at most 20 bits of 10^6). The shortest decimal s of the single lies within half a unit in
 * the last place of a, so s · 10^d lies within e / 2 of t, with e = ulp(a) · 10^d. When the
 * nearest rounding boundary floor(t) + 1/2 is further than e from t, s · 10^d and t round alike:
 *
 *      q = floor(t) + (t - floor(t) > 1/2)
 *
 * Otherwise (a value next to a tie, such as 3.05 stored as 3.0499999523) the answer needs the
 * shortest digits themselves, and this gives up.
 */
bool roundQuickly(float value, int decimals, std::uint32_t& q) {
    if (decimals > 6) return false;
    const float a = std::fabs(value);
    const double scale = static_cast<double>(kPowersOfTen[decimals]);
    const double t = double(a) * scale;
    if (!(t < 4194304.0)) return false;  // 2^22, and NaN
    // The next single up: one more in the bit pattern, as a is finite and not negative.
    const float above = std::bit_cast<float>(std::bit_cast<std::uint32_t>(a) + 1);
    const double e = (double(above) - a) * scale;
    const auto whole = static_cast<std::uint64_t>(t);  // floor(t), as t >= 0
    const double fromTie = (t - static_cast<double>(whole)) - 0.5;
    if (std::fabs(fromTie) <= e) return false;
    q = static_cast<std::uint32_t>(whole) + (fromTie > 0 ? 1 : 0);
    return true;
}

}  // namespace

int patternDecimals(std::string_view pattern) {
    const auto point = pattern.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

/*
 * With value = m · 10^k and d decimals, the text is the integer q · 10^z with a separator put
 * d digits from the right:
 *
 *      k + d >= 0:  q = m, z = k + d                 (nothing to round)
 *      k + d <  0:  q = round(m / 10^(-(k + d))), z = 0, a tie going up (away from zero,
 *                   since m is the magnitude)
 *
 * Most values are far enough from a tie to take the quick way above, which gives the same q.
 */
char* writeFixed(float value, int decimals, char decimalSeparator, char* out) {
    std::uint32_t quick = 0;
    if (roundQuickly(value, decimals, quick))
        return writeScaledInteger(quick, std::signbit(value) && quick != 0, decimals,
                                  decimalSeparator, out);

    char digits[kMaxFormattedLength];
    const ShortestDecimal d = shortestDecimal(value);
    std::uint64_t q = d.m;
    int zeros = d.k + decimals;
    if (zeros < 0) {
        const int drop = -zeros;
        zeros = 0;
        if (drop > d.digits) {
            q = 0;
        } else {
            const std::uint64_t scale = kPowersOfTen[drop];
            q = d.m / scale;
            if ((d.m % scale) * 2 >= scale) ++q;
        }
    }
    char* end = std::to_chars(digits, digits + sizeof digits, q).ptr;
    for (int i = 0; i < zeros; ++i) *end++ = '0';
    return writeScaledDigits(digits, static_cast<int>(end - digits), d.negative && q != 0,
                             decimals, decimalSeparator, out);
}

void appendFixed(float value, int decimals, char decimalSeparator, std::string& out) {
    char text[kMaxFormattedLength];
    out.append(text, writeFixed(value, decimals, decimalSeparator, text));
}

std::string formatByPattern(float value, std::string_view pattern, char decimalSeparator) {
    std::string text;
    appendFixed(value, patternDecimals(pattern), decimalSeparator, text);
    return text;
}

namespace {

bool isDigit(char ch) { return static_cast<unsigned char>(ch - '0') < 10; }
bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// What the grammar check found out about a number text.
// A number as ±significand · 10^exponent; exact when it has at most 19 significant digits.
struct DecimalDigits {
    bool negative = false;
    bool exact = true;
    std::uint64_t significand = 0;
    long long exponent = 0;
};

struct ScannedNumber {
    std::size_t plainLength = 0;    // of the copy for std::from_chars
    long long leadingExponent = 0;  // decimal exponent of the leading significant digit
    DecimalDigits digits;
};

/*
 * Checks the grammar  blanks [+|-] digits [sep digits] [(e|E) [+|-] digits] blanks  (at least one
 * mantissa digit) and copies the number to `plain` (room for text.size() characters) with a point
 * as separator and no '+', the form std::from_chars reads. Also gives the decimal exponent of the
 * leading significant digit, which tells an overflow from an underflow when the value does not
 * fit, and the digits as an integer with a power of ten.
 */
bool scan(std::string_view text, char decimalSeparator, char* plain, ScannedNumber& number) {
    std::size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    char* out = plain;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        number.digits.negative = text[i] == '-';
        if (number.digits.negative) *out++ = '-';
        ++i;
    }
    long long integerDigits = 0, leadingZeros = 0, scale = 0;
    int significantDigits = 0;
    bool seenPoint = false, seenSignificant = false, anyDigit = false;
    for (; i < n && (isDigit(text[i]) || (text[i] == decimalSeparator && !seenPoint)); ++i) {
        if (text[i] == decimalSeparator) {
            seenPoint = true;
            *out++ = '.';
            continue;
        }
        anyDigit = true;
        *out++ = text[i];
        if (text[i] != '0') seenSignificant = true;
        if (seenSignificant && ++significantDigits > 19) number.digits.exact = false;
        number.digits.significand =
            number.digits.significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (seenPoint) --scale;
        if (!seenPoint) {
            if (seenSignificant) ++integerDigits;
        } else if (!seenSignificant) {
            ++leadingZeros;
        }
    }
    if (!anyDigit) return false;

    long long exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        *out++ = 'e';
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            if (negative) *out++ = '-';
            ++i;
        }
        if (i == n || !isDigit(text[i])) return false;
        for (; i < n && isDigit(text[i]); ++i) {
            *out++ = text[i];
            if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (i != n) return false;
    number.plainLength = static_cast<std::size_t>(out - plain);
    number.leadingExponent = (integerDigits > 0 ? integerDigits - 1 : -leadingZeros - 1) + exponent;
    number.digits.exponent = scale + exponent;
    return true;
}

// Where an integer and a power of ten are both exact in the type, one multiplication or division
// rounds correctly, giving what std::from_chars gives (24 and 53 bits; 10^10 and 10^22).
template <class Real>
struct ExactProducts;
template <>
struct ExactProducts<float> {
    static constexpr std::uint64_t kLargestSignificand = std::uint64_t{1} << 24;
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
};
template <>
struct ExactProducts<double> {
    static constexpr std::uint64_t kLargestSignificand = std::uint64_t{1} << 53;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};

template <class Real>
bool readExactly(const DecimalDigits& number, Real& value) {
    using Products = ExactProducts<Real>;
    constexpr long long kLargestPower = std::size(Products::kPowers) - 1;
    if (!number.exact || number.significand > Products::kLargestSignificand ||
        number.exponent < -kLargestPower || number.exponent > kLargestPower)
        return false;
    const Real significand = static_cast<Real>(number.significand);
    const Real magnitude = number.exponent < 0 ? significand / Products::kPowers[-number.exponent]
                                               : significand * Products::kPowers[number.exponent];
    value = number.negative ? -magnitude : magnitude;
    return true;
}

// Reads the text through `plain`, which has room for text.size() characters.
template <class Real>
ParseStatus parseWith(std::string_view text, char decimalSeparator, char* plain, Real& value) {
    ScannedNumber number;
    if (!scan(text, decimalSeparator, plain, number)) return ParseStatus::NotANumber;
    if (readExactly(number.digits, value)) return ParseStatus::Number;

    Real parsed{};
    const auto result = std::from_chars(plain, plain + number.plainLength, parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small to be anything but zero, or too large for the type.
        if (number.leadingExponent >= 0) return ParseStatus::OutOfRange;
        parsed = std::copysign(Real(0), number.digits.negative ? Real(-1) : Real(1));
    } else if (result.ec != std::errc() || result.ptr != plain + number.plainLength) {
        return ParseStatus::NotANumber;
    }
    value = parsed;
    return ParseStatus::Number;
}

// The commonest form, such as "-12.345": an optional minus, then digits with at most one
// separator, read as scan would read them, without the copy. Gives the end of the longest such
// text at the start of [p, end), or nullptr when there is none or it has more than 19 digits.
const char* scanPlainDecimal(const char* p, const char* end, char decimalSeparator,
                             DecimalDigits& number) {
    if (p < end && *p == '-') {
        number.negative = true;
        ++p;
    }
    std::uint64_t significand = 0;
    const char* first = p;
    for (; p < end && isDigit(*p); ++p)
        significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
    const long long integerDigits = p - first;
    long long fractionDigits = 0;
    if (p < end && *p == decimalSeparator) {
        const char* fraction = ++p;
        for (; p < end && isDigit(*p); ++p)
            significand = significand * 10 + static_cast<std::uint64_t>(*p - '0');
        fractionDigits = p - fraction;
    }
    const long long digits = integerDigits + fractionDigits;
    if (digits == 0 || digits > 19) return nullptr;
    number.significand = significand;
    number.exponent = -fractionDigits;
    return p;
}

template <class Real>
ParseStatus parse(std::string_view text, char decimalSeparator, Real& value) {
    DecimalDigits plainDecimal;
    const char* const end = text.data() + text.size();
    if (scanPlainDecimal(text.data(), end, decimalSeparator, plainDecimal) == end &&
        readExactly(plainDecimal, value))
        return ParseStatus::Number;
    char plain[64];
    if (text.size() <= sizeof plain) return parseWith(text, decimalSeparator, plain, value);
    std::string longPlain(text.size(), '\0');
    return parseWith(text, decimalSeparator, longPlain.data(), value);
}

}  // namespace

ParseStatus parseSingle(std::string_view text, char decimalSeparator, float& value) {
    return parse(text, decimalSeparator, value);
}

ParseStatus parseDouble(std::string_view text, char decimalSeparator, double& value) {
    return parse(text, decimalSeparator, value);
}

const char* readPlainSingle(const char* first, const char* last, char decimalSeparator,
                            float& value) {
    DecimalDigits number;
    const char* end = scanPlainDecimal(first, last, decimalSeparator, number);
    return end && readExactly(number, value) ? end : nullptr;
}

bool isNumber(std::string_view text, char decimalSeparator) {
    double ignored = 0;
    return parseDouble(text, decimalSeparator, ignored) != ParseStatus::NotANumber;
}

}  // namespace tintovar::number_text
