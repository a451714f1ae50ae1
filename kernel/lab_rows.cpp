#include "kernel/lab_rows.h"

#include <algorithm>
#include <limits>

#include "kernel/lab_kernel.h"

namespace tintovar::kernel {

void xyzRowsToLab(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  const float* xyz, std::size_t count, float* lab, std::uint8_t* status) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    const LabWhite white = labWhite(calc, observer, illuminant);
    // The whole block is filled, so that lanes past the last row read defined values.
    double X[kBlock] = {}, Y[kBlock] = {}, Z[kBlock] = {};
    float L[kBlock], a[kBlock], b[kBlock];
    std::uint8_t state[kBlock];
    for (std::size_t first = 0; first < count; first += kBlock) {
        const std::size_t rows = std::min(kBlock, count - first);
        const float* in = xyz + 3 * first;
        for (std::size_t r = 0; r < rows; ++r) {
            X[r] = in[3 * r];
            Y[r] = in[3 * r + 1];
            Z[r] = in[3 * r + 2];
        }
        xyzToLab(white, X, Y, Z, rows, L, a, b, state);
        for (std::size_t r = 0; r < rows; ++r) {
            float* out = lab + 3 * (first + r);
            std::uint8_t& kind = status[first + r];
            if (state[r] == kConverted) {
                out[0] = L[r];
                out[1] = a[r];
                out[2] = b[r];
                kind = std::uint8_t(OutcomeKind::Converted);
                continue;
            }
            Outcome outcome{OutcomeKind::OutOfBounds, {}, {}, 0, {}};
            if (state[r] == kScalar)
                outcome = convert(calc, {observer,
                                         illuminant,
                                         equation::XYZ,
                                         equation::CIELab,
                                         {in[3 * r], in[3 * r + 1], in[3 * r + 2]}});
            const bool converted = outcome.kind == OutcomeKind::Converted;
            for (int v = 0; v < 3; ++v) out[v] = converted ? outcome.line.values[v] : kNotANumber;
            kind = std::uint8_t(outcome.kind);
        }
    }
}

}  // namespace tintovar::kernel
