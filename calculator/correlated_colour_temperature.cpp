#include "calculator/correlated_colour_temperature.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "calculator/locus_search.h"
#include "calculator/planckian_point.h"
#include "calculator/planckian_source.h"
#include "calculator/quick_hypot.h"
#include "calculator/robertson_lines.h"
#include "calculator/single_precision.h"

namespace tintovar {

namespace {

double distance(const LocusPoint& p, double u, double v) { return quickHypot(u - p.u, v - p.v); }

double sign(double x) { return x < 0 ? -1.0 : 1.0; }

// Ohno's method (Ohno 2013; LEUKOS 10 (2014) 47–55) on the fine table of locus_table.h, the
// three points around the nearest.
bool ohno(double u, double v, TemperatureAndDuv& result) {
    const std::span<const LocusPoint> table = cctLocusTable();
    // The nearest point is where the source turns from ahead to behind. It turns once within the
    // range of use, whose width is far below the locus' radius of curvature.
    std::size_t i = std::clamp<std::size_t>(firstPointNotAhead(u, v), 1, table.size() - 2);
    // Each distance once: the two that choose the middle point are two of the three.
    const double before = distance(table[i - 1], u, v), at = distance(table[i], u, v);
    const bool back = before < at && i > 1;
    if (back) --i;
    const LocusPoint &p0 = table[i - 1], &p1 = table[i], &p2 = table[i + 1];
    const double d0 = back ? distance(p0, u, v) : before, d1 = back ? before : at;
    const double d2 = back ? at : distance(p2, u, v);

    // The triangular solution: the source's foot on the chord from p0 to p2.
    //      l = |p2 − p0|,  x = (d0² − d2² + l²) / 2l,  T = T0 + (T2 − T0) x / l,
    //      Duv = ±√(d0² − x²), positive when the source lies above the chord
    const double l = p1.chord;
    const double x = (d0 * d0 - d2 * d2 + l * l) / (2 * l);
    const double vOnChord = p0.v + (p2.v - p0.v) * x / l;
    double duv = sign(v - vOnChord) * std::sqrt(std::max(0.0, d0 * d0 - x * x));
    double kelvin;

    // Away from the locus, the parabolic solution: the distance as a parabola in T through the
    // three points, d(T) = a T² + b T + c, at its lowest.
    if (std::fabs(duv) >= 0.002) {
        const double t0 = p0.kelvin, t1 = p1.kelvin, t2 = p2.kelvin;
        const double X = (t2 - t1) * (t0 - t2) * (t1 - t0);
        const double a = (t0 * (d2 - d1) + t1 * (d0 - d2) + t2 * (d1 - d0)) / X;
        const double b = -(t0 * t0 * (d2 - d1) + t1 * t1 * (d0 - d2) + t2 * t2 * (d1 - d0)) / X;
        const double c =
            -(d0 * (t2 - t1) * t1 * t2 + d1 * (t0 - t2) * t0 * t2 + d2 * (t1 - t0) * t0 * t1) / X;
        kelvin = -b / (2 * a);
        duv = sign(duv) * (a * kelvin * kelvin + b * kelvin + c);
    } else {
        kelvin = p0.kelvin + (p2.kelvin - p0.kelvin) * x / l;
    }
    if (!(kelvin >= kLowestCct && kelvin <= kHighestCct && std::fabs(duv) <= kLargestDuv))
        return false;
    result = {kelvin, duv};
    return true;
}

// Robertson's method on his lines (robertson_lines.h).
bool robertson(double u, double v, TemperatureAndDuv& result) {
    using robertson_1968::kLines;
    static const std::array<double, std::size(kLines)> norms = [] {
        std::array<double, std::size(kLines)> n{};
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = std::sqrt(1 + kLines[i].t * kLines[i].t);
        return n;
    }();
    // The numerator of dᵢ tells the side alone. It is +0 or a difference of values of at least
    // 2⁻⁵⁸ (u, v and the lines' points are normal doubles near 0.2 to 0.4, or far from them), so
    // at least 2⁻¹¹⁰: divided by √(1 + tᵢ²), from 1 to 117, it keeps its sign.
    const auto across = [u, v](const IsotemperatureLine& line) { return acrossLine(line, u, v); };
    const std::size_t start = firstLineThatMayTurn(u, v);
    double previous = across(kLines[start - 1]);
    for (std::size_t i = start; i < std::size(kLines); ++i) {
        const double n = across(kLines[i]);
        if ((previous < 0) == (n < 0)) {
            previous = n;
            continue;
        }
        const IsotemperatureLine &a = kLines[i - 1], &b = kLines[i];
        const double d0 = previous / norms[i - 1], d1 = n / norms[i];
        const double f = d0 / (d0 - d1);
        const double mired = a.mired + f * (b.mired - a.mired);
        if (mired <= 0) return false;
        // Duv from the point where the interpolated line crosses the locus.
        const double uT = a.u + f * (b.u - a.u), vT = a.v + f * (b.v - a.v);
        const double kelvin = 1e6 / mired;
        const double duv = sign(v - vT) * quickHypot(u - uT, v - vT);
        if (!(kelvin >= kLowestCct && kelvin <= kHighestCct && std::fabs(duv) <= kLargestDuv))
            return false;
        result = {kelvin, duv};
        return true;
    }
    return false;
}

}  // namespace

bool CorrelatedColourTemperature(double u, double v, CctMethod method, TemperatureAndDuv& result) {
    if (!std::isfinite(u) || !std::isfinite(v)) return false;
    return method == CctMethod::Robertson1968 ? robertson(u, v, result) : ohno(u, v, result);
}

void PlanckianUV(double kelvin, double& u, double& v) {
    const LocusPoint p = locusPoint(kelvin);
    u = p.u;
    v = p.v;
}

// The normal that points above the locus: the tangent (du, dv) turned clockwise, (dv, −du), as u
// falls with rising temperature.
void UVOfTemperature(double kelvin, double duv, double& u, double& v) {
    const LocusPoint p = locusPoint(kelvin);
    const double length = std::hypot(p.du, p.dv);
    u = p.u + duv * p.dv / length;
    v = p.v - duv * p.du / length;
}

/*
 * Between u, v (CIE 1960) and x, y:
 *
 *      u = 4x / (−2x + 12y + 3),  v = 6y / (−2x + 12y + 3)
 *      x = 3u / (2u − 8v + 4),    y = 2v / (2u − 8v + 4)
 *
 * and from X, Y, Z directly u = 4X / (X + 15Y + 3Z), v = 6Y / (X + 15Y + 3Z).
 */
void sourceXZ(float Y, float kelvin, float duv, float& X, float& Z) {
    double u = 0, v = 0;
    UVOfTemperature(kelvin, duv, u, v);
    const double d = 2 * u - 8 * v + 4;
    const double x = precision::quotient(3 * u, d), y = precision::quotient(2 * v, d);
    X = precision::single(precision::quotient(x * Y, y));
    Z = precision::single(precision::quotient((1 - x - y) * Y, y));
}

// The series decides nearly every source; Planck's law the rest.
bool YCctDuv2XYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                 float& Xx, float& Yy, float& Zz, float Y, float cct, float duv) {
    if (!(Y > 0 && cct >= kLowestCct && cct <= kHighestCct && std::fabs(duv) <= kLargestDuv))
        return false;
    float X = 0, Z = 0;
    if (!seriesSourceXZ(Y, cct, duv, X, Z)) sourceXZ(Y, cct, duv, X, Z);
    bool outside = false;
    calc.CheckXYZ(observer, illuminant, X, Y, Z, outside);
    if (outside) return false;
    Xx = X, Yy = Y, Zz = Z;
    return true;
}

bool XYZ2CctDuv(float Xx, float Yy, float Zz, CctMethod method, float& cct, float& duv) {
    const double s = double{Xx} + 15.0 * Yy + 3.0 * Zz;
    if (!(s > 0)) return false;
    TemperatureAndDuv result{};
    if (!CorrelatedColourTemperature(4 * Xx / s, 6 * Yy / s, method, result)) return false;
    cct = precision::single(result.cct);
    duv = precision::single(result.duv);
    return true;
}

}  // namespace tintovar
