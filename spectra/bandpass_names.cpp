#include "spectra/bandpass_names.h"

#include <array>
#include <utility>

namespace tintovar::spectra {

namespace {

constexpr std::array kNamed{std::pair{Bandpass::None, std::string_view("none")},
                            std::pair{Bandpass::Stearns, std::string_view("stearns")}};

}  // namespace

std::optional<Bandpass> findBandpass(std::string_view name) {
    for (const auto& [bandpass, text] : kNamed)
        if (text == name) return bandpass;
    return std::nullopt;
}

std::string_view bandpassName(Bandpass bandpass) {
    for (const auto& [entry, text] : kNamed)
        if (entry == bandpass) return text;
    return kNamed.front().second;
}

}  // namespace tintovar::spectra
