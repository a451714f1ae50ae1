// The names of the chromatic adaptation transforms, as the command line and the bindings take
// them.
#pragma once

#include <optional>
#include <string_view>

#include "calculator/chromatic_adaptation.h"

namespace tintovar {

// "xyz", "vonkries", "bradford", "cat02" or "cat16"; nothing for another name.
std::optional<AdaptationTransform> findAdaptationTransform(std::string_view name);

// The names for a message: "xyz, vonkries, bradford, cat02 or cat16".
inline constexpr std::string_view kAdaptationTransformNames =
    "xyz, vonkries, bradford, cat02 or cat16";

}  // namespace tintovar
