#include "calculator/locus_search.h"

#include <algorithm>
#include <cmath>

#include "calculator/correlated_colour_temperature.h"

namespace tintovar {

namespace {

/*
 * Ohno's method (Ohno 2013; LEUKOS 10 (2014) 47–55) on a table of the locus whose temperatures
 * step by 0.25 %, finer than the paper's 1 %, so that the result needs no correction factor. The
 * table reaches one step past each end of the range of use, so that the point nearest to any
 * source inside it has a neighbour on either side.
 */
constexpr double kStep = 1.0025;

std::vector<LocusPoint> makeLocusTable() {
    std::vector<LocusPoint> table;
    for (double t = kLowestCct / kStep; t <= kHighestCct * kStep * kStep; t *= kStep)
        table.push_back(locusPoint(t));
    for (std::size_t i = 1; i + 1 < table.size(); ++i)
        table[i].chord =
            std::hypot(table[i + 1].u - table[i - 1].u, table[i + 1].v - table[i - 1].v);
    return table;
}

// The bisection's state: the probes left lie from `first` on, `count` of them.
struct Bisection {
    std::uint16_t first, count;
};

// The cells: squares of 1/512 on the side over the sources of the range of use and well beyond
// (u from 0.125 to 0.5, v from 0.1875 to 0.40625). Elsewhere the bisection starts at the table's
// ends.
namespace cells {
constexpr double kPerUnit = 512, kLowU = 0.125, kLowV = 0.1875;
constexpr int kColumns = 192, kRows = 112;
// Each cell is taken this much wider on every side, far more than the rounding of a source's
// cell: a source near an edge is in either neighbour.
constexpr double kMargin = 0x1p-30;
}  // namespace cells

enum class Side { Ahead, Behind, Both };

/*
 * The side of point p that a whole cell lies on, as aheadOf computes it for every source there.
 * The exact form G(u, v) = (u − u_p) du_p + (v − v_p) dv_p is linear, so that it is least and
 * greatest at the corners, and its computed value is within 3 · 2⁻⁵³ S of it, S the largest
 * |u − u_p| |du_p| + |v − v_p| |dv_p| over the cell, found at a corner too. Where every corner's
 * computed value is beyond 2⁻⁴⁰ S, of one sign, so is every source's in the cell.
 */
Side sideOfCell(const LocusPoint& p, const double (&u)[2], const double (&v)[2]) {
    double scale = 0, least = INFINITY, most = -INFINITY;
    for (const double cu : u)
        for (const double cv : v) {
            const double g = (cu - p.u) * p.du + (cv - p.v) * p.dv;
            scale = std::max(scale, std::fabs(cu - p.u) * std::fabs(p.du) +
                                        std::fabs(cv - p.v) * std::fabs(p.dv));
            least = std::min(least, g);
            most = std::max(most, g);
        }
    const double margin = 0x1p-40 * scale;
    if (least > margin) return Side::Ahead;
    if (most < -margin) return Side::Behind;
    return Side::Both;
}

class LocusSearch {
public:
    explicit LocusSearch(const std::vector<LocusPoint>& table) : table_(table) {
        using namespace cells;
        bisections_.resize(std::size_t{kColumns} * kRows);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const double u[2] = {kLowU + column / kPerUnit - kMargin,
                                     kLowU + (column + 1) / kPerUnit + kMargin};
                const double v[2] = {kLowV + row / kPerUnit - kMargin,
                                     kLowV + (row + 1) / kPerUnit + kMargin};
                bisections_[std::size_t(row) * kColumns + column] = knownSteps(u, v);
            }
    }

    // std::partition_point's bisection, step by step, from the source's cell's state.
    std::size_t firstNotAhead(double u, double v) const {
        using namespace cells;
        std::size_t first = 0, count = table_.size();
        const double column = (u - kLowU) * kPerUnit, row = (v - kLowV) * kPerUnit;
        if (column >= 0 && column < kColumns && row >= 0 && row < kRows) {
            const Bisection known = bisections_[std::size_t(row) * kColumns + std::size_t(column)];
            first = known.first;
            count = known.count;
        }
        bisect(first, count, [u, v](const LocusPoint& p) {
            return aheadOf(p, u, v) ? Side::Ahead : Side::Behind;
        });
        return first;
    }

private:
    // The bisection's steps that every source of the cell takes alike.
    Bisection knownSteps(const double (&u)[2], const double (&v)[2]) const {
        std::size_t first = 0, count = table_.size();
        bisect(first, count, [&u, &v](const LocusPoint& p) { return sideOfCell(p, u, v); });
        return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(count)};
    }

    // std::partition_point's bisection over the table, from `first` with `count` points left,
    // while `sideOf` tells the side of the point probed.
    template <class SideOf>
    void bisect(std::size_t& first, std::size_t& count, const SideOf& sideOf) const {
        while (count > 0) {
            const std::size_t half = count >> 1, middle = first + half;
            const Side side = sideOf(table_[middle]);
            if (side == Side::Both) return;
            if (side == Side::Ahead) {
                first = middle + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
    }

    const std::vector<LocusPoint>& table_;
    std::vector<Bisection> bisections_;
};

}  // namespace

const std::vector<LocusPoint>& cctLocusTable() {
    static const std::vector<LocusPoint> table = makeLocusTable();
    return table;
}

std::size_t firstPointNotAhead(double u, double v) {
    static const LocusSearch search(cctLocusTable());
    return search.firstNotAhead(u, v);
}

}  // namespace tintovar
