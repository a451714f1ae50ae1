// The spectrum locus seen from a reference white, shared by the wavelength scan of the purity
// check and by the input of colours by wavelength.
#pragma once

#include "calculator/clsConvCalculator.h"

namespace tintovar {

struct clsConvCalculator::LocusGeometry {
    static constexpr int kRows = 72;

    float xn, yn;  // chromaticity of the white

    // Per locus row r (1 to 72; element 0 unused): the offset from the white, each coordinate
    // rounded to single; its direction by HueAngle; and that direction measured clockwise from
    // the 740-nm end, WrapAngle(hue - ref).
    float dx[kRows + 1], dy[kRows + 1];
    float hue[kRows + 1];
    float relative[kRows + 1];

    // Per row r from 1 to 71: the step of the locus table to the next row, x(r + 1) - x(r) and
    // likewise y, in double: the chord along which a wavelength between the two is interpolated.
    double stepX[kRows], stepY[kRows];

    // Per row r from 2: the least of relative[2..r]. It never rises, and the first row below a
    // direction is the first where it falls below that direction, which a binary search finds.
    float leastRelative[kRows + 1];

    // Less than the distance from the white to the nearest point of the locus polygon (the
    // chords between neighbouring rows of dx, dy) and of the purple line: a colour nearer the
    // white than this has a purity below 1, whichever its direction.
    double clearance;

    // The reference direction: the 740-nm end, taken below the horizontal (hL - 360 when
    // hL > 45). For every white of the tables it lies between about -38° and -4°.
    float ref;
};

}  // namespace tintovar
