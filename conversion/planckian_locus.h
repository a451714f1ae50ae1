// The Planckian locus and its isotemperature marks as the chromaticity diagram draws them when
// a colour temperature is shown: x, y points from the calculator's own locus.
#pragma once

#include <vector>

namespace tintovar {

struct LocusChromaticity {
    double x, y;
};

// A short stretch of the isotemperature line of one temperature: the points of Duv −0.01 and
// +0.01 on the normal to the locus.
struct IsotemperatureMark {
    int kelvin;
    LocusChromaticity below, above;
};

struct PlanckianDrawing {
    std::vector<LocusChromaticity> locus;  // from 1,000 K to 100,000 K, hotter on
    std::vector<IsotemperatureMark> marks;
};

// Worked out once and kept; the reference may be read by any number of threads.
const PlanckianDrawing& planckianDrawing();

}  // namespace tintovar
