// What the kernels from X, Y, Z share lane by lane: the calculator's roundings, its quick cube
// root, its validity check and CIELAB, and the loop over rows. Compiled once per instruction set
// like the files that include it (after hwy/highway.h and kernel/lanes-inl.h), which are built
// with -ffp-contract=off.
#include "calculator/cube_root.h"
#include "calculator/rounding_margin.h"
#include "kernel/row_kernel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#ifndef TINTOVAR_LAB_KERNEL_TABLES
#define TINTOVAR_LAB_KERNEL_TABLES
namespace tintovar::kernel::tables {

// The quick root's cells as three arrays, for gathering by lane.
struct CubeRootColumns {
    std::array<double, precision::cube_root::kCells> middle, inverse, root;
};

inline constexpr CubeRootColumns kColumns = [] {
    CubeRootColumns columns{};
    for (int c = 0; c < precision::cube_root::kCells; ++c) {
        columns.middle[c] = precision::cube_root::kTable[c].middle;
        columns.inverse[c] = precision::cube_root::kTable[c].inverse;
        columns.root[c] = precision::cube_root::kTable[c].root;
    }
    return columns;
}();

}  // namespace tintovar::kernel::tables
#endif

#if defined(TINTOVAR_KERNEL_XYZ_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef TINTOVAR_KERNEL_XYZ_LANES_INL_H_
#undef TINTOVAR_KERNEL_XYZ_LANES_INL_H_
#else
#define TINTOVAR_KERNEL_XYZ_LANES_INL_H_
#endif

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

using DI = hn::RebindToSigned<D>;
using DU = hn::RebindToUnsigned<D>;

constexpr double kLargestSingle = std::numeric_limits<float>::max();

// A double rounded to single and back, as the calculator stores a value; beyond the single range
// an infinity.
HWY_INLINE V Stored(D d, V v) { return hn::PromoteTo(d, hn::DemoteTo(DF(), v)); }

// decidesSingle: the 29 bits a single drops outside [halfway - margin, halfway + margin].
HWY_INLINE hn::Mask<D> DecidesSingle(D d, V r) {
    const DI di;
    const DU du;
    constexpr std::int64_t kHalfway = std::int64_t{1} << 28, kMargin = std::int64_t{1} << 13;
    const auto dropped =
        hn::BitCast(di, hn::And(hn::BitCast(du, r), hn::Set(du, (std::uint64_t{1} << 29) - 1)));
    const auto clear = hn::Or(hn::Lt(dropped, hn::Set(di, kHalfway - kMargin)),
                              hn::Gt(dropped, hn::Set(di, kHalfway + kMargin)));
    return hn::RebindMask(d, clear);
}

// withinSingleRange: the exponent of |r| from -120 to 120.
HWY_INLINE hn::Mask<D> WithinSingleRange(D d, V r) {
    const DI di;
    const DU du;
    const auto exponent = hn::Sub(
        hn::BitCast(di, hn::And(hn::ShiftRight<52>(hn::BitCast(du, r)), hn::Set(du, 0x7FF))),
        hn::Set(di, 1023));
    return hn::RebindMask(
        d, hn::And(hn::Gt(exponent, hn::Set(di, precision::kLeastSingleExponent - 1)),
                   hn::Lt(exponent, hn::Set(di, precision::kGreatestSingleExponent + 1))));
}

// The exponent of a double from its bits, as the calculator's quick ways take it: a set sign bit
// puts it past 1024.
HWY_INLINE hn::Vec<DI> ExponentOf(hn::Vec<DU> bits) {
    const DI di;
    return hn::Sub(hn::BitCast(di, hn::ShiftRight<52>(bits)), hn::Set(di, 1023));
}

// Where an exponent lies from `least` to `greatest`.
HWY_INLINE hn::Mask<D> ExponentWithin(D d, hn::Vec<DI> exponent, int least, int greatest) {
    const DI di;
    return hn::RebindMask(d, hn::And(hn::Gt(exponent, hn::Set(di, least - 1)),
                                     hn::Lt(exponent, hn::Set(di, greatest + 1))));
}

