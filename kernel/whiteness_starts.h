// The starts "Y W(CIE) T(CIE)" and "W(Ganz) T(Ganz-Griesser)" as far as the chromaticity that
// their way back to X, Y, Z solves for, many rows at once, lane by lane as CIE2XYZ and Ganz2XYZ
// work it out; the rows of Y, x, y then go on as the calculator's own do, through Yxy2XYZ (the
// "Y x y" kernel, kernel/start_kernels.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"

namespace tintovar::kernel {

enum class WhitenessStart { CIE, Ganz };

// What the lanes need of the start and its white.
struct WhitenessTerms {
    WhitenessStart start;
    ObserverIndex observer;  // the white the rows are solved and checked under
    IlluminantIndex illuminant;
    double xn, yn;           // the white's chromaticity
    double tintWeight;       // CIE: k of the observer
    double whitenessOffset;  // Ganz-Griesser: C
    double tintOffset;       // Ganz-Griesser: k
};

// The terms under the observer and illuminant, or D65 and the 10° observer for Ganz-Griesser,
// whose formula is defined for them alone.
WhitenessTerms whitenessTerms(const clsConvCalculator& calc, WhitenessStart start,
                              ObserverIndex observer, IlluminantIndex illuminant);

// `count` rows of Y, W, T to rows of Y, x, y in `yxy` (as many) and a state per row: kConverted
// where W and T lie within the bounds of the way back, kOutOfBounds where they do not or one is
// no number.
void whitenessToYxy(const WhitenessTerms& terms, const float* rows, std::size_t count, float* yxy,
                    std::uint8_t* state);

}  // namespace tintovar::kernel
