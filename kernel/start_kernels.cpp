// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off, as the calculator rounds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/start_kernels.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
// clang-format on

#include "calculator/filter_terms.h"
#include "calculator/hunter_terms.h"
#include "kernel/dispatch.h"
#include "kernel/start_kernels.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

// The state of a lane: out of its start's range, or the check's verdict where `quick` (the
// arithmetic stayed within the single range, the check needs no scan), else the calculator's.
HWY_INLINE void StoreStartStates(D d, hn::Mask<D> inRange, const Checked& checked,
                                 hn::Mask<D> quick, std::uint8_t* state) {
    const V checkedStates = hn::IfThenElse(
        checked.inBounds, hn::IfThenZeroElse(quick, hn::Set(d, kScalar)), hn::Set(d, kOutOfBounds));
    StoreBytes(d, hn::IfThenElse(inRange, checkedStates, hn::Set(d, kOutOfBounds)), state);
}

/*
 * "Y x y" to X, Y, Z lane by lane, as Yxy2XYZ:
 *
 *   out of range    Y below 0 or above Yn, x or y outside 0 to 1, single(x + y) above 1, y = 0
 *   t = Y / y,   X = t x,   Z = t - X - Y         (each rounded to single), then the check
 *
 * A t beyond the single range faults in the calculator, which then has the lane.
 */
HWY_INLINE void YxyToXYZLanes(D d, const KernelWhite& white, V Y, V x, V y, float* xyz,
                              std::uint8_t* state) {
    const DF df;
    const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
    const auto inRange = hn::And(hn::And(hn::And(hn::Ge(Y, zero), hn::Le(Y, hn::Set(d, white.Y))),
                                         hn::And(hn::And(hn::Ge(x, zero), hn::Le(x, one)),
                                                 hn::And(hn::Ge(y, zero), hn::Le(y, one)))),
                                 hn::And(hn::Le(Stored(d, hn::Add(x, y)), one), hn::Ne(y, zero)));
    const V t = hn::Div(Y, hn::IfThenElse(inRange, y, one));
    const auto withinSingles = hn::Le(hn::Abs(t), hn::Set(d, kLargestSingle));
    const V T = Stored(d, t);
    const V X = Stored(d, hn::Mul(T, x));
    const V Z = Stored(d, hn::Sub(hn::Sub(T, X), Y));
    hn::StoreInterleaved3(hn::DemoteTo(df, X), hn::DemoteTo(df, Y), hn::DemoteTo(df, Z), df, xyz);
    const Checked checked = CheckLanes(d, white, X, Y, Z);
    StoreStartStates(d, inRange, checked, hn::And(withinSingles, checked.quick), state);
}

/*
 * "Hunter Lab" to X, Y, Z lane by lane, as HunterLab2XYZ:
 *
 *   out of range    L not above 0 or above 120, |a| or |b| above 800
 *   Y = L L / 100,   X = (L a / 175 + Y) (Xn / 100),   Z = (Y - L b / 70) (Zn / 100)
 *                   (each rounded to single), then the check
 *
 * Within the range every value stays far inside the single range.
 */
HWY_INLINE void HunterToXYZLanes(D d, const KernelWhite& white, V L, V a, V b, float* xyz,
                                 std::uint8_t* state) {
    using namespace hunter1958;
    const DF df;
    const V opponent = hn::Set(d, kMaxOpponent);
    const auto inRange =
        hn::And(hn::And(hn::Gt(L, hn::Zero(d)), hn::Le(L, hn::Set(d, kMaxL))),
                hn::And(hn::Le(hn::Abs(a), opponent), hn::Le(hn::Abs(b), opponent)));
    const V Y = Stored(d, hn::Div(hn::Mul(L, L), hn::Set(d, kLightnessSquared)));
    const V X = Stored(d, hn::Mul(hn::Add(hn::Div(hn::Mul(L, a), hn::Set(d, kInverseRedGreen)), Y),
                                  hn::Set(d, white.X / kWhiteY)));
    const V Z =
        Stored(d, hn::Mul(hn::Sub(Y, hn::Div(hn::Mul(L, b), hn::Set(d, kInverseYellowBlue))),
                          hn::Set(d, white.Z / kWhiteY)));
    hn::StoreInterleaved3(hn::DemoteTo(df, X), hn::DemoteTo(df, Y), hn::DemoteTo(df, Z), df, xyz);
    const Checked checked = CheckLanes(d, white, X, Y, Z);
    StoreStartStates(d, inRange, checked, checked.quick, state);
}

/*
 * "Rx Ry Rz" to X, Y, Z lane by lane, as RxRyRz2XYZ:
 *
 *   out of range    a filter value not strictly between 0 and 120
 *   X = P Rx + Rz Q,   Y = Ry,   Z = R Rz           (each rounded to single), then the check
 */
HWY_INLINE void FilterToXYZLanes(D d, const KernelWhite& white, const FilterTerms& terms, V Rx,
                                 V Ry, V Rz, float* xyz, std::uint8_t* state) {
    const DF df;
    const V lowest = hn::Set(d, double(filter_values::kMinReading)),
            highest = hn::Set(d, double(filter_values::kMaxReading));
    const auto open = [&](V v) { return hn::And(hn::Gt(v, lowest), hn::Lt(v, highest)); };
    const auto inRange = hn::And(hn::And(open(Rx), open(Ry)), open(Rz));
    const V X =
        Stored(d, hn::Add(hn::Mul(hn::Set(d, terms.P), Rx), hn::Mul(Rz, hn::Set(d, terms.Q))));
    const V Z = Stored(d, hn::Mul(hn::Set(d, terms.R), Rz));
    hn::StoreInterleaved3(hn::DemoteTo(df, X), hn::DemoteTo(df, Ry), hn::DemoteTo(df, Z), df, xyz);
    const Checked checked = CheckLanes(d, white, X, Ry, Z);
    StoreStartStates(d, inRange, checked, checked.quick, state);
}

void FilterRows(const KernelWhite& white, const FilterTerms& terms, const float* rows,
                std::size_t count, float* xyz, std::uint8_t* state) {
    const D d;
    EachVector(rows, count, xyz, state, [&](V v1, V v2, V v3, float* values, std::uint8_t* states) {
        FilterToXYZLanes(d, white, terms, v1, v2, v3, values, states);
    });
}

void StartRows(const KernelWhite& white, KernelStart start, const float* rows, std::size_t count,
               float* xyz, std::uint8_t* state) {
    const D d;
    EachVector(rows, count, xyz, state, [&](V v1, V v2, V v3, float* values, std::uint8_t* states) {
        if (start == KernelStart::Yxy) return YxyToXYZLanes(d, white, v1, v2, v3, values, states);
        HunterToXYZLanes(d, white, v1, v2, v3, values, states);
    });
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kStartRows = TINTOVAR_PER_TARGET(StartRows);
constexpr auto kFilterRows = TINTOVAR_PER_TARGET(FilterRows);
}  // namespace

void startToXYZ(const KernelWhite& white, KernelStart start, const float* rows, std::size_t count,
                float* xyz, std::uint8_t* state) {
    TINTOVAR_DISPATCH(kStartRows)(white, start, rows, count, xyz, state);
}

void filterToXYZ(const KernelWhite& white, const FilterTerms& terms, const float* rows,
                 std::size_t count, float* xyz, std::uint8_t* state) {
    TINTOVAR_DISPATCH(kFilterRows)(white, terms, rows, count, xyz, state);
}

}  // namespace tintovar::kernel
#endif
