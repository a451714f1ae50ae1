// Extreme values in every position of every start equation never crash the tool and never print
// a number that is not a number: each ends in a result line, an input error or a fault message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "command_run.h"
#include "conversion/equation_names.h"
#include "conversion/equations.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

struct WhiteCase {
    std::string name;
    std::string observer, illuminant;
};

class HostileValuesTest : public testing::TestWithParam<WhiteCase> {};

// Every triple of extreme values, each value in every position.
std::vector<std::vector<std::string>> extremeTriples() {
    const std::vector<std::string> extremes = {"1e38", "-1e38", "3.4e38", "1e-45", "0"};
    std::vector<std::vector<std::string>> triples;
    for (const std::string& a : extremes)
        for (const std::string& b : extremes)
            for (const std::string& c : extremes) triples.push_back({a, b, c});
    return triples;
}

std::vector<std::string> endTexts() {
    std::vector<std::string> texts;
    for (const EndEquation& end : colorEquationList()) texts.emplace_back(end.text);
    for (const EndEquation& end : whiteEquationList()) texts.emplace_back(end.text);
    return texts;
}

TEST_P(HostileValuesTest, EndInALineAnInputErrorOrAFault) {
    const auto triples = extremeTriples();
    const ObserverIndex observer = *findObserver(GetParam().observer);
    const IlluminantIndex illuminant = *findIlluminant(GetParam().illuminant);
    for (const StartEquation& start : startEquationList()) {
        if (!refusal(start.text, start.offer, observer, illuminant).empty()) continue;
        for (const std::string& end : endTexts()) {
            const EndEquation& entry = *findEndEquation(end);
            if (!refusal(entry.text, entry.offer, observer, illuminant).empty()) continue;
            for (const auto& values : triples) {
                std::vector<std::string> args = {
                    "--observer", GetParam().observer,     "--illuminant", GetParam().illuminant,
                    "--from",     std::string(start.text), "--to",         end,
                    "--"};
                args.insert(args.end(), values.begin(), values.end());
                const auto [status, out, err] = testing_support::runCommand(args);
                const std::string what = std::string(start.text) + " -> " + end + " of " +
                                         values[0] + " " + values[1] + " " + values[2];
                ASSERT_TRUE(status == kConverted || status == kOutOfBounds ||
                            status == kArithmeticFault)
                    << what << " exited " << status;
                ASSERT_EQ(out.find("inf"), std::string::npos) << what << ": " << out;
                ASSERT_EQ(out.find("nan"), std::string::npos) << what << ": " << out;
                if (status == kConverted) {
                    ASSERT_EQ(out.find('\n'), out.size() - 1) << what << ": " << out;
                }
            }
        }
    }
}

// A self-luminous source seen by the 2° observer is offered every equation, so together these
// reach every pair.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Whites, HostileValuesTest,
                         testing::Values(WhiteCase{"self-luminous 2°", "2", "self"},
                                         WhiteCase{"D65 10°", "10", "D65"}),
                         testing_support::RowName{});
// clang-format on

}  // namespace
}  // namespace tintovar::cli
