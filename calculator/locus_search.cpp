#include "calculator/locus_search.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace tintovar {

namespace {

// The cells: squares of 1/512 on the side over the sources of the range of use and well beyond
// (u from 0.125 to 0.5, v from 0.1875 to 0.40625). Elsewhere the bisection starts at the table's
// ends. Each cell's steps are worked out when a source first falls in it.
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
    explicit LocusSearch(std::span<const LocusPoint> table)
        : table_(table), bisections_(std::size_t{cells::kColumns} * cells::kRows) {
        for (std::atomic<std::uint32_t>& cell : bisections_)
            cell.store(kUnknown, std::memory_order_relaxed);
    }

    // std::partition_point's bisection, step by step, from the source's cell's state.
    std::size_t firstNotAhead(double u, double v) const {
        using namespace cells;
        std::size_t first = 0, count = table_.size();
        const double column = (u - kLowU) * kPerUnit, row = (v - kLowV) * kPerUnit;
        if (column >= 0 && column < kColumns && row >= 0 && row < kRows) {
            const std::uint32_t known = knownSteps(int(column), int(row));
            first = known & 0xffff;
            count = known >> 16;
        }
        bisect(first, count, [u, v](const LocusPoint& p) {
            return aheadOf(p, u, v) ? Side::Ahead : Side::Behind;
        });
        return first;
    }

private:
    // A cell's state, first and count, as `first | count << 16`: both are at most the table's
    // size, so that this is none.
    static constexpr std::uint32_t kUnknown = 0xffffffff;

    // The bisection's steps that every source of the cell takes alike. Threads that meet a cell
    // first at once each work out the same state.
    std::uint32_t knownSteps(int column, int row) const {
        using namespace cells;
        std::atomic<std::uint32_t>& cell = bisections_[std::size_t(row) * kColumns + column];
        const std::uint32_t known = cell.load(std::memory_order_relaxed);
        if (known != kUnknown) return known;
        const double u[2] = {kLowU + column / kPerUnit - kMargin,
                             kLowU + (column + 1) / kPerUnit + kMargin};
        const double v[2] = {kLowV + row / kPerUnit - kMargin,
                             kLowV + (row + 1) / kPerUnit + kMargin};
        std::size_t first = 0, count = table_.size();
        bisect(first, count, [&u, &v](const LocusPoint& p) { return sideOfCell(p, u, v); });
        const auto state = static_cast<std::uint32_t>(first | count << 16);
        cell.store(state, std::memory_order_relaxed);
        return state;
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

    std::span<const LocusPoint> table_;
    mutable std::vector<std::atomic<std::uint32_t>> bisections_;
};

}  // namespace

std::size_t firstPointNotAhead(double u, double v) {
    static const LocusSearch search(cctLocusTable());
    return search.firstNotAhead(u, v);
}

}  // namespace tintovar
