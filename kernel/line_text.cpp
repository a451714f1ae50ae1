// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off: the rounding of a lane takes the
// scalar writer's products and differences one by one.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/line_text.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
// clang-format on

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "conversion/number_text_quick.h"
#include "kernel/dispatch.h"
#include "kernel/line_text.h"

#ifndef TINTOVAR_LINE_TEXT_ONCE
#define TINTOVAR_LINE_TEXT_ONCE
namespace tintovar::kernel::line_text {

// Lines are taken in runs of one layout, at most kRun of them, a lane per line; the arrays have
// room for the lanes of a vector past the last line.
constexpr std::size_t kRun = 64;
constexpr std::size_t kRunRoom = kRun + HWY_MAX_BYTES / sizeof(double);

// What the lanes hand the text, field by field, line by line: the word of the number's eight
// digits, first digit in the lowest byte, as its two halves; how many of them stand before the
// separator; 1 where a minus leads. And 1 for a line with a number the quick rounding leaves to
// the writer.
struct RunDigits {
    alignas(64) std::uint32_t high[kMostResultFields][kRunRoom];
    alignas(64) std::uint32_t low[kMostResultFields][kRunRoom];
    alignas(64) std::int32_t integerDigits[kMostResultFields][kRunRoom];
    alignas(64) std::int32_t negative[kMostResultFields][kRunRoom];
    alignas(64) std::int32_t undecided[kRunRoom];
};

// Whether two layouts have as many fields with the same decimals: the lines of an end's two
// layouts ("Y Wd Pe" and "Y Wc Pe") differ in their labels alone, and round alike.
inline bool sameFields(const ResultLayout& a, const ResultLayout& b) {
    if (&a == &b) return true;
    if (a.count != b.count) return false;
    for (int f = 0; f < a.count; ++f)
        if (a.fields[f].decimals != b.fields[f].decimals) return false;
    return true;
}

// How many lines from `lines` form a run: of layouts with the same fields, none judged (a
// verdict's text is the writer's own), at most kRun.
inline std::size_t runLength(const ResultLine* lines, std::size_t count) {
    std::size_t n = 0;
    while (n < count && n < kRun && sameFields(*lines[n].layout, *lines[0].layout) &&
           lines[n].verdict == Verdict::None)
        ++n;
    return n;
}

// The scale of a field's decimals, where the quick rounding has one.
inline bool scaleOf(int decimals, double& scale) {
    if (decimals < 0 || decimals >= static_cast<int>(std::size(number_text::quick::kScales)))
        return false;
    scale = number_text::quick::kScales[decimals];
    return true;
}

}  // namespace tintovar::kernel::line_text
#endif

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

using DI32 = hn::Rebind<std::int32_t, D>;
using DU32 = hn::Rebind<std::uint32_t, D>;
using VU32 = hn::Vec<DU32>;

// The four digits of x < 10^4 as text, first digit in the lowest byte: eightDigits' split of a
// half into two pairs and of each pair into two digits, in a 32-bit lane of its own.
HWY_INLINE VU32 FourDigits(DU32 du, VU32 x) {
    const VU32 hundreds =
        hn::And(hn::ShiftRight<19>(hn::Mul(x, hn::Set(du, 5243u))), hn::Set(du, 0x7Fu));
    const VU32 pairs =
        hn::Or(hundreds, hn::ShiftLeft<16>(hn::Sub(x, hn::Mul(hundreds, hn::Set(du, 100u)))));
    const VU32 tens =
        hn::And(hn::ShiftRight<10>(hn::Mul(pairs, hn::Set(du, 103u))), hn::Set(du, 0x000F000Fu));
    const VU32 digits =
        hn::Or(tens, hn::ShiftLeft<8>(hn::Sub(pairs, hn::Mul(tens, hn::Set(du, 10u)))));
    return hn::Add(digits, hn::Set(du, 0x30303030u));
}

/*
 * One field of a run of lines, a lane per line, by the quick rounding of number_text_quick.h
 * (roundQuickly tells why it is the rounding of the shortest decimal), with d decimals:
 *
 *      t = |value| 10^d,  e = t 2^-23,  decided where t < 2^22 and |t - floor(t) - 1/2| > e
 *      q = floor(t) + (t - floor(t) > 1/2)
 *
 * then the digits of q < 10^7 as eightDigits gives them: h = floor((q + 1/2) 10^-4) and
 * l = q - 10^4 h are exact (the quotient (q + 1/2) / 10^4 lies at least 5e-5 from a whole number,
 * the product's error below 1e-12), each cut into four digits; q has 1 + #{k = 1..6 : q >= 10^k}
 * digits, max(that - d, 1) of them before the separator. A line with a lane not decided is
 * marked undecided.
 */
