// A point of the Planckian locus and its direction, from Planck's law weighted by the CIE 1931 2°
// colour-matching functions: shared by the colour temperature's table and by the series that
// stands in for it when a temperature is turned into a source.
#pragma once

namespace tintovar {

/*
 * The first radiation constant cancels in the chromaticity, so the relative spectral radiance is
 * enough:
 *
 *      M(λ, T) = λ⁻⁵ / (e^(c2 / λT) − 1),    ∂M/∂T = M · (c2 / λT²) · e^(c2 / λT) / (e^(c2 / λT) −
 * 1)
 *
 *      X = Σ x̄(λ) M(λ, T),  Y, Z likewise;   u = 4X / S,  v = 6Y / S,  S = X + 15Y + 3Z
 *
 * and the derivatives of u and v follow by the quotient rule from those of X, Y and Z.
 */
struct LocusPoint {
    double kelvin, u, v;
    double du, dv;     // per kelvin
    double chord = 0;  // in the table: |next − previous|, the chord of the point's neighbours
};

LocusPoint locusPoint(double kelvin);

}  // namespace tintovar
