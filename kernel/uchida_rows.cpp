// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off, as the calculator rounds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/uchida_rows.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
#include "kernel/xyz_lanes-inl.h"
// clang-format on

#include "calculator/fraction_power.h"
#include "calculator/whiteness_terms.h"
#include "kernel/dispatch.h"
#include "kernel/uchida_rows.h"

#ifndef TINTOVAR_UCHIDA_ROWS_ONCE
#define TINTOVAR_UCHIDA_ROWS_ONCE
namespace tintovar::kernel {

// What the formula takes of the observer and the white.
struct UchidaTerms {
    double xn, yn;                               // the white's chromaticity
    double tintWeight;                           // the CIE tint's k
    double a0, a1, b0, b1;                       // the limit branch's coefficients
    const precision::FractionPowerTable* power;  // of the exponent 0.82
};

}  // namespace tintovar::kernel
#endif

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

/*
 * Lane by lane, Yxy2WUchida with the calculator's roundings (each single(...) a Stored value):
 *
 *      W = single(Y + 800 (xn - x) + 1700 (yn - y)),   T = single(k (xn - x) - 650 (yn - y))
 *      D = single((T + T) T),   L = single(5 Y - 275)
 *      40 < W < L:   single(W - D)
 *      W >= L:       single(limit - D), limit = single(s ((5 Y - 275) - 800 A + 1700 B)) with
 *                    p = single((100 - Y) a1 + a0 - xn), q likewise with b1, b0, yn:
 *                    A = single(quick p^0.82), B likewise, s = 1 where p >= 0 and q >= 0;
 *                    A = single(xn - x), B = single(yn - y), s = -1 elsewhere
 *      otherwise:    W
 *
 * A lane is kept where every single the calculator rounds on its way is finite (elsewhere it
 * faults) and, in the limit branch with p and q from 0, where both quick powers decide their
 * single as FractionPower::single does (those lie well inside the single range).
 */
// single(v) as the calculator takes it, and in `finite` whether it is a finite single: below
// 2^128 - 2^103, halfway from the largest single to 2^128, to which a tie rounds (even), and no
// NaN. (Stored alone does not tell: some instruction sets clamp to the largest single.)
HWY_INLINE V Single(D d, V v, hn::Mask<D>& finite) {
    finite = hn::Lt(hn::Abs(v), hn::Set(d, 0x1.ffffffp127));
    return Stored(d, v);
}

HWY_INLINE hn::Mask<D> PowerDecided(D d, V r, hn::Mask<D> inRange) {
    return hn::And(inRange, hn::And(WithinSingleRange(d, r), DecidesSingle(d, r)));
}

