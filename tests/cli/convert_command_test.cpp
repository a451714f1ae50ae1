// tintovar-convert: result lines, messages and exit statuses as a user sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "command_run.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

using testing_support::CommandRun;
using testing_support::runCommand;

struct CommandCase {
    std::string name;
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;  // empty: nothing on standard error; else the start of the text
};

class ConvertCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(ConvertCommandTest, PrintsWhatTheWindowWouldAndExits) {
    const auto& c = GetParam();
    const CommandRun r = runCommand(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    if (c.err.empty())
        EXPECT_EQ(r.err, "");
    else
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
}

const std::string kSeeHelp = "; see tintovar-convert --help\n";
const std::string kSeeList = " tintovar-convert --list shows them all\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Commands, ConvertCommandTest,
    testing::Values(
        CommandCase{"defaults are X Y Z to X Y Z for D65 10°", {"20", "10", "70"}, 0,
                    "X: 20.0\t Y: 10.0\t\t Z: 70.0\n", ""},
        CommandCase{"alias and observer", {"--observer", "2", "--to", "yxy", "20", "10", "70"}, 0,
                    "Y: 10.0\t x: 0.2000\t y: 0.1000\n", ""},
        CommandCase{"list text as equation", {"--observer=2", "--to", "L* a* b*", "12", "30", "18"},
                    0, "L*: 61.65\t a*: -83.88\t b*: 24.12\n", ""},
        CommandCase{"negative values are values",
                    {"--observer", "2", "--from", "lab", "--to", "xyz", "50", "-20", "10"}, 0,
                    "X: 14.1\t Y: 18.4\t\t Z: 15.2\n", ""},
        CommandCase{"double dash ends the options", {"--from", "LAB", "--", "50", "-20", "10"}, 0,
                    "X: 14.0\t Y: 18.4\t\t Z: 15.0\n", ""},
        CommandCase{"illuminant in any case", {"--illuminant", "c", "--observer", "2", "--to",
                    "hunterlab", "50", "40", "30"}, 0, "L: 63.25\t a: 30.39\t b: 16.19\n", ""},
        CommandCase{"comma locale reads and writes a comma",
                    {"--locale", "de_DE", "--to", "yxy", "20", "10,5", "70"}, 0,
                    "Y: 10,5\t x: 0,1990\t y: 0,1045\n", ""},
        CommandCase{"a locale's grouping is read: 21.260 is twenty-one thousand under de_DE",
                    {"--locale", "de_DE", "20", "21.260", "70"}, 1, "",
                    "Input Values out of Bounds.\nCheck Values and Decimal Point Definition.\n"},
        CommandCase{"a group separator where the locale puts none is no number",
                    {"--locale", "de_DE", "20", "1.5", "70"}, 64, "",
                    "tintovar-convert: '1.5' is not a number" + kSeeHelp},
        CommandCase{"en_US groups with a comma", {"--locale", "en_US", "--from", "lab", "--to",
                    "lab", "50", "-20", "1,000.5"}, 1, "",
                    "Input Values out of Bounds.\nCheck Values and Decimal Point Definition.\n"},
        CommandCase{"without --locale nothing is grouped", {"20", "1,000", "70"}, 64, "",
                    "tintovar-convert: '1,000' is not a number" + kSeeHelp},
        CommandCase{"point form of a purity", {"--from", "ywdpe", "--to", "ywdpe", "30", "580",
                    "0.5"}, 0, "Y: 30.0\t Wd: 580\t Pe: 0.50\n", ""},
        CommandCase{"comma form of the same purity", {"--locale", "de_DE", "--from", "ywdpe",
                    "--to", "ywdpe", "30", "580", "0,5"}, 0, "Y: 30,0\t Wd: 580\t Pe: 0,50\n", ""},
        CommandCase{"self-luminous sample straight below the white",
                    {"--illuminant", "self", "--observer", "2", "50", "40", "60"}, 0,
                    "X: 50.0\t Y: 40.0\t\t Z: 60.0\n", ""},
        CommandCase{"self-luminous accepts every entry",
                    {"--illuminant", "SELF", "--to", "rxryrz", "50", "40", "60"}, 0,
                    "Rx: 0.0\t Ry: 0.0\t Rz: 0.0\n", ""},
        CommandCase{"out of bounds", {"200", "10", "70"}, 1, "",
                    "Input Values out of Bounds.\nCheck Values and Decimal Point Definition.\n"},
        CommandCase{"fault in the input stage", {"0", "0", "0"}, 2, "",
                    "Conversion Error\n11: Division by zero\n"},
        CommandCase{"fault in the output stage", {"--from", "rgb", "--to", "yxy", "0", "0", "0"},
                    2, "", "Error in Calculations\n11: Division by zero\n"},
        CommandCase{"unknown option", {"--colour", "1", "2", "3"}, 64, "",
                    "tintovar-convert: unknown option '--colour'" + kSeeHelp},
        CommandCase{"unknown illuminant", {"--illuminant", "D93", "1", "2", "3"}, 64, "",
                    "tintovar-convert: unknown illuminant 'D93'" + kSeeHelp},
        CommandCase{"unknown observer", {"--observer", "5", "1", "2", "3"}, 64, "",
                    "tintovar-convert: unknown observer '5' (2 or 10)" + kSeeHelp},
        CommandCase{"end-only equation as start", {"--from", "luv", "1", "2", "3"}, 64, "",
                    "tintovar-convert: 'luv' is not a start equation;" + kSeeList},
        CommandCase{"the CIE's name of a scale suggests its short name",
                    {"--to", "cielab", "1", "2", "3"}, 64, "",
                    "tintovar-convert: 'cielab' is not an end equation; did you mean 'lab'?" +
                        kSeeList},
        CommandCase{"a misspelt start equation suggests the nearest",
                    {"--from", "yxz", "1", "2", "3"}, 64, "",
                    "tintovar-convert: 'yxz' is not a start equation; did you mean 'xyz' or "
                    "'yxy'?" + kSeeList},
        CommandCase{"one of several end equations is named wrong",
                    {"--to", "lab,berger,hunter-lab", "1", "2", "3"}, 64, "",
                    "tintovar-convert: 'hunter-lab' is not an end equation; did you mean "
                    "'hunterlab'?" + kSeeList},
        CommandCase{"an illuminant one letter off suggests the nearest",
                    {"--illuminant", "D66", "1", "2", "3"}, 64, "",
                    "tintovar-convert: unknown illuminant 'D66' (did you mean 'D65'?)" + kSeeHelp},
        CommandCase{"filter values need A, C or D65",
                    {"--illuminant", "F2", "--to", "rxryrz", "1", "2", "3"}, 64, "",
                    "tintovar-convert: \"Rx Ry Rz\" needs illuminant A, C or D65" + kSeeHelp},
        CommandCase{"Ganz needs the 10° observer",
                    {"--observer", "2", "--from", "ganz", "1", "2", "3"}, 64, "",
                    "tintovar-convert: \"W(Ganz) T(Ganz-Griesser)\" needs illuminant D65 with the "
                    "10° observer" + kSeeHelp},
        CommandCase{"Uchida needs D65", {"--illuminant", "A", "--to", "uchida", "1", "2", "3"}, 64,
                    "", "tintovar-convert: \"W(Uchida)\" needs illuminant D65" + kSeeHelp},
        CommandCase{"two values", {"1", "2"}, 64, "",
                    "tintovar-convert: expected three values, got 2" + kSeeHelp},
        CommandCase{"text that is not a number", {"1", "abc", "3"}, 64, "",
                    "tintovar-convert: 'abc' is not a number" + kSeeHelp},
        CommandCase{"nan is not a number", {"nan", "2", "3"}, 64, "",
                    "tintovar-convert: 'nan' is not a number" + kSeeHelp},
        CommandCase{"beyond the single range", {"1e39", "2", "3"}, 64, "",
                    "tintovar-convert: '1e39' is beyond the single-precision range" + kSeeHelp},
        CommandCase{"option without its value", {"1", "2", "3", "--to"}, 64, "",
                    "tintovar-convert: option --to needs a value" + kSeeHelp},
        CommandCase{"an empty output name names no file", {"--output", ""}, 64, "",
                    "tintovar-convert: option --output needs a file name (- for the standard "
                    "stream)" + kSeeHelp},
        CommandCase{"an empty input name names no file", {"--input=", "--to", "lab"}, 64, "",
                    "tintovar-convert: option --input needs a file name (- for the standard "
                    "stream)" + kSeeHelp},
        CommandCase{"unknown locale", {"--locale", "xx_QQ", "1", "2", "3"}, 64, "",
                    "tintovar-convert: unknown locale 'xx_QQ'" + kSeeHelp},
        CommandCase{"version", {"--version"}, 0, "tintovar-convert 1.0.0\n", ""}),
    testing_support::RowName{});
