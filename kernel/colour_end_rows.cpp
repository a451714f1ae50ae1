// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off: the calculator never fuses a product
// into a sum, so neither may a lane.
//
// Every lane takes the validity check of row_kernel.cpp first; only a colour it passes without
// the wavelength scan is converted here. Such a colour lies near the white, X <= Xn, Y <= Yn and
// Z within a few times Zn, so no sum or product below can leave the single range, where the
// calculator would throw.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/colour_end_rows.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
#include "kernel/tangent_lanes-inl.h"
#include "kernel/xyz_lanes-inl.h"
// clang-format on

#include <iterator>
#include <numbers>

#include "calculator/arctangent.h"
#include "calculator/locus_geometry.h"
#include "calculator/reference_tables.h"
#include "calculator/single_precision.h"
#include "conversion/equation_table.h"
#include "kernel/colour_end_rows.h"
#include "kernel/dispatch.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

/*
 * "R G B" and "sR G B" lane by lane, as XYZ2RGB:
 *
 *      X' = Wx X / Xn, and likewise Y', Z'                       (each rounded)
 *      R_lin = sum of inverse[R][j] X'_j from 0, in turn         (rounded, clipped to [0, 1])
 *      R = single(wholeOf(255 R_lin))                            Gamma 1: halves to even
 *      R = nearbyint(255 quick(R_lin))                           sR G B: FractionPower's
 *                                                                wholeTimes, where it clears a half
 *
 * A clipped 0 encodes as +0 (the general power of ±0); any other base the quick power leaves
 * out, or whose scaled power lies too near a half, sends the row to the calculator.
 */
HWY_INLINE V Clipped(D d, V v) {
    // std::clamp(v, 0, 1): v < 0 ? 0 : 1 < v ? 1 : v, so that -0 stays -0.
    const V one = hn::Set(d, 1.0);
    return hn::IfThenElse(hn::Lt(v, hn::Zero(d)), hn::Zero(d),
                          hn::IfThenElse(hn::Lt(one, v), one, v));
}

HWY_INLINE V LinearWhole(D d, V linear) {
    constexpr double kUnitsOnly = 0x1p52;
    const V scaled = hn::Mul(hn::Set(d, 255.0), linear);
    const V whole = hn::Sub(hn::Add(scaled, hn::Set(d, kUnitsOnly)), hn::Set(d, kUnitsOnly));
    return hn::IfThenElse(hn::Gt(scaled, hn::Zero(d)), whole, scaled);
}

HWY_INLINE V EncodedWhole(D d, const precision::FractionPowerTable& table, V base,
                          hn::Mask<D>& decided) {
    hn::Mask<D> inRange;
    const V quick = QuickFractionPower(d, table, base, inRange);
    const V r = hn::Mul(quick, hn::Set(d, 255.0));
    const V whole = hn::Round(r);
    const auto clear = hn::And(hn::And(inRange, hn::Gt(r, hn::Zero(d))),
                               hn::Lt(hn::Abs(hn::Sub(r, whole)),
                                      hn::Set(d, 0.5 - precision::FractionPower::kHalfClearance)));
    const auto zero = hn::Eq(base, hn::Zero(d));
    decided = hn::Or(clear, zero);
    return hn::IfThenElseZero(clear, whole);
}

HWY_INLINE void RgbLanes(D d, const ColourTerms& terms, bool encoded, V X, V Y, V Z, float* rgb,
                         std::uint8_t* state) {
    const DF df;
    const Checked checked = CheckLanes(d, terms.white, X, Y, Z);
    const V xyz[3] = {X, Y, Z};
    V normalised[3];
    for (int c = 0; c < 3; ++c)
        normalised[c] = Stored(d, hn::Div(hn::Mul(hn::Set(d, terms.balance[c]), xyz[c]),
                                          hn::Set(d, terms.rgbWhite[c])));
    hn::Mask<D> decided = checked.quick;
    hn::Vec<DF> out[3];
    for (int k = 0; k < 3; ++k) {
        V sum = hn::Zero(d);
        for (int j = 0; j < 3; ++j)
            sum = hn::Add(sum, hn::Mul(hn::Set(d, terms.inverse[k][j]), normalised[j]));
        const V linear = Clipped(d, Stored(d, sum));
        if (!encoded) {
            out[k] = hn::DemoteTo(df, LinearWhole(d, linear));
            continue;
        }
        hn::Mask<D> whole;
        out[k] = hn::DemoteTo(df, EncodedWhole(d, *terms.encoding, linear, whole));
        decided = hn::And(decided, whole);
    }
    hn::StoreInterleaved3(out[0], out[1], out[2], df, rgb);
    StoreStates(d, checked, decided, state);
}

