// Correlated colour temperature and Duv of a light source, and the way back.
//
// The CIE defines the correlated colour temperature (CCT) of a source as the temperature of the
// Planckian radiator whose chromaticity is nearest to the source's in the CIE 1960 u, v diagram,
// for the 2° observer. Duv is that distance, signed: positive above the Planckian locus (towards
// green), negative below (towards magenta). Both are meant for sources near the locus: the range
// of use is 1,000 to 100,000 K with |Duv| at most 0.05.
//
// The locus is the calculator's own: Planck's law weighted by the CIE 1931 2° colour-matching
// functions at every nanometre from 360 to 830 nm, with c2 = 1.4388 × 10⁻² m K.
#pragma once

#include <cstdint>

#include "calculator/clsConvCalculator.h"

namespace tintovar {

enum class CctMethod : std::uint8_t {
    Ohno2013,       // nearest point of a fine locus table, triangular or parabolic
    Robertson1968,  // interpolation between Robertson's 31 isotemperature lines
};

// The range of use.
inline constexpr double kLowestCct = 1000, kHighestCct = 100000, kLargestDuv = 0.05;

struct TemperatureAndDuv {
    double cct;  // kelvin
    double duv;
};

// The CCT and Duv of a chromaticity u, v (CIE 1960); false, with `result` untouched, when it lies
// outside the range of use (or, for Robertson's lines, beyond the lowest line at 1,667 K).
bool CorrelatedColourTemperature(double u, double v, CctMethod method, TemperatureAndDuv& result);

// The chromaticity u, v of the Planckian radiator at a temperature.
void PlanckianUV(double kelvin, double& u, double& v);

// The chromaticity u, v of a source of that CCT and Duv: the point Duv away from the locus along
// its normal at that temperature. The caller keeps to the range of use.
void UVOfTemperature(double kelvin, double duv, double& u, double& v);

// The calculator's forms, on single-precision values.
//
// X, Y, Z of a light source given by its luminance Y, CCT and Duv: false, with the outputs
// untouched, when Y is not above 0, the CCT and Duv lie outside the range of use, or CheckXYZ
// rejects the colour for the observer and white.
bool YCctDuv2XYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                 float& Xx, float& Yy, float& Zz, float Y, float cct, float duv);

// The CCT and Duv of X, Y, Z: false when they lie outside the range of use, or X + 15Y + 3Z is
// not above 0.
bool XYZ2CctDuv(float Xx, float Yy, float Zz, CctMethod method, float& cct, float& duv);

}  // namespace tintovar
