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

#include <cstdint>
#include <cstring>
#include <iterator>

#include "conversion/number_text_quick.h"
#include "kernel/dispatch.h"
#include "kernel/line_text.h"

#ifndef TINTOVAR_LINE_TEXT_ONCE
#define TINTOVAR_LINE_TEXT_ONCE
namespace tintovar::kernel::line_text {

// A line's fields in whole vectors of one to eight lanes, the lanes past its last field zero;
// lines of at least kFewestFields, those of up to kNarrowLanes in vectors as wide.
constexpr int kPaddedFields = 8;
constexpr int kFewestFields = 4;
constexpr int kNarrowLanes = 4;
static_assert(kPaddedFields >= kMostResultFields);
static_assert(kPaddedFields % (HWY_MAX_BYTES / sizeof(double)) == 0);

// What the lanes hand the text: per field the word of its eight digits, first digit in the
// lowest byte, as its two halves; how many of them stand before the separator; 1 where a minus
// leads.
struct FieldDigits {
    alignas(64) std::uint32_t high[kPaddedFields];
    alignas(64) std::uint32_t low[kPaddedFields];
    alignas(64) std::int32_t integerDigits[kPaddedFields];
    alignas(64) std::int32_t negative[kPaddedFields];
};

// A layout's decimals and their scales, lanes past its last field 0: kept from the line before on
// the thread while they stay the same, so that the vectors load what was stored long before
// (values just stored one by one would stall the loads), and checked field by field.
struct LayoutLanes {
    int count = -1;
    bool scaled = false;  // every field's decimals have a scale
    alignas(64) std::int32_t decimals[kPaddedFields] = {};
    alignas(64) double scales[kPaddedFields] = {};
};

inline const LayoutLanes& layoutLanes(const ResultLayout& layout) {
    constexpr int kScaleCount = static_cast<int>(std::size(number_text::quick::kScales));
    static thread_local LayoutLanes last;
    bool same = layout.count == last.count;
    for (int f = 0; same && f < layout.count; ++f)
        same = layout.fields[f].decimals == last.decimals[f];
    if (same) return last;
    last = {};
    last.count = layout.count;
    last.scaled = true;
    for (int f = 0; f < layout.count; ++f) {
        const int places = layout.fields[f].decimals;
        last.decimals[f] = places;
        last.scaled = last.scaled && places >= 0 && places < kScaleCount;
        last.scales[f] = last.scaled ? number_text::quick::kScales[places] : 0.0;
    }
    return last;
}

}  // namespace tintovar::kernel::line_text
#endif

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

