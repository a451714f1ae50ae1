// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch. Built with -ffp-contract=off: the calculator never fuses a product into a sum, so
// neither may a lane.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/lab_kernel.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>

#include <array>
#include <limits>

#include "calculator/cube_root.h"
#include "calculator/rounding_margin.h"
#include "kernel/lab_kernel.h"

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

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;
using DI = hn::RebindToSigned<D>;
using DU = hn::RebindToUnsigned<D>;
using DF = hn::Rebind<float, D>;

// A double rounded to single and back, as the calculator stores a value.
HWY_INLINE V Stored(D d, V v) { return hn::PromoteTo(d, hn::DemoteTo(DF(), v)); }

// The quick root of cube_root.cpp lane by lane, with the same ten operations in the same order;
// `decided` says where it gives pow's single, as decidesSingle does.
HWY_INLINE V QuickRoot(D d, V v, hn::Mask<D>& decided) {
    using namespace precision::cube_root;
    const DI di;
    const DU du;
    const auto bits = hn::BitCast(du, v);
    // A set sign bit puts the exponent past 1024, as in the calculator.
    const auto exponent = hn::Sub(hn::BitCast(di, hn::ShiftRight<52>(bits)), hn::Set(di, 1023));
    const auto inRange = hn::And(hn::Gt(exponent, hn::Set(di, kLeastExponent - 1)),
                                 hn::Lt(exponent, hn::Set(di, kGreatestExponent + 1)));
    const auto inRangeLanes = hn::RebindMask(d, inRange);
    // floor(e / 3) and the rest, exactly, for e within ±120.
    const V e = hn::ConvertTo(d, exponent);
    const V third = hn::Floor(hn::Div(e, hn::Set(d, 3.0)));
    const V rest = hn::Sub(e, hn::Mul(hn::Set(d, 3.0), third));
    const auto cell =
        hn::BitCast(di, hn::And(hn::ShiftRight<52 - kCellBits>(bits), hn::Set(du, kCells - 1)));
    const V middle = hn::GatherIndex(d, tables::kColumns.middle.data(), cell);
    const V inverse = hn::GatherIndex(d, tables::kColumns.inverse.data(), cell);
    const V cellRoot = hn::GatherIndex(d, tables::kColumns.root.data(), cell);
    const auto restIndex = hn::IfThenElseZero(inRange, hn::ConvertTo(di, rest));
    const V rootOfTwo = hn::GatherIndex(d, kCubeRootsOfTwo, restIndex);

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
    const V r = hn::BitCast(d, hn::Add(hn::BitCast(du, unscaled), scale));

    // decidesSingle: the 29 dropped bits outside [halfway - margin, halfway + margin].
    constexpr std::int64_t kHalfway = std::int64_t{1} << 28, kMargin = std::int64_t{1} << 13;
    const auto dropped =
        hn::BitCast(di, hn::And(hn::BitCast(du, r), hn::Set(du, (std::uint64_t{1} << 29) - 1)));
    const auto clear = hn::Or(hn::Lt(dropped, hn::Set(di, kHalfway - kMargin)),
                              hn::Gt(dropped, hn::Set(di, kHalfway + kMargin)));
    decided = hn::And(inRangeLanes, hn::RebindMask(d, clear));
    return Stored(d, r);
}

// Lane flags stored as bytes: 1 where `mask` holds.
HWY_INLINE void StoreFlags(D d, hn::Mask<D> mask, std::uint8_t value, std::uint8_t* out) {
    HWY_ALIGN double flags[HWY_MAX_BYTES / sizeof(double)];
    hn::Store(hn::IfThenElseZero(mask, hn::Set(d, 1.0)), d, flags);
    for (std::size_t l = 0; l < hn::Lanes(d); ++l)
        if (flags[l] != 0.0) out[l] = value;
}

void CubeRoots(const double* values, std::size_t count, float* roots, std::uint8_t* scalar) {
    const D d;
    for (std::size_t i = 0; i < count; i += hn::Lanes(d)) {
        hn::Mask<D> decided;
        const V root = QuickRoot(d, hn::LoadU(d, values + i), decided);
        hn::StoreU(hn::DemoteTo(DF(), root), DF(), roots + i);
        for (std::size_t l = 0; l < hn::Lanes(d); ++l) scalar[i + l] = 0;
        StoreFlags(d, hn::Not(decided), 1, scalar + i);
    }
}