// clang-format on

TEST(ConvertCommand, ListShowsTheOfferedEquationsUnderTheTabHeadings) {
    const CommandRun r = runCommand({"--list", "--illuminant", "F2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Start equations:\n  X Y Z\n  Y x y\n  L* a* b*\n  Hunter Lab\n  R G B\n  sR G B\n"
              "  Y Wd Pe\n  Y Wc Pe\n  Y W(CIE) T(CIE)\n\n"
              "Color:\n  X Y Z\n  Y x y\n  L* a* b*\n  L* u* v*\n  Hunter Lab\n  R G B\n"
              "  sR G B\n  Y Wd Pe\n  Chroma Hue\n\n"
              "Whiteness:\n  W(CIE) T(CIE)\n  W(Berger)\n  W(Stensby)\n  W(Hunter)\n  W(ASTM)\n\n"
              "Difference:\n  ΔE*ab\n  ΔE94\n  ΔE00\n  ΔE CMC(l:c)\n  Hunter ΔE\n");
}

TEST(ConvertCommand, HelpNamesEveryForm) {
    const CommandRun r = runCommand({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("tintovar-convert --list"), std::string::npos);
    EXPECT_NE(r.out.find("--locale LOCALE"), std::string::npos);
}

// The exit statuses of a text's paragraph that starts "Exit status:": each number followed by
// what it means.
std::set<int> exitStatuses(const std::string& text) {
    const std::size_t start = text.find("Exit status:");
    if (start == std::string::npos) return {};
    const std::string paragraph = text.substr(start, text.find("\n\n", start) - start);
    std::set<int> statuses;
    const std::regex status(R"((?:^|[:,;(]\s)(\d+)\s[a-z])");
    for (std::sregex_iterator it(paragraph.begin(), paragraph.end(), status), end; it != end; ++it)
        statuses.insert(std::stoi((*it)[1]));
    return statuses;
}

TEST(ConvertCommand, TheReadmeListsEveryExitStatusTheHelpGives) {
    const CommandRun r = runCommand({"--help"});
    std::ifstream readme(TINTOVAR_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << TINTOVAR_SOURCE_DIR "/README.md";
    const std::string text{std::istreambuf_iterator<char>(readme), {}};
    const std::set<int> help = exitStatuses(r.out);
    EXPECT_EQ(help, (std::set<int>{0, 1, 2, 3, 64, 66, 73, 74}));
    EXPECT_EQ(exitStatuses(text), help);
}

// The names come from the equation table: every one, in the lists' order, wrapped.
TEST(ConvertCommand, HelpListsEveryShortName) {
    const CommandRun r = runCommand({"--help"});
    EXPECT_NE(r.out.find("by a short name:\n"
                         "  xyz yxy lab luv hunterlab rxryrz rgb srgb ywdpe ywcpe chromahue cct "
                         "cctrobertson\n"
                         "  cie ganz uchida berger stensby hunter astm croes taube stephansen "
                         "harrison\n"
                         "  yellowness yie313 deab de94 de00 cmc hunterde\n"
                         "(\"cct\" is \"Y CCT Duv\" as a start and \"CCT Duv\" as an end "
                         "equation.)\n"
                         "(\"cie\" is \"Y W(CIE) T(CIE)\" as a start and \"W(CIE) T(CIE)\" as an "
                         "end equation.)\n"
                         "\n"
                         "Exit status: 0 converted;"),
              std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace tintovar::cli
