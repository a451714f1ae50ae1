// The vectorised kernels of the in-memory paths: many rows of X, Y, Z to "L* a* b*", "Y x y" or
// "Hunter Lab", or of "L* a* b*" to X, Y, Z, at once, on the widest vector unit the processor has,
// chosen when first called (SSE4, AVX2, AVX-512).
//
// They give every row the bits the calculator gives it. Each lane repeats the calculator's steps
// in the same order and with the same roundings to single precision; where the calculator leaves
// its quick way (a cube root next to a rounding boundary, a colour beyond the clearance that
// needs the wavelength scan, a black sample), the lane is handed back to the calculator itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"

namespace tintovar::kernel {

// What the kernels need of the observer and the white.
struct KernelWhite {
    double X, Y, Z;           // the reference white
    double xn, yn;            // its chromaticity
    double clearanceSquared;  // of the validity check's quick pass
    // The colours were checked before, or are taken unchecked as R G B takes them: the check
    // hands back no more than a black sample and a value that is not a number.
    bool colourChecked = false;
};

KernelWhite kernelWhite(const clsConvCalculator& calc, ObserverIndex observer,
                        IlluminantIndex illuminant);

// What became of a row.
enum RowState : std::uint8_t {
    kConverted = 0,             // L*, a*, b* hold the calculator's result
    kOutOfBounds = 1,           // refused as the calculator refuses it: out of range, or not finite
    kScalar = 2,                // for the calculator to convert, which decides it by a longer way
    kConvertedOtherLayout = 3,  // converted, in the end's other layout (colour_end_rows.h)
};

// The end equations the kernels give: the first three by xyzToEnd, the colour ends by
// colour_end_rows.h.
enum class KernelEnd { Lab, Yxy, HunterLab, RGB, sRGB, RxRyRz, Luv, ChromaHue, YWdPe };

// `count` rows of X, Y, Z, one after the other, to the end's three numbers in `out` (as many),
// and a state per row. Doubles are rounded to single first, an infinity beyond the single range.
void xyzToEnd(const KernelWhite& white, KernelEnd end, const float* xyz, std::size_t count,
              float* out, std::uint8_t* state);
void xyzToEnd(const KernelWhite& white, KernelEnd end, const double* xyz, std::size_t count,
              float* out, std::uint8_t* state);

// `count` rows of "L* a* b*" to X, Y, Z in `xyz` (as many), and a state per row, as a conversion
// from "L* a* b*" to "X Y Z" gives them.
void labToXYZ(const KernelWhite& white, const float* lab, std::size_t count, float* xyz,
              std::uint8_t* state);

// The values the cube-root kernel takes at most in one call.
inline constexpr std::size_t kBlock = 256;

// single(power(v, 1/3)) of `count` values, at most kBlock (arrays of kBlock): the quick root
// where it decides the single, and 1 in `scalar` where the calculator must.
void cubeRoots(const double* values, std::size_t count, float* roots, std::uint8_t* scalar);

// The instruction set the kernels run on here, such as "AVX2".
const char* kernelTarget();

}  // namespace tintovar::kernel
