// Input of a colour by luminance factor, dominant or complementary wavelength and excitation
// purity: the inverse of the wavelength scan, walking out from the white along the direction of
// the wavelength.
#include <algorithm>
#include <cmath>

#include "calculator/clsConvCalculator.h"
#include "calculator/locus_geometry.h"
#include "calculator/point_on_ray.h"
#include "calculator/reference_tables.h"
#include "calculator/single_precision.h"
#include "calculator/tangent.h"

namespace tintovar {

using precision::quotient;
using precision::single;

namespace {

namespace wavelength_input {
constexpr float kMaxLuminance = 105.0f;  // above the white's 100: left to the validity check
constexpr float kShortest = 380.0f;      // accepted wavelengths, nanometres
constexpr float kLongest = 740.0f;
using reference::kLocusFirst, reference::kLocusOrigin, reference::kLocusStep;
}  // namespace wavelength_input

bool inAcceptedRange(float Y, float wavelength, float purity) {
    using namespace wavelength_input;
    return Y >= 0.0f && Y <= kMaxLuminance && purity >= 0.0f && purity <= 1.0f &&
           wavelength >= kShortest && wavelength <= kLongest;
}

/*
 * From the chromaticity to X, Y, Z. Where Yxy2XYZ accepts, its verdict is the validity check's
 * on these very X, Y, Z, and stands. Where it rejects (a Y above the white's) it may have left X
 * and Z as they were, and the validity check that follows turns the colour down for its Y.
 */
bool tristimulusFromChromaticity(const clsConvCalculator& calculator, ObserverIndex o,
                                 IlluminantIndex i, float& Xx, float& Yy, float& Zz, float Y,
                                 float x, float y) {
    Yy = Y;
    if (calculator.Yxy2XYZ(o, i, Xx, Yy, Zz, Y, x, y)) return true;
    bool Raus = false;
    calculator.CheckXYZ(o, i, Xx, Yy, Zz, Raus);
    return !Raus;
}

}  // namespace

/*
 * The chromaticity at wavelength lambda and purity p, on the ray from the white (xn, yn).
 *
 * The locus rows b and b + 1 bracket lambda:
 *
 *      b = floor((lambda - 385) / 5) + 1,   lambda_b = 380 + 5 b,   f = (lambda - lambda_b) / 5
 *
 * Wavelengths from 380 nm up to the first tabulated point are taken as 385 nm, and 740 nm is
 * reached as the end of the last step (rows 71 and 72, f = 1), so no lookup leaves the table.
 *
 * The direction is interpolated between the directions h0, h1 of the two points as seen from
 * the white, along the shorter arc: where the locus crosses the horizontal through the white the
 * two lie on either side of the 0/360 seam, and the smaller one is taken 360 further round
 * (h may then exceed 360, which neither the tangent nor the purple-line test minds):
 *
 *      h = h0 - (h0 - h1) f,   t = tan(h * 3.14159 / 180)
 *
 * A complementary wavelength names the spectral colour opposite the sample, which therefore lies
 * towards the purple line. The line through the white meets that side only when the direction h
 * of the wavelength, turned half round, falls between the directions hS (385 nm) and hL (740 nm)
 * of the line's ends: hS - 180 < h < hL - 180, else the input is not valid.
 *
 * The far point Q of the ray, as offsets from the white, is for a dominant wavelength the chord
 * between the two locus points,
 *
 *      Qx = dx0 + f (x1 - x0),   Qy = dy0 + f (y1 - y0)
 *
 * and for a complementary one the meeting of the line through the white of slope t with the
 * purple line through S and L:
 *
 *      c1 = yn - xn t,   k = (yL - yS) / (xL - xS),   c2 = yL - k xL
 *      Qx = (c2 - c1) / (t - k) - xn,   Qy = (c1 k - c2 t) / (k - t) - yn
 *
 * The sample lies the fraction p of the way from the white to Q (pointOnRay).
 */
void clsConvCalculator::WavelengthChromaticity(ObserverIndex o, IlluminantIndex i, float& x,
                                               float& y, float wavelength, float purity,
                                               bool complementary, bool& valid) const {
    using namespace wavelength_input;
    const LocusGeometry& g = geometry(o, i);

    const float lambda = std::clamp(wavelength, float(kLocusFirst), kLongest);
    const int b =
        std::min(int(std::floor((lambda - kLocusFirst) / kLocusStep)) + 1, kLocusRows - 1);
    const float f = single((lambda - (kLocusOrigin + kLocusStep * b)) / kLocusStep);

    float h0 = g.hue[b];
    float h1 = g.hue[b + 1];
    if (std::fabs(double(h0) - h1) > 180.0) {
        float& smaller = h0 < h1 ? h0 : h1;
        smaller = single(double(smaller) + 360.0);
    }
    const float h = single(h0 - (double(h0) - h1) * f);
    const float t = precision::singleTangentOfDegrees(h);

    if (complementary) {
        const double hS = g.hue[1];
        const double hL = g.hue[kLocusRows];
        if (!(hS - 180.0 < h && h < hL - 180.0)) {
            valid = false;
            return;
        }
    }
    valid = true;

    float Qx = 0.0f, Qy = 0.0f;
    if (!complementary) {
        Qx = single(g.dx[b] + double(f) * g.stepX[b]);
        Qy = single(g.dy[b] + double(f) * g.stepY[b]);
    } else {
        const double xS = locusX(o, 1), yS = locusY(o, 1);
        const double xL = locusX(o, kLocusRows), yL = locusY(o, kLocusRows);
        const float c1 = single(g.yn - double(g.xn) * t);
        const float k = single(quotient(yL - yS, xL - xS));
        const float c2 = single(yL - double(k) * xL);
        Qx = single(quotient(double(c2) - c1, double(t) - k) - g.xn);
        Qy = single(quotient(double(c1) * k - double(c2) * t, double(k) - t) - g.yn);
    }
    pointOnRay(g.xn, g.yn, Qx, Qy, t, purity, x, y);
}

/*
 * "Y Wd Pe": accepted for 0 <= Y <= 105, 0 <= Pe <= 1 and 380 <= Wd <= 740 nm; the verdict is
 * the validity check's.
 */
bool clsConvCalculator::YWdPe2XYZ(ObserverIndex Observer, IlluminantIndex Illuminant, float& Xx,
                                  float& Yy, float& Zz, float Y, float Wd, float Pe) const {
    if (!inAcceptedRange(Y, Wd, Pe)) return false;
    float x = 0.0f, y = 0.0f;
    bool valid = false;  // always true for a dominant wavelength
    WavelengthChromaticity(Observer, Illuminant, x, y, Wd, Pe, false, valid);
    return tristimulusFromChromaticity(*this, Observer, Illuminant, Xx, Yy, Zz, Y, x, y);
}

/*
 * "Y Wc Pe": as "Y Wd Pe" with a complementary wavelength; one whose opposite ray misses the
 * purple line is rejected with the outputs untouched.
 */
bool clsConvCalculator::YWcPe2XYZ(ObserverIndex Observer, IlluminantIndex Illuminant, float& Xx,
                                  float& Yy, float& Zz, float Y, float Wd, float Pe) const {
    if (!inAcceptedRange(Y, Wd, Pe)) return false;
    float x = 0.0f, y = 0.0f;
    bool valid = false;
    WavelengthChromaticity(Observer, Illuminant, x, y, Wd, Pe, true, valid);
    if (!valid) return false;
    return tristimulusFromChromaticity(*this, Observer, Illuminant, Xx, Yy, Zz, Y, x, y);
}

}  // namespace tintovar
