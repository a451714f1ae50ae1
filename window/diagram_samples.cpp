#include "window/diagram_samples.h"

#include "drawing/diagram_geometry.h"

namespace tintovar {

void DiagramSamples::add(const SamplePoint& sample, std::optional<WavelengthNote> wavelength,
                         bool temperature) {
    const Tristimulus& xyz = sample.xyz;
    latest_ = xyz;
    const auto chromaticity = drawing::chromaticityOf(xyz.X, xyz.Y, xyz.Z);
    latestIsPoint_ = chromaticity.has_value();
    if (chromaticity) {
        chromaticities_.push_back(*chromaticity);
        points_.push_back(sample);
        points_.back().order = added_;
    }
    ++added_;
    wavelength_ = latestIsPoint_ ? std::move(wavelength) : std::nullopt;
    latestIsTemperature_ = latestIsPoint_ && temperature;
    ++revision_;
}

void DiagramSamples::clear() {
    chromaticities_.clear();
    points_.clear();
    latest_.reset();
    latestIsPoint_ = false;
    latestIsTemperature_ = false;
    wavelength_.reset();
    ++revision_;
}

}  // namespace tintovar
