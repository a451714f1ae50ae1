// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off, as the calculator rounds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/wavelength_rows.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
#include "kernel/tangent_lanes-inl.h"
#include "kernel/xyz_lanes-inl.h"
// clang-format on

#include "calculator/locus_geometry.h"
#include "calculator/reference_tables.h"
#include "calculator/single_precision.h"
#include "kernel/dispatch.h"
#include "kernel/row_kernel.h"
#include "kernel/wavelength_rows.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

namespace wavelength_lanes {
// The accepted input, as YWdPe2XYZ takes it.
constexpr double kMaxLuminance = 105.0, kShortest = 380.0, kLongest = 740.0;
}  // namespace wavelength_lanes

// Where a value rounds to a finite single: single() neither faults on it nor on its NaN.
HWY_INLINE hn::Mask<D> Representable(D d, V v) {
    return hn::Le(hn::Abs(v), hn::Set(d, kLargestSingle));
}

// A column of the locus table at each lane's row: singles, or the doubles of the steps.
HWY_INLINE V Column(D d, const float* column, V row) {
    const hn::Rebind<std::int32_t, D> d32;
    return hn::PromoteTo(d, hn::GatherIndex(DF(), column, hn::DemoteTo(d32, row)));
}

HWY_INLINE V Column(D d, const double* column, V row) {
    return hn::GatherIndex(d, column, hn::ConvertTo(DI(), row));
}

/*
 * WavelengthChromaticity lane by lane (wavelength_input.cpp), each value rounded as there:
 *
 *      b = min(floor((lambda - 385) / 5) + 1, 71),  f = (lambda - (380 + 5 b)) / 5
 *      h = h0 - (h0 - h1) f          the smaller of h0, h1 taken 360 further round where the two
 *                                    lie more than 180 apart
 *      t = tan(h 3.14159 / 180)
 *      Q = (dx_b + f step_x, dy_b + f step_y), or for a complementary wavelength the meeting of
 *      the ray with the purple line: c1 = yn - xn t, Qx = (c2 - c1) / (t - k) - xn,
 *      Qy = (c1 k - c2 t) / (k - t) - yn
 *
 * and pointOnRay: d = sqrt(Qx^2 + Qy^2), ax = d p / sqrt(t^2 + 1), ay = d p / sqrt(1/t^2 + 1)
 * (ax = d p, ay = 0 for t = 0), x = xn + sgn(Qx) ax, y = yn + sgn(Qy) ay.
 */
