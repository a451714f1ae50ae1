// Rx, Ry, Rz: the reflectance factors, in percent, of a sample seen through the X, Y and Z
// filters of a tristimulus colorimeter. The reference white reads 100 through each filter.
//
// The X colour-matching function has a second lobe at short wavelengths, which the X filter
// alone does not reproduce; colorimeters add a share of the Z reading for it. Hence
//
//      X = P * Rx + Q * Rz,   Y = Ry,   Z = R * Rz
//
// with coefficients that depend on observer and illuminant. They are known for A, C and D65 only.

#include "calculator/clsConvCalculator.h"
#include "calculator/filter_terms.h"
#include "calculator/single_precision.h"

namespace tintovar {

/*
 * Tristimulus values to filter values, the inverse of the colorimeter's relation:
 *
 *      Rx = X / P - (Z * Q) / (R * P)
 *      Ry = Y
 *      Rz = Z / R
 *
 * An illuminant without coefficients gives Rx = Ry = Rz = 0.
 */
void clsConvCalculator::XYZ2RxRyRz(ObserverIndex Observer, IlluminantIndex Illum, float Xx,
                                   float Yy, float Zz, float& Rx, float& Ry, float& Rz) const {
    checkWhite(Observer, Illum);
    const filter_values::CoefficientRow* c = filter_values::find(Observer, Illum);
    if (c == nullptr) {
        Rx = Ry = Rz = 0.0f;
        return;
    }
    Rx = precision::single(Xx / c->P - (Zz * c->Q) / (c->R * c->P));
    Ry = Yy;
    Rz = precision::single(Zz / c->R);
}

bool clsConvCalculator::FilterCoefficients(ObserverIndex Observer, IlluminantIndex Illum, double& P,
                                           double& Q, double& R) const {
    checkWhite(Observer, Illum);
    const filter_values::CoefficientRow* c = filter_values::find(Observer, Illum);
    if (c == nullptr) return false;
    P = c->P;
    Q = c->Q;
    R = c->R;
    return true;
}

/*
 * Filter values to tristimulus values:
 *
 *      X = P * Rx + Rz * Q,   Y = Ry,   Z = R * Rz
 *
 * Accepted: each filter value strictly between 0 and 120, and an illuminant with coefficients.
 * A black sample cannot be entered as exact zeros; a Ry above 100 passes this test but exceeds
 * the white's Y and fails the colour check.
 */
bool clsConvCalculator::RxRyRz2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx,
                                   float& Yy, float& Zz, float Rx, float Ry, float Rz) const {
    using filter_values::kMaxReading, filter_values::kMinReading;
    const auto open = [](float v) { return v > kMinReading && v < kMaxReading; };
    if (!open(Rx) || !open(Ry) || !open(Rz)) return false;

    checkWhite(Observer, Illum);
    const filter_values::CoefficientRow* c = filter_values::find(Observer, Illum);
    if (c == nullptr) return false;

    Xx = precision::single(c->P * Rx + Rz * c->Q);
    Yy = Ry;
    Zz = precision::single(c->R * Rz);

    bool Raus = false;
    CheckXYZ(Observer, Illum, Xx, Yy, Zz, Raus);
    return !Raus;
}

}  // namespace tintovar
