// Rows of X, Y, Z to the colour ends "R G B", "sR G B", "Rx Ry Rz", "L* u* v*" and "Chroma Hue"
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
           end == KernelEnd::Luv || end == KernelEnd::ChromaHue;
}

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