/*
 * "Rx Ry Rz" lane by lane, as XYZ2RxRyRz: Rx = X / P - (Z Q) / (R P), Ry = Y, Rz = Z / R, each
 * rounded; 0, 0, 0 under an illuminant without filter coefficients.
 */
HWY_INLINE void FilterLanes(D d, const ColourTerms& terms, V X, V Y, V Z, float* filters,
                            std::uint8_t* state) {
    const DF df;
    const Checked checked = CheckLanes(d, terms.white, X, Y, Z);
    const V none = hn::Zero(d);
    const V Rx = !terms.filters
                     ? none
                     : hn::Sub(hn::Div(X, hn::Set(d, terms.P)),
                               hn::Div(hn::Mul(Z, hn::Set(d, terms.Q)), hn::Set(d, terms.RP)));
    const V Rz = !terms.filters ? none : hn::Div(Z, hn::Set(d, terms.R));
    hn::StoreInterleaved3(hn::DemoteTo(df, Rx), hn::DemoteTo(df, terms.filters ? Y : none),
                          hn::DemoteTo(df, Rz), df, filters);
    StoreStates(d, checked, checked.quick, state);
}

/*
 * "L* u* v*" lane by lane, as XYZ2Luv:
 *
 *      D = 15 Y + X + 3 Z,  u' = 4 X / D,  v' = 9 Y / D          (each rounded)
 *      L* = 116 r - 16, r the quick cube root of Y / Yn           (where it decides the single,
 *                                                                 |L*| >= 4; else the calculator)
 *      u* = (u' - u'n) (13 L*),  v* = (v' - v'n) (13 L*)          (each rounded)
 */
HWY_INLINE void LuvLanes(D d, const ColourTerms& terms, V X, V Y, V Z, float* luv,
                         std::uint8_t* state) {
    const DF df;
    const Checked checked = CheckLanes(d, terms.white, X, Y, Z);
    const V denominator =
        Stored(d, hn::Add(hn::Add(hn::Mul(hn::Set(d, 15.0), Y), X), hn::Mul(hn::Set(d, 3.0), Z)));
    const auto positive = hn::Gt(denominator, hn::Zero(d));
    const V safeD = hn::IfThenElse(positive, denominator, hn::Set(d, 1.0));
    const V u = Stored(d, hn::Div(hn::Mul(hn::Set(d, 4.0), X), safeD));
    const V v = Stored(d, hn::Div(hn::Mul(hn::Set(d, 9.0), Y), safeD));
    hn::Mask<D> inRange;
    const V r = QuickRootDouble(d, hn::Div(Y, hn::Set(d, terms.white.Y)), inRange);
    const V quick = hn::Sub(hn::Mul(r, hn::Set(d, 116.0)), hn::Set(d, 16.0));
    const auto decided =
        hn::And(hn::And(inRange, hn::Gt(r, hn::Zero(d))),
                hn::And(hn::Ge(hn::Abs(quick), hn::Set(d, 4.0)), DecidesSingle(d, quick)));
    const V L = Stored(d, quick);
    const V scale = hn::Mul(L, hn::Set(d, 13.0));
    const V uStar = hn::Mul(hn::Sub(u, hn::Set(d, terms.un)), scale);
    const V vStar = hn::Mul(hn::Sub(v, hn::Set(d, terms.vn)), scale);
    hn::StoreInterleaved3(hn::DemoteTo(df, L), hn::DemoteTo(df, uStar), hn::DemoteTo(df, vStar), df,
                          luv);
    StoreStates(d, checked, hn::And(checked.quick, hn::And(positive, decided)), state);
}

/*
 * "Chroma Hue" lane by lane, as ChromaHue on the kernel's L*, a*, b*:
 *
 *      |a*| <= 0.001 and |b*| <= 0.001: C*ab = 0, hab = 0
 *      C*ab = sqrt(a*^2 + b*^2)                                   (rounded)
 *      hab: a* = 0 gives 90 or 270; else d = singleSlopeDegrees(b*, a*) the quick way, then
 *      d, 360 - d, 180 - d or 180 + d by the quadrant             (each rounded)
 *
 * A slope whose quick arctangent does not decide its single sends the row to the calculator.
 */
