#include "calculator/locus_table.h"

#include <cmath>

#include "calculator/correlated_colour_temperature.h"

namespace tintovar {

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

}  // namespace tintovar
