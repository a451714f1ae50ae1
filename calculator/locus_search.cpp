#include "calculator/locus_search.h"

#include <cstdint>

#include "calculator/uv_cells.h"

namespace tintovar {

namespace {

// The form aheadOf compares with 0, at a point.
FormValue aheadForm(const LocusPoint& p, double u, double v) {
    return {(u - p.u) * p.du + (v - p.v) * p.dv,
            std::fabs(u - p.u) * std::fabs(p.du) + std::fabs(v - p.v) * std::fabs(p.dv)};
}

class LocusSearch {
public:
    explicit LocusSearch(std::span<const LocusPoint> table) : table_(table) {}

    // std::partition_point's bisection, step by step, from the source's cell's state: the steps
    // that every source of the cell takes alike.
    std::size_t firstNotAhead(double u, double v) const {
        const std::uint32_t known =
            bisections_.of(u, v, pack(0, table_.size()), [this](auto& cu, auto& cv) {
                std::size_t first = 0, count = table_.size();
                bisect(first, count, [&](const LocusPoint& p) {
                    return signOverCell([&p](double pu, double pv) { return aheadForm(p, pu, pv); },
                                        cu, cv);
                });
                return pack(first, count);
            });
        std::size_t first = known & 0xffff, count = known >> 16;
        bisect(first, count, [u, v](const LocusPoint& p) {
            return aheadOf(p, u, v) ? Side::Positive : Side::Negative;
        });
        return first;
    }

private:
    // A state, first and count, as `first | count << 16`: both are at most the table's size, so
    // that no state is kUnknown.
    static constexpr std::uint32_t kUnknown = 0xffffffff;
    static std::uint32_t pack(std::size_t first, std::size_t count) {
        return static_cast<std::uint32_t>(first | count << 16);
    }

    // std::partition_point's bisection over the table, from `first` with `count` points left,
    // while `sideOf` tells the side of the point probed: Positive, ahead.
    template <class SideOf>
    void bisect(std::size_t& first, std::size_t& count, const SideOf& sideOf) const {
        while (count > 0) {
            const std::size_t half = count >> 1, middle = first + half;
            const Side side = sideOf(table_[middle]);
            if (side == Side::Both) return;
            if (side == Side::Positive) {
                first = middle + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
    }

    std::span<const LocusPoint> table_;
    CellStates<std::uint32_t, kUnknown> bisections_;
};

}  // namespace

std::size_t firstPointNotAhead(double u, double v) {
    static const LocusSearch search(cctLocusTable());
    return search.firstNotAhead(u, v);
}

}  // namespace tintovar