HWY_INLINE V SlopeDegrees(D d, const double* arctangent, V dy, V dx, hn::Mask<D> defined,
                          hn::Mask<D>& decided) {
    const V y = hn::Abs(dy), x = hn::Abs(dx);
    const auto steep = hn::Gt(y, x);
    const V quotient =
        hn::Div(hn::IfThenElse(steep, x, y),
                hn::IfThenElse(defined, hn::IfThenElse(steep, y, x), hn::Set(d, 1.0)));
    // From 0 to 1 where the slope is defined; elsewhere (and in the lanes of colours refused,
    // which may hold anything) 0, so that the table is read within its bounds.
    const auto valid =
        hn::And(defined, hn::And(hn::Ge(quotient, hn::Zero(d)), hn::Le(quotient, hn::Set(d, 1.0))));
    const V q = hn::IfThenElseZero(valid, quotient);
    constexpr double kSteps = precision::kArctangentSteps;
    const V step = hn::Round(hn::Mul(q, hn::Set(d, kSteps)));
    const V q0 = hn::Div(step, hn::Set(d, kSteps));
    const V s = hn::Div(hn::Sub(q, q0), hn::Add(hn::Set(d, 1.0), hn::Mul(q, q0)));
    const V s2 = hn::Mul(s, s);
    const V atStep = hn::GatherIndex(d, arctangent, hn::ConvertTo(DI(), step));
    const V near = hn::Add(
        atStep,
        hn::Mul(s, hn::Add(hn::Set(d, 1.0), hn::Mul(s2, hn::Add(hn::Set(d, -1.0 / 3),
                                                                hn::Mul(s2, hn::Set(d, 0.2)))))));
    const V radians = hn::IfThenElse(steep, hn::Sub(hn::Set(d, std::numbers::pi / 2), near), near);
    const V r = hn::Mul(radians, hn::Set(d, precision::kDegreesPerRadian));
    decided = hn::And(valid, hn::And(WithinSingleRange(d, r), DecidesSingle(d, r)));
    return Stored(d, r);
}

// HueAngle(dx, dy) lane by lane: 90 or 270 (0 for no direction) where dx = 0, else the slope's
// degrees by the quadrant; `decided` where the quick arctangent gives its single.
HWY_INLINE V HueLanes(D d, const double* arctangent, V dx, V dy, hn::Mask<D>& decided) {
    const V zero = hn::Zero(d);
    const auto vertical = hn::Eq(dx, zero);
    hn::Mask<D> slopeDecided;
    const V slope = SlopeDegrees(d, arctangent, dy, dx, hn::Not(vertical), slopeDecided);
    const auto upper = hn::Ge(dy, zero);
    const V quadrant =
        hn::IfThenElse(hn::Ge(dx, zero),
                       hn::IfThenElse(upper, slope, Stored(d, hn::Sub(hn::Set(d, 360.0), slope))),
                       Stored(d, hn::IfThenElse(upper, hn::Sub(hn::Set(d, 180.0), slope),
                                                hn::Add(hn::Set(d, 180.0), slope))));
    const V axis = hn::IfThenElse(hn::Gt(dy, zero), hn::Set(d, 90.0),
                                  hn::IfThenElseZero(hn::Lt(dy, zero), hn::Set(d, 270.0)));
    decided = hn::Or(vertical, slopeDecided);
    return hn::IfThenElse(vertical, axis, quadrant);
}

HWY_INLINE void ChromaHueLanes(D d, const ColourTerms& terms, V X, V Y, V Z, float* lch,
                               std::uint8_t* state) {
    const DF df;
    const Checked checked = CheckLanes(d, terms.white, X, Y, Z);
    const LabSingles lab = LabValues(d, terms.white, X, Y, Z);
    const V a = hn::PromoteTo(d, lab.a), b = hn::PromoteTo(d, lab.b);
    const V achromaticLimit = hn::Set(d, double(0.001f));
    const auto achromatic =
        hn::And(hn::Le(hn::Abs(a), achromaticLimit), hn::Le(hn::Abs(b), achromaticLimit));
    const V chroma = Stored(d, hn::Sqrt(hn::Add(hn::Mul(a, a), hn::Mul(b, b))));
    hn::Mask<D> hueDecided;
    const V hue = HueLanes(d, terms.arctangent, a, b, hueDecided);
    hn::StoreInterleaved3(lab.L, hn::DemoteTo(df, hn::IfThenZeroElse(achromatic, chroma)),
                          hn::DemoteTo(df, hn::IfThenZeroElse(achromatic, hue)), df, lch);
    StoreStates(d, checked,
                hn::And(checked.quick, hn::And(lab.decided, hn::Or(achromatic, hueDecided))),
                state);
}

