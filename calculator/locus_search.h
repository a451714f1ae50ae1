// The search along the colour temperature's table of the Planckian locus (locus_table.h) for the
// point nearest to a source.
//
// Along the table a source first lies ahead of each point (the step towards it runs along the
// locus' tangent there), then behind: the nearest point is where that turns. The search is the
// bisection of std::partition_point, probe for probe; where a source's cell of the u, v plane
// lies wholly on one side of the first probes' normals, their outcomes are known before the
// source is, and the bisection goes on from where they lead.
#pragma once

#include <cstddef>

#include "calculator/locus_table.h"
#include "calculator/planckian_point.h"

namespace tintovar {

// Whether the source at u, v lies ahead of point p along the locus:
//
//      (u − u_p) du_p + (v − v_p) dv_p > 0
inline bool aheadOf(const LocusPoint& p, double u, double v) {
    return (u - p.u) * p.du + (v - p.v) * p.dv > 0;
}

// The first point of cctLocusTable() that the source is not ahead of, as std::partition_point
// finds it with aheadOf.
std::size_t firstPointNotAhead(double u, double v);

}  // namespace tintovar
