#include "conversion/name_suggestions.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "conversion/equations.h"

namespace tintovar {

namespace {

// Letters and digits alone, in lower case: "L* a* b*" is "lab", "W(CIE) T(CIE)" "wcietcie".
std::string folded(std::string_view name) {
    std::string text;
    for (const char ch : name)
        if (std::isalnum(static_cast<unsigned char>(ch)))
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

/*
 * The optimal string alignment distance: the fewest insertions, deletions, substitutions and
 * swaps of two neighbouring letters that turn a into b, each letter edited at most once.
 *   d(i, j) = min(d(i-1, j) + 1, d(i, j-1) + 1, d(i-1, j-1) + [a_i != b_j],
 *                 d(i-2, j-2) + 1 where a_i = b_(j-1) and a_(i-1) = b_j)
 */
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

struct Candidate {
    std::string_view name;  // as suggested
    std::string_view text;  // a second spelling of it, or empty
};

std::vector<Candidate> candidatesOf(NamedKind kind) {
    std::vector<Candidate> candidates;
    if (kind == NamedKind::Illuminant) {
        candidates.push_back({"self", {}});
        for (const Illuminant& entry : illuminantList()) candidates.push_back({entry.text, {}});
        return candidates;
    }
    for (const Equation& row : kEquations) {
        const std::string_view text =
            kind == NamedKind::StartEquation ? row.start.text : row.end.text;
        if (!text.empty()) candidates.push_back({row.name, text});
    }
    return candidates;
}

}  // namespace

std::vector<std::string_view> nearestNames(std::string_view typed, NamedKind kind) {
    std::string wanted = folded(typed);
    const bool scaleOfTheCie =
        kind != NamedKind::Illuminant && wanted.size() > 3 && wanted.starts_with("cie");
    const std::string withoutCie = scaleOfTheCie ? wanted.substr(3) : wanted;
    const std::size_t allowed = std::max<std::size_t>(1, wanted.size() / 3);

    std::size_t best = std::numeric_limits<std::size_t>::max();
    std::vector<std::string_view> nearest;
    for (const Candidate& candidate : candidatesOf(kind)) {
        std::size_t distance = std::numeric_limits<std::size_t>::max();
        for (const std::string_view spelling : {candidate.name, candidate.text}) {
            if (spelling.empty()) continue;
            const std::string name = folded(spelling);
            distance =
                std::min({distance, editDistance(wanted, name), editDistance(withoutCie, name)});
            // A name cut short ("yellow") is one edit from the whole.
            if (wanted.size() >= 3 && name.starts_with(wanted))
                distance = std::min<std::size_t>(distance, 1);
        }
        if (distance > allowed || distance > best) continue;
        if (distance < best) nearest.clear();
        best = distance;
        if (std::find(nearest.begin(), nearest.end(), candidate.name) == nearest.end())
            nearest.push_back(candidate.name);
    }
    return nearest;
}

std::string didYouMean(const std::vector<std::string_view>& names) {
    if (names.empty()) return {};
    std::string text = "did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
        text += "'" + std::string(names[i]) + "'";
    }
    return text + "?";
}

}  // namespace tintovar
