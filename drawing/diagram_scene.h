// What the diagram shows besides its fixed parts: the samples and the marks of the latest one.
#pragma once

#include <span>
#include <string>

#include "drawing/chart.h"

namespace tintovar::drawing {

struct IsotemperatureStretch {
    int kelvin;
    Chromaticity below, above;  // the ends, below the locus and above it
};

struct DiagramScene {
    std::span<const Chromaticity> samples;  // in the order converted
    bool markLatest = false;                // the last sample is the latest, drawn marked
    // The latest sample's wavelength as its result gives it ("Wd: 580 nm"); when not empty, the
    // line from the white through the sample to the edge of the diagram is drawn with it.
    std::string wavelengthLabel;
    char decimalSeparator = '.';
    // When the latest result is a colour temperature: the Planckian locus, and short stretches
    // of isotemperature lines labelled with their kelvin.
    std::span<const Chromaticity> planckianLocus;
    std::span<const IsotemperatureStretch> isotemperatureLines;
};

}  // namespace tintovar::drawing