HWY_INLINE void FieldOfRun(const ResultLine* lines, std::size_t count, int field, int decimals,
                           double scaleOfDecimals, line_text::RunDigits& digits) {
    const D d;
    const DF df;
    const DI32 di;
    const DU32 du;
    const V zero = hn::Zero(d), one = hn::Set(d, 1.0), half = hn::Set(d, 0.5);
    const V scale = hn::Set(d, scaleOfDecimals), places = hn::Set(d, decimals);
    // The field's value in each line, lanes past the last line taking its.
    static_assert(sizeof(ResultLine) % sizeof(float) == 0);
    const auto stride = hn::Set(di, static_cast<std::int32_t>(sizeof(ResultLine) / sizeof(float)));
    const auto last = hn::Set(di, static_cast<std::int32_t>(count - 1));
    const float* const first = &lines[0].values[field];
    const std::size_t step = hn::Lanes(d);
    for (std::size_t r = 0; r < count; r += step) {
        const auto line = hn::Min(hn::Iota(di, static_cast<std::int32_t>(r)), last);
        const V value = hn::PromoteTo(d, hn::GatherIndex(df, first, hn::Mul(line, stride)));
        const V scaled = hn::Mul(hn::Abs(value), scale);
        // Comparisons with NaN fail: a NaN or an infinity is not decided.
        auto decided = hn::Lt(scaled, hn::Set(d, 4194304.0));
        const V t = hn::IfThenElseZero(decided, scaled);
        const V whole = hn::Floor(t);
        const V fromTie = hn::Sub(hn::Sub(t, whole), half);
        decided = hn::And(decided, hn::Gt(hn::Abs(fromTie), hn::Mul(t, hn::Set(d, 0x1p-23))));
        const V q = hn::Add(whole, hn::IfThenElseZero(hn::Gt(fromTie, zero), one));
        const V high = hn::Floor(hn::Mul(hn::Add(q, half), hn::Set(d, 1e-4)));
        const V low = hn::Sub(q, hn::Mul(high, hn::Set(d, 1e4)));
        hn::StoreU(FourDigits(du, hn::BitCast(du, hn::DemoteTo(di, high))), du,
                   digits.high[field] + r);
        hn::StoreU(FourDigits(du, hn::BitCast(du, hn::DemoteTo(di, low))), du,
                   digits.low[field] + r);
        const auto atLeast = [&](double power) {
            return hn::IfThenElseZero(hn::Ge(q, hn::Set(d, power)), one);
        };
        const V length =
            hn::Add(hn::Add(hn::Add(one, atLeast(1e1)), hn::Add(atLeast(1e2), atLeast(1e3))),
                    hn::Add(hn::Add(atLeast(1e4), atLeast(1e5)), atLeast(1e6)));
        hn::StoreU(hn::DemoteTo(di, hn::Max(hn::Sub(length, places), one)), di,
                   digits.integerDigits[field] + r);
        // A minus where the value is below 0 and does not round to 0.
        const auto negative = hn::And(hn::Lt(value, zero), hn::Gt(q, zero));
        hn::StoreU(hn::DemoteTo(di, hn::IfThenElseZero(negative, one)), di,
                   digits.negative[field] + r);
        const auto undecided = hn::DemoteTo(di, hn::IfThenZeroElse(decided, one));
        hn::StoreU(hn::Or(hn::LoadU(di, digits.undecided + r), undecided), di,
                   digits.undecided + r);
    }
}

// A run of lines whose layouts have the same fields, each followed by a line end.
HWY_INLINE char* WriteRun(const ResultLine* lines, std::size_t count, char decimalSeparator,
                          char* out) {
    const ResultLayout& layout = *lines[0].layout;
    double scales[kMostResultFields];
    bool scaled = true;
    for (int f = 0; f < layout.count; ++f)
        scaled = scaled && line_text::scaleOf(layout.fields[f].decimals, scales[f]);
    line_text::RunDigits digits;
    std::fill_n(digits.undecided, line_text::kRunRoom, scaled ? 0 : 1);
    if (scaled)
        for (int f = 0; f < layout.count; ++f)
            FieldOfRun(lines, count, f, layout.fields[f].decimals, scales[f], digits);
    for (std::size_t r = 0; r < count; ++r) {
        if (digits.undecided[r] != 0) {
            out = writeResultLine(lines[r], decimalSeparator, out);
        } else {
            const ResultLayout& own = *lines[r].layout;
            for (int f = 0; f < layout.count; ++f) {
                const ResultLead& lead = own.leads[f];
                std::memcpy(out, lead.text, ResultLead::kWidth);
                out = number_text::quick::writeDigits(
                    digits.high[f][r] | std::uint64_t{digits.low[f][r]} << 32,
                    digits.integerDigits[f][r], digits.negative[f][r] != 0,
                    layout.fields[f].decimals, decimalSeparator, out + lead.length);
            }
        }
        *out++ = '\n';
    }
    return out;
}

char* WriteLineTexts(const ResultLine* lines, std::size_t count, char decimalSeparator, char* out) {
    for (std::size_t first = 0; first < count;) {
        const std::size_t run = line_text::runLength(lines + first, count - first);
        if (run == 0) {
            out = writeResultLine(lines[first], decimalSeparator, out);
            *out++ = '\n';
            ++first;
            continue;
        }
        out = WriteRun(lines + first, run, decimalSeparator, out);
        first += run;
    }
    return out;
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kWriteLineTexts = TINTOVAR_PER_TARGET(WriteLineTexts);
}  // namespace

char* writeLineTexts(const ResultLine* lines, std::size_t count, char decimalSeparator, char* out) {
    return TINTOVAR_DISPATCH(kWriteLineTexts)(lines, count, decimalSeparator, out);
}

}  // namespace tintovar::kernel
#endif