// The four digits of x < 10^4 as text, first digit in the lowest byte: eightDigits' split of a
// half into two pairs and of each pair into two digits, in a 32-bit lane of its own.
template <class DU32, class VU32 = hn::Vec<DU32>>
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
 * Lane by lane, the quick rounding of number_text_quick.h (roundQuickly tells why it is the
 * rounding of the shortest decimal), for a field with d decimals:
 *
 *      t = |value| 10^d,  e = t 2^-23,  decided where t < 2^22 and |t - floor(t) - 1/2| > e
 *      q = floor(t) + (t - floor(t) > 1/2)
 *
 * then the digits of q < 10^7 as eightDigits gives them: h = floor((q + 1/2) 10^-4) and
 * l = q - 10^4 h are exact (the quotient (q + 1/2) / 10^4 lies at least 5e-5 from a whole number,
 * the product's error below 1e-12), each cut into four digits; q has 1 + #{k = 1..6 : q >= 10^k}
 * digits, max(that - d, 1) of them before the separator. False where a lane is not decided.
 */
template <class DL>
HWY_INLINE bool FieldLanes(const ResultLine& line, const line_text::LayoutLanes& layout,
                           line_text::FieldDigits& digits) {
    using VL = hn::Vec<DL>;
    const DL d;
    const hn::Rebind<float, DL> df;
    const hn::Rebind<std::int32_t, DL> di;
    const hn::Rebind<std::uint32_t, DL> du;
    const VL zero = hn::Zero(d), one = hn::Set(d, 1.0), half = hn::Set(d, 0.5);
    const int count = layout.count;
    const int step = static_cast<int>(hn::Lanes(d));
    for (int f = 0; f < count; f += step) {
        const auto lanes = hn::FirstN(df, static_cast<std::size_t>(count - f));
        const VL value = hn::PromoteTo(d, hn::MaskedLoad(lanes, df, line.values + f));
        const VL places = hn::PromoteTo(d, hn::LoadU(di, layout.decimals + f));
        const VL scale = hn::LoadU(d, layout.scales + f);
        const VL scaled = hn::Mul(hn::Abs(value), scale);
        // Comparisons with NaN fail: a NaN or an infinity is not decided.
        auto decided = hn::Lt(scaled, hn::Set(d, 4194304.0));
        const VL t = hn::IfThenElseZero(decided, scaled);
        const VL whole = hn::Floor(t);
        const VL fromTie = hn::Sub(hn::Sub(t, whole), half);
        decided = hn::And(decided, hn::Gt(hn::Abs(fromTie), hn::Mul(t, hn::Set(d, 0x1p-23))));
        if (!hn::AllTrue(d, decided)) return false;
        const VL q = hn::Add(whole, hn::IfThenElseZero(hn::Gt(fromTie, zero), one));
        const VL high = hn::Floor(hn::Mul(hn::Add(q, half), hn::Set(d, 1e-4)));
        const VL low = hn::Sub(q, hn::Mul(high, hn::Set(d, 1e4)));
        hn::StoreU(FourDigits(du, hn::BitCast(du, hn::DemoteTo(di, high))), du, digits.high + f);
        hn::StoreU(FourDigits(du, hn::BitCast(du, hn::DemoteTo(di, low))), du, digits.low + f);
        const auto atLeast = [&](double power) {
            return hn::IfThenElseZero(hn::Ge(q, hn::Set(d, power)), one);
        };
        const VL length =
            hn::Add(hn::Add(hn::Add(one, atLeast(1e1)), hn::Add(atLeast(1e2), atLeast(1e3))),
                    hn::Add(hn::Add(atLeast(1e4), atLeast(1e5)), atLeast(1e6)));
        hn::StoreU(hn::DemoteTo(di, hn::Max(hn::Sub(length, places), one)), di,
                   digits.integerDigits + f);
        // A minus where the value is below 0 and does not round to 0.
        const auto negative = hn::And(hn::Lt(value, zero), hn::Gt(q, zero));
        hn::StoreU(hn::DemoteTo(di, hn::IfThenElseZero(negative, one)), di, digits.negative + f);
    }
    return true;
}

char* WriteLineText(const ResultLine& line, char decimalSeparator, char* out) {
    const ResultLayout& layout = *line.layout;
    const line_text::LayoutLanes& lanes = line_text::layoutLanes(layout);
    // Where a wide vector is taken as two halves, lanes past the last field cost as much as lanes
    // in use.
    line_text::FieldDigits digits;
    if (!lanes.scaled ||
        !(lanes.count <= line_text::kNarrowLanes
              ? FieldLanes<hn::CappedTag<double, line_text::kNarrowLanes>>(line, lanes, digits)
              : FieldLanes<D>(line, lanes, digits)))
        return writeResultLine(line, decimalSeparator, out);
    for (int f = 0; f < lanes.count; ++f) {
        const ResultLead& lead = layout.leads[f];
        std::memcpy(out, lead.text, ResultLead::kWidth);
        out = number_text::quick::writeDigits(
            digits.high[f] | std::uint64_t{digits.low[f]} << 32, digits.integerDigits[f],
            digits.negative[f] != 0, lanes.decimals[f], decimalSeparator, out + lead.length);
    }
    return out;
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kWriteLineText = TINTOVAR_PER_TARGET(WriteLineText);
}  // namespace

char* writeLineText(const ResultLine& line, char decimalSeparator, char* out) {
    // Lines of fewer fields are written quickest one number after the other; a verdict's text is
    // the writer's own.
    if (line.layout->count < line_text::kFewestFields || line.verdict != Verdict::None)
        return writeResultLine(line, decimalSeparator, out);
    return TINTOVAR_DISPATCH(kWriteLineText)(line, decimalSeparator, out);
}

}  // namespace tintovar::kernel
#endif
