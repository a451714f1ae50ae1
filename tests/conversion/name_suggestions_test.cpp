// The names suggested for one that names nothing: the nearest, and none where nothing is near.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/name_suggestions.h"
#include "support/case_name.h"

namespace tintovar {
namespace {

struct SuggestionCase {
    std::string name;
    std::string typed;
    NamedKind kind;
    std::vector<std::string_view> nearest;
};

class NameSuggestionTest : public testing::TestWithParam<SuggestionCase> {};

TEST_P(NameSuggestionTest, OffersTheNearestNames) {
    const auto& c = GetParam();
    EXPECT_EQ(nearestNames(c.typed, c.kind), c.nearest);
}

using enum NamedKind;

INSTANTIATE_TEST_SUITE_P(
    Names, NameSuggestionTest,
    testing::Values(
        SuggestionCase{
            "the CIE's name of a scale is its short name", "CIELUV", EndEquation, {"luv"}},
        SuggestionCase{"CIE alone names the whiteness, not a scale", "cie", EndEquation, {"cie"}},
        SuggestionCase{"a list text misspelt", "L* a* c*", EndEquation, {"lab"}},
        SuggestionCase{"two letters swapped count once", "rbg", StartEquation, {"rgb"}},
        SuggestionCase{"a name cut short", "yellow", EndEquation, {"yellowness"}},
        SuggestionCase{"an end equation is no start equation", "luv", StartEquation, {}},
        SuggestionCase{"nothing near", "qqqq", EndEquation, {}},
        SuggestionCase{
            "two illuminants equally near, in the list's order", "F3", Illuminant, {"F2", "F7"}},
        SuggestionCase{"self-luminous by its name", "slef", Illuminant, {"self"}}),
    testing_support::RowName{});

TEST(DidYouMean, JoinsTheNamesAsASentence) {
    EXPECT_EQ(didYouMean({}), "");
    EXPECT_EQ(didYouMean({"lab"}), "did you mean 'lab'?");
    EXPECT_EQ(didYouMean({"F2", "F7", "F11"}), "did you mean 'F2', 'F7' or 'F11'?");
}

}  // namespace
}  // namespace tintovar
