/*
 * Looks a transform's name up in a fixed table by exact comparison, case included, so "Bradford"
 * finds nothing.
 */
#include "conversion/adaptation_names.h"

#include <utility>

namespace tintovar {

std::optional<AdaptationTransform> findAdaptationTransform(std::string_view name) {
    using enum AdaptationTransform;
    // A name added here belongs in kAdaptationTransformNames too.
    static constexpr std::pair<std::string_view, AdaptationTransform> kNames[] = {
        {"xyz", XYZScaling}, {"vonkries", VonKries}, {"bradford", Bradford},
        {"cat02", CAT02},    {"cat16", CAT16},
    };
    for (const auto& [text, transform] : kNames)
        if (text == name) return transform;
    return std::nullopt;
}

}  // namespace tintovar
