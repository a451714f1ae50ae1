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
#include "calculator/single_precision.h"

namespace tintovar {

namespace {

double distance(const LocusPoint& p, double u, double v) { return quickHypot(u - p.u, v - p.v); }

double sign(double x) { return x < 0 ? -1.0 : 1.0; }

// Ohno's method (Ohno 2013; LEUKOS 10 (2014) 47–55) on the fine table of locus_search.h, the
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
    double kelvin = p0.kelvin + (p2.kelvin - p0.kelvin) * x / l;
    const double vOnChord = p0.v + (p2.v - p0.v) * x / l;
    double duv = sign(v - vOnChord) * std::sqrt(std::max(0.0, d0 * d0 - x * x));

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
    }
    if (!(kelvin >= kLowestCct && kelvin <= kHighestCct && std::fabs(duv) <= kLargestDuv))
        return false;
    result = {kelvin, duv};
    return true;
}

/*
 * Robertson's method (J. Opt. Soc. Am. 58 (1968) 1528–1535): 31 isotemperature lines, each
 * given by its reciprocal temperature (in micro reciprocal kelvin, "mired"), the point where it
 * crosses the locus and its slope t in the u, v diagram. The source's signed distance from line
 * i is
 *
 *      dᵢ = ((v − vᵢ) − tᵢ (u − uᵢ)) / √(1 + tᵢ²)
 *
 * and between the two lines where it changes sign, the reciprocal temperature is interpolated
 * linearly in those distances.
 */
struct IsotemperatureLine {
    double mired, u, v, t;
};

// clang-format off
namespace robertson_1968 {
constexpr IsotemperatureLine kLines[] = {
    {  0, 0.18006, 0.26352,   -0.24341},
    { 10, 0.18066, 0.26589,   -0.25479},
    { 20, 0.18133, 0.26846,   -0.26876},
    { 30, 0.18208, 0.27119,   -0.28539},
    { 40, 0.18293, 0.27407,   -0.30470},
    { 50, 0.18388, 0.27709,   -0.32675},
    { 60, 0.18494, 0.28021,   -0.35156},
    { 70, 0.18611, 0.28342,   -0.37915},
    { 80, 0.18740, 0.28668,   -0.40955},
    { 90, 0.18880, 0.28997,   -0.44278},
    {100, 0.19032, 0.29326,   -0.47888},
    {125, 0.19462, 0.30141,   -0.58204},
    {150, 0.19962, 0.30921,   -0.70471},
    {175, 0.20525, 0.31647,   -0.84901},
    {200, 0.21142, 0.32312,   -1.0182},
    {225, 0.21807, 0.32909,   -1.2168},
    {250, 0.22511, 0.33439,   -1.4512},
    {275, 0.23247, 0.33904,   -1.7298},
    {300, 0.24010, 0.34308,   -2.0637},
    {325, 0.24792, 0.34655,   -2.4681},
    {350, 0.25591, 0.34951,   -2.9641},
    {375, 0.26400, 0.35200,   -3.5814},
    {400, 0.27218, 0.35407,   -4.3633},
    {425, 0.28039, 0.35577,   -5.3762},
    {450, 0.28863, 0.35714,   -6.7262},
    {475, 0.29685, 0.35823,   -8.5955},
    {500, 0.30505, 0.35907,  -11.324},
    {525, 0.31320, 0.35968,  -15.628},
    {550, 0.32129, 0.36011,  -23.325},
    {575, 0.32931, 0.36038,  -40.770},
    {600, 0.33724, 0.36051, -116.45},
};
}  // namespace robertson_1968
// clang-format on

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
    const auto across = [u, v](const IsotemperatureLine& line) {
        return (v - line.v) - line.t * (u - line.u);
    };
    double previous = across(kLines[0]);
    for (std::size_t i = 1; i < std::size(kLines); ++i) {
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
