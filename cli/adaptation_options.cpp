/*
 * Turns the text given to --cat or --cct-method into the enum value it names, or throws a
 * UsageError that quotes the text and lists the choices.
 */
#include "cli/adaptation_options.h"

#include <utility>

#include "cli/command_line.h"
#include "cli/message_text.h"
#include "conversion/adaptation_names.h"

namespace tintovar::cli {

namespace {

// Compares exactly, so "Ohno2013" does not match "ohno2013"; an empty name matches no row of the
// table below and throws too.
template <class Value, std::size_t count>
Value named(std::string_view option, std::string_view name,
            const std::pair<std::string_view, Value> (&names)[count], std::string_view choices) {
    for (const auto& [text, value] : names)
        if (text == name) return value;
    throw UsageError{"unknown " + std::string(option) + " " + shownText(name) + " (" +
                     std::string(choices) + ")"};
}

}  // namespace

AdaptationTransform adaptationTransformNamed(std::string_view name) {
    if (const auto transform = findAdaptationTransform(name)) return *transform;
    throw UsageError{"unknown --cat " + shownText(name) + " (" +
                     std::string(kAdaptationTransformNames) + ")"};
}
CctMethod cctMethodNamed(std::string_view name) {
    // A row added here must also be added by hand to the choices text below, which only feeds the
    // error message.
    static constexpr std::pair<std::string_view, CctMethod> kNames[] = {
        {"ohno2013", CctMethod::Ohno2013},
        {"robertson1968", CctMethod::Robertson1968},
    };
    return named("--cct-method", name, kNames, "ohno2013 or robertson1968");
}

}  // namespace tintovar::cli
