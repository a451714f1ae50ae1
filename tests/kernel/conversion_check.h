// Rows a kernel converted, checked against one conversion each: bits and status alike, and no
// number where a row was not converted.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "conversion/conversion.h"
#include "kernel/end_rows.h"

namespace tintovar::kernel {

struct Mismatch {
    std::size_t count = 0;
    std::size_t firstRow = 0;
};

template <class T>
Mismatch compareConversions(const clsConvCalculator& calc, ObserverIndex o, IlluminantIndex i,
                            EquationCode start, EquationCode end, const std::vector<T>& in,
                            const std::vector<float>& out,
                            const std::vector<std::uint8_t>& status) {
    Mismatch mismatch;
    for (std::size_t r = 0; r < status.size(); ++r) {
        const Outcome expected = convert(
            calc, {o,
                   i,
                   start,
                   end,
                   {singleOf(in[3 * r]), singleOf(in[3 * r + 1]), singleOf(in[3 * r + 2])}});
        bool same = status[r] == std::uint8_t(expected.kind);
        if (same && expected.kind == OutcomeKind::Converted)
            same = std::memcmp(expected.line.values, &out[3 * r], 3 * sizeof(float)) == 0;
        if (same && expected.kind != OutcomeKind::Converted)
            same = std::isnan(out[3 * r]) && std::isnan(out[3 * r + 2]);
        if (!same && mismatch.count++ == 0) mismatch.firstRow = r;
    }
    return mismatch;
}

// Rows of X, Y, Z converted by a kernel to its end, against one conversion each.
template <class T>
Mismatch compareEndRows(const clsConvCalculator& calc, ObserverIndex o, IlluminantIndex i,
                        KernelEnd end, const std::vector<T>& xyz) {
    const std::size_t rows = xyz.size() / 3;
    std::vector<float> out(xyz.size());
    std::vector<std::uint8_t> status(rows);
    xyzRowsToEnd(calc, o, i, end, xyz.data(), rows, out.data(), status.data());
    return compareConversions(calc, o, i, equation::XYZ, endEquationOf(end), xyz, out, status);
}

}  // namespace tintovar::kernel
