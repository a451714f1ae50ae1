// A light source from its luminance, correlated colour temperature and Duv, by a series for the
// Planckian locus in place of Planck's law summed over 471 wavelengths for every source.
#pragma once

#include <array>

#include "calculator/correlated_colour_temperature.h"

namespace tintovar {

// The locus point u, v at a temperature and its unit normal (nu, nv), the direction (dv, du) / |·|
// of locusPoint's tangent: a source of that temperature and Duv lies at u + Duv nu, v − Duv nv.
struct LocusAndNormal {
    double u, v, nu, nv;
};

// How far the series may stray from locusPoint and its normal: checked on every single from
// kLowestCct to kHighestCct by bench/cct_sweep.
inline constexpr double kSeriesLocusError = 1e-13, kSeriesNormalError = 2e-12;

/*
 * The locus as Chebyshev series in the reciprocal temperature m = 10⁶ / T (mired): kPieces pieces
 * of kPieceMired from kLeastMired on, each of degree kDegree. A temperature's piece and its place
 * t in it from −1 to 1 are
 *
 *      piece = clamp(⌊(m − kLeastMired) / kPieceMired⌋, 0, kPieces − 1),
 *      a = kLeastMired + piece kPieceMired,   t = (2 (m − a) − kPieceMired) / kPieceMired
 */
namespace locus_series {
inline constexpr double kLeastMired = 1e6 / kHighestCct, kPieceMired = 33;
inline constexpr int kPieces = 30, kDegree = 8, kNodes = kDegree + 1;
}  // namespace locus_series

// The coefficients cⱼ of u, v, nu and nv, side by side, of a piece from [4 (piece · kNodes + j)]
// on: the four series of a temperature step together, as the vectorised kernels take them.
using LocusSeries = std::array<double, 4 * locus_series::kPieces * locus_series::kNodes>;

const LocusSeries& locusSeries();

// For temperatures from kLowestCct to kHighestCct.
LocusAndNormal seriesLocus(double kelvin);

// The bracket of seriesSourceXZ: the series' error widened by kRoundingOfU for the rounding of
// u and v from it, and each end of X and Z widened by kSlack for the rounding of either way to
// them.
namespace source_bracket {
inline constexpr double kRoundingOfU = 0x1p-50, kSlack = 0x1p-44;
}  // namespace source_bracket

// X and Z of the source of luminance Y, temperature `kelvin` and `duv`, by Planck's law
// (faults included). The caller keeps to the range of use.
void sourceXZ(float Y, float kelvin, float duv, float& X, float& Z);

// The same singles X and Z by the series, or false where the series leaves them undecided, a
// fault among them.
bool seriesSourceXZ(float Y, float kelvin, float duv, float& X, float& Z);

}  // namespace tintovar
