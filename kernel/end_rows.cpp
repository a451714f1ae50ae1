#include "kernel/end_rows.h"

#include <utility>

#include "kernel/colour_end_rows.h"

namespace tintovar::kernel {

namespace {

// The kernel writes its states into the statuses, which the rows it decides keep.
static_assert(kConverted == std::uint8_t(OutcomeKind::Converted) &&
              kOutOfBounds == std::uint8_t(OutcomeKind::OutOfBounds));

// After a kernel: the rows it handed back, and those of another layout, converted one by one from
// `start` to `end`, and NaNs for the rows not converted.
template <class T>
void finishRows(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                EquationCode start, EquationCode end, const T* in, std::size_t count, float* out,
                std::uint8_t* status) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t r = 0; r < count; ++r) {
        if (status[r] == kConverted) continue;
        Outcome outcome{OutcomeKind::OutOfBounds, {}, {}, 0, {}};
        if (status[r] != kOutOfBounds)
            outcome = convert(
                calc, {observer,
                       illuminant,
                       start,
                       end,
                       {singleOf(in[3 * r]), singleOf(in[3 * r + 1]), singleOf(in[3 * r + 2])}});
        const bool converted = outcome.kind == OutcomeKind::Converted;
        for (int v = 0; v < 3; ++v)
            out[3 * r + v] = converted ? outcome.line.values[v] : kNotANumber;
        status[r] = std::uint8_t(outcome.kind);
    }
}

template <class T>
void rowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
               KernelEnd end, const T* xyz, std::size_t count, float* out, std::uint8_t* status,
               bool colourChecked) {
    // The colour ends take the bounds of the white whatever the start: their sums stay within
    // the single range only there, and the rows beyond it go back to the caller.
    if (isColourEnd(end)) {
        colourEndRows(colourTerms(calc, observer, illuminant), end, xyz, count, out, status);
    } else {
        KernelWhite white = kernelWhite(calc, observer, illuminant);
        white.colourChecked = colourChecked;
        xyzToEnd(white, end, xyz, count, out, status);
    }
    finishRows(calc, observer, illuminant, equation::XYZ, endEquationOf(end), xyz, count, out,
               status);
}

// The registry of the kernels' ends: each with the end equation it gives.
// clang-format off
constexpr std::pair<KernelEnd, EquationCode> kEndEquations[] = {
    {KernelEnd::Lab,       equation::CIELab},
    {KernelEnd::Yxy,       equation::Yxy},
    {KernelEnd::HunterLab, equation::HunterLab},
    {KernelEnd::RGB,       equation::RGB},
    {KernelEnd::sRGB,      equation::sRGB},
    {KernelEnd::RxRyRz,    equation::RxRyRz},
    {KernelEnd::Luv,       equation::CIELuv},
    {KernelEnd::ChromaHue, equation::ChromaHue},
    {KernelEnd::YWdPe,     equation::YWdPe},
};
// clang-format on

}  // namespace

EquationCode endEquationOf(KernelEnd end) {
    for (const auto& [kernelEnd, code] : kEndEquations)
        if (kernelEnd == end) return code;
    return equation::XYZ;
}

std::optional<KernelEnd> kernelEndOf(EquationCode end) {
    for (const auto& [kernelEnd, code] : kEndEquations)
        if (code == end) return kernelEnd;
    return std::nullopt;
}

void xyzRowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  KernelEnd end, const float* xyz, std::size_t count, float* out,
                  std::uint8_t* status, bool colourChecked) {
    rowsToEnd(calc, observer, illuminant, end, xyz, count, out, status, colourChecked);
}

void xyzRowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  KernelEnd end, const double* xyz, std::size_t count, float* out,
                  std::uint8_t* status) {
    rowsToEnd(calc, observer, illuminant, end, xyz, count, out, status, false);
}

void labRowsToXYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  const float* lab, std::size_t count, float* out, std::uint8_t* status) {
    labToXYZ(kernelWhite(calc, observer, illuminant), lab, count, out, status);
    finishRows(calc, observer, illuminant, equation::CIELab, equation::XYZ, lab, count, out,
               status);
}

}  // namespace tintovar::kernel
