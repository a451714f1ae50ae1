// Yellowness index of ASTM E313-20, on the tristimulus values of the sample.
//
// Unlike the older filter-value yellowness, its two coefficients are worked out for each
// observer and white from the colour-matching functions, and the standard gives them for the
// illuminants C and D65 only.
#include <array>

#include "calculator/clsConvCalculator.h"
#include "calculator/single_precision.h"

namespace tintovar {

using precision::quotient;
using precision::single;

namespace astm_e313 {

struct CoefficientRow {
    ObserverIndex observer;
    IlluminantIndex illuminant;
    double Cx, Cz;
};

// clang-format off
constexpr std::array<CoefficientRow, 4> kCoefficients{{
    // observer  illuminant   Cx      Cz
    {1,          2,           1.2769, 1.0592},  // C, 2°
    {2,          2,           1.2871, 1.0781},  // C, 10°
    {1,          3,           1.2985, 1.1335},  // D65, 2°
    {2,          3,           1.3013, 1.1498},  // D65, 10°
}};
// clang-format on

constexpr double kScale = 100.0;

}  // namespace astm_e313

/*
 * Yellowness, positive for a yellowish sample, 0 for a neutral one under the white:
 *
 *      YI = 100 * (Cx * X - Cz * Z) / Y
 *
 * A black sample (Y = 0) has no yellowness: the division fails.
 */
bool clsConvCalculator::E313Coefficients(ObserverIndex Observer, IlluminantIndex Illuminant,
                                         double& Cx, double& Cz) const {
    for (const astm_e313::CoefficientRow& row : astm_e313::kCoefficients) {
        if (row.observer != Observer || row.illuminant != Illuminant) continue;
        Cx = row.Cx, Cz = row.Cz;
        return true;
    }
    return false;
}

float clsConvCalculator::YellownessE313(ObserverIndex Observer, IlluminantIndex Illuminant,
                                        float Xx, float Yy, float Zz) const {
    double Cx = 0, Cz = 0;
    if (!E313Coefficients(Observer, Illuminant, Cx, Cz))
        precision::fail(CalcErrorNumber::SubscriptOutOfRange);
    return single(quotient(astm_e313::kScale * (Cx * Xx - Cz * Zz), Yy));
}

}  // namespace tintovar
