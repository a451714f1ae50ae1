// The quick ways through number text, inline so that a batch's row loop can take them without
// a call: reading the commonest number texts and rounding values that are not next to a tie.
// Each gives exactly what the long way in number_text.cpp gives, or declines.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace tintovar::number_text::quick {

inline constexpr std::uint64_t kPowersOfTen[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000};

inline bool isDigit(char ch) { return static_cast<unsigned char>(ch - '0') < 10; }

// ---- reading ----------------------------------------------------------------------------------

// A number as ±significand · 10^exponent; exact when it has at most 19 significant digits.
struct DecimalDigits {
    bool negative = false;
    bool exact = true;
    std::uint64_t significand = 0;
    long long exponent = 0;
};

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
    // Through a signed integer, which converts in one instruction; it is at most 2^53 here.
    const Real significand = static_cast<Real>(static_cast<std::int64_t>(number.significand));
    const Real magnitude = number.exponent < 0 ? significand / Products::kPowers[-number.exponent]
                                               : significand * Products::kPowers[number.exponent];
    value = number.negative ? -magnitude : magnitude;
    return true;
}

/*
 * A single from m / 10^k with m < 2^24 and k <= 7, by a multiplication in place of the division.
 *
 * The double product m · RN(10^-k) lies within 2^-52 (relative) of m / 10^k. A point halfway
 * between two singles is a / 2^j with a odd, 2^24 <= a < 2^25, and m / 10^k is never one:
 * m · 2^j = a · 10^k would make the left side even and the right odd for j > k, and m a
 * multiple of a for j <= k. So the two differ by at least 1 / (10^k 2^j), which is at least
 * 1 / (10^7 · 2^25) = 3e-15 relative; the product lies on the same side of every halfway point
 * as m / 10^k, and rounds to the same single as the division.
 */
inline constexpr double kNegativePowersOfTen[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};

inline bool readExactly(const DecimalDigits& number, float& value) {
    constexpr auto kFewestPower = -static_cast<long long>(std::size(kNegativePowersOfTen));
    if (number.exact && number.significand <= ExactProducts<float>::kLargestSignificand &&
        number.exponent <= 0 && number.exponent > kFewestPower) {
        const auto significand = static_cast<double>(static_cast<std::int64_t>(number.significand));
        const auto magnitude =
            static_cast<float>(significand * kNegativePowersOfTen[-number.exponent]);
        value = number.negative ? -magnitude : magnitude;
        return true;
    }
    return readExactly<float>(number, value);
}

/*
 * A short number read eight characters at a time, from a 64-bit word whose lowest byte is the
 * first character. A byte is a digit when its high nibble is 3 both as it is and after adding 6
 * (which carries out of the nibble from '0' + 10 on); a carry out of a byte of 0xFA or more spoils
 * only the bytes after it, which follow a non-digit that is no separator. So the lowest byte that
 * is off in either is the first non-digit, and the next one after a separator the second.
 *
 * With the separator taken out, the digits stand side by side; shifted to the top of the word
 * behind leading zeros, pairs, fours and eights of them are joined by products.
 */
inline bool readShortDecimal(std::uint64_t word, char decimalSeparator, DecimalDigits& number,
                             int& length) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kThrees = 0x3030303030303030u;
    const std::uint64_t off =
        ((word & kHigh) ^ kThrees) | (((word + 0x0606060606060606u) & kHigh) ^ kThrees);
    if (off == 0) return false;  // eight digits or more
    const int first = std::countr_zero(off) / 8;
    int digits = first, decimals = 0;
    length = first;
    std::uint64_t packed = word;
    if (static_cast<char>(word >> (8 * first)) == decimalSeparator) {
        if (first == 7) return false;  // the number runs past the word
        const std::uint64_t after = off & (~std::uint64_t{0} << (8 * first + 8));
        if (after == 0) return false;
        length = std::countr_zero(after) / 8;
        decimals = length - first - 1;
        digits = first + decimals;
        const std::uint64_t below = (std::uint64_t{1} << (8 * first)) - 1;
        packed = (word & below) | ((word >> 8) & ~below);
    }
    if (digits == 0) {
        number.significand = 0;
    } else {
        std::uint64_t v = (packed - kThrees) << (8 * (8 - digits));
        v = v * 10 + (v >> 8);
        constexpr std::uint64_t kPairs = 0x000000FF000000FFu;
        number.significand =
            ((v & kPairs) * 0x000F424000000064u + ((v >> 16) & kPairs) * 0x0000271000000001u) >> 32;
    }
    number.exponent = -decimals;
    return digits > 0;
}

