// The command line's options of chromatic adaptation and of the correlated colour temperature.
#pragma once

#include <string_view>

#include "calculator/chromatic_adaptation.h"
#include "calculator/correlated_colour_temperature.h"

namespace tintovar::cli {

// --cat: xyz, vonkries, bradford, cat02 or cat16. Throws UsageError.
AdaptationTransform adaptationTransformNamed(std::string_view name);

// --cct-method: ohno2013 or robertson1968. Throws UsageError.
CctMethod cctMethodNamed(std::string_view name);

}  // namespace tintovar::cli