/*
 * A purple's Q, where its line through (x, y), of slope m = tan h, meets the purple line (mp, cp):
 *
 *      c = y - m x,  Qx = (cp - c) / (m - mp) - xn,  Qy = (c mp - cp m) / (mp - m) - yn
 *
 * each rounded as the calculator rounds it, the tangent the quick way. `met` where the quick
 * tangent decides its single and nothing faults, as the calculator's quotients and roundings
 * would.
 */
HWY_INLINE hn::Mask<D> SingleIsFinite(D d, V v) {
    return hn::Le(hn::Abs(Stored(d, v)), hn::Set(d, kLargestSingle));
}

HWY_INLINE void PurpleLanes(D d, const ColourTerms& terms, V h, V x, V y, hn::Mask<D> purples,
                            V& Qx, V& Qy, hn::Mask<D>& met) {
    hn::Mask<D> tangentDecided;
    const V m = Stored(d, QuickTangent(d, h, tangentDecided));
    const V c = Stored(d, hn::Sub(y, hn::Mul(m, x)));
    const V mp = hn::Set(d, terms.purpleSlope), cp = hn::Set(d, terms.purpleIntercept);
    const V apart = hn::Sub(m, mp);
    const auto crossing = hn::Not(hn::Eq(apart, hn::Zero(d)));
    const V safeApart = hn::IfThenElse(crossing, apart, hn::Set(d, 1.0));
    const V alongX = hn::Div(hn::Sub(cp, c), safeApart);
    const V alongY = hn::Div(hn::Sub(hn::Mul(c, mp), hn::Mul(cp, m)), hn::Neg(safeApart));
    const V largest = hn::Set(d, std::numeric_limits<double>::max());
    const V purpleQx = hn::Sub(alongX, hn::Set(d, terms.white.xn));
    const V purpleQy = hn::Sub(alongY, hn::Set(d, terms.white.yn));
    Qx = hn::IfThenElse(purples, Stored(d, purpleQx), Qx);
    Qy = hn::IfThenElse(purples, Stored(d, purpleQy), Qy);
    const auto quotients = hn::And(
        crossing, hn::And(hn::Le(hn::Abs(alongX), largest), hn::Le(hn::Abs(alongY), largest)));
    met = hn::Or(met, hn::And(hn::And(tangentDecided, SingleIsFinite(d, c)),
                              hn::And(quotients, hn::And(SingleIsFinite(d, purpleQx),
                                                         SingleIsFinite(d, purpleQy)))));
}

/*
 * "Y Wd Pe" lane by lane, as XYZ2PeWd on the check's chromaticity:
 *
 *      dx = x - xn, dy = y - yn (rounded); within 0.001 of the white in both: Wd = 0, Pe = 0
 *      r = WrapAngle(HueAngle(dx, dy) - ref)        a purple (r > rS) is taken as r - 180, and
 *                                                   its wavelength is the complementary one
 *      n = the first of rows 2..71 whose least direction lies below r, else 72; k = n - 1
 *      t = (r_k - r) / (r_k - r_n),  Wd = ((k - 1) + t) 5 + 385
 *      Q = P_k + t (P_n - P_k),  Pe = |d| / |Q|     (each rounded as the calculator rounds it;
 *                                                   a purple's Q on the purple line, above)
 *
 * The first row is found by a search in halves: the least directions never rise, so the rows
 * with no direction below r come first. A purple's row is marked kConvertedOtherLayout.
 */
HWY_INLINE V RowAt(D d, const double* column, V row) {
    return hn::GatherIndex(d, column, hn::ConvertTo(DI(), row));
}

