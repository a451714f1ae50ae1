// The colour temperature's table of the Planckian locus: temperatures stepping by 0.25 % from one
// step below 1,000 K to two above 100,000 K, each point with the chord of its neighbours.
//
// The build works it out (locus_table_maker.cpp) and compiles it in, so that no run sums Planck's
// law over the spectrum for each of its 1,848 points at its start; makeLocusTable works it out
// again, as the build did.
#pragma once

#include <span>
#include <vector>

#include "calculator/planckian_point.h"

namespace tintovar {

// The table the build worked out (built_locus_table.cpp, made by the build).
std::span<const LocusPoint> cctLocusTable();

std::vector<LocusPoint> makeLocusTable();

}  // namespace tintovar
