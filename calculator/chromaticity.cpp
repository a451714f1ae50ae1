// The CIE 1931 chromaticity diagram: chromaticity of a colour and of the white, directions in the
// diagram, the spectrum-locus scan for dominant wavelength and excitation purity, and the check
// that a colour is physically possible.
#include <algorithm>
#include <array>
#include <cmath>

#include "calculator/arctangent.h"
#include "calculator/clsConvCalculator.h"
#include "calculator/locus_geometry.h"
#include "calculator/per_white.h"
#include "calculator/reference_tables.h"
#include "calculator/single_precision.h"
#include "calculator/tangent.h"

namespace tintovar {

using precision::quotient;
using precision::root;
using precision::single;

/*
 * Chromaticity of the reference white:
 *
 *      S = Xn + Yn + Zn            (rounded to single)
 *      xn = Xn / S,  yn = Yn / S
 *
 * worked out once per observer and illuminant.
 */
void clsConvCalculator::WhitePointChromaticity(ObserverIndex o, IlluminantIndex i, float& x,
                                               float& y) const {
    checkWhite(o, i);
    struct Point {
        float x, y;
    };
    static const PerWhite<Point> all([this](ObserverIndex obs, IlluminantIndex ill) {
        const float Xn = whiteX(obs, ill);
        const float Yn = whiteY(obs, ill);
        const float S = single(double(Xn) + Yn + whiteZ(obs, ill));
        return Point{single(double(Xn) / S), single(double(Yn) / S)};
    });
    x = all(o, i).x;
    y = all(o, i).y;
}

void clsConvCalculator::ReferenceWhite(ObserverIndex Observer, IlluminantIndex Illum, float& Xn,
                                       float& Yn, float& Zn, float& xn, float& yn) const {
    Xn = whiteX(Observer, Illum);
    Yn = whiteY(Observer, Illum);
    Zn = whiteZ(Observer, Illum);
    WhitePointChromaticity(Observer, Illum, xn, yn);
}

/*
 * Chromaticity of a colour; the sum is not rounded before the divisions:
 *
 *      x = X / (X + Y + Z),  y = Y / (X + Y + Z)
 *
 * A black sample (X + Y + Z = 0) has no chromaticity: division by zero.
 */
void clsConvCalculator::Chromaticity(float X, float Y, float Z, float& x, float& y) const {
    const double S = double(X) + Y + Z;
    x = single(quotient(X, S));
    y = single(quotient(Y, S));
}

/*
 * Direction of (dx, dy) in degrees, anticlockwise from the positive x axis:
 *
 *      d = atan(|dy / dx|) * 180 / 3.14159          (rounded; the quick arctangent's way)
 *
 *      dx >= 0, dy >= 0:  d          dx < 0, dy >= 0:  180 - d
 *      dx >= 0, dy <  0:  360 - d    dx < 0, dy <  0:  180 + d
 *
 * A vertical vector (dx = 0) points straight up (90) or down (270): such a sample lies exactly
 * above or below the white and is an ordinary colour.
 */
float clsConvCalculator::HueAngle(float dx, float dy) const {
    if (dx == 0.0f) {
        if (dy > 0.0f) return 90.0f;
        if (dy < 0.0f) return 270.0f;
        return 0.0f;
    }
    const float d = precision::singleSlopeDegrees(dy, dx);
    if (dx >= 0.0f) return dy >= 0.0f ? d : single(360.0 - d);
    return dy >= 0.0f ? single(180.0 - d) : single(180.0 + d);
}

// One step back into 0 to 360; callers pass angles between -360 and 720.
float clsConvCalculator::WrapAngle(float a) const {
    if (a >= 360.0f) return single(double(a) - 360.0);
    if (a < 0.0f) return single(double(a) + 360.0);
    return a;
}

namespace {

// The distance from the origin to the segment from (ax, ay) to (bx, by).
double distanceToSegment(double ax, double ay, double bx, double by) {
    const double ux = bx - ax, uy = by - ay;
    const double length2 = ux * ux + uy * uy;
    const double s = length2 > 0 ? std::clamp(-(ax * ux + ay * uy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(ax + s * ux, ay + s * uy);
}

// The distance from the origin to the line through (ax, ay) and (bx, by).
double distanceToLine(double ax, double ay, double bx, double by) {
    return std::fabs(ax * by - ay * bx) / std::hypot(bx - ax, by - ay);
}

}  // namespace

/*
 * The directions of the locus from one white (see LocusGeometry). The 740-nm end is the
 * reference direction, taken below the horizontal when it lies above 45°; the clearance is a
 * thousandth short of the nearest boundary point: the purity's roundings (coordinates of single
 * precision) are ten thousand times smaller.
 */
namespace locus_geometry {
constexpr float kHighestReference = 45.0f;
constexpr double kClearanceShare = 0.999;
}  // namespace locus_geometry

const clsConvCalculator::LocusGeometry& clsConvCalculator::geometry(ObserverIndex o,
                                                                    IlluminantIndex i) const {
    checkWhite(o, i);
    static const PerWhite<LocusGeometry> all([this](ObserverIndex obs, IlluminantIndex ill) {
        LocusGeometry g{};
        WhitePointChromaticity(obs, ill, g.xn, g.yn);
        for (int r = 1; r <= kLocusRows; ++r) {
            g.dx[r] = single(locusX(obs, r) - g.xn);
            g.dy[r] = single(locusY(obs, r) - g.yn);
            g.hue[r] = HueAngle(g.dx[r], g.dy[r]);
        }
        const float hL = g.hue[kLocusRows];
        g.ref = hL > locus_geometry::kHighestReference ? single(double(hL) - 360.0) : hL;
        for (int r = 1; r <= kLocusRows; ++r)
            g.relative[r] = WrapAngle(single(double(g.hue[r]) - g.ref));
        for (int r = 1; r < kLocusRows; ++r) {
            g.stepX[r] = locusX(obs, r + 1) - locusX(obs, r);
            g.stepY[r] = locusY(obs, r + 1) - locusY(obs, r);
        }
        g.leastRelative[2] = g.relative[2];
        for (int r = 3; r <= kLocusRows; ++r)
            g.leastRelative[r] = std::min(g.leastRelative[r - 1], g.relative[r]);

        double nearest =
            distanceToLine(locusX(obs, 1) - g.xn, locusY(obs, 1) - g.yn,
                           locusX(obs, kLocusRows) - g.xn, locusY(obs, kLocusRows) - g.yn);
        for (int r = 1; r < kLocusRows; ++r)
            nearest =
                std::min(nearest, distanceToSegment(g.dx[r], g.dy[r], g.dx[r + 1], g.dy[r + 1]));
        g.clearance = locus_geometry::kClearanceShare * nearest;
        return g;
    });
    return all(o, i);
}

void clsConvCalculator::LocusClearance(ObserverIndex Observer, IlluminantIndex Illum, float& xn,
                                       float& yn, double& clearance) const {
    const LocusGeometry& g = geometry(Observer, Illum);
    xn = g.xn;
    yn = g.yn;
    clearance = g.clearance;
}

/*
 * "Y x y" to tristimulus values:
 *
 *      t = Y / y,   X = t * x,   Z = t - X - Y        (each rounded to single)
 *
 * Accepted: 0 <= Y <= Yn, 0 <= x <= 1, 0 <= y <= 1 and x + y <= 1 (sum rounded to single).
 * A chromaticity with y = 0 is not a colour and is rejected like the other range faults.
 */
bool clsConvCalculator::Yxy2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy,
                                float& Zz, float Yt, float X, float Y) const {
    const bool inRange = Yt >= 0.0f && Yt <= whiteY(Observer, Illum) && X >= 0.0f && X <= 1.0f &&
                         Y >= 0.0f && Y <= 1.0f && single(double(X) + Y) <= 1.0f;
    if (!inRange || Y == 0.0f) return false;

    const float t = single(double(Yt) / Y);
    Xx = single(double(t) * X);
    Yy = Yt;
    Zz = single(double(t) - Xx - Yt);

    bool Raus = false;
    CheckXYZ(Observer, Illum, Xx, Yy, Zz, Raus);
    return !Raus;
}

bool clsConvCalculator::XYZ2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy,
                                float& Zz, float X, float Y, float Z) const {
    Xx = X;
    Yy = Y;
    Zz = Z;
    bool Raus = false;
    CheckXYZ(Observer, Illum, Xx, Yy, Zz, Raus);
    return !Raus;
}

void clsConvCalculator::XYZ2Yxy(float X, float Y, float Z, float& sx, float& sy) const {
    Chromaticity(X, Y, Z, sx, sy);
}

/*
 * Dominant (or complementary) wavelength and excitation purity, found by direction.
 *
 * Seen from the white, the locus points turn clockwise as the wavelength rises from 385 nm to
 * 740 nm; the gap between the two ends, closed by the purple line, holds the purples. With all
 * directions measured clockwise from the 740-nm end,
 *
 *      r  = WrapAngle(h - ref)        the sample's direction h
 *      rS = WrapAngle(hS - ref)       the 385-nm end
 *
 * the locus runs from rS down to 0 and the purples lie between rS and 360. A purple (r > rS) is
 * matched by its opposite direction r - 180, and its wavelength is the complementary one.
 *
 * The rows 2..72 are scanned in order and the first row n with r_n < r is taken; where the table
 * reverses direction this first crossing decides. With k = n - 1,
 *
 *      t  = (r_k - r) / (r_k - r_n)
 *      Wd = ((k - 1) + t) * 5 + 385
 *
 * The reference point Q (offsets from the white) is the chord point P_k + t (P_n - P_k) for a
 * spectral colour; for a purple, the meeting point of the sample's line (slope m = tan h through
 * (x, y)) with the purple line (slope mp through the 740-nm end):
 *
 *      Qx = (cp - c) / (m - mp) - xn,   Qy = (c mp - cp m) / (mp - m) - yn
 *
 * and the purity is the ratio of distances from the white:
 *
 *      Pe = sqrt(dx^2 + dy^2) / sqrt(Qx^2 + Qy^2)
 *
 * A sample within 0.001 of the white in both x and y is achromatic: Wd = 0, Pe = 0.
 */
namespace dominant_wavelength {
constexpr double kAchromatic = 0.001;
}  // namespace dominant_wavelength

/*
 * The purple line, through the locus ends at 385 nm (x1, y1) and 740 nm (x72, y72):
 *
 *      mp = (y1 - y72) / (x1 - x72),  cp = y72 - mp x72      (each rounded)
 */
void clsConvCalculator::PurpleLine(ObserverIndex Observer, float& mp, float& cp) const {
    const double x1 = locusX(Observer, 1), y1 = locusY(Observer, 1);
    const double x72 = locusX(Observer, kLocusRows), y72 = locusY(Observer, kLocusRows);
    mp = single(quotient(y1 - y72, x1 - x72));
    cp = single(y72 - double(mp) * x72);
}

void clsConvCalculator::XYZ2PeWd(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                                 float Zz, float& Y, float& Pe, float& Wd, bool& Complen) const {
    const LocusGeometry& g = geometry(Observer, Illum);
    float x = 0.0f, y = 0.0f;
    Chromaticity(Xx, Yy, Zz, x, y);
    const float dx = single(double(x) - g.xn);
    const float dy = single(double(y) - g.yn);

    using dominant_wavelength::kAchromatic;
    if (std::fabs(dx) < kAchromatic && std::fabs(dy) < kAchromatic) {
        Wd = 0.0f;
        Pe = 0.0f;
        Y = Yy;
        Complen = false;
        return;
    }

    const float h = HueAngle(dx, dy);
    const float rS = g.relative[1];
    float r = WrapAngle(single(double(h) - g.ref));
    Complen = r > rS;
    if (Complen) r = single(double(r) - 180.0);

    // The first n of 2..71 with r_n < r, else 72.
    const float* first = g.leastRelative + 2;
    const float* last = g.leastRelative + kLocusRows;
    const int n = static_cast<int>(
        std::partition_point(first, last, [r](float least) { return !(least < r); }) -
        g.leastRelative);
    const int k = n - 1;
    const float rk = g.relative[k];
    const float rn = g.relative[n];

    const float t = single(quotient(double(rk) - r, double(rk) - rn));
    const float wavelength =
        single((double(k - 1) + t) * reference::kLocusStep + reference::kLocusFirst);

    float Qx = 0.0f, Qy = 0.0f;
    if (!Complen) {
        Qx = single(g.dx[k] + double(t) * (double(g.dx[n]) - g.dx[k]));
        Qy = single(g.dy[k] + double(t) * (double(g.dy[n]) - g.dy[k]));
    } else {
        const float m = precision::singleTangentOfDegrees(h);
        const float c = single(double(y) - double(m) * x);
        float mp = 0.0f, cp = 0.0f;
        PurpleLine(Observer, mp, cp);
        Qx = single(quotient(double(cp) - c, double(m) - mp) - g.xn);
        Qy = single(quotient(double(c) * mp - double(cp) * m, double(mp) - m) - g.yn);
    }

    const double sampleDistance = root(double(dx) * dx + double(dy) * dy);
    const double locusDistance = root(double(Qx) * Qx + double(Qy) * Qy);
    Pe = single(quotient(sampleDistance, locusDistance));
    Wd = wavelength;
    Y = Yy;
}

/*
 * A colour is possible when X, Y, Z >= 0, X <= Xn, Y <= Yn (Z has no upper bound) and its
 * excitation purity is below 1, i.e. its chromaticity lies strictly inside the spectrum locus and
 * the purple line. Raus = true marks it out of range.
 *
 * The purity is |d| / |Q|, d the colour's offset from the white and Q a point of the locus
 * polygon or the purple line, so |Q| is at least their nearest distance from the white. A colour
 * with |d| below the clearance has a purity below 1 whatever its direction, and needs no
 * wavelength scan; its chromaticity is worked out as the scan would, with the same faults.
 */
void clsConvCalculator::CheckXYZ(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                                 float Zz, bool& Raus) const {
    if (Xx < 0.0f || Yy < 0.0f || Zz < 0.0f || Xx > whiteX(Observer, Illum) ||
        Yy > whiteY(Observer, Illum)) {
        Raus = true;
        return;
    }
    const LocusGeometry& g = geometry(Observer, Illum);
    float x = 0.0f, y = 0.0f;
    Chromaticity(Xx, Yy, Zz, x, y);
    const double dx = single(double(x) - g.xn);
    const double dy = single(double(y) - g.yn);
    if (dx * dx + dy * dy < g.clearance * g.clearance) {
        Raus = false;
        return;
    }
    float Y = 0.0f, Pe = 0.0f, Wd = 0.0f;
    bool Complen = false;
    XYZ2PeWd(Observer, Illum, Xx, Yy, Zz, Y, Pe, Wd, Complen);
    Raus = Pe >= 1.0f;
}

}  // namespace tintovar
