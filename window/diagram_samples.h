// The samples converted since the last Clear, as the diagram and the swatch show them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "conversion/input_stage.h"
#include "drawing/chart.h"

namespace tintovar {

// A sample with a point: its tristimulus values and the observer and white it was converted
// under, for the a*, b* view against a standard.
struct SamplePoint {
    Tristimulus xyz;
    ObserverIndex observer = 0;
    IlluminantIndex illuminant = 0;
    unsigned order = 0;  // set by add(): how many samples were added before, Clear or not
};

// The latest sample's wavelength, valid for the observer and illuminant it was found under.
struct WavelengthNote {
    ObserverIndex observer = 0;
    IlluminantIndex illuminant = 0;
    std::string label;  // "Wd: 580 nm", with the result line's decimals and separator
};

class DiagramSamples {
public:
    // A converted sample. A black one has no chromaticity and adds no point, but it is still
    // the latest sample for the swatch.
    // `temperature`: the sample's line is a correlated colour temperature, which the diagram
    // shows with the Planckian locus.
    void add(const SamplePoint& sample, std::optional<WavelengthNote> wavelength,
             bool temperature = false);
    void clear();

    const std::vector<drawing::Chromaticity>& chromaticities() const { return chromaticities_; }
    const std::vector<SamplePoint>& points() const { return points_; }  // beside each chromaticity
    const std::optional<Tristimulus>& latest() const { return latest_; }
    // The latest sample is the last point.
    bool latestIsPoint() const { return latestIsPoint_; }
    bool latestIsTemperature() const { return latestIsTemperature_; }
    const std::optional<WavelengthNote>& wavelength() const { return wavelength_; }

    // Counts every change, so that a view can tell whether what it drew is still current.
    unsigned revision() const { return revision_; }
    // How many samples have been added since the window opened, a Clear not counted back.
    unsigned added() const { return added_; }

private:
    std::vector<drawing::Chromaticity> chromaticities_;
    std::vector<SamplePoint> points_;
    std::optional<Tristimulus> latest_;
    bool latestIsPoint_ = false;
    bool latestIsTemperature_ = false;
    std::optional<WavelengthNote> wavelength_;
    unsigned revision_ = 0;
    unsigned added_ = 0;
};

}  // namespace tintovar
