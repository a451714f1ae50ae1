// Measured spectra read whole from a file: a CSV export (a header row naming the wavelengths,
// each row a sample with an optional name first; cells cut as spectra/csv_cells.h cuts them, by
// commas, or by semicolons or tabs where the header has one and the values may have decimal
// commas) or a CGATS file as instruments write it.
#pragma once

#include <atomic>
#include <cstdint>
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
// unless it names a wavelength, then one column per wavelength. SpectrumError, for the user,
// where a column names no wavelength or the wavelengths are not evenly spaced.
struct SpectrumHeader {
    bool nameColumn;
    SpectralSampling sampling;
};
SpectrumHeader readSpectrumHeader(std::span<const std::string> cells);

// Reflectance in percent, as instruments export it, or as a fraction of 1.
inline constexpr float kPercent = 100.0f;
inline constexpr float kFraction = 1.0f;

// A CGATS file announces itself on its first line ("CGATS.17", "IT8.7/2", "ISO28178", ...).
bool isCgatsFirstLine(std::string_view line);

// The largest spectrum file read: a million samples of 31 values with their names fit in it.
inline constexpr std::uint64_t kMostSpectrumFileBytes = std::uint64_t(512) << 20;

// How far a read (on another thread) has come, and whether the one waiting for it wants it to
// stop.
struct ReadProgress {
    std::atomic<std::uint64_t> bytesRead{0};
    std::atomic<bool> stop{false};
};

// What a read asked to stop throws.
struct ReadStopped {};

// Reads every sample of a regular file of at most kMostSpectrumFileBytes, whose lines are at
// most kMaxLineBytes long. Throws SpectrumError with a text for the user that tells a file that
// cannot be read ("Cannot read …", "… is not a regular file.", "… is larger than …") from one
// that holds no spectrum ("Line 3: …", "The file holds no spectrum."). fullScale applies where
// the file does not say it: CGATS fields named SPECTRAL_DEC hold fractions whatever is asked.
// With `progress`, counts the bytes read there and throws ReadStopped once its stop is set.
SpectrumFile readSpectrumFile(const std::string& path, float fullScale,
                              ReadProgress* progress = nullptr);

}  // namespace tintovar::spectra
