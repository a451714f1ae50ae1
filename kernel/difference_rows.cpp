// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch. Built with -ffp-contract=off: DeltaE00 never fuses a product into a sum, so neither
// may a lane.
//
// Each lane repeats DeltaE00 (calculator/colour_difference.cpp) step by step, in double, with the
// same operations in the same order: sums, products, quotients and square roots are correctly
// rounded in a vector as in a scalar, so a lane gets the calculator's bits. Two steps have no
// vector twin that rounds as the C library does, the arctangent and the exponential of the
// rotation term; they are taken with std::atan and std::exp lane by lane, only for the lanes
// whose hue lies past the rotation's cut at 125° and whose c and h both differ from 0 (elsewhere
// RT c h is ±0 and leaves the sum as it is). Two hues exactly opposite (their mean by the
// arctangent of each) and every lane whose result is not a finite single (where the calculator
// throws) are handed to the calculator's own function.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/difference_rows.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "calculator/ciede2000_terms.h"
#include "kernel/difference_rows.h"

#ifndef TINTOVAR_DIFFERENCE_ROWS_ONCE
#define TINTOVAR_DIFFERENCE_ROWS_ONCE
namespace tintovar::kernel::difference {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// One row through the calculator's DeltaE00: its four values, or four NaNs where it throws.
inline void calculatorRow(const LabColour& standard, const LabColour& sample,
                          const ParametricFactors& k, float* out) {
    try {
        const WeightedDifference d = DeltaE00(standard, sample, k);
        out[0] = d.dE, out[1] = d.dL, out[2] = d.dC, out[3] = d.dH;
    } catch (const CalcError&) {
        std::fill_n(out, 4, std::numeric_limits<float>::quiet_NaN());
    }
}

}  // namespace tintovar::kernel::difference
#endif

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;
using M = hn::Mask<D>;
using DF = hn::Rebind<float, D>;

constexpr std::size_t kMostLanes = HWY_MAX_BYTES / sizeof(double);

// C^7 / (C^7 + 25^7), as chromaSeventh.
HWY_INLINE V ChromaSeventh(D d, V C) {
    const V C2 = hn::Mul(C, C);
    const V C7 = hn::Mul(hn::Mul(hn::Mul(C2, C2), C2), C);
    return hn::Div(C7, hn::Add(C7, hn::Set(d, cie142::kChromaPivot7)));
}

// f(v) of the lanes in `lanes`, one lane at a time; the others keep v.
template <class F>
HWY_INLINE V EachLane(D d, M lanes, V v, F f) {
    HWY_ALIGN double values[kMostLanes];
    std::uint8_t bits[(kMostLanes + 7) / 8] = {};
    hn::Store(v, d, values);
    hn::StoreMaskBits(d, lanes, bits);
    for (std::size_t i = 0; i < hn::Lanes(d); ++i)
        if (bits[i / 8] >> (i % 8) & 1) values[i] = f(values[i]);
    return hn::Load(d, values);
}

// T of the hue weight from the cosine c and sine s of h̄′, as hueWeightT.
HWY_INLINE V HueWeightT(D d, V c, V s) {
    const V one = hn::Set(d, 1.0), two = hn::Set(d, 2.0), three = hn::Set(d, 3.0),
            four = hn::Set(d, 4.0);
    const V cos2 = hn::Sub(hn::Mul(hn::Mul(two, c), c), one);
    const V cos3 = hn::Mul(c, hn::Sub(hn::Mul(hn::Mul(four, c), c), three));
    const V sin2 = hn::Mul(hn::Mul(two, s), c);
    const V sin3 = hn::Mul(s, hn::Sub(three, hn::Mul(hn::Mul(four, s), s)));
    const V cos4 = hn::Sub(hn::Mul(hn::Mul(two, cos2), cos2), one);
    const V sin4 = hn::Mul(hn::Mul(two, sin2), cos2);
    const V cosines[4] = {c, cos2, cos3, cos4}, sines[4] = {s, sin2, sin3, sin4};
    V T = one;
    for (int m = 0; m < 4; ++m) {
        const cie142::HueTerm& term = cie142::kHueTerms[m];
        T = hn::Add(T, hn::Mul(hn::Set(d, term.weight),
                               hn::Sub(hn::Mul(cosines[m], hn::Set(d, term.cosOffset)),
                                       hn::Mul(sines[m], hn::Set(d, term.sinOffset)))));
    }
    return T;
}

