// Powers with a fractional exponent of bases from 0 to about 1, the R G B transfer functions:
// rounded to single, or scaled and rounded to a whole number, to the last bit as the general
// power followed by the same rounding, at a fraction of the cost of pow.
#pragma once

#include <array>

#include "calculator/cube_root.h"

namespace tintovar::precision {

// The quick way's tables for one exponent p (see fraction_power.cpp), shared with the vectorised
// kernels, which must give the same power to the last bit.
struct FractionPowerTable {
    static constexpr int kLeastExponent = -160;  // bases from 2^-160 (below every single / 255)
    static constexpr int kGreatestExponent = 0;  // to below 2
    static constexpr double kGreatestPower = 3.0;

    double exponent;
    double series[4];                                                   // c1 to c4
    std::array<double, kGreatestExponent - kLeastExponent + 1> scales;  // (2^k)^p
    std::array<double, cube_root::kCells> cellPowers;                   // m0^p
};

// base^exponent for one exponent. Exponents from above 0 to 3, except 1, have the quick way;
// any other exponent, and any base the quick way leaves out, takes the general power.
class FractionPower {
public:
    explicit FractionPower(double exponent);

    // single(powerOrBase(base, exponent)), faults included.
    float single(double base) const;
    // std::nearbyint(scale * powerOrBase(base, exponent)), faults included, for scales from 1 to
    // 256.
    double wholeTimes(double base, double scale) const;
    // The quick way's tables; none where the general power alone serves.
    const FractionPowerTable* table() const { return table_; }
    // A whole number of wholeTimes is decided where the scaled power clears the halves on either
    // side by this much.
    static constexpr double kHalfClearance = 0x1p-32;

private:
    double exponent_;
    const FractionPowerTable* table_;  // none: the general power alone

    // base^exponent to within 1e-15 of its value, or 0 where the quick way does not apply.
    double quick(double base) const;
};

}  // namespace tintovar::precision
