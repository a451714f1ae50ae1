// The equations a user can convert from and to, as the window lists them and the command line
// names them; all of it drawn from the rows of equation_table.h.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "calculator/clsConvCalculator.h"
#include "conversion/equation_table.h"

namespace tintovar {

bool isOffered(Offer offer, ObserverIndex observer, IlluminantIndex illuminant);

// Whether an entry stays in the window's lists under "Self Luminous" (illuminant 0). The lists
// keep the entries bound to a named white there, which print the values of the equal-energy white
// (the filter values' zeros); the E313 yellowness alone has coefficients for C and D65 only and
// no value at all for that white, so it leaves the lists until a white is chosen again.
bool keptUnderSelfLuminous(Offer offer);

// What an entry needs, for messages: "illuminant A, C or D65", "illuminant D65 with the 10°
// observer"; empty for Always.
std::string_view offerRequirement(Offer offer);

struct StartEquation {
    std::string_view text;
    EquationCode code;
    Offer offer;
    std::string_view labels[3];  // captions of the three input fields
};

struct EndEquation {
    std::string_view text;
    EquationCode code;
    Offer offer;
};

struct Illuminant {
    std::string_view text;
    IlluminantIndex index;
};

// The lists in the window's order.
std::span<const Illuminant> illuminantList();
std::span<const StartEquation> startEquationList();
std::span<const EndEquation> colorEquationList();       // tab "C&olor"
std::span<const EndEquation> whiteEquationList();       // tab "W&hiteness"
std::span<const EndEquation> differenceEquationList();  // tab "&Difference"

// Whether an end equation is a colour difference, which needs a standard.
bool isDifference(EquationCode end);

// The code for a list text, compared exactly; a text not in the list gives the list's fallback:
// D65 for the illuminants, "X Y Z" for the start and colour lists, "W(CIE) T(CIE)" for the
// whiteness list, "ΔE*ab" for the difference list.
IlluminantIndex illuminantForText(std::string_view text);
const StartEquation& startEquationForText(std::string_view text);
EquationCode colorCodeForText(std::string_view text);
EquationCode whiteCodeForText(std::string_view text);
EquationCode differenceCodeForText(std::string_view text);

// Look-ups by name, for the command line and other programs. An equation is named by its list
// text ("L* a* b*", compared exactly) or its short name ("lab", in any case); nothing for a name
// that is no such equation. "cie" is "Y W(CIE) T(CIE)" as a start and "W(CIE) T(CIE)" as an end.
const Equation* equationNamed(std::string_view shortName);
const StartEquation* findStartEquation(std::string_view name);
const EndEquation* findEndEquation(std::string_view name);  // in any end list

// "2" or "10"; an illuminant's text in any case, or "self" for a self-luminous source.
std::optional<ObserverIndex> findObserver(std::string_view name);
std::optional<IlluminantIndex> findIlluminant(std::string_view name);

}  // namespace tintovar
