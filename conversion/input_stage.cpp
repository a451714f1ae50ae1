#include "conversion/input_stage.h"

namespace tintovar {

bool convertInput(const clsConvCalculator& calc, EquationCode start, ObserverIndex observer,
                  IlluminantIndex illuminant, float v1, float v2, float v3, Tristimulus& xyz) {
    float& X = xyz.X;
    float& Y = xyz.Y;
    float& Z = xyz.Z;
    X = Y = Z = 0;
    const ObserverIndex o = observer;
    const IlluminantIndex i = illuminant;
    switch (start) {
        case equation::Yxy: return calc.Yxy2XYZ(o, i, X, Y, Z, v1, v2, v3);
        case equation::CIELab: return calc.CIELab2XYZ(o, i, X, Y, Z, v1, v2, v3);
        case equation::HunterLab: return calc.HunterLab2XYZ(o, i, X, Y, Z, v1, v2, v3);
        case equation::RxRyRz: return calc.RxRyRz2XYZ(o, i, X, Y, Z, v1, v2, v3);
        case equation::RGB: return calc.RGB2XYZ(o, i, X, Y, Z, v1, v2, v3, kLinearGamma);
        case equation::sRGB: return calc.RGB2XYZ(o, i, X, Y, Z, v1, v2, v3, kStandardGamma);
        case equation::YWdPe: return calc.YWdPe2XYZ(o, i, X, Y, Z, v1, v2, v3);
        case equation::YWcPe: return calc.YWcPe2XYZ(o, i, X, Y, Z, v1, v2, v3);
        case equation::CIE: return calc.CIE2XYZ(o, i, X, Y, Z, v1, v2, v3);
        case equation::Ganz: return calc.Ganz2XYZ(X, Y, Z, v1, v2, v3);
        default: return calc.XYZ2XYZ(o, i, X, Y, Z, v1, v2, v3);
    }
}

}  // namespace tintovar
