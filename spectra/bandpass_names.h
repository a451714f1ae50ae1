// The bandpass corrections of measured spectra by the names every front end takes them by: on
// the command line (--bandpass), in Python (bandpass=) and in the window's saved settings.
#pragma once

#include <optional>
#include <string_view>

#include "calculator/spectral_weights.h"

namespace tintovar::spectra {

// "none" (values already corrected, the default) and "stearns", as written, in that order.
inline constexpr std::string_view kBandpassNames = "none or stearns";

std::optional<Bandpass> findBandpass(std::string_view name);
std::string_view bandpassName(Bandpass bandpass);

}  // namespace tintovar::spectra
