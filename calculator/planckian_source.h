// A light source from its luminance, correlated colour temperature and Duv, by a series for the
// Planckian locus in place of Planck's law summed over 471 wavelengths for every source.
#pragma once

namespace tintovar {

// The locus point u, v at a temperature and its unit normal (nu, nv), the direction (dv, du) / |·|
// of locusPoint's tangent: a source of that temperature and Duv lies at u + Duv nu, v − Duv nv.
struct LocusAndNormal {
    double u, v, nu, nv;
};

// How far the series may stray from locusPoint and its normal: checked on every single from
// kLowestCct to kHighestCct by bench/cct_sweep.
inline constexpr double kSeriesLocusError = 1e-13, kSeriesNormalError = 2e-12;

// For temperatures from kLowestCct to kHighestCct.
LocusAndNormal seriesLocus(double kelvin);

// X and Z of the source of luminance Y, temperature `kelvin` and `duv`, by Planck's law
// (faults included). The caller keeps to the range of use.
void sourceXZ(float Y, float kelvin, float duv, float& X, float& Z);

// The same singles X and Z by the series, or false where the series leaves them undecided, a
// fault among them.
bool seriesSourceXZ(float Y, float kelvin, float duv, float& X, float& Z);

}  // namespace tintovar
