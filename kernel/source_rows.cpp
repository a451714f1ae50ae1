// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off, as the calculator rounds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/source_rows.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
// clang-format on

#include "calculator/correlated_colour_temperature.h"
#include "calculator/planckian_source.h"
#include "kernel/dispatch.h"
#include "kernel/source_rows.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

// Clenshaw's recurrence, bₖ = 2t bₖ₊₁ − bₖ₊₂ + cₖ, f = t b₁ − b₂ + c₀, row by row: the four
// series of the row's piece side by side in a vector (in parts where it holds fewer), their
// coefficients read in place, quicker than gathered lane by lane. The rows of the lanes step
// through the recurrence together, so that their chains of roundings overlap. Each lane's u, v,
// nu, nv from the coefficients at `first` to `out`, four per lane.
HWY_INLINE void SeriesRows(D d, const LocusSeries& series, V first, V t, double* out) {
    using D4 = hn::CappedTag<double, 4>;
    const D4 d4;
    constexpr std::size_t kRows = hn::MaxLanes(D()), kParts = 4 / hn::MaxLanes(D4());
    constexpr std::size_t kChains = kRows * kParts;
    HWY_ALIGN double firsts[kRows], ts[kRows];
    hn::Store(first, d, firsts);
    hn::Store(t, d, ts);
    const double* c[kChains];
    hn::Vec<D4> rowT[kChains], twoT[kChains], b1[kChains], b2[kChains];
    for (std::size_t k = 0; k < kChains; ++k) {
        c[k] = &series[static_cast<std::size_t>(firsts[k / kParts])] + k % kParts * hn::Lanes(d4);
        rowT[k] = hn::Set(d4, ts[k / kParts]);
        twoT[k] = hn::Mul(hn::Set(d4, 2.0), rowT[k]);
        b1[k] = b2[k] = hn::Zero(d4);
    }
    // Unrolled whole, so that the chains stay in registers.
    HWY_UNROLL(8)
    for (int j = locus_series::kDegree; j >= 1; --j) {
        HWY_UNROLL(16)
        for (std::size_t k = 0; k < kChains; ++k) {
            const auto b =
                hn::Add(hn::Sub(hn::Mul(twoT[k], b1[k]), b2[k]), hn::LoadU(d4, c[k] + 4 * j));
            b2[k] = b1[k], b1[k] = b;
        }
    }
    for (std::size_t k = 0; k < kChains; ++k)
        hn::StoreU(hn::Add(hn::Sub(hn::Mul(rowT[k], b1[k]), b2[k]), hn::LoadU(d4, c[k])), d4,
                   out + 4 * (k / kParts) + k % kParts * hn::Lanes(d4));
}

// Whether two singles, widened, hold the same bits: −0 and +0 are different singles.
HWY_INLINE hn::Mask<D> SameBits(V a, V b) {
    const hn::RebindToSigned<D> di;
    return hn::RebindMask(D(), hn::Eq(hn::BitCast(di, a), hn::BitCast(di, b)));
}

/*
 * "Y CCT Duv" to X, Y, Z lane by lane, as YCctDuv2XYZ by the series (seriesSourceXZ):
 *
 *   out of range    Y not above 0 or beyond the singles, the CCT outside 1,000 to 100,000 K,
 *                   |Duv| above 0.05, or a value that is no number
 *   u, v            the locus and its normal at the CCT from the series, u + Duv nu, v − Duv nv
 *   X, Z            1.5 u Y / v and (4 − u − 10v) Y / (2v) at the corners of u ± e, v ± e,
 *                   widened by the slack; kept where both ends give the same finite single,
 *                   else Planck's law summed by the calculator
 *   then the check of the colour
 */
