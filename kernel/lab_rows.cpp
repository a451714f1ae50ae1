/*
 * Converts rows in two passes that share `status`: the kernel first leaves a state there for each
 * row, then a scalar loop reads those states, settles the rows not marked converted and replaces
 * their states with outcome kinds. Both overloads run the same template.
 */
#include "kernel/lab_rows.h"

#include "kernel/lab_kernel.h"

namespace tintovar::kernel {

namespace {

// The kernel writes its states into the statuses, which the rows it decides keep.
static_assert(kConverted == std::uint8_t(OutcomeKind::Converted) &&
              kOutOfBounds == std::uint8_t(OutcomeKind::OutOfBounds));

template <class T>
void rowsToLab(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
               const T* xyz, std::size_t count, float* lab, std::uint8_t* status) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    xyzToLab(labWhite(calc, observer, illuminant), xyz, count, lab, status);
    for (std::size_t r = 0; r < count; ++r) {
        if (status[r] == kConverted) continue;
        // Stands as it is for a row the kernel found out of bounds, which therefore gets its NaNs
        // without a call to `convert`.
        Outcome outcome{OutcomeKind::OutOfBounds, {}, {}, 0, {}};
        // Row r = 2, for example, is converted from xyz[6], xyz[7] and xyz[8].
        if (status[r] == kScalar)
            outcome = convert(
                calc, {observer,
                       illuminant,
                       equation::XYZ,
                       equation::CIELab,
                       {singleOf(xyz[3 * r]), singleOf(xyz[3 * r + 1]), singleOf(xyz[3 * r + 2])}});
        const bool converted = outcome.kind == OutcomeKind::Converted;
        // All three values are written even on failure, so nothing the kernel left in the row
        // remains.
        for (int v = 0; v < 3; ++v)
            lab[3 * r + v] = converted ? outcome.line.values[v] : kNotANumber;
        // Overwrites kScalar, which callers should not see.
        status[r] = std::uint8_t(outcome.kind);
    }
}

}  // namespace

void xyzRowsToLab(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  const float* xyz, std::size_t count, float* lab, std::uint8_t* status) {
    rowsToLab(calc, observer, illuminant, xyz, count, lab, status);
}

void xyzRowsToLab(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                  const double* xyz, std::size_t count, float* lab, std::uint8_t* status) {
    rowsToLab(calc, observer, illuminant, xyz, count, lab, status);
}

}  // namespace tintovar::kernel
