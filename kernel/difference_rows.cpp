// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off: the calculator never fuses a product
// into a sum, so neither may a lane.
//
// Each lane repeats the calculator's formula (calculator/colour_difference.cpp) step by step, in
// double, with the same operations in the same order: sums, products, quotients and square roots
// are correctly rounded in a vector as in a scalar, so a lane gets the calculator's bits. ΔE*ab,
// ΔE94 and ΔE CMC (its weights the standard's, worked out once by the calculator) are nothing
// else. ΔE00 has two steps without a vector twin that rounds as the C library
// does, the arctangent and the exponential of its rotation term; they are taken with std::atan and
// std::exp lane by lane, only for the lanes whose hue lies past the rotation's cut at 125° and
// whose c and h both differ from 0 (elsewhere RT c h is ±0 and leaves the sum as it is). Two hues
// exactly opposite (their mean taken from the arctangent of each) and every lane whose result is
// not a finite single (where the calculator throws) are handed to the calculator's own function.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/difference_rows.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
// clang-format on

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "calculator/colour_difference_terms.h"
#include "calculator/single_precision.h"
#include "kernel/difference_rows.h"
#include "kernel/dispatch.h"

#ifndef TINTOVAR_DIFFERENCE_ROWS_ONCE
#define TINTOVAR_DIFFERENCE_ROWS_ONCE
namespace tintovar::kernel::difference {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// One row through one of the calculator's formulas: `evaluate(out)` writes its `count` values,
// or they are NaNs where it throws.
template <class Evaluate>
void calculatorRow(int count, float* out, const Evaluate& evaluate) {
    try {
        evaluate(out);
    } catch (const CalcError&) {
        std::fill_n(out, count, std::numeric_limits<float>::quiet_NaN());
    }
}

}  // namespace tintovar::kernel::difference
#endif

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

using M = hn::Mask<D>;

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

// A formula's values lane by lane, and the lanes to hand to the calculator's own function.
template <int count>
struct Differences {
    V values[count];
    M handBack;
};

struct Factors {
    V kL, kC, kH;
};

Factors FactorsOf(D d, const ParametricFactors& k) {
    return {hn::Set(d, k.kL), hn::Set(d, k.kC), hn::Set(d, k.kH)};
}

HWY_INLINE V Chroma(V a, V b) { return hn::Sqrt(hn::Add(hn::Mul(a, a), hn::Mul(b, b))); }

// DeltaE00 of standard 1 and sample 2.
HWY_INLINE Differences<4> DeltaE00Lanes(D d, const Factors& k, V L1, V a1, V b1, V L2, V a2, V b2) {
    const V zero = hn::Zero(d), one = hn::Set(d, 1.0), half = hn::Set(d, 0.5),
            two = hn::Set(d, 2.0);
    const V meanChroma = hn::Mul(hn::Add(Chroma(a1, b1), Chroma(a2, b2)), half);
    const V aScale =
        hn::Add(one, hn::Mul(hn::Sub(one, hn::Sqrt(ChromaSeventh(d, meanChroma))), half));
    const V pa1 = hn::Mul(aScale, a1), pa2 = hn::Mul(aScale, a2);
    const V pC1 = Chroma(pa1, b1), pC2 = Chroma(pa2, b2);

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
    return {{hn::Sqrt(squares), dL, dC, dH}, opposite};
}

/*
 * ΔL*, ΔC*ab and ΔH*ab of standard 1 and sample 2 with the standard's chroma, as
 * lightnessChromaHue and hueDifference:
 *
 *      ΔH*ab = s * sqrt(2 (C1 C2 - a1 a2 - b1 b2)),   s = sign of (a1 b2 - a2 b1), + for 0
 */
struct LightnessChromaHue {
    V dL, dC, dH, standardChroma;
};

