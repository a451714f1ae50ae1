#include "kernel/start_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "conversion/equation_table.h"
#include "kernel/end_rows.h"
#include "kernel/rgb_rows.h"
#include "kernel/row_kernel.h"
#include "kernel/source_rows.h"
#include "kernel/start_kernels.h"
#include "kernel/wavelength_rows.h"
#include "kernel/whiteness_starts.h"

namespace tintovar::kernel {

namespace {

// The input stage of `start` row by row, as convertThen calls it: a value that is no finite
// number is no colour; a fault of the calculator's arithmetic is the input's.
void eachRowToXYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  EquationCode start, const float* rows, std::size_t count, float* xyz,
                  std::uint8_t* status) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    const ToXYZ toXYZ = startSideForCode(start).toXYZ;
    for (std::size_t r = 0; r < count; ++r) {
        const float values[3] = {rows[3 * r], rows[3 * r + 1], rows[3 * r + 2]};
        Tristimulus t{};
        OutcomeKind kind = OutcomeKind::OutOfBounds;
        if (std::isfinite(values[0]) && std::isfinite(values[1]) && std::isfinite(values[2])) {
            try {
                if (toXYZ(calc, observer, illuminant, values, t)) kind = OutcomeKind::Converted;
            } catch (const CalcError&) {
                kind = OutcomeKind::InputFault;
            } catch (const ResultOutOfBounds&) {
            }
        }
        const bool converted = kind == OutcomeKind::Converted;
        xyz[3 * r] = converted ? t.X : kNotANumber;
        xyz[3 * r + 1] = converted ? t.Y : kNotANumber;
        xyz[3 * r + 2] = converted ? t.Z : kNotANumber;
        status[r] = std::uint8_t(kind);
    }
}

// After a kernel: the rows it did not convert by the calculator, which tells what became of them.
void handBack(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
              EquationCode start, const float* rows, std::size_t count, float* xyz,
              std::uint8_t* status) {
    for (std::size_t r = 0; r < count; ++r)
        if (status[r] != kConverted)
            eachRowToXYZ(calc, observer, illuminant, start, rows + 3 * r, 1, xyz + 3 * r,
                         status + r);
}

// R G B of whole components by the kernel; the other rows, and every row of a gamma without the
// kernel's table, by the calculator.
void rgbRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  EquationCode start, float gamma, const float* rows, std::size_t count, float* xyz,
                  std::uint8_t* status) {
    RGBKernelWhite white;
    if (!rgbKernelWhite(calc, observer, illuminant, gamma, white))
        return eachRowToXYZ(calc, observer, illuminant, start, rows, count, xyz, status);
    rgbToXYZ(white, rows, count, xyz, status);
    handBack(calc, observer, illuminant, start, rows, count, xyz, status);
}

// "Y x y" and "Hunter Lab" by their kernel, checked as the calculator checks them.
void checkedRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer,
                      IlluminantIndex illuminant, EquationCode start, const float* rows,
                      std::size_t count, float* xyz, std::uint8_t* status) {
    startToXYZ(kernelWhite(calc, observer, illuminant),
               start == equation::Yxy ? KernelStart::Yxy : KernelStart::HunterLab, rows, count, xyz,
               status);
    handBack(calc, observer, illuminant, start, rows, count, xyz, status);
}

// "Y CCT Duv" by the series of the locus lane by lane; the calculator sums Planck's law for the
// rows it leaves undecided, and scans for the colours the quick check does not pass.
void sourceRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer,
                     IlluminantIndex illuminant, const float* rows, std::size_t count, float* xyz,
                     std::uint8_t* status) {
    sourceToXYZ(kernelWhite(calc, observer, illuminant), rows, count, xyz, status);
    handBack(calc, observer, illuminant, equation::CCT, rows, count, xyz, status);
}

// "Rx Ry Rz" by its kernel under a white with filter coefficients; under another the calculator
// refuses every row.
void filterRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer,
                     IlluminantIndex illuminant, const float* rows, std::size_t count, float* xyz,
                     std::uint8_t* status) {
    const KernelWhite white = kernelWhite(calc, observer, illuminant);
    double P = 0, Q = 0, R = 0;
    if (!calc.FilterCoefficients(observer, illuminant, P, Q, R))
        return eachRowToXYZ(calc, observer, illuminant, equation::RxRyRz, rows, count, xyz, status);
    filterToXYZ(white, {P, Q, R}, rows, count, xyz, status);
    handBack(calc, observer, illuminant, equation::RxRyRz, rows, count, xyz, status);
}

