#include "calculator/planckian_source.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "calculator/correlated_colour_temperature.h"
#include "calculator/planckian_point.h"

namespace tintovar {

namespace {

/*
 * Each piece interpolates the locus at its Chebyshev points:
 *
 *      f(m) ≈ Σⱼ cⱼ Tⱼ(t),
 *      cⱼ = (2 − δⱼ₀) / (n + 1) · Σₖ f(mₖ) cos(π j (k + ½) / (n + 1)),  mₖ at t = cos(π (k + ½) /
 * (n + 1))
 *
 * Planck's law is smooth in m (the radiance's pole at m = 0 cancels in the chromaticity), so the
 * series reaches the sum's own rounding: about 1e-14 for u and v, 1e-13 for the normal, whose
 * tangent comes from a difference of nearly equal products. Built on first use from 270 points.
 */
using namespace locus_series;

LocusAndNormal exactLocus(double kelvin) {
    const LocusPoint p = locusPoint(kelvin);
    const double length = std::hypot(p.du, p.dv);
    return {p.u, p.v, p.dv / length, p.du / length};
}

LocusSeries makeSeries() {
    LocusSeries series{};
    for (int piece = 0; piece < kPieces; ++piece) {
        const double a = kLeastMired + piece * kPieceMired, half = kPieceMired / 2;
        std::array<LocusAndNormal, kNodes> values{};
        for (int k = 0; k < kNodes; ++k) {
            const double t = std::cos(std::numbers::pi * (k + 0.5) / kNodes);
            values[k] = exactLocus(1e6 / (a + half + half * t));
        }
        for (int j = 0; j < kNodes; ++j) {
            LocusAndNormal c{};
            for (int k = 0; k < kNodes; ++k) {
                const double w = std::cos(std::numbers::pi * j * (k + 0.5) / kNodes);
                c.u += w * values[k].u, c.v += w * values[k].v;
                c.nu += w * values[k].nu, c.nv += w * values[k].nv;
            }
            const double scale = (j == 0 ? 1.0 : 2.0) / kNodes;
            double* at = &series[4 * (piece * kNodes + j)];
            at[0] = c.u * scale, at[1] = c.v * scale, at[2] = c.nu * scale, at[3] = c.nv * scale;
        }
    }
    return series;
}

}  // namespace

const LocusSeries& locusSeries() {
    static const LocusSeries series = makeSeries();
    return series;
}

// Clenshaw's recurrence, bₖ = 2t bₖ₊₁ − bₖ₊₂ + cₖ, f = t b₁ − b₂ + c₀, on the four at once.
LocusAndNormal seriesLocus(double kelvin) {
    const LocusSeries& series = locusSeries();
    const double m = 1e6 / kelvin;
    const int piece = std::clamp(static_cast<int>((m - kLeastMired) / kPieceMired), 0, kPieces - 1);
    const double a = kLeastMired + piece * kPieceMired;
    const double t = (2 * (m - a) - kPieceMired) / kPieceMired, twoT = 2 * t;
    const double* c = &series[4 * piece * kNodes];
    LocusAndNormal b1{}, b2{};
    for (int j = kDegree; j >= 1; --j) {
        const double* cj = c + 4 * j;
        const LocusAndNormal b = {twoT * b1.u - b2.u + cj[0], twoT * b1.v - b2.v + cj[1],
                                  twoT * b1.nu - b2.nu + cj[2], twoT * b1.nv - b2.nv + cj[3]};
        b2 = b1, b1 = b;
    }
    return {t * b1.u - b2.u + c[0], t * b1.v - b2.v + c[1], t * b1.nu - b2.nu + c[2],
            t * b1.nv - b2.nv + c[3]};
}

/*
 * From u, v, Planck's law goes on as sourceXZ does: d = 2u − 8v + 4, x = 3u / d, y = 2v / d,
 * X = x Y / y, Z = (1 − x − y) Y / y, which are, d cancelling,
 *
 *      X = 1.5 u Y / v,    Z = (4 − u − 10v) Y / (2v).
 *
 * X rises with u and falls with v; Z falls with both. With u, v from the series within e of those
 * of Planck's law, X and Z lie between their values at the corners of the square u ± e, v ± e,
 * widened by 2⁻⁴⁴ for the rounding of either computation (each is within about 2⁻⁴⁸ of its
 * formula, Z's cancellation in 1 − x − y counted against the sum of the terms). Where both ends
 * round to the same single, that single is Planck's law's.
 */
bool seriesSourceXZ(float Y, float kelvin, float duv, float& X, float& Z) {
    const LocusAndNormal p = seriesLocus(kelvin);
    const double u = p.u + duv * p.nu, v = p.v - duv * p.nv;
    using namespace source_bracket;
    const double e = kSeriesLocusError + std::fabs(duv) * kSeriesNormalError + kRoundingOfU;
    const double uLow = u - e, uHigh = u + e, vLow = v - e, vHigh = v + e;
    if (!(uLow > 0 && vLow > 0)) return false;
    // The quotients by v as products with its reciprocals, whose rounding the slack covers too.
    const double y = Y, overLow = 1 / vLow, overHigh = 1 / vHigh;
    const double xLow = 1.5 * uLow * y * overHigh * (1 - kSlack);
    const double xHigh = 1.5 * uHigh * y * overLow * (1 + kSlack);
    const double zSlack = kSlack * (4 + uHigh + 10 * vHigh) * y * 0.5 * overLow;
    const double zLow = (4 - uHigh - 10 * vHigh) * y * 0.5 * overHigh - zSlack;
    const double zHigh = (4 - uLow - 10 * vLow) * y * 0.5 * overLow + zSlack;
    const float x0 = static_cast<float>(xLow), x1 = static_cast<float>(xHigh);
    const float z0 = static_cast<float>(zLow), z1 = static_cast<float>(zHigh);
    // The bits, not the values: −0 and +0 are different singles.
    if (std::bit_cast<std::uint32_t>(x0) != std::bit_cast<std::uint32_t>(x1) ||
        std::bit_cast<std::uint32_t>(z0) != std::bit_cast<std::uint32_t>(z1) ||
        !std::isfinite(x0) || !std::isfinite(z0))
        return false;
    X = x0, Z = z0;
    return true;
}

}  // namespace tintovar
