#include "kernel/difference_rows.h"

#include <limits>

namespace tintovar::kernel {

void deltaE00Rows(const LabColour& standard, const ParametricFactors& k, const float* lab,
                  std::size_t count, float* out) {
    constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t r = 0; r < count; ++r, lab += 3, out += 4) {
        try {
            const WeightedDifference d = DeltaE00(standard, {lab[0], lab[1], lab[2]}, k);
            out[0] = d.dE, out[1] = d.dL, out[2] = d.dC, out[3] = d.dH;
        } catch (const CalcError&) {
            out[0] = out[1] = out[2] = out[3] = kNotANumber;
        }
    }
}

}  // namespace tintovar::kernel