HWY_INLINE void WavelengthLanes(D d, const ColourTerms& terms, V X, V Y, V Z, float* ywp,
                                std::uint8_t* state) {
    const DF df;
    const Checked checked = CheckLanes(d, terms.white, X, Y, Z);
    const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
    const V dx = Stored(d, hn::Sub(checked.x, hn::Set(d, terms.white.xn)));
    const V dy = Stored(d, hn::Sub(checked.y, hn::Set(d, terms.white.yn)));
    const V achromaticLimit = hn::Set(d, 0.001);
    const auto achromatic =
        hn::And(hn::Lt(hn::Abs(dx), achromaticLimit), hn::Lt(hn::Abs(dy), achromaticLimit));
    hn::Mask<D> hueDecided;
    const V h = HueLanes(d, terms.arctangent, dx, dy, hueDecided);
    const V turned = Stored(d, hn::Sub(h, hn::Set(d, terms.reference)));
    const V r = hn::IfThenElse(
        hn::Ge(turned, hn::Set(d, 360.0)), Stored(d, hn::Sub(turned, hn::Set(d, 360.0))),
        hn::IfThenElse(hn::Lt(turned, zero), Stored(d, hn::Add(turned, hn::Set(d, 360.0))),
                       turned));
    // A purple is matched by its opposite direction.
    const auto purple = hn::Gt(r, hn::Set(d, terms.shortEnd));
    const V matched = hn::IfThenElse(purple, Stored(d, hn::Sub(r, hn::Set(d, 180.0))), r);
    // The count of leading rows from 2 whose least direction is not below r, by halves.
    V before = zero;
    for (int step = ColourTerms::kSearchRows / 2; step >= 1; step /= 2) {
        const V at = hn::Add(before, hn::Set(d, double(step + 1)));
        before = hn::IfThenElse(hn::Not(hn::Lt(RowAt(d, terms.leastRelative, at), matched)),
                                hn::Add(before, hn::Set(d, double(step))), before);
    }
    // At most the 70 rows searched, whatever a refused colour's direction (NaN passes each test).
    before = hn::Min(before, hn::Set(d, 70.0));
    const V n = hn::Add(before, hn::Set(d, 2.0)), k = hn::Sub(n, one);
    const V rk = RowAt(d, terms.relative, k), rn = RowAt(d, terms.relative, n);
    const V span = hn::Sub(rk, rn);
    const auto spanned = hn::Not(hn::Eq(span, zero));
    const V t = Stored(d, hn::Div(hn::Sub(rk, matched), hn::IfThenElse(spanned, span, one)));
    const V wavelength =
        Stored(d, hn::Add(hn::Mul(hn::Add(hn::Sub(k, one), t), hn::Set(d, reference::kLocusStep)),
                          hn::Set(d, reference::kLocusFirst)));
    const V dxk = RowAt(d, terms.locusDx, k), dyk = RowAt(d, terms.locusDy, k);
    V Qx = Stored(d, hn::Add(dxk, hn::Mul(t, hn::Sub(RowAt(d, terms.locusDx, n), dxk))));
    V Qy = Stored(d, hn::Add(dyk, hn::Mul(t, hn::Sub(RowAt(d, terms.locusDy, n), dyk))));
    hn::Mask<D> purpleMet = hn::Not(purple);
    const auto purples = hn::AndNot(achromatic, hn::And(checked.quick, purple));
    if (!hn::AllFalse(d, purples))
        PurpleLanes(d, terms, h, checked.x, checked.y, purples, Qx, Qy, purpleMet);
    const V sample = hn::Sqrt(hn::Add(hn::Mul(dx, dx), hn::Mul(dy, dy)));
    const V locus = hn::Sqrt(hn::Add(hn::Mul(Qx, Qx), hn::Mul(Qy, Qy)));
    const auto reaches = hn::Gt(locus, zero);
    const V purity = hn::Div(sample, hn::IfThenElse(reaches, locus, one));
    const auto finite = hn::Le(purity, hn::Set(d, kLargestSingle));
    hn::StoreInterleaved3(hn::DemoteTo(df, Y),
                          hn::DemoteTo(df, hn::IfThenZeroElse(achromatic, wavelength)),
                          hn::DemoteTo(df, hn::IfThenZeroElse(achromatic, purity)), df, ywp);
    const auto decided =
        hn::And(hn::And(hueDecided, purpleMet), hn::And(hn::And(spanned, reaches), finite));
    const auto kept = hn::And(checked.quick, hn::Or(achromatic, decided));
    const V states = hn::IfThenElse(
        checked.inBounds,
        hn::IfThenElse(kept, hn::IfThenElseZero(purples, hn::Set(d, kConvertedOtherLayout)),
                       hn::Set(d, kScalar)),
        hn::Set(d, kOutOfBounds));
    StoreBytes(d, states, state);
}

