/*
 * Checks whether the choices of a report fit together and words the refusal with the caller's own
 * spellings. The rules run in order and the first one broken gives the message, so later rules
 * rely on what earlier ones have ruled out. An empty string means that no rule was broken.
 */
#include "conversion/report_choices.h"

#include <algorithm>

namespace tintovar {

namespace {

constexpr std::string_view kDifferences =
    " is for the colour differences (deab, de94, de00, cmc, hunterde)";

std::string text(std::string_view a, std::string_view b = {}, std::string_view c = {},
                 std::string_view d = {}) {
    return std::string(a) + std::string(b) + std::string(c) + std::string(d);
}

}  // namespace

std::string reportRefusal(const ReportChoices& c, const ChoiceSpelling& s) {
    // The metamerism index counts as a difference even when no entry of `ends` is one.
    const bool differs = c.metamerismIndex || std::ranges::any_of(c.ends, isDifference);
    if (c.spectra && c.pairs) return text(s.pairs, " does not go with ", s.spectra);
    if (c.standardRow && c.standard)
        return text("give the standard once: ", s.standard, " or ", s.standardRow);
    // Settled before the general rule below, which would name the standard by its other spelling.
    if (!differs && c.standardRow) return text(s.standardRow, kDifferences);
    // Spectra get their own message, because the general one further down suggests pairs, which
    // were refused with spectra above.
    if (differs && c.spectra && !c.standardRow && !c.standard)
        return text("a colour difference of spectra needs a standard: ", s.standardRowName, ", or ",
                    s.standardTristimulus);
    const bool standard = c.standard || c.standardRow;
    // Names the first one given of standard, pairs and tolerance: pairs with a tolerance and no
    // difference blames the pairs.
    if (!differs && (standard || c.pairs || c.tolerance))
        return text(standard ? s.standard : c.pairs ? s.pairs : s.tolerance, kDifferences);
    if (differs && !standard && !c.pairs)
        return text("a colour difference needs a standard: ", s.standardValues, ", or ", s.pairs);
    if (standard && c.pairs)
        return text(s.pairs, " takes each row's standard: give no ", s.standard, " with it");
    // Here a difference has exactly one source for its standard, and a report without differences
    // has neither standard, pairs nor tolerance.
    return {};
}

std::string weightsRefusal(std::span<const EquationCode> ends, bool cmc, std::string_view shown,
                           const ChoiceSpelling& spelling) {
    const auto takes = [cmc](EquationCode code) {
        return cmc ? code == equation::DECMC : code == equation::DE94 || code == equation::DE00;
    };
    // One end that takes the factors is enough, whatever else is in the list; an empty list is
    // refused.
    if (std::ranges::any_of(ends, takes)) return {};
    // The spelling brings its own space: "--weights " and "2:1" with cmc give "--weights 2:1 is
    // l:c, for cmc".
    return text(spelling.weights, shown,
                cmc ? " is l:c, for cmc" : " is kL:kC:kH, for de94 and de00");
}

}  // namespace tintovar