HWY_INLINE LightnessChromaHue LightnessChromaHueLanes(D d, V L1, V a1, V b1, V L2, V a2, V b2) {
    const V zero = hn::Zero(d);
    const V C1 = Chroma(a1, b1), C2 = Chroma(a2, b2);
    const V squared = hn::Mul(hn::Set(d, 2.0),
                              hn::Sub(hn::Mul(C1, C2), hn::Add(hn::Mul(a1, a2), hn::Mul(b1, b2))));
    const V magnitude = hn::IfThenElseZero(hn::Gt(squared, zero), hn::Sqrt(squared));
    const M negative = hn::Lt(hn::Sub(hn::Mul(a1, b2), hn::Mul(a2, b1)), zero);
    return {hn::Sub(L2, L1), hn::Sub(C2, C1),
            hn::IfThenElse(negative, hn::Neg(magnitude), magnitude), C1};
}

// ΔE*ab, ΔL*, Δa*, Δb*, ΔC*ab, ΔH*ab, as DeltaE76.
HWY_INLINE Differences<6> DeltaE76Lanes(D d, V L1, V a1, V b1, V L2, V a2, V b2) {
    const V dL = hn::Sub(L2, L1), da = hn::Sub(a2, a1), db = hn::Sub(b2, b1);
    const LightnessChromaHue t = LightnessChromaHueLanes(d, L1, a1, b1, L2, a2, b2);
    const V dE = hn::Sqrt(hn::Add(hn::Add(hn::Mul(dL, dL), hn::Mul(da, da)), hn::Mul(db, db)));
    return {{dE, dL, da, db, t.dC, t.dH}, hn::FirstN(d, 0)};
}

// ΔE94, ΔL*, ΔC*ab, ΔH*ab, as DeltaE94.
HWY_INLINE Differences<4> DeltaE94Lanes(D d, const Factors& k, V L1, V a1, V b1, V L2, V a2, V b2) {
    const V one = hn::Set(d, 1.0);
    const LightnessChromaHue t = LightnessChromaHueLanes(d, L1, a1, b1, L2, a2, b2);
    const V SC = hn::Add(one, hn::Mul(hn::Set(d, cie116::kChromaWeight), t.standardChroma));
    const V SH = hn::Add(one, hn::Mul(hn::Set(d, cie116::kHueWeight), t.standardChroma));
    const V l = hn::Div(t.dL, k.kL);
    const V c = hn::Div(t.dC, hn::Mul(k.kC, SC));
    const V h = hn::Div(t.dH, hn::Mul(k.kH, SH));
    const V dE = hn::Sqrt(hn::Add(hn::Add(hn::Mul(l, l), hn::Mul(c, c)), hn::Mul(h, h)));
    return {{dE, t.dL, t.dC, t.dH}, hn::FirstN(d, 0)};
}

// ΔE CMC, ΔL*, ΔC*ab, ΔH*ab against one standard, as DeltaECMC with the standard's weights: a
// divisor of 0 (a factor l or c of 0) leaves a lane that is not a finite single, which the
// calculator refuses.
HWY_INLINE Differences<4> DeltaECMCLanes(D d, const CmcWeights& w, V L1, V a1, V b1, V L2, V a2,
                                         V b2) {
    const LightnessChromaHue t = LightnessChromaHueLanes(d, L1, a1, b1, L2, a2, b2);
    const V l = hn::Div(t.dL, hn::Set(d, w.lightness));
    const V c = hn::Div(t.dC, hn::Set(d, w.chroma));
    const V h = hn::Div(t.dH, hn::Set(d, w.hue));
    const V dE = hn::Sqrt(hn::Add(hn::Add(hn::Mul(l, l), hn::Mul(c, c)), hn::Mul(h, h)));
    return {{dE, t.dL, t.dC, t.dH}, hn::FirstN(d, 0)};
}

