// The names nearest to one that names nothing, so that a message can say what was likely meant:
// "cielab" is "lab", "D66" is "D65".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintovar {

enum class NamedKind { StartEquation, EndEquation, Illuminant };

// The names of that kind nearest to `typed`, in the lists' order: the equations' short names
// ("lab"), the illuminants' texts ("D65"). Names are compared ignoring case, blanks and
// punctuation, an equation's list text standing for its short name ("L* a* b*" as "lab"), and
// "CIE" in front of a scale's name dropped (CIELAB, CIELUV, CIEXYZ are the CIE's names of its
// scales); nearest means fewest letters inserted, removed, changed or swapped, at most a third
// of the typed name's (and at least one), a name's first three letters or more counting as one.
// None when no name is that near.
std::vector<std::string_view> nearestNames(std::string_view typed, NamedKind kind);

// "did you mean 'lab'?", "did you mean 'lab' or 'luv'?"; empty for no names.
std::string didYouMean(const std::vector<std::string_view>& names);

}  // namespace tintovar
