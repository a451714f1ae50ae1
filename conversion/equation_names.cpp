/*
 * Turns four typed names into an observer, an illuminant and two equations, and refuses
 * combinations that are not offered. conversionNamed looks the names up, throws at the first
 * failure, and asks refusal about both equations once all four are known. columnName stands apart:
 * it trims a result label to a column heading.
 */
#include "conversion/equation_names.h"

#include <stdexcept>
#include <utility>

#include "conversion/shown_text.h"

namespace tintovar {

namespace {

// How much of a name a message shows: enough for any equation's, not a whole column of text.
constexpr std::size_t kShownNameLength = 80;

// Single quotes mark text as the user typed it; names from the equation tables appear in double
// quotes.
std::string quoted(std::string_view text) {
    return "'" + escapedText(text, kShownNameLength) + "'";
}

}  // namespace

std::string refusal(std::string_view text, Offer offer, ObserverIndex observer,
                    IlluminantIndex illuminant) {
    // A light source keeps the entries bound to a white, as the window's lists do; the colour
    // temperature alone is a light source's, and the 2° observer's.
    const bool keptForLightSource = illuminant == 0 && offer != Offer::SelfLuminous2Degrees;
    if (keptForLightSource || isOffered(offer, observer, illuminant)) return {};
    return "\"" + std::string(text) + "\" needs " + std::string(offerRequirement(offer));
}

NamedConversion conversionNamed(std::string_view start, std::string_view end,
                                std::string_view observer, std::string_view illuminant) {
    NamedConversion settings{};
    const auto observerIndex = findObserver(observer);
    if (!observerIndex)
        throw std::invalid_argument("unknown observer " + quoted(observer) + " (2 or 10)");
    const auto illuminantIndex = findIlluminant(illuminant);
    if (!illuminantIndex) throw std::invalid_argument("unknown illuminant " + quoted(illuminant));
    settings.observer = *observerIndex;
    settings.illuminant = *illuminantIndex;
    settings.start = findStartEquation(start);
    if (!settings.start) throw std::invalid_argument(quoted(start) + " is not a start equation");
    settings.end = findEndEquation(end);
    if (!settings.end) throw std::invalid_argument(quoted(end) + " is not an end equation");
    // NamedConversion has no field for a standard, and a difference converted without one ends in
    // InvalidCall, so it is refused here by name.
    if (equationForCode(settings.end->code)->end.list == EndList::Difference)
        throw std::invalid_argument("\"" + std::string(settings.end->text) +
                                    "\" compares with a standard, which is not given here");
    for (const auto& [text, offer] : {std::pair{settings.start->text, settings.start->offer},
                                      std::pair{settings.end->text, settings.end->offer}}) {
        const std::string problem = refusal(text, offer, settings.observer, settings.illuminant);
        if (!problem.empty()) throw std::invalid_argument(problem);
    }
    return settings;
}

// Colons go only from the end, and inner spaces stay: " W(CIE): " has first 1 and last 6, giving
// "W(CIE)". The result views the label's own characters.
std::string_view columnName(std::string_view label) {
    const auto first = label.find_first_not_of(' ');
    const auto last = label.find_last_not_of(": ");
    // For " : " first is 1 but last is npos; without this check the length would wrap and ": "
    // would come back.
    if (first == std::string_view::npos || last == std::string_view::npos || last < first)
        return {};
    return label.substr(first, last - first + 1);
}

}  // namespace tintovar
