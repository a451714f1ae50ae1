// tintovar-convert with colour differences: a standard, tolerances, several end equations in one
// row, sample names and pairs, as a user sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_run.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

using DifferenceCase = testing_support::CommandCase;
using testing_support::operator+;

class DifferenceCommandTest : public testing::TestWithParam<DifferenceCase> {};

TEST_P(DifferenceCommandTest, WritesTheDifferenceAndItsVerdict) {
    testing_support::expectRun(GetParam());
}

// The first pair of the published CIEDE2000 test data, entered as L*a*b* under D65 10°: the
// standard, then the sample, with ΔE00 = 2.0425, ΔE*ab = 4.0011.
const std::vector<std::string> kStandard = {"--from", "lab",    "--standard",
                                            "50",     "2.6772", "-79.7751"};
const std::vector<std::string> kSample = {"50", "0", "-82.7485"};
const std::string kDE00 = "ΔE00: 2.04\t ΔL′: 0.00\t ΔC′: 2.93\t ΔH′: -2.73";
const std::string kDE00Columns = "2.0425,0.0000,2.9285,-2.7264";
const std::string kSeeHelp = "; see tintovar-convert --help\n";
std::string usage(const std::string& why) { return "tintovar-convert: " + why + kSeeHelp; }
std::string line(int number, const std::string& why) {
    return "tintovar-convert: line " + std::to_string(number) + ": " + why + "\n";
}
std::string summary(int failed, int rows) {
    return "tintovar-convert: " + std::to_string(failed) + " of " + std::to_string(rows) +
           " rows not converted\n";
}

INSTANTIATE_TEST_SUITE_P(
    Single, DifferenceCommandTest,
    testing::Values(
        DifferenceCase{"the line as the window writes it",
                       kStandard + std::vector<std::string>{"--to", "de00"} + kSample, "", 0,
                       kDE00 + "\n", ""},
        DifferenceCase{
            "within the tolerance passes",
            kStandard + std::vector<std::string>{"--to", "de00", "--tolerance", "2.05"} + kSample,
            "", 0, kDE00 + "\t Pass\n", ""},
        DifferenceCase{
            "beyond the tolerance fails with status 3",
            kStandard + std::vector<std::string>{"--to", "de00", "--tolerance", "2.04"} + kSample,
            "", 3, kDE00 + "\t Fail\n", ""},
        DifferenceCase{"several end equations join their lines with tabs",
                       kStandard + std::vector<std::string>{"--to", "lab,deab"} + kSample, "", 0,
                       "L*: 50.00\t a*: 0.00\t b*: -82.75\tΔE*ab: 4.00\t ΔL*: 0.00\t Δa*: -2.68\t "
                       "Δb*: -2.97\t ΔC*: 2.93\t ΔH*: -2.73\n",
                       ""},
        DifferenceCase{
            "the textile weights halve a lightness difference",
            std::vector<std::string>{"--from", "lab", "--standard", "40", "0", "0", "--to", "de94",
                                     "--weights", "2:1:1", "42", "0", "0"},
            "", 0, "ΔE94: 1.00\t ΔL*: 2.00\t ΔC*: 0.00\t ΔH*: 0.00\n", ""},
        DifferenceCase{"a standard out of bounds converts nothing",
                       {"--to", "de00", "--standard", "200", "10", "10", "1", "2", "3"},
                       "",
                       1,
                       "",
                       "The standard: Input Values out of Bounds.\n"
                       "Check Values and Decimal Point Definition.\n"},
        DifferenceCase{"a difference needs a standard",
                       {"--to", "de00", "1", "2", "3"},
                       "",
                       64,
                       "",
                       usage("a colour difference needs a standard: --standard V1 V2 V3, or "
                             "--pairs")},
        DifferenceCase{"a tolerance needs a difference",
                       {"--to", "lab", "--tolerance", "1", "1", "2", "3"},
                       "",
                       64,
                       "",
                       usage("--tolerance is for the colour differences (deab, de94, de00, cmc, "
                             "hunterde)")},
        DifferenceCase{
            "l:c is for CMC only",
            kStandard + std::vector<std::string>{"--to", "de00", "--weights", "2:1"} + kSample, "",
            64, "", usage("--weights 2:1 is l:c, for cmc")},
        DifferenceCase{
            "a factor of 0 is refused",
            kStandard + std::vector<std::string>{"--to", "cmc", "--weights", "0:1"} + kSample, "",
            64, "", usage("--weights needs kL:kC:kH or l:c, positive numbers, not '0:1'")},
        DifferenceCase{
            "a negative tolerance is refused",
            kStandard + std::vector<std::string>{"--to", "de00", "--tolerance", "-1"} + kSample, "",
            64, "", usage("--tolerance needs a number of at least 0, not '-1'")},
        DifferenceCase{"E313 only under C and D65",
                       {"--to", "yie313", "--illuminant", "A", "1", "2", "3"},
                       "",
                       64,
                       "",
                       usage("\"YI(E313)\" needs illuminant C or D65")}),
    testing_support::RowName{});