// The values rounded to single and stored row by row. The lanes with a value beyond the single
// range or not a number join those handed back (the calculator faults or rounds them down to the
// largest single itself; a vector's rounding of such a value differs between targets).
template <int count>
HWY_INLINE M StoreDifferences(D d, const Differences<count>& r, float* out) {
    const DF df;
    const V largest = hn::Set(d, std::numeric_limits<float>::max());
    M handBack = r.handBack;
    for (const V& v : r.values) handBack = hn::Or(handBack, hn::Not(hn::Le(hn::Abs(v), largest)));
    if constexpr (count == 4) {
        hn::StoreInterleaved4(hn::DemoteTo(df, r.values[0]), hn::DemoteTo(df, r.values[1]),
                              hn::DemoteTo(df, r.values[2]), hn::DemoteTo(df, r.values[3]), df,
                              out);
    } else {
        HWY_ALIGN float columns[count][kMostLanes];
        for (int v = 0; v < count; ++v) hn::Store(hn::DemoteTo(df, r.values[v]), df, columns[v]);
        for (std::size_t i = 0; i < hn::Lanes(d); ++i)
            for (int v = 0; v < count; ++v) out[count * i + v] = columns[v][i];
    }
    return handBack;
}

// Rows of `width` singles (3: a sample's L*, a*, b*; 6: a standard's and a sample's) to `count`
// values each; `lanes(rows, values)` works out and stores a vector of rows and says which to give
// to `calculator(row, values)`.
template <int width, int count, class Lanes, class Calculator>
void EachVector(D d, const float* rows, std::size_t rowCount, float* out, const Lanes& lanes,
                const Calculator& calculator) {
    const std::size_t step = hn::Lanes(d);
    std::uint8_t handBack[(kMostLanes + 7) / 8];
    const auto vector = [&](const float* in, float* values, std::size_t first, std::size_t n) {
        hn::StoreMaskBits(d, lanes(in, values), handBack);
        for (std::size_t i = 0; i < n; ++i)
            if (handBack[i / 8] >> (i % 8) & 1) calculator(first + i, values + count * i);
    };
    std::size_t r = 0;
    for (; r + step <= rowCount; r += step) vector(rows + width * r, out + count * r, r, step);
    if (r == rowCount) return;
    // The last rows through a whole vector of their own, the lanes past them zero.
    HWY_ALIGN float in[width * kMostLanes] = {};
    HWY_ALIGN float values[count * kMostLanes];
    const std::size_t rest = rowCount - r;
    std::copy_n(rows + width * r, width * rest, in);
    vector(in, values, r, rest);
    std::copy_n(values, count * rest, out + count * r);
}

// A formula's rows against one standard.
template <class Formula>
void RowsAgainst(const Formula& formula, const LabColour& standard, const float* lab,
                 std::size_t rows, float* out) {
    const D d;
    const V L1 = hn::Set(d, standard.L), a1 = hn::Set(d, standard.a), b1 = hn::Set(d, standard.b);
    EachVector<3, Formula::kCount>(
        d, lab, rows, out,
        [&](const float* in, float* values) {
            V L2, a2, b2;
            LoadRows(d, in, L2, a2, b2);
            return StoreDifferences(d, formula.Lanes(d, L1, a1, b1, L2, a2, b2), values);
        },
        [&](std::size_t row, float* values) {
            const float* sample = lab + 3 * row;
            difference::calculatorRow(Formula::kCount, values, [&](float* v) {
                formula.Calculator(standard, {sample[0], sample[1], sample[2]}, v);
            });
        });
}

// The same for pairs, each row with its own standard.
template <class Formula>
void PairRows(const Formula& formula, const float* pairs, std::size_t rows, float* out) {
    const D d;
    EachVector<6, Formula::kCount>(
        d, pairs, rows, out,
        [&](const float* in, float* values) {
            // Six columns apart: the standards' and the samples' values of a vector of rows.
            HWY_ALIGN float columns[6][kMostLanes];
            for (std::size_t i = 0; i < hn::Lanes(d); ++i)
                for (int c = 0; c < 6; ++c) columns[c][i] = in[6 * i + c];
            const DF df;
            V v[6];
            for (int c = 0; c < 6; ++c) v[c] = hn::PromoteTo(d, hn::Load(df, columns[c]));
            return StoreDifferences(d, formula.Lanes(d, v[0], v[1], v[2], v[3], v[4], v[5]),
                                    values);
        },
        [&](std::size_t row, float* values) {
            const float* p = pairs + 6 * row;
            difference::calculatorRow(Formula::kCount, values, [&](float* v) {
                formula.Calculator({p[0], p[1], p[2]}, {p[3], p[4], p[5]}, v);
            });
        });
}

