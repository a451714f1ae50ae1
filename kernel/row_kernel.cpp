// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off: the calculator never fuses a product
// into a sum, so neither may a lane.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/row_kernel.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
#include "kernel/xyz_lanes-inl.h"
// clang-format on

#include <algorithm>
#include <array>
#include <limits>

#include "calculator/cube_root.h"
#include "calculator/hunter_terms.h"
#include "calculator/rounding_margin.h"
#include "kernel/dispatch.h"
#include "kernel/row_kernel.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

void CubeRoots(const double* values, std::size_t count, float* roots, std::uint8_t* scalar) {
    const D d;
    for (std::size_t i = 0; i < count; i += hn::Lanes(d)) {
        hn::Mask<D> decided;
        const V root = QuickRoot(d, hn::LoadU(d, values + i), decided);
        hn::StoreU(hn::DemoteTo(DF(), root), DF(), roots + i);
        StoreBytes(d, hn::IfThenZeroElse(decided, hn::Set(d, 1.0)), scalar + i);
    }
}

// "L* a* b*" from the three rounded cube roots of X / Xn, Y / Yn, Z / Zn (XYZ2CIELab).
HWY_INLINE void LabLanes(D d, const KernelWhite& white, V X, V Y, V Z, float* lab,
                         std::uint8_t* state) {
    const Checked checked = CheckLanes(d, white, X, Y, Z);
    const LabSingles values = LabValues(d, white, X, Y, Z);
    hn::StoreInterleaved3(values.L, values.a, values.b, DF(), lab);
    StoreStates(d, checked, hn::And(checked.quick, values.decided), state);
}

// "Y x y": Y as it is, and the chromaticity the check worked out (XYZ2Yxy).
HWY_INLINE void YxyLanes(D d, const KernelWhite& white, V X, V Y, V Z, float* yxy,
                         std::uint8_t* state) {
    const DF df;
    const Checked checked = CheckLanes(d, white, X, Y, Z);
    hn::StoreInterleaved3(hn::DemoteTo(df, Y), hn::DemoteTo(df, checked.x),
                          hn::DemoteTo(df, checked.y), df, yxy);
    StoreStates(d, checked, checked.quick, state);
}

/*
 * "Hunter Lab" lane by lane, as XYZ2HunterLab, with q, s and r rounded to single:
 *
 *      q = X / Xn,   s = sqrt(Y),   r = Z / Zn
 *      L = 10 s,   a = (100 q - Y) 17.5 / s,   b = (Y - 100 r) 7 / s
 *
 * A black Y (s = 0) is left to the calculator, which faults.
 */
HWY_INLINE void HunterLanes(D d, const KernelWhite& white, V X, V Y, V Z, float* hunter,
                            std::uint8_t* state) {
    using namespace hunter1958;
    const DF df;
    const Checked checked = CheckLanes(d, white, X, Y, Z);
    const V q = Stored(d, hn::Div(X, hn::Set(d, white.X)));
    const V s = Stored(d, hn::Sqrt(Y));
    const V r = Stored(d, hn::Div(Z, hn::Set(d, white.Z)));
    const V L = hn::Mul(hn::Set(d, kLightness), s);
    const V a =
        hn::Div(hn::Mul(hn::Sub(hn::Mul(hn::Set(d, kWhiteY), q), Y), hn::Set(d, kRedGreen)), s);
    const V b =
        hn::Div(hn::Mul(hn::Sub(Y, hn::Mul(hn::Set(d, kWhiteY), r)), hn::Set(d, kYellowBlue)), s);
    hn::StoreInterleaved3(hn::DemoteTo(df, L), hn::DemoteTo(df, a), hn::DemoteTo(df, b), df,
                          hunter);
    // Beyond the single range, where only a colour checked before can reach, the calculator
    // faults; at its edge it decides.
    const V largest = hn::Set(d, kLargestSingle);
    const auto finite = hn::And(hn::Le(hn::Abs(a), largest), hn::Le(hn::Abs(b), largest));
    StoreStates(d, checked, hn::And(finite, hn::AndNot(hn::Eq(s, hn::Zero(d)), checked.quick)),
                state);
}

// singleCubeTimes lane by lane: the cube by two products and the scale, `decided` where that
// gives the general power's single.
HWY_INLINE V CubeTimes(D d, V base, V scale, hn::Mask<D>& decided) {
    const V cube = hn::Mul(hn::Mul(base, base), base);
    const V r = hn::Mul(cube, scale);
    decided =
        hn::And(hn::And(WithinSingleRange(d, cube), WithinSingleRange(d, r)), DecidesSingle(d, r));
    return Stored(d, r);
}

/*
 * "L* a* b*" to X, Y, Z lane by lane, as CIELab2XYZ:
 *
 *   out of bounds   L* below 0 or above 110, |a*| above 500, |b*| above 200
 *   Y = ((L* + 16) / 116)^3 Yn,   fy = (Y / Yn)^(1/3),   X = (a* / 500 + fy)^3 Xn,
 *   Z = (fy - b* / 200)^3 Zn, each rounded, then the validity check
 *
 * A lane whose cube or root the quick way does not decide goes to the calculator whole, for the
 * check may turn on the last bit of X, Y or Z.
 */
