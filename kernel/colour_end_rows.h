// Rows of X, Y, Z to the colour ends "R G B", "sR G B", "Rx Ry Rz", "L* u* v*", "Chroma Hue" and
// "Y Wd Pe"
// on the vector unit, as the other kernels of row_kernel.h: each lane repeats the calculator's
// steps in its order and roundings, and a lane whose power, root or arctangent the quick way does
// not decide, or whose colour needs the wavelength scan, is handed back to the calculator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"
#include "calculator/fraction_power.h"
#include "kernel/row_kernel.h"

namespace tintovar::kernel {

// Whether the end is one of these.
constexpr bool isColourEnd(KernelEnd end) {
    return end == KernelEnd::RGB || end == KernelEnd::sRGB || end == KernelEnd::RxRyRz ||
           end == KernelEnd::Luv || end == KernelEnd::ChromaHue || end == KernelEnd::YWdPe;
}

// Whether the calculator gives some rows of the end a layout of their own: "Y Wd Pe" names the
// complementary wavelength of a purple "Wc". The kernel marks such a row kConvertedOtherLayout;
// through xyzRowsToEnd the calculator converts it again, and its values no longer say so, so a
// caller that writes lines takes the kernel's own (colourEndRows).
constexpr bool hasOtherLayouts(KernelEnd end) { return end == KernelEnd::YWdPe; }

// What the colour ends take of the observer and the white, read once per call.
struct ColourTerms {
    KernelWhite white;
    // XYZ2RGB: the white, its balance, the scaled inverse matrix, and sR G B's encoding (none
    // where the general power alone serves, which leaves every row to the calculator).
    double rgbWhite[3], balance[3], inverse[3][3];
    const precision::FractionPowerTable* encoding;
    // XYZ2RxRyRz: whether the illuminant has filter coefficients, and P, Q, R P, R.
    bool filters;
    double P, Q, RP, R;
    double un, vn;             // XYZ2Luv: the white's u'n, v'n
    const double* arctangent;  // the hue angle's table
    // XYZ2PeWd: the locus rows 1 to 72 seen from the white (LocusGeometry), the least directions
    // from row 2 on past row 72 for the search, the reference direction and the 385-nm end's.
    static constexpr int kSearchRows = 128;
    double relative[73], locusDx[73], locusDy[73];
    double leastRelative[2 + kSearchRows];
    double reference, shortEnd;
    double purpleSlope, purpleIntercept;  // mp, cp of the purple line
};

ColourTerms colourTerms(const clsConvCalculator& calc, ObserverIndex observer,
                        IlluminantIndex illuminant);

// `count` rows of X, Y, Z to the colour end's three numbers in `out` and a state per row, as
// xyzToEnd gives them.
void colourEndRows(const ColourTerms& terms, KernelEnd end, const float* xyz, std::size_t count,
                   float* out, std::uint8_t* state);
void colourEndRows(const ColourTerms& terms, KernelEnd end, const double* xyz, std::size_t count,
                   float* out, std::uint8_t* state);

}  // namespace tintovar::kernel