// Each formula's lanes and the calculator's function beside them, its values in the order of
// the lanes'.
void StoreWeighted(const WeightedDifference& d, float* v) {
    v[0] = d.dE, v[1] = d.dL, v[2] = d.dC, v[3] = d.dH;
}

struct CIELabFormula {
    static constexpr int kCount = 6;
    Differences<6> Lanes(D d, V L1, V a1, V b1, V L2, V a2, V b2) const {
        return DeltaE76Lanes(d, L1, a1, b1, L2, a2, b2);
    }
    void Calculator(const LabColour& standard, const LabColour& sample, float* v) const {
        const CIELabDifference d = DeltaE76(standard, sample);
        v[0] = d.dE, v[1] = d.dL, v[2] = d.da, v[3] = d.db, v[4] = d.dC, v[5] = d.dH;
    }
};

// ΔE94 or ΔE00, weighted by the parametric factors.
template <Differences<4> (*lanes)(D, const Factors&, V, V, V, V, V, V),
          WeightedDifference (*calculator)(const LabColour&, const LabColour&,
                                           const ParametricFactors&)>
struct WeightedFormula {
    static constexpr int kCount = 4;
    Factors factors;
    ParametricFactors k;
    Differences<4> Lanes(D d, V L1, V a1, V b1, V L2, V a2, V b2) const {
        return lanes(d, factors, L1, a1, b1, L2, a2, b2);
    }
    void Calculator(const LabColour& standard, const LabColour& sample, float* v) const {
        StoreWeighted(calculator(standard, sample, k), v);
    }
};

using CIE94Formula = WeightedFormula<DeltaE94Lanes, DeltaE94>;
using CIEDE2000Formula = WeightedFormula<DeltaE00Lanes, DeltaE00>;

// ΔE CMC against one standard, whose weights are worked out once.
struct CMCFormula {
    static constexpr int kCount = 4;
    CmcWeights weights;
    Differences<4> Lanes(D d, V L1, V a1, V b1, V L2, V a2, V b2) const {
        return DeltaECMCLanes(d, weights, L1, a1, b1, L2, a2, b2);
    }
    void Calculator(const LabColour& standard, const LabColour& sample, float* v) const {
        StoreWeighted(DeltaECMCWithWeights(standard, weights, sample), v);
    }
};

void DeltaE76Rows(const LabColour& standard, const float* lab, std::size_t count, float* out) {
    RowsAgainst(CIELabFormula{}, standard, lab, count, out);
}

void DeltaE76Pairs(const float* pairs, std::size_t count, float* out) {
    PairRows(CIELabFormula{}, pairs, count, out);
}

void DeltaE94Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out) {
    RowsAgainst(CIE94Formula{FactorsOf(D(), k), k}, standard, lab, count, out);
}

void DeltaE94Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out) {
    PairRows(CIE94Formula{FactorsOf(D(), k), k}, pairs, count, out);
}

void DeltaE00Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out) {
    RowsAgainst(CIEDE2000Formula{FactorsOf(D(), k), k}, standard, lab, count, out);
}

void DeltaE00Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out) {
    PairRows(CIEDE2000Formula{FactorsOf(D(), k), k}, pairs, count, out);
}