// "Y Wd Pe" and "Y Wc Pe" by their chromaticity's kernel, then as "Y x y" by its own, checked as
// the calculator checks them; a row either hands back goes to the calculator whole.
void wavelengthRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer,
                         IlluminantIndex illuminant, EquationCode start, const float* rows,
                         std::size_t count, float* xyz, std::uint8_t* status) {
    const WavelengthTerms terms = wavelengthTerms(calc, observer, illuminant);
    const KernelWhite white = kernelWhite(calc, observer, illuminant);
    for (std::size_t done = 0; done < count; done += kBlock) {
        const std::size_t rowsNow = std::min(kBlock, count - done);
        float yxy[3 * kBlock];
        std::uint8_t chromaticity[kBlock];
        wavelengthChromaticities(terms, start == equation::YWcPe, rows + 3 * done, rowsNow, yxy,
                                 chromaticity);
        startToXYZ(white, KernelStart::Yxy, yxy, rowsNow, xyz + 3 * done, status + done);
        for (std::size_t r = 0; r < rowsNow; ++r)
            if (chromaticity[r] != kConverted) status[done + r] = kScalar;
    }
    handBack(calc, observer, illuminant, start, rows, count, xyz, status);
}

// "Y W(CIE) T(CIE)" and "W(Ganz) T(Ganz-Griesser)": the chromaticity by their kernel, then
// Yxy2XYZ's X, Y, Z and check by the "Y x y" kernel under the white the way back is worked out
// under, a block at a time.
void whitenessRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer,
                        IlluminantIndex illuminant, EquationCode start, const float* rows,
                        std::size_t count, float* xyz, std::uint8_t* status) {
    const WhitenessTerms terms =
        whitenessTerms(calc, start == equation::Ganz ? WhitenessStart::Ganz : WhitenessStart::CIE,
                       observer, illuminant);
    const KernelWhite white = kernelWhite(calc, terms.observer, terms.illuminant);
    float yxy[3 * kBlock];
    std::uint8_t inBounds[kBlock];
    for (std::size_t first = 0; first < count; first += kBlock) {
        const std::size_t n = std::min(kBlock, count - first);
        whitenessToYxy(terms, rows + 3 * first, n, yxy, inBounds);
        startToXYZ(white, KernelStart::Yxy, yxy, n, xyz + 3 * first, status + first);
        for (std::size_t r = 0; r < n; ++r)
            if (inBounds[r] != kConverted) status[first + r] = kOutOfBounds;
    }
    handBack(calc, observer, illuminant, start, rows, count, xyz, status);
}

}  // namespace

void startRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer,
                    IlluminantIndex illuminant, EquationCode start, const float* rows,
                    std::size_t count, float* xyz, std::uint8_t* status) {
    if (start == equation::CIELab)
        return labRowsToXYZ(calc, observer, illuminant, rows, count, xyz, status);
    if (start == equation::Yxy || start == equation::HunterLab)
        return checkedRowsToXYZ(calc, observer, illuminant, start, rows, count, xyz, status);
    if (start == equation::YWdPe || start == equation::YWcPe)
        return wavelengthRowsToXYZ(calc, observer, illuminant, start, rows, count, xyz, status);
    if (start == equation::RxRyRz)
        return filterRowsToXYZ(calc, observer, illuminant, rows, count, xyz, status);
    if (start == equation::CCT)
        return sourceRowsToXYZ(calc, observer, illuminant, rows, count, xyz, status);
    if (start == equation::RGB || start == equation::sRGB)
        return rgbRowsToXYZ(
            calc, observer, illuminant, start,
            start == equation::RGB ? equation_rows::kLinearGamma : equation_rows::kStandardGamma,
            rows, count, xyz, status);
    if (start == equation::CIE || start == equation::Ganz)
        return whitenessRowsToXYZ(calc, observer, illuminant, start, rows, count, xyz, status);
    eachRowToXYZ(calc, observer, illuminant, start, rows, count, xyz, status);
}

}  // namespace tintovar::kernel