// The commonest form, such as "-12.345": an optional minus, then digits with at most one
// separator, read without a copy. Gives the end of the longest such text at the start of
// [p, end), or nullptr when there is none or it has more than 19 digits. `readable`, when given,
// is the end of the memory that may be read, past `end`, whose character at `end` is neither a
// digit nor the separator (a line end after its line): there a number of up to seven characters
// is read eight at a time.
[[gnu::always_inline]] inline const char* scanPlainDecimal(const char* p, const char* end,
                                                           char decimalSeparator,
                                                           DecimalDigits& number,
                                                           const char* readable = nullptr) {
    if (p < end && *p == '-') {
        number.negative = true;
        ++p;
    }
    if (readable && readable - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        int length = 0;
        if (readShortDecimal(word, decimalSeparator, number, length)) return p + length;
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

// ---- rounding and writing ---------------------------------------------------------------------

/*
 * The eight decimal digits of q < 10^8 as text in one 64-bit word, first digit in the lowest
 * byte, by splitting within the word: into two halves of four digits in 32-bit lanes, each into
 * two pairs in 16-bit lanes, each pair into two digits in bytes. Each quotient is a product and
 * a shift, exact in its range (x / 100 = x · 5243 >> 19 below 43,699; y / 10 = y · 103 >> 10
 * below 179), and no lane's product reaches the next lane.
 */
[[gnu::always_inline]] inline std::uint64_t eightDigits(std::uint32_t q) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t fours = (q / 10000) | (std::uint64_t{q % 10000} << 32);
    const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007Fu;
    const std::uint64_t pairs = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
    const std::uint64_t digits = tens | ((pairs - tens * 10) << 8);
    return digits + 0x3030303030303030u;
}

// The writers below store eight characters at a time: past the end of the text they give, up to
// this many characters of the buffer are overwritten. Every buffer they write into holds that
// much more than its longest text; a static_assert says so beside each.
inline constexpr int kWriteSlack = 16;

// The text of a number from its word of eight digits (eightDigits), `integerDigits` of them put
// before the separator and `decimals` after it (together at most 7), cut from the word and
// stored eight characters at a time.
[[gnu::always_inline]] inline char* writeDigits(std::uint64_t digits, int integerDigits,
                                                bool negative, int decimals, char decimalSeparator,
                                                char* out) {
    *out = '-';
    out += negative ? 1 : 0;
    const std::uint64_t shown = digits >> (8 * (8 - decimals - integerDigits));
    std::memcpy(out, &shown, 8);
    out += integerDigits;
    if (decimals == 0) return out;
    *out++ = decimalSeparator;
    const std::uint64_t fraction = digits >> (8 * (8 - decimals));
    std::memcpy(out, &fraction, 8);
    return out + decimals;
}

// Writes the integer q < 10^7 with a separator put `decimals` (at most 6) digits from the right,
// and at least one digit before it. Without a branch on the number of digits: the text is cut
// from the word of eight digits and stored eight characters at a time, so up to kWriteSlack
// characters past the number's end are overwritten.
[[gnu::always_inline]] inline char* writeScaledInteger(std::uint32_t q, bool negative, int decimals,
                                                       char decimalSeparator, char* out) {
    // The number of digits from the number of bits: floor(log10(2) · bits), one less where q lies
    // below that power of ten (1233 / 4096 is log10(2) closely enough up to 2^32).
    const std::uint32_t odd = q | 1;  // as many digits as q, and one for q = 0
    const int below = (32 - std::countl_zero(odd)) * 1233 >> 12;
    const int length = below + 1 - (odd < kPowersOfTen[below] ? 1 : 0);
    const int integerDigits = length > decimals ? length - decimals : 1;
    return writeDigits(eightDigits(q), integerDigits, negative, decimals, decimalSeparator, out);
}

/*
 * The rounding of the shortest decimal, for magnitudes well inside the integers of a double.
 *
 * With a = |value| and d decimals, t = a · 10^d is exact in double (24 bits of the single times
 * at most 20 bits of 10^6). The shortest decimal s of the single lies within half a unit in
 * the last place of a, so s · 10^d lies within e / 2 of t, with e = ulp(a) · 10^d. When the
 * nearest rounding boundary floor(t) + 1/2 is further than e from t, s · 10^d and t round alike:
 *
 *      q = floor(t) + (t - floor(t) > 1/2)
 *
 * The margin taken is t · 2^-23, which is at least e: the unit of a single in [2^k, 2^(k+1)) is
 * 2^(k-23). (Below the normal singles it is less than e, but there t is far below 1/2.)
 *
 * Otherwise (a value next to a tie, such as 3.05 stored as 3.0499999523) the answer needs the
 * shortest digits themselves, and this gives up.
 */
inline constexpr double kScales[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

[[gnu::always_inline]] inline bool roundQuickly(float value, int decimals, std::uint32_t& q) {
    if (decimals < 0 || decimals >= static_cast<int>(std::size(kScales))) return false;
    const float a = std::fabs(value);
    const double scale = kScales[decimals];
    const double t = double(a) * scale;
    if (!(t < 4194304.0)) return false;  // 2^22, and NaN
    const double e = t * 0x1p-23;
    const auto whole = static_cast<std::int32_t>(t);  // floor(t), as t >= 0
    const double fromTie = (t - whole) - 0.5;
    if (std::fabs(fromTie) <= e) return false;
    q = static_cast<std::uint32_t>(whole) + (fromTie > 0 ? 1 : 0);
    return true;
}

// writeFixed for a value not next to a tie; nullptr for the others. Overwrites up to kWriteSlack
// characters past the end of the text.
[[gnu::always_inline]] inline char* writeFixed(float value, int decimals, char decimalSeparator,
                                               char* out) {
    std::uint32_t q = 0;
    if (!roundQuickly(value, decimals, q)) return nullptr;
    return writeScaledInteger(q, std::signbit(value) && q != 0, decimals, decimalSeparator, out);
}

}  // namespace tintovar::number_text::quick

namespace tintovar::number_text {

// The quick way for the commonest number text, an optional minus and digits with at most one
// separator ("-12.345"): reads the longest such text at the start of [first, last) into `value`
// and returns its end. When that end is also the end of the caller's field, the value is what
// parseSingle gives for the field. Returns nullptr for a text it cannot read this way; the
// caller then uses parseSingle. `readable` is as for scanPlainDecimal.
[[gnu::always_inline]] inline const char* readPlainSingle(const char* first, const char* last,
                                                          char decimalSeparator, float& value,
                                                          const char* readable = nullptr) {
    quick::DecimalDigits number;
    const char* end = quick::scanPlainDecimal(first, last, decimalSeparator, number, readable);
    return end && quick::readExactly(number, value) ? end : nullptr;
}

}  // namespace tintovar::number_text