// RT of rotationTerm for the lanes in `lanes`, whose hues lie past the cut.
HWY_INLINE V RotationTerm(D d, M lanes, V cosHue, V sinHue, V meanC) {
    const V zero = hn::Zero(d), two = hn::Set(d, 2.0);
    const V dc = hn::Add(hn::Mul(cosHue, hn::Set(d, cie142::kCos275)),
                         hn::Mul(sinHue, hn::Set(d, cie142::kSin275)));
    const V ds = hn::Sub(hn::Mul(sinHue, hn::Set(d, cie142::kCos275)),
                         hn::Mul(cosHue, hn::Set(d, cie142::kSin275)));
    const M near = hn::Le(hn::Abs(ds), dc);
    const V ratio = hn::Div(hn::IfThenElse(near, ds, dc), hn::IfThenElse(near, dc, ds));
    const V arctangent = EachLane(d, lanes, ratio, [](double r) { return std::atan(r); });
    const V quarter = hn::IfThenElse(hn::Lt(ds, zero), hn::Set(d, -std::numbers::pi / 2.0),
                                     hn::Set(d, std::numbers::pi / 2.0));
    const V radians = hn::IfThenElse(near, arctangent, hn::Sub(quarter, arctangent));
    const V offset = hn::Mul(hn::Mul(radians, hn::Set(d, difference::kDegreesPerRadian)),
                             hn::Set(d, cie142::kPerWidth));
    const V exponential =
        EachLane(d, lanes, hn::Mul(hn::Neg(offset), offset), [](double v) { return std::exp(v); });
    const V rotation = hn::Mul(hn::Set(d, cie142::kRotationPeak), exponential);
    // sineUpTo60Degrees
    const V x = hn::Mul(hn::Mul(two, rotation), hn::Set(d, difference::kRadiansPerDegree));
    const V x2 = hn::Mul(x, x);
    V sum = zero;
    for (const double term : cie142::kSineTerms) sum = hn::Add(hn::Mul(sum, x2), hn::Set(d, term));
    const V sine = hn::Mul(sum, x);
    return hn::Mul(hn::Mul(hn::Neg(sine), two), hn::Sqrt(ChromaSeventh(d, meanC)));
}

struct Factors {
    V kL, kC, kH;
};

struct Differences {
    V dE, dL, dC, dH;
    M handBack;  // for the calculator's own function
};

