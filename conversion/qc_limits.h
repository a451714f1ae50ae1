// Limits on the CIELAB components of a colour difference, as a lab's QC sheet gives them: a
// sample may be a little lighter than the standard but not darker, or may differ in hue less
// than in chroma, whatever its total ΔE.
//
// Each limit is a closed range low ≤ Δ ≤ high on one of ΔL*, Δa*, Δb*, ΔC*ab, ΔH*ab (sample less
// standard, as the ΔE*ab line writes them): a difference exactly at a limit passes.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calculator/colour_difference.h"

namespace tintovar::qc {

enum class Component { L, a, b, C, H };
inline constexpr int kComponentCount = 5;

// The names a limit is given by and a verdict names: "dL", "da", "db", "dC", "dH".
std::string_view componentName(Component component);

struct Bound {
    float low, high;
};

struct Limits {
    std::array<std::optional<Bound>, kComponentCount> bounds;

    bool any() const;
    const std::optional<Bound>& of(Component c) const { return bounds[static_cast<int>(c)]; }
};

// "dL=-1:1,dC=0.8": components separated by commas or semicolons (semicolons alone under a
// decimal comma), each NAME=low:high, or NAME=x for -x:x, the numbers with `decimalSeparator`.
// Throws std::invalid_argument naming the piece that is wrong (an unknown component, a number that
// is none, low above high, a component given twice).
Limits parseLimits(std::string_view text, char decimalSeparator);

// The components of `d` outside their limits, one bit per Component (bit 1 << Component).
unsigned componentsOutside(const CIELabDifference& d, const Limits& limits);

}  // namespace tintovar::qc
