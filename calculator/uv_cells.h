// Cells of the CIE 1960 u, v plane over which the side of a line is known before any source is:
// the colour temperature's searches (along the locus table, across Robertson's lines) keep in
// each cell what every source there has in common, and go on from it with the source's own
// comparisons, which then find what they would have found from the start.
#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tintovar {

// The cells: squares of 1/512 on the side over the sources of the range of use and well beyond
// (u from 0.125 to 0.5, v from 0.1875 to 0.40625).
namespace uv_cells {
constexpr double kPerUnit = 512, kLowU = 0.125, kLowV = 0.1875;
constexpr int kColumns = 192, kRows = 112;
// Each cell is taken this much wider on every side, far more than the rounding of a source's
// cell: a source near an edge is in either neighbour.
constexpr double kMargin = 0x1p-30;
}  // namespace uv_cells

enum class Side { Positive, Negative, Both };

// A form's computed value at a point, and the sum of its terms' magnitudes there.
struct FormValue {
    double value, scale;
};

/*
 * The sign of a linear form over a whole cell, as it is computed for every source there: or Both
 * where it may take either. Each form here, G = α (u − u₀) + β (v − v₀), is computed within
 * 3 · 2⁻⁵³ S of its exact value, S = |α| |u − u₀| + |β| |v − v₀|. The exact form is least and
 * greatest at the corners, and S is greatest at one: where every corner's computed value is
 * beyond 2⁻⁴⁰ S, of one sign, so is every source's in the cell.
 */
template <class Form>  // FormValue (double u, double v)
Side signOverCell(const Form& form, const double (&u)[2], const double (&v)[2]) {
    double scale = 0, least = INFINITY, most = -INFINITY;
    for (const double cu : u)
        for (const double cv : v) {
            const FormValue g = form(cu, cv);
            scale = std::max(scale, g.scale);
            least = std::min(least, g.value);
            most = std::max(most, g.value);
        }
    const double margin = 0x1p-40 * scale;
    if (least > margin) return Side::Positive;
    if (most < -margin) return Side::Negative;
    return Side::Both;
}

// A state per cell, worked out when a source first falls in it. Threads that meet a cell first at
// once each work out the same state.
template <class State, State kUnknown>
class CellStates {
public:
    CellStates() : states_(std::size_t{uv_cells::kColumns} * uv_cells::kRows) {
        for (std::atomic<State>& state : states_) state.store(kUnknown, std::memory_order_relaxed);
    }

    // The state of the source's cell, `work(u, v)` of the cell's widened corners; `outside`
    // beyond the cells.
    template <class Work>  // State (const double (&u)[2], const double (&v)[2])
    State of(double u, double v, State outside, const Work& work) const {
        using namespace uv_cells;
        const double column = (u - kLowU) * kPerUnit, row = (v - kLowV) * kPerUnit;
        if (!(column >= 0 && column < kColumns && row >= 0 && row < kRows)) return outside;
        const int c = static_cast<int>(column), r = static_cast<int>(row);
        std::atomic<State>& cell = states_[std::size_t(r) * kColumns + std::size_t(c)];
        State state = cell.load(std::memory_order_relaxed);
        if (state != kUnknown) return state;
        const double cornersU[2] = {kLowU + c / kPerUnit - kMargin,
                                    kLowU + (c + 1) / kPerUnit + kMargin};
        const double cornersV[2] = {kLowV + r / kPerUnit - kMargin,
                                    kLowV + (r + 1) / kPerUnit + kMargin};
        state = work(cornersU, cornersV);
        cell.store(state, std::memory_order_relaxed);
        return state;
    }

private:
    mutable std::vector<std::atomic<State>> states_;
};

}  // namespace tintovar
