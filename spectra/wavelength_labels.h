// The wavelengths of a spectrum as its file names them: a header row "name,400,410,…,700" (with
// or without "nm"), or CGATS fields such as "nm400" or "SPECTRAL_NM_400".
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "calculator/spectral_weights.h"
#include "spectra/spectrum_file.h"

namespace tintovar::spectra {

// The wavelength a column label names, if it names one: "400", "400nm", "400 nm", "nm400",
// "NM_400", "SPECTRAL_400", "SPECTRAL_NM400", "SPECTRAL_NM_400", "SPECTRAL_PCT_400", any case.
std::optional<int> wavelengthOfLabel(std::string_view label);

// The scale a label's prefix declares for its values, any case: kPercent for "SPECTRAL_PCT...",
// kFraction for "SPECTRAL_DEC...".
std::optional<float> fullScaleOfLabel(std::string_view label);

// The sampling of wavelengths listed in ascending order, evenly spaced at an interval the weights
// are computed for; a SpectrumError, meant for the user, otherwise. Wavelengths so far apart
// that their span overflows an int lie outside the visible range, and are refused so.
SpectralSampling samplingOfWavelengths(std::span<const int> wavelengths);

}  // namespace tintovar::spectra
