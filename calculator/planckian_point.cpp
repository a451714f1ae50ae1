#include "calculator/planckian_point.h"

#include <cmath>

#include "calculator/cie_tables.h"

namespace tintovar {

namespace {

// The second radiation constant c2 = h c / k, in nanometre kelvin.
namespace codata {
constexpr double kSecondRadiationConstant = 1.4388e7;
}  // namespace codata

}  // namespace

LocusPoint locusPoint(double kelvin) {
    double X = 0, Y = 0, Z = 0, dX = 0, dY = 0, dZ = 0;
    for (const cie::ColourMatchingRow& row : cie::kObserver1931_2deg) {
        const double lambda = row.nanometres;
        const double x = codata::kSecondRadiationConstant / (lambda * kelvin);
        const double e = std::exp(x);
        const double m = 1.0 / (lambda * lambda * lambda * lambda * lambda * (e - 1.0));
        const double dm = m * (x / kelvin) * e / (e - 1.0);
        X += row.x * m, Y += row.y * m, Z += row.z * m;
        dX += row.x * dm, dY += row.y * dm, dZ += row.z * dm;
    }
    const double s = X + 15 * Y + 3 * Z, ds = dX + 15 * dY + 3 * dZ;
    return {kelvin, 4 * X / s, 6 * Y / s, 4 * (dX * s - X * ds) / (s * s),
            6 * (dY * s - Y * ds) / (s * s)};
}

}  // namespace tintovar
