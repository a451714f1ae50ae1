// A whole conversion named as a user types it, on the command line, in Python and in SQL, and
// the names of its results.
#pragma once

#include <string>
#include <string_view>

#include "calculator/clsConvCalculator.h"
#include "conversion/equations.h"

namespace tintovar {

// Why an equation cannot be used with this observer and illuminant, such as "\"W(Uchida)\" needs
// illuminant D65"; empty when it can. A self-luminous source keeps every entry, as the window
// keeps its lists then.
std::string refusal(std::string_view text, Offer offer, ObserverIndex observer,
                    IlluminantIndex illuminant);

// A conversion's equations, observer and illuminant, looked up by their names.
struct NamedConversion {
    ObserverIndex observer;
    IlluminantIndex illuminant;
    const StartEquation* start;
    const EndEquation* end;
};

// Looks the four names up as the command line does; throws std::invalid_argument saying which
// name is wrong, or which equation is not offered for the observer and illuminant. A colour
// difference, which needs a standard besides the names, is refused too. A message shows a name
// cut to 80 bytes, its control characters escaped.
NamedConversion conversionNamed(std::string_view start, std::string_view end,
                                std::string_view observer, std::string_view illuminant);

// The column name of a result label: " a*: " names the column "a*".
std::string_view columnName(std::string_view label);

}  // namespace tintovar