const std::vector<std::string> kCsv = {"--to", "de00", "--tolerance", "2.5", "--format", "csv"};

// How a batch with a tolerance ends on standard error: every verdict counted.
std::string verdicts(int rows, int passed, int beyond, int failed) {
    return "tintovar-convert: " + std::to_string(rows) + " rows: " + std::to_string(passed) +
           " passed, " + std::to_string(beyond) + " failed the tolerance, " +
           std::to_string(failed) + " not converted\n";
}

INSTANTIATE_TEST_SUITE_P(
    Batch, DifferenceCommandTest,
    testing::Values(
        DifferenceCase{"names pass through, quoted or not, and the header names their column",
                       kStandard + kCsv,
                       "Sample,L,a,b\nS1,50,0,-82.7485\n\"Panel 2, left\",50,3.1571,-77.2803\n", 0,
                       "Sample,ΔE00,ΔL′,ΔC′,ΔH′,verdict,status\nS1," + kDE00Columns +
                           ",Pass,\n\"Panel 2, left\",0.8395,0.0000,-2.4752,0.5723,Pass,\n",
                       verdicts(2, 2, 0, 0)},
        DifferenceCase{"a failed row keeps its name and its value cells numeric", kStandard + kCsv,
                       "S1,50,0,-82.7485\nS2,500,0,0\nS3,50,x,1\n", 1,
                       "name,ΔE00,ΔL′,ΔC′,ΔH′,verdict,status\nS1," + kDE00Columns +
                           ",Pass,\nS2,,,,,,Input Values out of Bounds.\nS3,,,,,,Not three "
                           "numbers\n",
                       line(2, "Input Values out of Bounds.") + line(3, "'x' is not a number") +
                           verdicts(3, 1, 0, 2)},
        DifferenceCase{"the standard is a named row of L* a* b*, wherever it stands",
                       {"--from", "lab", "--to", "de00", "--standard-row", "std"},
                       "Sample,L,a,b\nS1,50,0,-82.7485\nstd,50,2.6772,-79.7751\n",
                       0,
                       "Sample,L,a,b\nS1\t" + kDE00 +
                           "\nstd\tΔE00: 0.00\t ΔL′: 0.00\t ΔC′: 0.00\t ΔH′: 0.00\n",
                       ""},
        DifferenceCase{"a standard's row that is missing",
                       {"--from", "lab", "--to", "de00", "--standard-row", "std"},
                       "S1,50,0,-82.7485\n",
                       64,
                       "",
                       usage("No row named \"std\" is in the input (one that cannot be read twice, "
                             "such as a pipe, is searched only at its start)")},
        DifferenceCase{"status 3 when every row converted and one failed its tolerance",
                       kStandard + kCsv, "50,0,-82.7485\n10,10,10\n", 3,
                       "ΔE00,ΔL′,ΔC′,ΔH′,verdict,status\n" + kDE00Columns +
                           ",Pass,\n48.6017,-40.0000,-65.6570,61.6658,Fail,\n",
                       verdicts(2, 1, 1, 0)},
        DifferenceCase{"the line format puts the name before the line",
                       kStandard + std::vector<std::string>{"--to", "de00"},
                       "S1,50,0,-82.7485\n\"S 2\";500;0;0\n", 1,
                       "S1\t" + kDE00 + "\n\"S 2\"\tInput Values out of Bounds.\n",
                       line(2, "Input Values out of Bounds.") + summary(1, 2)},
        DifferenceCase{"pairs bring their own standard, with or without a name",
                       {"--from", "lab", "--to", "de00", "--pairs", "--format", "tsv"},
                       "P1\t50\t2.6772\t-79.7751\t50\t0\t-82.7485\nP2 50 2.5 0 50 3.1736 0.5854\n"
                       "P3,50,2.5,0,50\n",
                       1,
                       "name\tΔE00\tΔL′\tΔC′\tΔH′\tstatus\nP1\t2.0425\t0.0000\t2.9285\t-2.7264\t\n"
                       "P2\t1.0000\t0.0000\t1.0461\t0.5186\t\nP3\t\t\t\t\tNot six numbers\n",
                       line(3, "expected six values, got 4") + summary(1, 3)},
        DifferenceCase{"several end equations give one column each, named by their labels",
                       {"--to", "lab,berger", "--format", "csv"},
                       "20,10,70\n200,1,1\n",
                       1,
                       "L*,a*,b*,W(Berger),status\n37.84,65.56,-80.61,173.3,\n,,,,Input Values out "
                       "of Bounds.\n",
                       line(2, "Input Values out of Bounds.") + summary(1, 2)},
        DifferenceCase{"pairs are for a difference",
                       {"--to", "lab", "--pairs"},
                       "",
                       64,
                       "",
                       usage("--pairs is for the colour differences (deab, de94, de00, cmc, "
                             "hunterde)")}),
    testing_support::RowName{});

}  // namespace
}  // namespace tintovar::cli
