#include "calculator/fraction_power.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "calculator/cube_root.h"
#include "calculator/rounding_margin.h"
#include "calculator/single_precision.h"
#include "calculator/small_powers.h"

namespace tintovar::precision {

/*
 * With the base x = m · 2^k, 1 <= m < 2, and m0 the middle of the table cell holding m (the
 * cells of the quick cube root, 1/512 wide):
 *
 *      x^p = (2^k)^p · m0^p · (1 + t)^p,      t = (m - m0) / m0,  |t| < 2^-10
 *      (1 + t)^p = 1 + c1 t + c2 t^2 + c3 t^3 + c4 t^4 + R,   cn = p (p - 1) ... (p - n + 1) / n!
 *
 * For 0 < p <= 3 each further coefficient is smaller than the one before (|c(n+1) / cn| =
 * |p - n| / (n + 1) < 1 from n = 5 on) and |c5| < 0.031, so |R| < 0.031 |t|^5 / (1 - |t|)
 * < 2.7e-17. The tables hold (2^k)^p and m0^p from pow, each within a unit of the last place
 * (2^-52 of the value); m - m0 is exact, t takes two roundings, the series about one, its two
 * products one each. In all the quick value lies within 9 · 2^-53 (1e-15) of x^p, and pow's
 * within 2^-52: they round to the same single wherever decidesSingle holds, and scaled by up to
 * 256 they lie within 3e-13 of each other, far inside the 2^-32 by which the quick whole number
 * must clear a half. (The tables: FractionPowerTable, in the header.)
 */

namespace {

void fill(FractionPowerTable& table, double p) {
    table.exponent = p;
    double c = 1.0;
    for (int n = 1; n <= 4; ++n) table.series[n - 1] = c = c * (p - (n - 1)) / n;
    for (int k = FractionPowerTable::kLeastExponent; k <= FractionPowerTable::kGreatestExponent;
         ++k)
        table.scales[k - FractionPowerTable::kLeastExponent] = std::pow(std::ldexp(1.0, k), p);
    for (int cell = 0; cell < cube_root::kCells; ++cell)
        table.cellPowers[cell] = std::pow(cube_root::kTable[cell].middle, p);
}

// The tables of the exponents asked for so far, built once each and only read after: the R G B
// scales ask for two (the gamma and its inverse). Past the last slot the general power serves.
class TableShelf {
public:
    const FractionPowerTable* find(double p) {
        if (!(p > 0.0 && p <= FractionPowerTable::kGreatestPower) || p == 1.0) return nullptr;
        if (const FractionPowerTable* table = lookUp(p, filled_.load(std::memory_order_acquire)))
            return table;
        const std::lock_guard lock(building_);
        const int filled = filled_.load(std::memory_order_relaxed);
        if (const FractionPowerTable* table = lookUp(p, filled)) return table;
        if (filled == kSlots) return nullptr;
        fill(tables_[filled], p);
        filled_.store(filled + 1, std::memory_order_release);
        return &tables_[filled];
    }

private:
    static constexpr int kSlots = 16;
    std::array<FractionPowerTable, kSlots> tables_{};
    std::atomic<int> filled_{0};
    std::mutex building_;

    const FractionPowerTable* lookUp(double p, int filled) const {
        for (int s = 0; s < filled; ++s)
            if (tables_[s].exponent == p) return &tables_[s];
        return nullptr;
    }
};

// Initialised before any code runs (every member has a constant initialiser), so that asking for a
// table costs no guard.
constinit TableShelf shelf;

}  // namespace

FractionPower::FractionPower(double exponent) : exponent_(exponent), table_(shelf.find(exponent)) {}

inline double FractionPower::quick(double base) const {
    using Table = FractionPowerTable;
    const auto bits = std::bit_cast<std::uint64_t>(base);
    const int k = static_cast<int>(bits >> 52) - 1023;  // a set sign bit puts it past 1024
    if (!table_ || k < Table::kLeastExponent || k > Table::kGreatestExponent) return 0.0;
    const int cellIndex =
        static_cast<int>((bits >> (52 - cube_root::kCellBits)) & (cube_root::kCells - 1));
    const cube_root::Cell& cell = cube_root::kTable[cellIndex];
    const double m = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
    const double t = (m - cell.middle) * cell.inverse;
    const double* c = table_->series;
    const double series = 1.0 + t * (c[0] + t * (c[1] + t * (c[2] + t * c[3])));
    return table_->scales[k - Table::kLeastExponent] * table_->cellPowers[cellIndex] * series;
}

float FractionPower::single(double base) const {
    const double r = quick(base);
    if (withinSingleRange(r) && decidesSingle(r)) return static_cast<float>(r);
    return precision::single(powerOrBase(base, exponent_));
}

double FractionPower::wholeTimes(double base, double scale) const {
    const double r = quick(base) * scale;
    const double whole = std::nearbyint(r);
    if (r > 0.0 && std::fabs(r - whole) < 0.5 - kHalfClearance) return whole;
    return std::nearbyint(scale * powerOrBase(base, exponent_));
}

}  // namespace tintovar::precision
