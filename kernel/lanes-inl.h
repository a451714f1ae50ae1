// What the kernels share lane by lane, compiled once per instruction set like the files that
// include it (after hwy/highway.h).
#if defined(TINTOVAR_KERNEL_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef TINTOVAR_KERNEL_LANES_INL_H_
#undef TINTOVAR_KERNEL_LANES_INL_H_
#else
#define TINTOVAR_KERNEL_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "kernel/row_kernel.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Lanes of doubles, as wide as the vector unit allows; as many singles beside them.
using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;
using DF = hn::Rebind<float, D>;

// A double rounded to single and back, as the calculator stores a value; beyond the single range
// an infinity.
HWY_INLINE V Stored(D d, V v) { return hn::PromoteTo(d, hn::DemoteTo(DF(), v)); }

// Small whole numbers, one per lane, stored as bytes.
HWY_INLINE void StoreBytes(D /*d*/, V values, std::uint8_t* out) {
    const hn::Rebind<std::int32_t, D> d32;
    const hn::Rebind<std::uint8_t, D> d8;
    hn::StoreU(hn::DemoteTo(d8, hn::DemoteTo(d32, values)), d8, out);
}

// Rows of three singles, one after the other, as three vectors of doubles.
HWY_INLINE void LoadRows(D d, const float* rows, V& first, V& second, V& third) {
    const DF df;
    hn::Vec<DF> v1, v2, v3;
    hn::LoadInterleaved3(df, rows, v1, v2, v3);
    first = hn::PromoteTo(d, v1);
    second = hn::PromoteTo(d, v2);
    third = hn::PromoteTo(d, v3);
}

constexpr double kLargestSingle = std::numeric_limits<float>::max();

/*
 * Lane by lane, the calculator's XYZ2XYZ, its validity check:
 *
 *   out of bounds   X, Y or Z below 0 or not finite, X above Xn or Y above Yn
 *   x, y            single(X / S), single(Y / S) with S = X + Y + Z in double (0: black, left to
 *                   the calculator, which faults)
 *   quick pass      dx = single(x - xn), dy = single(y - yn), dx² + dy² below the clearance²;
 *                   other colours take the wavelength scan, which the calculator does
 */
struct Checked {
    hn::Mask<D> inBounds, quick;  // quick: valid without the scan
    V x, y;                       // the chromaticity
};

HWY_INLINE Checked CheckLanes(D d, const KernelWhite& white, V X, V Y, V Z) {
    const V zero = hn::Zero(d);
    // Comparisons with NaN fail, so a NaN is out of bounds too.
    // Colours checked before are bounded by the single range alone.
    const V highestX = hn::Set(d, white.colourChecked ? kLargestSingle : white.X);
    const V highestY = hn::Set(d, white.colourChecked ? kLargestSingle : white.Y);
    const auto inBounds =
        hn::And(hn::And(hn::And(hn::Ge(X, zero), hn::Ge(Y, zero)),
                        hn::And(hn::Ge(Z, zero), hn::Le(X, highestX))),
                hn::And(hn::Le(Y, highestY), hn::Le(Z, hn::Set(d, kLargestSingle))));
    const V sum = hn::Add(hn::Add(X, Y), Z);
    const auto black = hn::Eq(sum, zero);
    const V safeSum = hn::IfThenElse(black, hn::Set(d, 1.0), sum);
    const V x = Stored(d, hn::Div(X, safeSum)), y = Stored(d, hn::Div(Y, safeSum));
    const V dx = Stored(d, hn::Sub(x, hn::Set(d, white.xn)));
    const V dy = Stored(d, hn::Sub(y, hn::Set(d, white.yn)));
    const auto near = white.colourChecked ? inBounds
                                          : hn::Lt(hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy)),
                                                   hn::Set(d, white.clearanceSquared));
    return {inBounds, hn::AndNot(black, near), x, y};
}

HWY_INLINE void StoreStates(D d, const Checked& checked, hn::Mask<D> quick, std::uint8_t* state) {
    const V states = hn::IfThenElse(
        checked.inBounds, hn::IfThenZeroElse(quick, hn::Set(d, kScalar)), hn::Set(d, kOutOfBounds));
    StoreBytes(d, states, state);
}

// The states of a start's rows: out of the start's range, out of bounds; a value its quick steps
// could not decide, the calculator's; any other, what the check of its colour says.
HWY_INLINE void StoreStartStates(D d, const Checked& checked, hn::Mask<D> inRange,
                                 hn::Mask<D> decided, std::uint8_t* state) {
    const V checkedStates =
        hn::IfThenElse(checked.inBounds, hn::IfThenZeroElse(checked.quick, hn::Set(d, kScalar)),
                       hn::Set(d, kOutOfBounds));
    const V states =
        hn::IfThenElse(inRange, hn::IfThenElse(decided, checkedStates, hn::Set(d, kScalar)),
                       hn::Set(d, kOutOfBounds));
    StoreBytes(d, states, state);
}

// Rows of doubles, rounded to singles first as a typed value is.
HWY_INLINE void LoadRows(D d, const double* xyz, V& x, V& y, V& z) {
    hn::LoadInterleaved3(d, xyz, x, y, z);
    x = Stored(d, x);
    y = Stored(d, y);
    z = Stored(d, z);
}

// Rows of three numbers through `lanes(v1, v2, v3, values, states)` a vector at a time.
template <class T, class Lanes>
void EachVector(const T* rows, std::size_t count, float* out, std::uint8_t* state,
                const Lanes& lanes) {
    const D d;
    const std::size_t step = hn::Lanes(d);
    std::size_t r = 0;
    V v1, v2, v3;
    for (; r + step <= count; r += step) {
        LoadRows(d, rows + 3 * r, v1, v2, v3);
        lanes(v1, v2, v3, out + 3 * r, state + r);
    }
    if (r == count) return;
    // The last rows through whole vectors of their own, the lanes past them zero.
    HWY_ALIGN T in[3 * HWY_MAX_BYTES / sizeof(double)] = {};
    HWY_ALIGN float values[3 * HWY_MAX_BYTES / sizeof(double)];
    std::uint8_t states[HWY_MAX_BYTES / sizeof(double)];
    const std::size_t rest = count - r;
    std::copy_n(rows + 3 * r, 3 * rest, in);
    LoadRows(d, in, v1, v2, v3);
    lanes(v1, v2, v3, values, states);
    std::copy_n(values, 3 * rest, out + 3 * r);
    std::copy_n(states, rest, state + r);
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#endif
