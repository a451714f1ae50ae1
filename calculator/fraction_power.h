// Powers with a fractional exponent of bases from 0 to about 1, the R G B transfer functions:
// rounded to single, or scaled and rounded to a whole number, to the last bit as the general
// power followed by the same rounding, at a fraction of the cost of pow.
#pragma once

namespace tintovar::precision {

struct FractionPowerTable;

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

private:
    double exponent_;
    const FractionPowerTable* table_;  // none: the general power alone

    // base^exponent to within 1e-15 of its value, or 0 where the quick way does not apply.
    double quick(double base) const;
};

}  // namespace tintovar::precision