// DeltaE00 of standard 1 and sample 2, lane by lane.
HWY_INLINE Differences DeltaE00Lanes(D d, const Factors& k, V L1, V a1, V b1, V L2, V a2, V b2) {
    const V zero = hn::Zero(d), one = hn::Set(d, 1.0), half = hn::Set(d, 0.5),
            two = hn::Set(d, 2.0);
    const V C1 = hn::Sqrt(hn::Add(hn::Mul(a1, a1), hn::Mul(b1, b1)));
    const V C2 = hn::Sqrt(hn::Add(hn::Mul(a2, a2), hn::Mul(b2, b2)));
    const V meanChroma = hn::Mul(hn::Add(C1, C2), half);
    const V aScale =
        hn::Add(one, hn::Mul(hn::Sub(one, hn::Sqrt(ChromaSeventh(d, meanChroma))), half));
    const V pa1 = hn::Mul(aScale, a1), pa2 = hn::Mul(aScale, a2);
    const V pC1 = hn::Sqrt(hn::Add(hn::Mul(pa1, pa1), hn::Mul(b1, b1)));
    const V pC2 = hn::Sqrt(hn::Add(hn::Mul(pa2, pa2), hn::Mul(b2, b2)));

    // meanHue: the direction of the sum of the unit vectors, or a grey colour's partner's hue.
    const M grey1 = hn::Eq(pC1, zero), grey2 = hn::Eq(pC2, zero);
    const M grey = hn::Or(grey1, grey2);
    const V cross = hn::Sub(hn::Mul(pa1, b2), hn::Mul(pa2, b1));
    const V dot = hn::Add(hn::Mul(pa1, pa2), hn::Mul(b1, b2));
    const M opposite = hn::AndNot(grey, hn::And(hn::Eq(cross, zero), hn::Lt(dot, zero)));
    const V x = hn::Add(hn::Mul(pa1, pC2), hn::Mul(pa2, pC1));
    const V y = hn::Add(hn::Mul(b1, pC2), hn::Mul(b2, pC1));
    const V inverseLength = hn::Div(one, hn::Sqrt(hn::Add(hn::Mul(x, x), hn::Mul(y, y))));
    V cosHue = hn::Mul(x, inverseLength), sinHue = hn::Mul(y, inverseLength);
    M negative = hn::Lt(cross, zero);
    if (!hn::AllFalse(d, grey)) {
        const V pa = hn::IfThenElse(grey1, pa2, pa1), pb = hn::IfThenElse(grey1, b2, b1);
        const V pC = hn::IfThenElse(grey1, pC2, pC1);
        const M both = hn::And(grey1, grey2);
        cosHue = hn::IfThenElse(grey, hn::IfThenElse(both, one, hn::Div(pa, pC)), cosHue);
        sinHue = hn::IfThenElse(grey, hn::IfThenElseZero(hn::Not(both), hn::Div(pb, pC)), sinHue);
        negative = hn::AndNot(grey, negative);
    }

    const V dL = hn::Sub(L2, L1);
    const V dC = hn::Sub(pC2, pC1);
    const V hueSquared = hn::Mul(two, hn::Sub(hn::Mul(pC1, pC2), dot));
    const V hueMagnitude = hn::IfThenElseZero(hn::Gt(hueSquared, zero), hn::Sqrt(hueSquared));
    const V dH = hn::IfThenElse(negative, hn::Neg(hueMagnitude), hueMagnitude);

    const V meanL = hn::Mul(hn::Add(L1, L2), half);
    const V meanC = hn::Mul(hn::Add(pC1, pC2), half);
    const V T = HueWeightT(d, cosHue, sinHue);

    const V lightness = hn::Sub(meanL, hn::Set(d, cie142::kLightnessMid));
    const V lightnessOffset = hn::Mul(lightness, lightness);
    const V SL = hn::Add(
        one, hn::Div(hn::Mul(hn::Set(d, cie142::kLightnessWeight), lightnessOffset),
                     hn::Sqrt(hn::Add(hn::Set(d, cie142::kLightnessSoftening), lightnessOffset))));
    const V SC = hn::Add(one, hn::Mul(hn::Set(d, cie142::kChromaWeight), meanC));
    const V SH = hn::Add(one, hn::Mul(hn::Mul(hn::Set(d, cie142::kHueWeight), meanC), T));

    const V l = hn::Div(dL, hn::Mul(k.kL, SL));
    const V c = hn::Div(dC, hn::Mul(k.kC, SC));
    const V h = hn::Div(dH, hn::Mul(k.kH, SH));
    V squares = hn::Add(hn::Add(hn::Mul(l, l), hn::Mul(c, c)), hn::Mul(h, h));
    const M belowCut = hn::And(hn::Ge(sinHue, zero), hn::Ge(cosHue, hn::Set(d, cie142::kCos125)));
    const M rotated = hn::AndNot(belowCut, hn::And(hn::Ne(c, zero), hn::Ne(h, zero)));
    if (!hn::AllFalse(d, rotated)) {
        const V RT = RotationTerm(d, rotated, cosHue, sinHue, meanC);
        squares = hn::IfThenElse(rotated, hn::Add(squares, hn::Mul(hn::Mul(RT, c), h)), squares);
    }
    return {hn::Sqrt(squares), dL, dC, dH, opposite};
}

// The four values rounded to single and stored row by row. The lanes with a value beyond the
// single range or not a number join those handed back (the calculator faults or rounds them down
// to the largest single itself; a vector's rounding of such a value differs between targets).
HWY_INLINE M StoreDifferences(D d, const Differences& r, float* out) {
    const DF df;
    hn::StoreInterleaved4(hn::DemoteTo(df, r.dE), hn::DemoteTo(df, r.dL), hn::DemoteTo(df, r.dC),
                          hn::DemoteTo(df, r.dH), df, out);
    const V largest = hn::Set(d, std::numeric_limits<float>::max());
    const auto within = [&](V v) { return hn::Le(hn::Abs(v), largest); };
    const M stored =
        hn::And(hn::And(within(r.dE), within(r.dL)), hn::And(within(r.dC), within(r.dH)));
    return hn::Or(r.handBack, hn::Not(stored));
}