/*
 * Lane by lane, the calculator's XYZ2XYZ and XYZ2CIELab:
 *
 *   out of bounds   X, Y or Z below 0 or not finite, X above Xn or Y above Yn
 *   x, y            single(X / S), single(Y / S) with S = X + Y + Z in double (0: black, left to
 *                   the calculator, which faults)
 *   quick pass      dx = single(x - xn), dy = single(y - yn), dx² + dy² below the clearance²;
 *                   other colours take the wavelength scan, which the calculator does
 *   L*, a*, b*      from the three rounded cube roots of X / Xn, Y / Yn, Z / Zn
 */
void XyzToLab(const LabWhite& white, const double* X, const double* Y, const double* Z,
              std::size_t count, float* L, float* a, float* b, std::uint8_t* state) {
    const D d;
    const DF df;
    const V Xn = hn::Set(d, white.X), Yn = hn::Set(d, white.Y), Zn = hn::Set(d, white.Z);
    const V xn = hn::Set(d, white.xn), yn = hn::Set(d, white.yn);
    const V clearance2 = hn::Set(d, white.clearanceSquared);
    const V zero = hn::Zero(d);
    const V largest = hn::Set(d, double(std::numeric_limits<float>::max()));
    for (std::size_t i = 0; i < count; i += hn::Lanes(d)) {
        const V x = hn::LoadU(d, X + i), y = hn::LoadU(d, Y + i), z = hn::LoadU(d, Z + i);
        // Comparisons with NaN fail, so a NaN is out of bounds too.
        const auto inBounds = hn::And(hn::And(hn::And(hn::Ge(x, zero), hn::Ge(y, zero)),
                                              hn::And(hn::Ge(z, zero), hn::Le(x, Xn))),
                                      hn::And(hn::Le(y, Yn), hn::Le(z, largest)));
        const V sum = hn::Add(hn::Add(x, y), z);
        const auto black = hn::Eq(sum, zero);
        const V safeSum = hn::IfThenElse(black, hn::Set(d, 1.0), sum);
        const V cx = Stored(d, hn::Div(x, safeSum)), cy = Stored(d, hn::Div(y, safeSum));
        const V dx = Stored(d, hn::Sub(cx, xn)), dy = Stored(d, hn::Sub(cy, yn));
        const auto near = hn::Lt(hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy)), clearance2);

        hn::Mask<D> decidedX, decidedY, decidedZ;
        const V fx = QuickRoot(d, hn::Div(x, Xn), decidedX);
        const V fy = QuickRoot(d, hn::Div(y, Yn), decidedY);
        const V fz = QuickRoot(d, hn::Div(z, Zn), decidedZ);
        hn::StoreU(hn::DemoteTo(df, hn::Sub(hn::Mul(hn::Set(d, 116.0), fy), hn::Set(d, 16.0))), df,
                   L + i);
        hn::StoreU(hn::DemoteTo(df, hn::Mul(hn::Set(d, 500.0), hn::Sub(fx, fy))), df, a + i);
        hn::StoreU(hn::DemoteTo(df, hn::Mul(hn::Set(d, 200.0), hn::Sub(fy, fz))), df, b + i);

        const auto quick =
            hn::And(hn::And(hn::Not(black), near), hn::And(decidedX, hn::And(decidedY, decidedZ)));
        for (std::size_t l = 0; l < hn::Lanes(d); ++l) state[i + l] = kScalar;
        StoreFlags(d, hn::And(inBounds, quick), kConverted, state + i);
        StoreFlags(d, hn::Not(inBounds), kOutOfBounds, state + i);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

HWY_EXPORT(XyzToLab);
HWY_EXPORT(CubeRoots);

LabWhite labWhite(const clsConvCalculator& calc, ObserverIndex observer,
                  IlluminantIndex illuminant) {
    float X = 0, Y = 0, Z = 0, xn = 0, yn = 0;
    double clearance = 0;
    calc.WhitePoint(observer, illuminant, X, Y, Z);
    calc.LocusClearance(observer, illuminant, xn, yn, clearance);
    return {X, Y, Z, xn, yn, clearance * clearance};
}

void xyzToLab(const LabWhite& white, const double* X, const double* Y, const double* Z,
              std::size_t count, float* L, float* a, float* b, std::uint8_t* state) {
    HWY_DYNAMIC_DISPATCH(XyzToLab)(white, X, Y, Z, count, L, a, b, state);
}

void cubeRoots(const double* values, std::size_t count, float* roots, std::uint8_t* scalar) {
    HWY_DYNAMIC_DISPATCH(CubeRoots)(values, count, roots, scalar);
}

const char* kernelTarget() {
    // The best of the targets compiled here that this processor supports.
    const std::int64_t usable = hwy::SupportedTargets() & HWY_TARGETS;
    return hwy::TargetName(usable & -usable);
}

}  // namespace tintovar::kernel
#endif