template <class T>
void ColourRows(const ColourTerms& terms, KernelEnd end, const T* xyz, std::size_t count,
                float* out, std::uint8_t* state) {
    const D d;
    const auto each = [&](auto lanes) { EachVector(xyz, count, out, state, lanes); };
    switch (end) {
        case KernelEnd::RGB:
        case KernelEnd::sRGB: {
            const bool encoded = end == KernelEnd::sRGB;
            if (encoded && !terms.encoding) {
                std::fill_n(state, count, std::uint8_t(kScalar));
                return;
            }
            return each([&](V X, V Y, V Z, float* values, std::uint8_t* states) {
                RgbLanes(d, terms, encoded, X, Y, Z, values, states);
            });
        }
        case KernelEnd::RxRyRz:
            return each([&](V X, V Y, V Z, float* values, std::uint8_t* states) {
                FilterLanes(d, terms, X, Y, Z, values, states);
            });
        case KernelEnd::Luv:
            return each([&](V X, V Y, V Z, float* values, std::uint8_t* states) {
                LuvLanes(d, terms, X, Y, Z, values, states);
            });
        case KernelEnd::ChromaHue:
            return each([&](V X, V Y, V Z, float* values, std::uint8_t* states) {
                ChromaHueLanes(d, terms, X, Y, Z, values, states);
            });
        case KernelEnd::YWdPe:
            return each([&](V X, V Y, V Z, float* values, std::uint8_t* states) {
                WavelengthLanes(d, terms, X, Y, Z, values, states);
            });
        default: std::fill_n(state, count, std::uint8_t(kScalar));
    }
}

void SingleColourRows(const ColourTerms& terms, KernelEnd end, const float* xyz, std::size_t count,
                      float* out, std::uint8_t* state) {
    ColourRows(terms, end, xyz, count, out, state);
}

void DoubleColourRows(const ColourTerms& terms, KernelEnd end, const double* xyz, std::size_t count,
                      float* out, std::uint8_t* state) {
    ColourRows(terms, end, xyz, count, out, state);
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kSingleColourRows = TINTOVAR_PER_TARGET(SingleColourRows);
constexpr auto kDoubleColourRows = TINTOVAR_PER_TARGET(DoubleColourRows);
}  // namespace

ColourTerms colourTerms(const clsConvCalculator& calc, ObserverIndex observer,
                        IlluminantIndex illuminant) {
    ColourTerms terms{};
    terms.white = kernelWhite(calc, observer, illuminant);
    float white[3], balance[3], inverse[3][3];
    calc.RGBInverse(observer, illuminant, white, balance, inverse);
    for (int c = 0; c < 3; ++c) {
        terms.rgbWhite[c] = white[c];
        terms.balance[c] = balance[c];
        for (int j = 0; j < 3; ++j) terms.inverse[c][j] = inverse[c][j];
    }
    // sR G B's exponent as XYZ2RGB takes it: 1 / Gamma in double.
    terms.encoding =
        precision::FractionPower(precision::quotient(1.0, equation_rows::kStandardGamma)).table();
    terms.filters = calc.FilterCoefficients(observer, illuminant, terms.P, terms.Q, terms.R);
    terms.RP = terms.R * terms.P;
    float un = 0, vn = 0;
    calc.WhitePointUV(observer, illuminant, un, vn);
    terms.un = un;
    terms.vn = vn;
    terms.arctangent = precision::arctangentSteps();
    const clsConvCalculator::LocusGeometry& g = calc.geometry(observer, illuminant);
    for (int row = 1; row <= clsConvCalculator::LocusGeometry::kRows; ++row) {
        terms.relative[row] = g.relative[row];
        terms.locusDx[row] = g.dx[row];
        terms.locusDy[row] = g.dy[row];
    }
    // Rows 2 to 71 are searched; from row 72 on no direction lies below r, so that the search
    // stops there.
    std::fill(std::begin(terms.leastRelative), std::end(terms.leastRelative),
              -std::numeric_limits<double>::infinity());
    std::copy(g.leastRelative + 2, g.leastRelative + clsConvCalculator::LocusGeometry::kRows,
              terms.leastRelative + 2);
    terms.reference = g.ref;
    terms.shortEnd = g.relative[1];
    float mp = 0, cp = 0;
    calc.PurpleLine(observer, mp, cp);
    terms.purpleSlope = mp;
    terms.purpleIntercept = cp;
    return terms;
}

void colourEndRows(const ColourTerms& terms, KernelEnd end, const float* xyz, std::size_t count,
                   float* out, std::uint8_t* state) {
    TINTOVAR_DISPATCH(kSingleColourRows)(terms, end, xyz, count, out, state);
}

void colourEndRows(const ColourTerms& terms, KernelEnd end, const double* xyz, std::size_t count,
                   float* out, std::uint8_t* state) {
    TINTOVAR_DISPATCH(kDoubleColourRows)(terms, end, xyz, count, out, state);
}

}  // namespace tintovar::kernel
#endif
