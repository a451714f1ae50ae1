// Colour differences between a standard and a sample seen under the same observer and white.
//
// Every formula takes the standard first and the sample second, and every signed component is
// the sample's value less the standard's: a positive ΔL is a lighter sample, a positive ΔC a
// more saturated one, a positive ΔH a sample whose hue lies anticlockwise of the standard's in
// the a, b plane. The asymmetric formulas (ΔE94, CMC) weigh the difference by the standard's own
// chroma and hue, so swapping the two colours changes their result; ΔE*ab, ΔE00 and Hunter ΔE
// are symmetric.
//
// The inputs are single precision, as every colour value of the calculator; each formula is
// evaluated in double and each result rounded once. A fault (a parametric factor of 0, a result
// beyond single precision) throws CalcError; no result is infinite or undefined.
#pragma once

#include "calculator/calc_error.h"

namespace tintovar {

// CIELAB L*, a*, b*, or Hunter L, a, b for Hunter ΔE.
struct LabColour {
    float L, a, b;
};

// The parametric factors kL:kC:kH of ΔE94 and ΔE00, 1:1:1 under the reference conditions.
struct ParametricFactors {
    float kL = 1.0f, kC = 1.0f, kH = 1.0f;
};

// The lightness and chroma factors l:c of ΔE CMC; 2:1 is the acceptability setting.
struct CmcFactors {
    float l = 2.0f, c = 1.0f;
};

// ΔE*ab with its rectangular and its lightness, chroma and hue components.
struct CIELabDifference {
    float dE, dL, da, db, dC, dH;
};

// A weighted formula's total with the unweighted lightness, chroma and hue differences it
// weighs: ΔL*, ΔC*ab, ΔH*ab for ΔE94 and CMC, ΔL′, ΔC′, ΔH′ for ΔE00.
struct WeightedDifference {
    float dE, dL, dC, dH;
};

// Hunter ΔE with ΔL, Δa, Δb.
struct HunterDifference {
    float dE, dL, da, db;
};

CIELabDifference DeltaE76(const LabColour& standard, const LabColour& sample);
WeightedDifference DeltaE94(const LabColour& standard, const LabColour& sample,
                            const ParametricFactors& k);
WeightedDifference DeltaE00(const LabColour& standard, const LabColour& sample,
                            const ParametricFactors& k);
WeightedDifference DeltaECMC(const LabColour& standard, const LabColour& sample,
                             const CmcFactors& k);

// The divisors of ΔE CMC, l SL, c SC and SH, which the standard and the factors alone decide: a
// batch of samples against one standard works them out once, the standard's hue angle with them.
struct CmcWeights {
    double lightness, chroma, hue;
};
CmcWeights cmcWeights(const LabColour& standard, const CmcFactors& k);
// ΔE CMC against the standard whose weights are given, bit for bit DeltaECMC(standard, sample, k).
WeightedDifference DeltaECMCWithWeights(const LabColour& standard, const CmcWeights& weights,
                                        const LabColour& sample);
HunterDifference DeltaEHunter(const LabColour& standard, const LabColour& sample);

}  // namespace tintovar