// The quick root of cube_root.cpp lane by lane, with the same ten operations in the same order,
// in double (quickCubeRoot); `inRange` where the exponent of v is within its range.
HWY_INLINE V QuickRootDouble(D d, V v, hn::Mask<D>& inRange) {
    using namespace precision::cube_root;
    const DI di;
    const DU du;
    const auto bits = hn::BitCast(du, v);
    const auto exponent = ExponentOf(bits);
    const auto inRangeLanes = ExponentWithin(d, exponent, kLeastExponent, kGreatestExponent);
    // floor(e / 3) and the rest, exactly, for e within ±120: (e + 1/2) / 3 lies a sixth or more
    // from a whole number, far beyond the rounding of a product by 1/3.
    const V e = hn::ConvertTo(d, exponent);
    const V third = hn::Floor(hn::Mul(hn::Add(e, hn::Set(d, 0.5)), hn::Set(d, 1.0 / 3)));
    const V rest = hn::Sub(e, hn::Mul(hn::Set(d, 3.0), third));
    const auto cell =
        hn::BitCast(di, hn::And(hn::ShiftRight<52 - kCellBits>(bits), hn::Set(du, kCells - 1)));
    const V middle = hn::GatherIndex(d, tables::kColumns.middle.data(), cell);
    const V inverse = hn::GatherIndex(d, tables::kColumns.inverse.data(), cell);
    const V cellRoot = hn::GatherIndex(d, tables::kColumns.root.data(), cell);
    const V rootOfTwo =
        hn::IfThenElse(hn::Eq(rest, hn::Set(d, 1.0)), hn::Set(d, kCubeRootsOfTwo[1]),
                       hn::IfThenElse(hn::Eq(rest, hn::Set(d, 2.0)), hn::Set(d, kCubeRootsOfTwo[2]),
                                      hn::Set(d, kCubeRootsOfTwo[0])));

    const V m = hn::BitCast(d, hn::Or(hn::And(bits, hn::Set(du, 0x000FFFFFFFFFFFFFull)),
                                      hn::Set(du, 0x3FF0000000000000ull)));
    const V t = hn::Mul(hn::Sub(m, middle), inverse);
    const V series =
        hn::Add(hn::Set(d, 1.0),
                hn::Mul(t, hn::Add(hn::Set(d, kSeriesT),
                                   hn::Mul(t, hn::Add(hn::Set(d, kSeriesT2),
                                                      hn::Mul(t, hn::Set(d, kSeriesT3)))))));
    const V unscaled = hn::Mul(hn::Mul(cellRoot, rootOfTwo), series);
    const auto scale = hn::ShiftLeft<52>(
        hn::BitCast(du, hn::ConvertTo(di, hn::IfThenElseZero(inRangeLanes, third))));
    inRange = inRangeLanes;
    return hn::BitCast(d, hn::Add(hn::BitCast(du, unscaled), scale));
}

// The quick root rounded to single; `decided` says where it gives pow's single, as
// decidesSingle does.
HWY_INLINE V QuickRoot(D d, V v, hn::Mask<D>& decided) {
    hn::Mask<D> inRange;
    const V r = QuickRootDouble(d, v, inRange);
    decided = hn::And(inRange, DecidesSingle(d, r));
    return Stored(d, r);
}

// Small whole numbers, one per lane, stored as bytes.
HWY_INLINE void StoreBytes(D /*d*/, V values, std::uint8_t* out) {
    const hn::Rebind<std::int32_t, D> d32;
    const hn::Rebind<std::uint8_t, D> d8;
    hn::StoreU(hn::DemoteTo(d8, hn::DemoteTo(d32, values)), d8, out);
}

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
    const auto inBounds =
        hn::And(hn::And(hn::And(hn::Ge(X, zero), hn::Ge(Y, zero)),
                        hn::And(hn::Ge(Z, zero), hn::Le(X, hn::Set(d, white.X)))),
                hn::And(hn::Le(Y, hn::Set(d, white.Y)), hn::Le(Z, hn::Set(d, kLargestSingle))));
    const V sum = hn::Add(hn::Add(X, Y), Z);
    const auto black = hn::Eq(sum, zero);
    const V safeSum = hn::IfThenElse(black, hn::Set(d, 1.0), sum);
    const V x = Stored(d, hn::Div(X, safeSum)), y = Stored(d, hn::Div(Y, safeSum));
    const V dx = Stored(d, hn::Sub(x, hn::Set(d, white.xn)));
    const V dy = Stored(d, hn::Sub(y, hn::Set(d, white.yn)));
    const auto near =
        hn::Lt(hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy)), hn::Set(d, white.clearanceSquared));
    return {inBounds, hn::AndNot(black, near), x, y};
}

HWY_INLINE void StoreStates(D d, const Checked& checked, hn::Mask<D> quick, std::uint8_t* state) {
    const V states = hn::IfThenElse(
        checked.inBounds, hn::IfThenZeroElse(quick, hn::Set(d, kScalar)), hn::Set(d, kOutOfBounds));
    StoreBytes(d, states, state);
}

// "L* a* b*" from the three rounded cube roots of X / Xn, Y / Yn, Z / Zn (XYZ2CIELab), as
// singles; `decided` where the quick roots give pow's.
struct LabSingles {
    hn::Vec<DF> L, a, b;
    hn::Mask<D> decided;
};

HWY_INLINE LabSingles LabValues(D d, const KernelWhite& white, V X, V Y, V Z) {
    const DF df;
    hn::Mask<D> decidedX, decidedY, decidedZ;
    const V fx = QuickRoot(d, hn::Div(X, hn::Set(d, white.X)), decidedX);
    const V fy = QuickRoot(d, hn::Div(Y, hn::Set(d, white.Y)), decidedY);
    const V fz = QuickRoot(d, hn::Div(Z, hn::Set(d, white.Z)), decidedZ);
    return {hn::DemoteTo(df, hn::Sub(hn::Mul(hn::Set(d, 116.0), fy), hn::Set(d, 16.0))),
            hn::DemoteTo(df, hn::Mul(hn::Set(d, 500.0), hn::Sub(fx, fy))),
            hn::DemoteTo(df, hn::Mul(hn::Set(d, 200.0), hn::Sub(fy, fz))),
            hn::And(decidedX, hn::And(decidedY, decidedZ))};
}

// Rows of doubles, rounded to singles first as a typed value is; rows of singles as lanes-inl.h
// loads them.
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
