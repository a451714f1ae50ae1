// Measured spectra read whole from a file: a CSV export (a header row naming the wavelengths,
// each row a sample with an optional name first; cells separated by commas, or by semicolons or
// tabs with decimal points or commas) or a CGATS file as instruments write it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/spectral_weights.h"

namespace tintovar::spectra {

struct MeasuredSpectrum {
    std::string name;           // empty where the file names no samples
    std::vector<float> values;  // one per wavelength of the file's sampling
};

struct SpectrumFile {
    SpectralSampling sampling;
    float fullScale;  // 100 for percent, 1 for a fraction
    std::vector<MeasuredSpectrum> samples;
};

// The header row of a CSV export, cut into its cells: a first column for the samples' names
// unless it names a wavelength, then one column per wavelength, whose SPECTRAL_PCT or
// SPECTRAL_DEC labels say how the values are scaled. SpectrumError, for the user, where a column
// names no wavelength, the wavelengths are not evenly spaced or the labels declare both scales.
struct SpectrumHeader {
    bool nameColumn;
    SpectralSampling sampling;
    std::optional<float> declaredFullScale;  // kPercent or kFraction
};
SpectrumHeader readSpectrumHeader(std::span<const std::string> cells);

// Reflectance in percent, as instruments export it, or as a fraction of 1.
inline constexpr float kPercent = 100.0f;
inline constexpr float kFraction = 1.0f;

// A CGATS file announces itself on its first line ("CGATS.17", "IT8.7/2", "ISO28178", ...).
bool isCgatsFirstLine(std::string_view line);

// Reads every sample; a file that cannot be read or holds no spectrum throws SpectrumError with
// a text for the user. fullScale applies where the file does not say it: fields or columns
// named SPECTRAL_DEC hold fractions, SPECTRAL_PCT percent, whatever is asked.
SpectrumFile readSpectrumFile(const std::string& path, float fullScale);

}  // namespace tintovar::spectra
