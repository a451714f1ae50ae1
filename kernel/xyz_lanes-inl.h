// What the kernels from X, Y, Z share lane by lane beside kernel/lanes-inl.h: the calculator's
// roundings of a root, its quick cube root and CIELAB. Compiled once per instruction set
// like the files that include it (after hwy/highway.h and kernel/lanes-inl.h), which are built
// with -ffp-contract=off.
#include "calculator/cube_root.h"
#include "calculator/fraction_power.h"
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

// FractionPower's quick power lane by lane, in its order (fraction_power.cpp): (2^k)^p m0^p times
// the series in t; `inRange` where the exponent k of the base lies within the table's.
HWY_INLINE V QuickFractionPower(D d, const precision::FractionPowerTable& table, V base,
                                hn::Mask<D>& inRange) {
    using Table = precision::FractionPowerTable;
    using namespace precision::cube_root;
    const DI di;
    const DU du;
    const auto bits = hn::BitCast(du, base);
    const auto k = ExponentOf(bits);
    inRange = ExponentWithin(d, k, Table::kLeastExponent, Table::kGreatestExponent);
    const auto scaleIndex = hn::IfThenElseZero(hn::RebindMask(di, inRange),
                                               hn::Sub(k, hn::Set(di, Table::kLeastExponent)));
    const auto cell =
        hn::BitCast(di, hn::And(hn::ShiftRight<52 - kCellBits>(bits), hn::Set(du, kCells - 1)));
    const V m = hn::BitCast(d, hn::Or(hn::And(bits, hn::Set(du, 0x000FFFFFFFFFFFFFull)),
                                      hn::Set(du, 0x3FF0000000000000ull)));
    const V t = hn::Mul(hn::Sub(m, hn::GatherIndex(d, tables::kColumns.middle.data(), cell)),
                        hn::GatherIndex(d, tables::kColumns.inverse.data(), cell));
    const double* c = table.series;
    const V series = hn::Add(
        hn::Set(d, 1.0),
        hn::Mul(t,
                hn::Add(hn::Set(d, c[0]),
                        hn::Mul(t, hn::Add(hn::Set(d, c[1]),
                                           hn::Mul(t, hn::Add(hn::Set(d, c[2]),
                                                              hn::Mul(t, hn::Set(d, c[3])))))))));
    return hn::Mul(hn::Mul(hn::GatherIndex(d, table.scales.data(), scaleIndex),
                           hn::GatherIndex(d, table.cellPowers.data(), cell)),
                   series);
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

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#endif