HWY_INLINE void ChromaticityLanes(D d, const WavelengthTerms& terms, bool complementary, V Y,
                                  V wavelength, V purity, float* yxy, std::uint8_t* state) {
    using namespace wavelength_lanes;
    using reference::kLocusFirst, reference::kLocusOrigin, reference::kLocusStep;
    const DF df;
    const V zero = hn::Zero(d), one = hn::Set(d, 1.0);
    const auto accepted =
        hn::And(hn::And(hn::And(hn::Ge(Y, zero), hn::Le(Y, hn::Set(d, kMaxLuminance))),
                        hn::And(hn::Ge(purity, zero), hn::Le(purity, one))),
                hn::And(hn::Ge(wavelength, hn::Set(d, kShortest)),
                        hn::Le(wavelength, hn::Set(d, kLongest))));
    // std::clamp to 385 and 740; a lane not accepted takes 385, so that it reads the table.
    const V first = hn::Set(d, kLocusFirst);
    const V lambda =
        hn::IfThenElse(accepted,
                       hn::IfThenElse(hn::Lt(wavelength, first), first,
                                      hn::IfThenElse(hn::Lt(hn::Set(d, kLongest), wavelength),
                                                     hn::Set(d, kLongest), wavelength)),
                       first);
    const V step = hn::Set(d, kLocusStep);
    const V b = hn::Min(hn::Add(hn::Floor(hn::Div(hn::Sub(lambda, first), step)), one),
                        hn::Set(d, double(clsConvCalculator::LocusGeometry::kRows - 1)));
    const V f = Stored(
        d, hn::Div(hn::Sub(lambda, hn::Add(hn::Set(d, kLocusOrigin), hn::Mul(step, b))), step));

    const V next = hn::Add(b, one);
    const clsConvCalculator::LocusGeometry& locus = *terms.locus;
    V h0 = Column(d, locus.hue, b), h1 = Column(d, locus.hue, next);
    const auto apart = hn::Gt(hn::Abs(hn::Sub(h0, h1)), hn::Set(d, 180.0));
    const auto firstSmaller = hn::Lt(h0, h1);
    const V turn = hn::Set(d, 360.0);
    h0 = hn::IfThenElse(hn::And(apart, firstSmaller), Stored(d, hn::Add(h0, turn)), h0);
    h1 = hn::IfThenElse(hn::AndNot(firstSmaller, apart), Stored(d, hn::Add(h1, turn)), h1);
    const V h = Stored(d, hn::Sub(h0, hn::Mul(hn::Sub(h0, h1), f)));
    hn::Mask<D> tangentDecided;
    const V t = Stored(d, QuickTangent(d, h, tangentDecided));

    const V xn = hn::Set(d, locus.xn), yn = hn::Set(d, locus.yn);
    V Qx, Qy;
    auto met = accepted;
    if (!complementary) {
        Qx = Stored(d, hn::Add(Column(d, locus.dx, b), hn::Mul(f, Column(d, locus.stepX, b))));
        Qy = Stored(d, hn::Add(Column(d, locus.dy, b), hn::Mul(f, Column(d, locus.stepY, b))));
    } else {
        met = hn::And(met, hn::And(hn::Lt(hn::Set(d, terms.leastOpposite), h),
                                   hn::Lt(h, hn::Set(d, terms.greatestOpposite))));
        const V k = hn::Set(d, terms.purpleSlope), c2 = hn::Set(d, terms.purpleIntercept);
        const V c1 = Stored(d, hn::Sub(yn, hn::Mul(xn, t)));
        const V apartX = hn::Sub(t, k), apartY = hn::Sub(k, t);
        const auto crossing = hn::Ne(apartX, zero);
        const V alongX = hn::Div(hn::Sub(c2, c1), hn::IfThenElse(crossing, apartX, one));
        const V alongY =
            hn::Div(hn::Sub(hn::Mul(c1, k), hn::Mul(c2, t)), hn::IfThenElse(crossing, apartY, one));
        Qx = hn::Sub(alongX, xn);
        Qy = hn::Sub(alongY, yn);
        met = hn::And(met, hn::And(crossing, hn::And(Representable(d, Qx), Representable(d, Qy))));
        Qx = Stored(d, Qx);
        Qy = Stored(d, Qy);
    }

    const V distance = hn::Sqrt(hn::Add(hn::Mul(Qx, Qx), hn::Mul(Qy, Qy)));
    const V length = hn::Mul(Stored(d, distance), purity);
    const V tt = hn::Mul(t, t);
    const auto flat = hn::Eq(t, zero);
    const V ax =
        Stored(d, hn::IfThenElse(flat, length, hn::Div(length, hn::Sqrt(hn::Add(tt, one)))));
    const V ay = hn::IfThenZeroElse(
        flat, Stored(d, hn::Div(length, hn::Sqrt(hn::Add(
                                            hn::Div(one, hn::IfThenElse(flat, one, tt)), one)))));
    const auto sign = [&](V v) {
        return hn::IfThenElse(hn::Gt(v, zero), one,
                              hn::IfThenElse(hn::Lt(v, zero), hn::Set(d, -1.0), zero));
    };
    const V x = Stored(d, hn::Add(xn, hn::Mul(sign(Qx), ax)));
    const V y = Stored(d, hn::Add(yn, hn::Mul(sign(Qy), ay)));
    hn::StoreInterleaved3(hn::DemoteTo(df, Y), hn::DemoteTo(df, x), hn::DemoteTo(df, y), df, yxy);
    const auto decided = hn::And(hn::And(met, tangentDecided),
                                 hn::And(Representable(d, distance), Representable(d, x)));
    StoreBytes(d, hn::IfThenZeroElse(hn::And(decided, Representable(d, y)), hn::Set(d, kScalar)),
               state);
}

void ChromaticityRows(const WavelengthTerms& terms, bool complementary, const float* rows,
                      std::size_t count, float* yxy, std::uint8_t* state) {
    const D d;
    EachVector(rows, count, yxy, state,
               [&](V Y, V wavelength, V purity, float* values, std::uint8_t* states) {
                   ChromaticityLanes(d, terms, complementary, Y, wavelength, purity, values,
                                     states);
               });
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kChromaticityRows = TINTOVAR_PER_TARGET(ChromaticityRows);
}  // namespace

WavelengthTerms wavelengthTerms(const clsConvCalculator& calc, ObserverIndex observer,
                                IlluminantIndex illuminant) {
    const clsConvCalculator::LocusGeometry& g = calc.geometry(observer, illuminant);
    WavelengthTerms terms{};
    terms.locus = &g;
    terms.leastOpposite = double(g.hue[1]) - 180.0;
    terms.greatestOpposite = double(g.hue[clsConvCalculator::LocusGeometry::kRows]) - 180.0;
    // The purple line's slope and intercept, as the complementary wavelength's meeting takes
    // them: (yL - yS) / (xL - xS) is the quotient of PurpleLine's negated differences, the same.
    float k = 0, c2 = 0;
    calc.PurpleLine(observer, k, c2);
    terms.purpleSlope = k;
    terms.purpleIntercept = c2;
    return terms;
}

void wavelengthChromaticities(const WavelengthTerms& terms, bool complementary, const float* rows,
                              std::size_t count, float* yxy, std::uint8_t* state) {
    TINTOVAR_DISPATCH(kChromaticityRows)(terms, complementary, rows, count, yxy, state);
}

}  // namespace tintovar::kernel
#endif
