// Rows of "R G B" or "sR G B" to X, Y, Z by the vectorised kernel, for the components that are
// whole numbers, the common rows; the others are left to the calculator.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"

namespace tintovar::kernel {

// What the kernel needs of RGB2XYZ under one white and gamma.
struct RGBKernelWhite {
    double forward[3][3];  // F[c][k]
    double white[3];       // Xn, Yn, Zn
    double balance[3];     // Wx, Wy, Wz
    double decoded[256];   // (R / 255)^Gamma of each whole component, as RGB2XYZ rounds it
};

// False where the gamma has no table of whole components, and the kernel does not apply.
bool rgbKernelWhite(const clsConvCalculator& calc, ObserverIndex observer,
                    IlluminantIndex illuminant, float gamma, RGBKernelWhite& white);

// `count` rows of R, G, B to X, Y, Z in `xyz` (as many) and a state per row (kConverted,
// kOutOfBounds, or kScalar where a component is no whole number).
void rgbToXYZ(const RGBKernelWhite& white, const float* rgb, std::size_t count, float* xyz,
              std::uint8_t* state);

}  // namespace tintovar::kernel
