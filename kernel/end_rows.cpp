#include "kernel/end_rows.h"

namespace tintovar::kernel {

namespace {

// The kernel writes its states into the statuses, which the rows it decides keep.
static_assert(kConverted == std::uint8_t(OutcomeKind::Converted) &&
              kOutOfBounds == std::uint8_t(OutcomeKind::OutOfBounds));

template <class T>
void rowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
               KernelEnd end, const T* xyz, std::size_t count, float* out, std::uint8_t* status) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    xyzToEnd(kernelWhite(calc, observer, illuminant), end, xyz, count, out, status);
    for (std::size_t r = 0; r < count; ++r) {
        if (status[r] == kConverted) continue;
        Outcome outcome{OutcomeKind::OutOfBounds, {}, {}, 0, {}};
        if (status[r] == kScalar)
            outcome = convert(
                calc, {observer,
                       illuminant,
                       equation::XYZ,
                       endEquationOf(end),
                       {singleOf(xyz[3 * r]), singleOf(xyz[3 * r + 1]), singleOf(xyz[3 * r + 2])}});
        const bool converted = outcome.kind == OutcomeKind::Converted;
        for (int v = 0; v < 3; ++v)
            out[3 * r + v] = converted ? outcome.line.values[v] : kNotANumber;
        status[r] = std::uint8_t(outcome.kind);
    }
}

}  // namespace

EquationCode endEquationOf(KernelEnd end) {
    return end == KernelEnd::Lab ? equation::CIELab : equation::Yxy;
}

void xyzRowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  KernelEnd end, const float* xyz, std::size_t count, float* out,
                  std::uint8_t* status) {
    rowsToEnd(calc, observer, illuminant, end, xyz, count, out, status);
}

void xyzRowsToEnd(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  KernelEnd end, const double* xyz, std::size_t count, float* out,
                  std::uint8_t* status) {
    rowsToEnd(calc, observer, illuminant, end, xyz, count, out, status);
}

}  // namespace tintovar::kernel
