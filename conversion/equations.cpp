#include "conversion/equations.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>

namespace tintovar {

namespace {

// clang-format off
constexpr std::array<Illuminant, 13> kIlluminants{{
    {"A", 1},   {"C", 2},   {"D65", 3},  {"B", 4},  {"G", 5},  {"P", 6},    {"Xe", 7},
    {"D50", 8}, {"D55", 9}, {"D75", 10}, {"F2", 11}, {"F7", 12}, {"F11", 13},
}};
// clang-format on

// The lists are the rows with such a side, in table order.

constexpr std::size_t kStartCount =
    std::ranges::count_if(kEquations, [](const Equation& row) { return !row.start.text.empty(); });

constexpr std::size_t endCount(EndList list) {
    return std::ranges::count_if(kEquations,
                                 [list](const Equation& row) { return row.end.list == list; });
}

constexpr std::array<StartEquation, kStartCount> startList() {
    std::array<StartEquation, kStartCount> list{};
    std::size_t n = 0;
    for (const Equation& row : kEquations) {
        if (row.start.text.empty()) continue;
        list[n] = {row.start.text, row.code, row.offer, {}};
        std::ranges::copy(row.start.labels, list[n].labels);
        ++n;
    }
    return list;
}

template <EndList list>
constexpr std::array<EndEquation, endCount(list)> endList() {
    std::array<EndEquation, endCount(list)> entries{};
    std::size_t n = 0;
    for (const Equation& row : kEquations)
        if (row.end.list == list) entries[n++] = {row.end.text, row.code, row.offer};
    return entries;
}

constexpr auto kStartEquations = startList();
constexpr auto kColorEquations = endList<EndList::Color>();
constexpr auto kWhiteEquations = endList<EndList::Whiteness>();
constexpr auto kDifferenceEquations = endList<EndList::Difference>();

EquationCode endCodeForText(std::span<const EndEquation> list, std::string_view text,
                            EquationCode fallback) {
    for (const EndEquation& entry : list)
        if (entry.text == text) return entry.code;
    return fallback;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

template <class Entry>
const Entry* findNamed(std::span<const Entry> list, std::string_view name) {
    for (const Entry& entry : list)
        if (entry.text == name || equalsIgnoringCase(name, equationForCode(entry.code)->name))
            return &entry;
    return nullptr;
}

}  // namespace

bool isOffered(Offer offer, ObserverIndex observer, IlluminantIndex illuminant) {
    switch (offer) {
        case Offer::Always: return true;
        case Offer::FilterValueWhites: return illuminant >= 1 && illuminant <= 3;
        case Offer::D65: return illuminant == 3;
        case Offer::D65With10Degrees: return illuminant == 3 && observer == 2;
        case Offer::CorD65:
            return (illuminant == 2 || illuminant == 3) && (observer == 1 || observer == 2);
        case Offer::SelfLuminous2Degrees: return illuminant == 0 && observer == 1;
    }
    return false;
}

bool keptUnderSelfLuminous(Offer offer) { return offer != Offer::CorD65; }

std::string_view offerRequirement(Offer offer) {
    switch (offer) {
        case Offer::Always: return {};
        case Offer::FilterValueWhites: return "illuminant A, C or D65";
        case Offer::D65: return "illuminant D65";
        case Offer::D65With10Degrees: return "illuminant D65 with the 10° observer";
        case Offer::CorD65: return "illuminant C or D65";
        case Offer::SelfLuminous2Degrees: return "a self-luminous source with the 2° observer";
    }
    return {};
}

std::span<const Illuminant> illuminantList() { return kIlluminants; }
std::span<const StartEquation> startEquationList() { return kStartEquations; }
std::span<const EndEquation> colorEquationList() { return kColorEquations; }
std::span<const EndEquation> whiteEquationList() { return kWhiteEquations; }
std::span<const EndEquation> differenceEquationList() { return kDifferenceEquations; }

bool isDifference(EquationCode end) {
    const Equation* row = equationForCode(end);
    return row && row->end.list == EndList::Difference;
}

IlluminantIndex illuminantForText(std::string_view text) {
    for (const Illuminant& entry : kIlluminants)
        if (entry.text == text) return entry.index;
    return 3;
}

const StartEquation& startEquationForText(std::string_view text) {
    for (const StartEquation& entry : kStartEquations)
        if (entry.text == text) return entry;
    return kStartEquations.front();
}

EquationCode colorCodeForText(std::string_view text) {
    return endCodeForText(kColorEquations, text, equation::XYZ);
}

EquationCode whiteCodeForText(std::string_view text) {
    return endCodeForText(kWhiteEquations, text, equation::CIE);
}

EquationCode differenceCodeForText(std::string_view text) {
    return endCodeForText(kDifferenceEquations, text, equation::DE76);
}

const Equation* equationNamed(std::string_view shortName) {
    for (const Equation& row : kEquations)
        if (equalsIgnoringCase(shortName, row.name)) return &row;
    return nullptr;
}

const StartEquation* findStartEquation(std::string_view name) {
    return findNamed<StartEquation>(kStartEquations, name);
}

const EndEquation* findEndEquation(std::string_view name) {
    if (const EndEquation* entry = findNamed<EndEquation>(kColorEquations, name)) return entry;
    if (const EndEquation* entry = findNamed<EndEquation>(kWhiteEquations, name)) return entry;
    return findNamed<EndEquation>(kDifferenceEquations, name);
}

std::optional<ObserverIndex> findObserver(std::string_view name) {
    if (name == "2") return ObserverIndex{1};
    if (name == "10") return ObserverIndex{2};
    return std::nullopt;
}

std::optional<IlluminantIndex> findIlluminant(std::string_view name) {
    if (equalsIgnoringCase(name, "self")) return IlluminantIndex{0};
    for (const Illuminant& entry : kIlluminants)
        if (equalsIgnoringCase(name, entry.text)) return entry.index;
    return std::nullopt;
}

std::optional<DifferenceFormula> differenceFormulaOf(EquationCode end) {
    switch (end) {
        case equation::DE76: return DifferenceFormula::CIELab;
        case equation::DE94: return DifferenceFormula::CIE94;
        case equation::DE00: return DifferenceFormula::CIEDE2000;
        case equation::DECMC: return DifferenceFormula::CMC;
        case equation::DEHunter: return DifferenceFormula::Hunter;
        default: return std::nullopt;
    }
}

}  // namespace tintovar
