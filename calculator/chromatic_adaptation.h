// Chromatic adaptation: the colour that a sample seen under one white corresponds to under
// another.
//
// Every transform is a von Kries scaling. X, Y, Z go into a space of cone-like responses
// through the transform's matrix M; there each response is scaled by the ratio of the
// destination white's response to the source white's (complete adaptation, D = 1); M⁻¹ brings
// the result back:
//
//      [X' Y' Z']ᵀ = M⁻¹ · diag(ρd/ρs, γd/γs, βd/βs) · M · [X Y Z]ᵀ,    [ρ γ β]ᵀ = M · white
//
// The whites are the calculator's own table whites (Yn = 100), so the source white maps onto
// the destination white exactly as the table gives it.
#pragma once

#include <cstdint>

#include "calculator/clsConvCalculator.h"

namespace tintovar {

enum class AdaptationTransform : std::uint8_t {
    XYZScaling,  // scaling of X, Y, Z themselves
    VonKries,    // Hunt–Pointer–Estévez cone responses
    Bradford,    // Lam's sharpened responses
    CAT02,       // CIE 159's CIECAM02 transform
    CAT16,       // Li et al.'s CAM16 transform
};

// X, Y, Z of a sample seen under the observer's white `from`, in place, as the corresponding
// colour under its white `to` (0: the equal-energy white of a light source). The same white
// leaves the values as they are. An observer or illuminant outside the tables, or a result
// beyond single precision, throws CalcError.
void AdaptXYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex from,
              IlluminantIndex to, AdaptationTransform transform, float& X, float& Y, float& Z);

// The 3 × 3 matrix of a transform into its response space, row by row.
using AdaptationMatrix = double[3][3];
const AdaptationMatrix& adaptationMatrix(AdaptationTransform transform);

}  // namespace tintovar
