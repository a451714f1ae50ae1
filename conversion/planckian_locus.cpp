#include "conversion/planckian_locus.h"

#include <cmath>

#include "calculator/correlated_colour_temperature.h"

namespace tintovar {

namespace {

// u, v (CIE 1960) to x, y:  x = 3u / (2u − 8v + 4),  y = 2v / (2u − 8v + 4)
LocusChromaticity chromaticityOf(double u, double v) {
    const double d = 2 * u - 8 * v + 4;
    return {3 * u / d, 2 * v / d};
}

constexpr int kLocusPoints = 200;  // 2.3 % apart: smooth at any size the diagram is drawn
constexpr int kMarkedKelvins[] = {2000, 3000, 4000, 5000, 6500, 10000};
constexpr double kMarkDuv = 0.01;

PlanckianDrawing makeDrawing() {
    PlanckianDrawing drawing;
    const double step = std::pow(kHighestCct / kLowestCct, 1.0 / (kLocusPoints - 1));
    double kelvin = kLowestCct;
    for (int p = 0; p < kLocusPoints; ++p, kelvin *= step) {
        double u = 0, v = 0;
        PlanckianUV(kelvin, u, v);
        drawing.locus.push_back(chromaticityOf(u, v));
    }
    for (const int marked : kMarkedKelvins) {
        double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        UVOfTemperature(marked, -kMarkDuv, u0, v0);
        UVOfTemperature(marked, kMarkDuv, u1, v1);
        drawing.marks.push_back({marked, chromaticityOf(u0, v0), chromaticityOf(u1, v1)});
    }
    return drawing;
}

}  // namespace

const PlanckianDrawing& planckianDrawing() {
    static const PlanckianDrawing drawing = makeDrawing();
    return drawing;
}

}  // namespace tintovar