HWY_INLINE void LoadRows(D d, const float* lab, V& L, V& a, V& b) {
    const DF df;
    hn::Vec<DF> vL, va, vb;
    hn::LoadInterleaved3(df, lab, vL, va, vb);
    L = hn::PromoteTo(d, vL);
    a = hn::PromoteTo(d, va);
    b = hn::PromoteTo(d, vb);
}

// Rows of `width` singles, the sample's L*, a*, b* from column `first` on and, for pairs, the
// standard's before it; `lanes(rows, out)` works out a vector of them and says in `handBack`
// which to give the calculator.
template <int width, class Lanes, class Calculator>
void EachVector(D d, const float* rows, std::size_t count, float* out, const Lanes& lanes,
                const Calculator& calculator) {
    const std::size_t step = hn::Lanes(d);
    std::uint8_t handBack[(kMostLanes + 7) / 8];
    const auto vector = [&](const float* in, float* values, std::size_t first, std::size_t n) {
        hn::StoreMaskBits(d, lanes(in, values), handBack);
        for (std::size_t i = 0; i < n; ++i)
            if (handBack[i / 8] >> (i % 8) & 1) calculator(first + i, values + 4 * i);
    };
    std::size_t r = 0;
    for (; r + step <= count; r += step) vector(rows + width * r, out + 4 * r, r, step);
    if (r == count) return;
    // The last rows through a whole vector of their own, the lanes past them zero.
    HWY_ALIGN float in[width * kMostLanes] = {};
    HWY_ALIGN float values[4 * kMostLanes];
    const std::size_t rest = count - r;
    std::copy_n(rows + width * r, width * rest, in);
    vector(in, values, r, rest);
    std::copy_n(values, 4 * rest, out + 4 * r);
}

Factors FactorsOf(D d, const ParametricFactors& k) {
    return {hn::Set(d, k.kL), hn::Set(d, k.kC), hn::Set(d, k.kH)};
}

void DeltaE00Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out) {
    const D d;
    const Factors factors = FactorsOf(d, k);
    const V L1 = hn::Set(d, standard.L), a1 = hn::Set(d, standard.a), b1 = hn::Set(d, standard.b);
    EachVector<3>(
        d, lab, count, out,
        [&](const float* in, float* values) {
            V L2, a2, b2;
            LoadRows(d, in, L2, a2, b2);
            return StoreDifferences(d, DeltaE00Lanes(d, factors, L1, a1, b1, L2, a2, b2), values);
        },
        [&](std::size_t row, float* values) {
            const float* sample = lab + 3 * row;
            difference::calculatorRow(standard, {sample[0], sample[1], sample[2]}, k, values);
        });
}

void DeltaE00Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out) {
    const D d;
    const Factors factors = FactorsOf(d, k);
    EachVector<6>(
        d, pairs, count, out,
        [&](const float* in, float* values) {
            // Six columns apart: the standards' and the samples' values of a vector of rows.
            HWY_ALIGN float columns[6][kMostLanes];
            for (std::size_t i = 0; i < hn::Lanes(d); ++i)
                for (int c = 0; c < 6; ++c) columns[c][i] = in[6 * i + c];
            const DF df;
            V v[6];
            for (int c = 0; c < 6; ++c) v[c] = hn::PromoteTo(d, hn::Load(df, columns[c]));
            return StoreDifferences(
                d, DeltaE00Lanes(d, factors, v[0], v[1], v[2], v[3], v[4], v[5]), values);
        },
        [&](std::size_t row, float* values) {
            const float* p = pairs + 6 * row;
            difference::calculatorRow({p[0], p[1], p[2]}, {p[3], p[4], p[5]}, k, values);
        });
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

HWY_EXPORT(DeltaE00Rows);
HWY_EXPORT(DeltaE00Pairs);

void deltaE00Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out) {
    HWY_DYNAMIC_DISPATCH(DeltaE00Rows)(standard, k, lab, count, out);
}

void deltaE00Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out) {
    HWY_DYNAMIC_DISPATCH(DeltaE00Pairs)(k, pairs, count, out);
}

}  // namespace tintovar::kernel
#endif