HWY_INLINE void LabToXYZLanes(D d, const KernelWhite& white, V L, V a, V b, float* xyz,
                              std::uint8_t* state) {
    const DF df;
    const auto inRange = hn::And(
        hn::And(hn::Ge(L, hn::Zero(d)), hn::Le(L, hn::Set(d, 110.0))),
        hn::And(hn::Le(hn::Abs(a), hn::Set(d, 500.0)), hn::Le(hn::Abs(b), hn::Set(d, 200.0))));
    hn::Mask<D> decidedY, decidedRoot, decidedX, decidedZ;
    const V Yn = hn::Set(d, white.Y);
    const V Y =
        CubeTimes(d, hn::Div(hn::Add(L, hn::Set(d, 16.0)), hn::Set(d, 116.0)), Yn, decidedY);
    const V fy = QuickRoot(d, hn::Div(Y, Yn), decidedRoot);
    const V X =
        CubeTimes(d, hn::Add(hn::Div(a, hn::Set(d, 500.0)), fy), hn::Set(d, white.X), decidedX);
    const V Z =
        CubeTimes(d, hn::Sub(fy, hn::Div(b, hn::Set(d, 200.0))), hn::Set(d, white.Z), decidedZ);
    hn::StoreInterleaved3(hn::DemoteTo(df, X), hn::DemoteTo(df, Y), hn::DemoteTo(df, Z), df, xyz);
    const auto decided = hn::And(hn::And(decidedY, decidedRoot), hn::And(decidedX, decidedZ));
    const Checked checked = CheckLanes(d, white, X, Y, Z);
    StoreStartStates(d, checked, inRange, decided, state);
}

template <class T>
void EndRows(const KernelWhite& white, KernelEnd end, const T* xyz, std::size_t count, float* out,
             std::uint8_t* state) {
    const D d;
    EachVector(xyz, count, out, state, [&](V X, V Y, V Z, float* values, std::uint8_t* states) {
        switch (end) {
            case KernelEnd::Lab: return LabLanes(d, white, X, Y, Z, values, states);
            case KernelEnd::Yxy: return YxyLanes(d, white, X, Y, Z, values, states);
            case KernelEnd::HunterLab: return HunterLanes(d, white, X, Y, Z, values, states);
            default:  // the colour ends have kernels of their own (colour_end_rows.h)
                std::fill_n(states, hn::Lanes(d), std::uint8_t(kScalar));
                return;
        }
    });
}

void LabRows(const KernelWhite& white, const float* lab, std::size_t count, float* xyz,
             std::uint8_t* state) {
    const D d;
    EachVector(lab, count, xyz, state, [&](V L, V a, V b, float* values, std::uint8_t* states) {
        LabToXYZLanes(d, white, L, a, b, values, states);
    });
}

void SingleRows(const KernelWhite& white, KernelEnd end, const float* xyz, std::size_t count,
                float* out, std::uint8_t* state) {
    EndRows(white, end, xyz, count, out, state);
}

void DoubleRows(const KernelWhite& white, KernelEnd end, const double* xyz, std::size_t count,
                float* out, std::uint8_t* state) {
    EndRows(white, end, xyz, count, out, state);
}

// The instruction set of this version, which names the one the dispatch reaches.
std::int64_t CompiledTarget() { return HWY_TARGET; }

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kSingleRows = TINTOVAR_PER_TARGET(SingleRows);
constexpr auto kDoubleRows = TINTOVAR_PER_TARGET(DoubleRows);
constexpr auto kCubeRoots = TINTOVAR_PER_TARGET(CubeRoots);
constexpr auto kLabRows = TINTOVAR_PER_TARGET(LabRows);
constexpr auto kCompiledTarget = TINTOVAR_PER_TARGET(CompiledTarget);
}  // namespace

KernelWhite kernelWhite(const clsConvCalculator& calc, ObserverIndex observer,
                        IlluminantIndex illuminant) {
    float X = 0, Y = 0, Z = 0, xn = 0, yn = 0;
    double clearance = 0;
    calc.WhitePoint(observer, illuminant, X, Y, Z);
    calc.LocusClearance(observer, illuminant, xn, yn, clearance);
    return {X, Y, Z, xn, yn, clearance * clearance, false};
}

void xyzToEnd(const KernelWhite& white, KernelEnd end, const float* xyz, std::size_t count,
              float* out, std::uint8_t* state) {
    TINTOVAR_DISPATCH(kSingleRows)(white, end, xyz, count, out, state);
}

void xyzToEnd(const KernelWhite& white, KernelEnd end, const double* xyz, std::size_t count,
              float* out, std::uint8_t* state) {
    TINTOVAR_DISPATCH(kDoubleRows)(white, end, xyz, count, out, state);
}

void labToXYZ(const KernelWhite& white, const float* lab, std::size_t count, float* xyz,
              std::uint8_t* state) {
    TINTOVAR_DISPATCH(kLabRows)(white, lab, count, xyz, state);
}

void cubeRoots(const double* values, std::size_t count, float* roots, std::uint8_t* scalar) {
    TINTOVAR_DISPATCH(kCubeRoots)(values, count, roots, scalar);
}

const char* kernelTarget() { return instructionSetName(TINTOVAR_DISPATCH(kCompiledTarget)()); }

}  // namespace tintovar::kernel
#endif