HWY_INLINE void UchidaLanes(D d, const UchidaTerms& terms, V Y, V x, V y, float* out,
                            std::uint8_t* state) {
    const DF df;
    const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
    const V dx = hn::Sub(hn::Set(d, terms.xn), x), dy = hn::Sub(hn::Set(d, terms.yn), y);
    const V whitenessX = hn::Set(d, cie15::kWhitenessX);
    const V whitenessY = hn::Set(d, cie15::kWhitenessY);
    hn::Mask<D> finiteW, finiteT, finitePenalty, finiteL;
    const V W =
        Single(d, hn::Add(hn::Add(Y, hn::Mul(whitenessX, dx)), hn::Mul(whitenessY, dy)), finiteW);
    const V T = Single(
        d,
        hn::Sub(hn::Mul(hn::Set(d, terms.tintWeight), dx), hn::Mul(hn::Set(d, cie15::kTintY), dy)),
        finiteT);
    const V penalty = Single(d, hn::Mul(hn::Add(T, T), T), finitePenalty);  // D
    const V line = hn::Sub(hn::Mul(hn::Set(d, uchida::kSlope), Y), hn::Set(d, uchida::kIntercept));
    const V L = Single(d, line, finiteL);
    auto kept = hn::And(hn::And(finiteW, finiteT), hn::And(finitePenalty, finiteL));
    const auto band = hn::And(hn::Gt(W, hn::Set(d, uchida::kLowerBound)), hn::Lt(W, L));
    const auto beyond = hn::Ge(W, L);

    hn::Mask<D> finiteP, finiteQ, finiteDx, finiteDy, finiteLimit, finiteFromLimit, finiteFromBand;
    const V below = hn::Sub(hn::Set(d, uchida::kWhiteY), Y);
    const V p = Single(d,
                       hn::Sub(hn::Add(hn::Mul(below, hn::Set(d, terms.a1)), hn::Set(d, terms.a0)),
                               hn::Set(d, terms.xn)),
                       finiteP);
    const V q = Single(d,
                       hn::Sub(hn::Add(hn::Mul(below, hn::Set(d, terms.b1)), hn::Set(d, terms.b0)),
                               hn::Set(d, terms.yn)),
                       finiteQ);
    const auto positive = hn::And(hn::Ge(p, zero), hn::Ge(q, zero));
    hn::Mask<D> pInRange, qInRange;
    const V powerP = QuickFractionPower(d, *terms.power, p, pInRange);
    const V powerQ = QuickFractionPower(d, *terms.power, q, qInRange);
    const auto powersDecided =
        hn::And(PowerDecided(d, powerP, pInRange), PowerDecided(d, powerQ, qInRange));
    const V offsetX = Single(d, dx, finiteDx), offsetY = Single(d, dy, finiteDy);
    const V A = hn::IfThenElse(positive, Stored(d, powerP), offsetX);
    const V B = hn::IfThenElse(positive, Stored(d, powerQ), offsetY);
    const V sign = hn::IfThenElse(positive, one, hn::Neg(one));
    const V limit = Single(
        d, hn::Mul(sign, hn::Add(hn::Sub(line, hn::Mul(whitenessX, A)), hn::Mul(whitenessY, B))),
        finiteLimit);
    const V fromLimit = Single(d, hn::Sub(limit, penalty), finiteFromLimit);
    const V fromBand = Single(d, hn::Sub(W, penalty), finiteFromBand);
    const auto limitKept =
        hn::And(hn::And(hn::And(finiteP, finiteQ), hn::And(finiteLimit, finiteFromLimit)),
                hn::Or(hn::And(positive, powersDecided),
                       hn::AndNot(positive, hn::And(finiteDx, finiteDy))));
    // Each branch's own roundings, where the lane takes it.
    const auto branchKept =
        hn::Or(hn::Or(hn::And(band, finiteFromBand), hn::And(beyond, limitKept)),
               hn::Not(hn::Or(band, beyond)));
    kept = hn::And(kept, branchKept);
    const V whiteness = hn::IfThenElse(band, fromBand, hn::IfThenElse(beyond, fromLimit, W));
    hn::StoreInterleaved3(hn::DemoteTo(df, Y), hn::DemoteTo(df, whiteness), hn::DemoteTo(df, T), df,
                          out);
    StoreBytes(d, hn::IfThenZeroElse(kept, hn::Set(d, kScalar)), state);
}

void UchidaRows(const UchidaTerms& terms, const float* yxy, std::size_t count, float* out,
                std::uint8_t* state) {
    EachVector(yxy, count, out, state, [&](V Y, V x, V y, float* values, std::uint8_t* states) {
        UchidaLanes(D(), terms, Y, x, y, values, states);
    });
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kUchidaRows = TINTOVAR_PER_TARGET(UchidaRows);
}  // namespace

void uchidaRows(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                const float* yxy, std::size_t count, float* out, std::uint8_t* state) {
    // The coefficients exist for the 2° and the 10° observer alone; the calculator says why any
    // other faults.
    if (observer != 1 && observer != 2) {
        std::fill_n(state, count, std::uint8_t(kScalar));
        return;
    }
    static const precision::FractionPower power(uchida::kExponent);
    const KernelWhite white = kernelWhite(calc, observer, illuminant);
    const int column = observer - 1;
    const UchidaTerms terms{white.xn,
                            white.yn,
                            cie15::tintWeight(observer),
                            uchida::kA0[column],
                            uchida::kA1[column],
                            uchida::kB0[column],
                            uchida::kB1[column],
                            power.table()};
    if (!terms.power) {
        std::fill_n(state, count, std::uint8_t(kScalar));
        return;
    }
    TINTOVAR_DISPATCH(kUchidaRows)(terms, yxy, count, out, state);
}

}  // namespace tintovar::kernel
#endif
