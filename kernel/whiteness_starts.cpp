// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off, as the calculator rounds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/whiteness_starts.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
// clang-format on

#include "calculator/whiteness_terms.h"
#include "kernel/dispatch.h"
#include "kernel/whiteness_starts.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

// Y, x, y of each lane as singles, and its state: out of bounds where `inBounds` fails.
HWY_INLINE void StoreChromaticity(D d, V Y, V x, V y, hn::Mask<D> inBounds, float* yxy,
                                  std::uint8_t* state) {
    const DF df;
    hn::StoreInterleaved3(hn::DemoteTo(df, Y), hn::DemoteTo(df, x), hn::DemoteTo(df, y), df, yxy);
    StoreBytes(d, hn::IfThenZeroElse(inBounds, hn::Set(d, kOutOfBounds)), state);
}

// The input the way back accepts: `lowest` <= W <= 300 and -10 < T < 10; no NaN.
HWY_INLINE hn::Mask<D> InBounds(D d, float lowest, V W, V T) {
    using namespace backward_input;
    const V limit = hn::Set(d, double(kTintLimit));
    return hn::And(hn::And(hn::Ge(W, hn::Set(d, double(lowest))),
                           hn::Le(W, hn::Set(d, double(kWhitenessMax)))),
                   hn::And(hn::Gt(T, hn::Neg(limit)), hn::Lt(T, limit)));
}

/*
 * "Y W(CIE) T(CIE)" lane by lane, as CIE2XYZ:
 *
 *   in bounds   0 <= W <= 300, -10 < T < 10
 *   x = (Y + 800 xn + 1700 yn - W + (1700 / 650) (k xn - 650 yn - T)) / (800 + 1700 k / 650)
 *   y = (650 yn + T - k (xn - x)) / 650                  (each rounded to single, y from x so)
 *
 * in the calculator's order of the sums; the terms of the white alone are worked out once, as
 * the calculator works out each of them. Y is at most the largest single, so x and y stay far
 * inside the single range.
 */
HWY_INLINE void CIELanes(D d, const WhitenessTerms& terms, V Y, V W, V T, float* yxy,
                         std::uint8_t* state) {
    using namespace cie15;
    const double wx = kWhitenessX, wy = kWhitenessY, ty = kTintY, k = terms.tintWeight;
    const V offset =
        hn::Sub(hn::Add(hn::Add(Y, hn::Set(d, wx * terms.xn)), hn::Set(d, wy * terms.yn)), W);
    const V tint =
        hn::Mul(hn::Set(d, wy / ty), hn::Sub(hn::Set(d, k * terms.xn - ty * terms.yn), T));
    const V x = Stored(d, hn::Div(hn::Add(offset, tint), hn::Set(d, wx + wy * k / ty)));
    const V y = Stored(d, hn::Div(hn::Sub(hn::Add(hn::Set(d, ty * terms.yn), T),
                                          hn::Mul(hn::Set(d, k), hn::Sub(hn::Set(d, terms.xn), x))),
                                  hn::Set(d, ty)));
    StoreChromaticity(d, Y, x, y, InBounds(d, backward_input::kCieWhitenessMin, W, T), yxy, state);
}

/*
 * "W(Ganz) T(Ganz-Griesser)" lane by lane, as Ganz2XYZ:
 *
 *   in bounds   -500 <= W <= 300, -10 < T < 10
 *   x = ((k - T) Q / n + W - Y - C) / (P - Q m / n)
 *   y = (T - m x - k) / n                                (each rounded to single, y from x so)
 */
HWY_INLINE void GanzLanes(D d, const WhitenessTerms& terms, V Y, V W, V T, float* yxy,
                          std::uint8_t* state) {
    using namespace ganz_griesser;
    const double P = kP, Q = kQ, m = kM, n = kN, C = terms.whitenessOffset, k = terms.tintOffset;
    const V tint = hn::Div(hn::Mul(hn::Sub(hn::Set(d, k), T), hn::Set(d, Q)), hn::Set(d, n));
    const V x = Stored(d, hn::Div(hn::Sub(hn::Sub(hn::Add(tint, W), Y), hn::Set(d, C)),
                                  hn::Set(d, P - Q * m / n)));
    const V y = Stored(
        d, hn::Div(hn::Sub(hn::Sub(T, hn::Mul(hn::Set(d, m), x)), hn::Set(d, k)), hn::Set(d, n)));
    StoreChromaticity(d, Y, x, y, InBounds(d, backward_input::kGanzWhitenessMin, W, T), yxy, state);
}

void WhitenessRows(const WhitenessTerms& terms, const float* rows, std::size_t count, float* yxy,
                   std::uint8_t* state) {
    const D d;
    EachVector(rows, count, yxy, state, [&](V Y, V W, V T, float* values, std::uint8_t* states) {
        if (terms.start == WhitenessStart::CIE) return CIELanes(d, terms, Y, W, T, values, states);
        GanzLanes(d, terms, Y, W, T, values, states);
    });
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kWhitenessRows = TINTOVAR_PER_TARGET(WhitenessRows);
}  // namespace

WhitenessTerms whitenessTerms(const clsConvCalculator& calc, WhitenessStart start,
                              ObserverIndex observer, IlluminantIndex illuminant) {
    const bool ganz = start == WhitenessStart::Ganz;
    const ObserverIndex o = ganz ? ganz_griesser::kObserver : observer;
    const IlluminantIndex i = ganz ? ganz_griesser::kIlluminant : illuminant;
    float Xn = 0, Yn = 0, Zn = 0, xn = 0, yn = 0;
    calc.ReferenceWhite(o, i, Xn, Yn, Zn, xn, yn);
    WhitenessTerms terms{start, o, i, xn, yn, cie15::tintWeight(o), 0, 0};
    if (ganz) {
        terms.whitenessOffset = ganz_griesser::whitenessConstant(xn, yn);
        terms.tintOffset = ganz_griesser::tintConstant(xn, yn);
    }
    return terms;
}

void whitenessToYxy(const WhitenessTerms& terms, const float* rows, std::size_t count, float* yxy,
                    std::uint8_t* state) {
    TINTOVAR_DISPATCH(kWhitenessRows)(terms, rows, count, yxy, state);
}

}  // namespace tintovar::kernel
#endif