void DeltaECMCRows(const LabColour& standard, const CmcWeights& weights, const float* lab,
                   std::size_t count, float* out) {
    RowsAgainst(CMCFormula{weights}, standard, lab, count, out);
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kDeltaE76Rows = TINTOVAR_PER_TARGET(DeltaE76Rows);
constexpr auto kDeltaE76Pairs = TINTOVAR_PER_TARGET(DeltaE76Pairs);
constexpr auto kDeltaE94Rows = TINTOVAR_PER_TARGET(DeltaE94Rows);
constexpr auto kDeltaE94Pairs = TINTOVAR_PER_TARGET(DeltaE94Pairs);
constexpr auto kDeltaE00Rows = TINTOVAR_PER_TARGET(DeltaE00Rows);
constexpr auto kDeltaE00Pairs = TINTOVAR_PER_TARGET(DeltaE00Pairs);
constexpr auto kDeltaECMCRows = TINTOVAR_PER_TARGET(DeltaECMCRows);
}  // namespace

void deltaE76Rows(const LabColour& standard, const float* lab, std::size_t count, float* out) {
    TINTOVAR_DISPATCH(kDeltaE76Rows)(standard, lab, count, out);
}

void deltaE76Pairs(const float* pairs, std::size_t count, float* out) {
    TINTOVAR_DISPATCH(kDeltaE76Pairs)(pairs, count, out);
}

void deltaE94Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out) {
    TINTOVAR_DISPATCH(kDeltaE94Rows)(standard, k, lab, count, out);
}

void deltaE94Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out) {
    TINTOVAR_DISPATCH(kDeltaE94Pairs)(k, pairs, count, out);
}

void deltaE00Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out) {
    TINTOVAR_DISPATCH(kDeltaE00Rows)(standard, k, lab, count, out);
}

void deltaE00Pairs(const ParametricFactors& k, const float* pairs, std::size_t count, float* out) {
    TINTOVAR_DISPATCH(kDeltaE00Pairs)(k, pairs, count, out);
}

void deltaECMCRows(const LabColour& standard, const CmcFactors& k, const float* lab,
                   std::size_t count, float* out) {
    TINTOVAR_DISPATCH(kDeltaECMCRows)(standard, cmcWeights(standard, k), lab, count, out);
}

bool kernelHasAgainstStandard(DifferenceFormula formula) {
    return kernelHas(formula) || formula == DifferenceFormula::CMC;
}

void differenceRows(DifferenceFormula formula, const DifferenceSettings& settings,
                    const LabColour& standard, const float* lab, std::size_t count, float* out) {
    if (formula == DifferenceFormula::CMC)
        return deltaECMCRows(standard, settings.cmc, lab, count, out);
    differenceRows(formula, standard, settings.factors, lab, count, out);
}

bool kernelHas(DifferenceFormula formula) {
    return formula == DifferenceFormula::CIELab || formula == DifferenceFormula::CIE94 ||
           formula == DifferenceFormula::CIEDE2000;
}

void differenceRows(DifferenceFormula formula, const LabColour& standard,
                    const ParametricFactors& k, const float* lab, std::size_t count, float* out) {
    switch (formula) {
        case DifferenceFormula::CIELab: return deltaE76Rows(standard, lab, count, out);
        case DifferenceFormula::CIE94: return deltaE94Rows(standard, k, lab, count, out);
        case DifferenceFormula::CIEDE2000: return deltaE00Rows(standard, k, lab, count, out);
        default: precision::fail(CalcErrorNumber::InvalidCall);
    }
}

void differencePairs(DifferenceFormula formula, const ParametricFactors& k, const float* pairs,
                     std::size_t count, float* out) {
    switch (formula) {
        case DifferenceFormula::CIELab: return deltaE76Pairs(pairs, count, out);
        case DifferenceFormula::CIE94: return deltaE94Pairs(k, pairs, count, out);
        case DifferenceFormula::CIEDE2000: return deltaE00Pairs(k, pairs, count, out);
        default: precision::fail(CalcErrorNumber::InvalidCall);
    }
}

}  // namespace tintovar::kernel
#endif
