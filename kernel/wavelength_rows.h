// Rows of "Y Wd Pe" and "Y Wc Pe" to their chromaticity on the vector unit, lane by lane as
// WavelengthChromaticity finds it: the locus rows either side of the wavelength gathered per lane,
// the direction between them, its quick tangent, the far point of the ray and the point the
// purity puts on it. What is left of the start, Y x y to X, Y, Z and the check, is the kernel of
// "Y x y" (start_kernels.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"

namespace tintovar::kernel {

// What WavelengthChromaticity takes of the observer and the white: the locus rows seen from the
// white, read in place, and the purple line.
struct WavelengthTerms {
    const clsConvCalculator::LocusGeometry* locus;
    // A complementary wavelength's ray, turned half round, meets the purple line between these
    // directions, hS - 180 and hL - 180; the purple line's slope and intercept.
    double leastOpposite, greatestOpposite;
    double purpleSlope, purpleIntercept;
};

WavelengthTerms wavelengthTerms(const clsConvCalculator& calc, ObserverIndex observer,
                                IlluminantIndex illuminant);

// `count` rows of Y, a dominant (or, where `complementary`, complementary) wavelength and a
// purity to rows of Y, x, y in `yxy` (as many) and a state per row: kConverted where the row is
// accepted and its chromaticity is the calculator's, kScalar where the calculator must decide
// (out of range, a tangent the quick way does not decide, a ray that misses the purple line or a
// value that would fault).
void wavelengthChromaticities(const WavelengthTerms& terms, bool complementary, const float* rows,
                              std::size_t count, float* yxy, std::uint8_t* state);

}  // namespace tintovar::kernel