HWY_INLINE void SourceToXYZLanes(D d, const KernelWhite& white, const LocusSeries& series, V Y,
                                 V kelvin, V duv, float* xyz, std::uint8_t* state) {
    using namespace locus_series;
    using namespace source_bracket;
    const DF df;
    const V zero = hn::Zero(d);
    const auto inRange = hn::And(hn::And(hn::Gt(Y, zero), hn::Le(Y, hn::Set(d, kLargestSingle))),
                                 hn::And(hn::And(hn::Ge(kelvin, hn::Set(d, kLowestCct)),
                                                 hn::Le(kelvin, hn::Set(d, kHighestCct))),
                                         hn::Le(hn::Abs(duv), hn::Set(d, kLargestDuv))));
    // A lane out of range goes through the series at a temperature inside it, and is refused.
    const V m = hn::Div(hn::Set(d, 1e6), hn::IfThenElse(inRange, kelvin, hn::Set(d, kLowestCct)));
    const V piece = hn::Min(
        hn::Max(hn::Trunc(hn::Div(hn::Sub(m, hn::Set(d, kLeastMired)), hn::Set(d, kPieceMired))),
                zero),
        hn::Set(d, kPieces - 1.0));
    const V a = hn::Add(hn::Set(d, kLeastMired), hn::Mul(piece, hn::Set(d, kPieceMired)));
    const V t = hn::Div(hn::Sub(hn::Mul(hn::Set(d, 2.0), hn::Sub(m, a)), hn::Set(d, kPieceMired)),
                        hn::Set(d, kPieceMired));
    HWY_ALIGN double locus[4 * HWY_MAX_BYTES / sizeof(double)];
    SeriesRows(d, series, hn::Mul(piece, hn::Set(d, 4.0 * kNodes)), t, locus);
    V pu, pv, nu, nv;
    hn::LoadInterleaved4(d, locus, pu, pv, nu, nv);
    const V u = hn::Add(pu, hn::Mul(duv, nu)), v = hn::Sub(pv, hn::Mul(duv, nv));

    const V e = hn::Add(hn::Add(hn::Set(d, kSeriesLocusError),
                                hn::Mul(hn::Abs(duv), hn::Set(d, kSeriesNormalError))),
                        hn::Set(d, kRoundingOfU));
    const V uLow = hn::Sub(u, e), uHigh = hn::Add(u, e), vLow = hn::Sub(v, e),
            vHigh = hn::Add(v, e);
    const auto positive = hn::And(hn::Gt(uLow, zero), hn::Gt(vLow, zero));
    const V one = hn::Set(d, 1.0), half = hn::Set(d, 0.5), four = hn::Set(d, 4.0),
            ten = hn::Set(d, 10.0);
    const V overLow = hn::Div(one, vLow), overHigh = hn::Div(one, vHigh);
    const V xLow = hn::Mul(hn::Mul(hn::Mul(hn::Mul(hn::Set(d, 1.5), uLow), Y), overHigh),
                           hn::Set(d, 1 - kSlack));
    const V xHigh = hn::Mul(hn::Mul(hn::Mul(hn::Mul(hn::Set(d, 1.5), uHigh), Y), overLow),
                            hn::Set(d, 1 + kSlack));
    const V zSlack = hn::Mul(
        hn::Mul(
            hn::Mul(hn::Mul(hn::Set(d, kSlack), hn::Add(hn::Add(four, uHigh), hn::Mul(ten, vHigh))),
                    Y),
            half),
        overLow);
    const V zLow = hn::Sub(
        hn::Mul(hn::Mul(hn::Mul(hn::Sub(hn::Sub(four, uHigh), hn::Mul(ten, vHigh)), Y), half),
                overHigh),
        zSlack);
    const V zHigh =
        hn::Add(hn::Mul(hn::Mul(hn::Mul(hn::Sub(hn::Sub(four, uLow), hn::Mul(ten, vLow)), Y), half),
                        overLow),
                zSlack);
    const V X = Stored(d, xLow), Z = Stored(d, zLow);
    const auto decided =
        hn::And(hn::And(hn::And(inRange, positive),
                        hn::And(SameBits(X, Stored(d, xHigh)), SameBits(Z, Stored(d, zHigh)))),
                hn::And(hn::IsFinite(X), hn::IsFinite(Z)));

    hn::StoreInterleaved3(hn::DemoteTo(df, X), hn::DemoteTo(df, Y), hn::DemoteTo(df, Z), df, xyz);
    const Checked checked = CheckLanes(d, white, X, Y, Z);
    StoreStartStates(d, checked, inRange, decided, state);
}

void SourceRows(const KernelWhite& white, const float* rows, std::size_t count, float* xyz,
                std::uint8_t* state) {
    const D d;
    const LocusSeries& series = locusSeries();
    EachVector(rows, count, xyz, state,
               [&](V Y, V kelvin, V duv, float* values, std::uint8_t* states) {
                   SourceToXYZLanes(d, white, series, Y, kelvin, duv, values, states);
               });
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kSourceRows = TINTOVAR_PER_TARGET(SourceRows);
}  // namespace

void sourceToXYZ(const KernelWhite& white, const float* rows, std::size_t count, float* xyz,
                 std::uint8_t* state) {
    TINTOVAR_DISPATCH(kSourceRows)(white, rows, count, xyz, state);
}

}  // namespace tintovar::kernel
#endif
