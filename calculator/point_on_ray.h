// The sample on a ray from the reference white, a given fraction of the way to the point where
// the ray meets the spectrum locus or the purple line.
#pragma once

#include "calculator/single_precision.h"

namespace tintovar {

/*
 * With Q = (qx, qy) the far point as offsets from the white, t the slope of the ray and p the
 * fraction of the way towards Q:
 *
 *      d  = sqrt(qx^2 + qy^2)
 *      ax = d p / sqrt(t^2 + 1)           = d p |cos h|
 *      ay = d p / sqrt(1 / t^2 + 1)       = d p |sin h|
 *      x  = xn + sgn(qx) ax,  y = yn + sgn(qy) ay      (sgn 0 = 0)
 *
 * The magnitudes come from the slope, the quadrant from Q. A horizontal ray (t = 0) has no
 * vertical component at all: there ax = d p and ay = 0, rather than a division by zero in 1/t^2.
 */
inline void pointOnRay(float xn, float yn, float qx, float qy, float t, float p, float& x,
                       float& y) {
    using precision::root;
    using precision::single;
    const auto sgn = [](float v) { return double((v > 0.0f) - (v < 0.0f)); };
    const float d = single(root(double(qx) * qx + double(qy) * qy));
    const double length = double(d) * p;

    float ax = single(length);
    float ay = 0.0f;
    if (t != 0.0f) {
        const double tt = double(t) * t;
        ax = single(length / root(tt + 1.0));
        ay = single(length / root(precision::quotient(1.0, tt) + 1.0));
    }
    x = single(xn + sgn(qx) * ax);
    y = single(yn + sgn(qy) * ay);
}

}  // namespace tintovar
