#include "spectra/wavelength_labels.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace tintovar::spectra {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int> wavelengthOfLabel(std::string_view label) {
    label = trimmed(label);
    // The longest prefix first, so that "SPECTRAL_NM_" is not read as "SPECTRAL_".
    constexpr std::array<std::string_view, 9> kPrefixes{
        "SPECTRAL_NM_", "SPECTRAL_PCT_", "SPECTRAL_DEC_", "SPECTRAL_NM", "SPECTRAL_PCT",
        "SPECTRAL_DEC", "SPECTRAL_",     "NM_",           "NM"};
    for (std::string_view prefix : kPrefixes) {
        if (startsWithNoCase(label, prefix)) {
            label.remove_prefix(prefix.size());
            break;
        }
    }
    if (label.size() >= 2 && startsWithNoCase(label.substr(label.size() - 2), "NM"))
        label = trimmed(label.substr(0, label.size() - 2));
    int nm = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), nm);
    if (error != std::errc{} || end != label.data() + label.size() || label.empty()) return {};
    return nm;
}

std::optional<float> fullScaleOfLabel(std::string_view label) {
    label = trimmed(label);
    if (startsWithNoCase(label, "SPECTRAL_PCT")) return kPercent;
    if (startsWithNoCase(label, "SPECTRAL_DEC")) return kFraction;
    return {};
}

// The steps are taken in 64 bits, in which any two ints differ without overflow; a sampling
// whose interval or span leaves the range of an int is refused before SpectralSampling holds it.
SpectralSampling samplingOfWavelengths(std::span<const int> wavelengths) {
    if (wavelengths.size() < 3) throw SpectrumError("A spectrum needs at least three values.");
    const auto step = [&](std::size_t i) {
        return std::int64_t{wavelengths[i]} - std::int64_t{wavelengths[i - 1]};
    };
    const std::int64_t interval = step(1);
    for (std::size_t i = 1; i < wavelengths.size(); ++i)
        if (step(i) != interval)
            throw SpectrumError(
                "The wavelengths are not evenly spaced: " + std::to_string(wavelengths[i - 1]) +
                " nm is followed by " + std::to_string(wavelengths[i]) + " nm.");
    const std::int64_t span = std::int64_t{wavelengths.back()} - std::int64_t{wavelengths[0]};
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    if (span > kMost || span < -kMost)
        throw SpectrumError("A spectrum must lie within 360 to 830 nm.");
    return SpectralSampling{wavelengths[0], int(interval), int(wavelengths.size())};
}

}  // namespace tintovar::spectra
