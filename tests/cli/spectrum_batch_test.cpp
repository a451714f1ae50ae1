// tintovar-convert --from spectrum: rows of measured spectra, as CSV exports and CGATS files
// bring them, weighted to X, Y, Z and converted to the end equation.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "command_run.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

using testing_support::runCommand;

// A header from 400 to 700 nm every 10 nm, its first cell (if any) heading the names.
std::string header(const std::string& first, const std::string& unit = "nm", char separator = ',') {
    std::string text = first;
    for (int nm = 400; nm <= 700; nm += 10)
        text += (text.empty() ? "" : std::string(1, separator)) + std::to_string(nm) + unit;
    return text + "\n";
}

// A row of 31 equal values, with a name first unless it is empty.
std::string level(const std::string& name, const std::string& value, char separator = ',') {
    std::string text = name;
    for (int i = 0; i < 31; ++i) {
        if (i > 0 || !name.empty()) text += separator;
        text += value;
    }
    return text + "\n";
}

const std::string kSeeHelp = "; see tintovar-convert --help\n";
std::string usage(const std::string& why) { return "tintovar-convert: " + why + kSeeHelp; }
std::string line(int number, const std::string& why) {
    return "tintovar-convert: line " + std::to_string(number) + ": " + why + "\n";
}

const std::string kWhiteLab = "L*: 100.00\t a*: 0.00\t b*: 0.00\n";
const std::string kGreyLab = "L*: 76.07\t a*: 0.00\t b*: 0.00\n";
// The same with the row's name first, as the line format writes names.
std::string named(const std::string& name, const std::string& line) { return name + "\t" + line; }

struct SpectrumCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;  // all of standard error
};

class SpectrumBatchTest : public testing::TestWithParam<SpectrumCase> {};

TEST_P(SpectrumBatchTest, WeightsEveryRowAndSaysWhichFailed) {
    const auto& c = GetParam();
    std::vector<std::string> args{"--from", "spectrum"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = runCommand(args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

// A spectrum of equal values is that fraction of the perfect diffuser, which gives the white
// point exactly: a grey of 50 % has Y = 50 and the white's chromaticity, so
// L* = 116 · 0.5^(1/3) − 16 and no a*, b*. Under D65 10° the white is 94.81, 100, 107.33:
// x = 0.3138, y = 0.3310.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpectrumBatchTest,
    testing::Values(
        SpectrumCase{"named rows in percent, the wavelengths not passed on",
                     {"--to", "lab"},
                     header("name") + level("white", "100") + level("grey", "50"),
                     0,
                     named("white", kWhiteLab) + named("grey", kGreyLab),
                     ""},
        SpectrumCase{"fractions, a header without nm or names",
                     {"--reflectance", "fraction", "--to", "lab"},
                     header("", "") + level("", "1") + level("", "0.5"),
                     0,
                     kWhiteLab + kGreyLab,
                     ""},
        SpectrumCase{"to Y x y, the white's chromaticity",
                     {"--to", "yxy"},
                     header("sample", " nm") + level("\"grey, 20 %\"", "20"),
                     0,
                     "\"grey, 20 %\"\tY: 20.0\t x: 0.3138\t y: 0.3310\n",
                     ""},
        SpectrumCase{"csv with every decimal asked for",
                     {"--observer", "2", "--format", "csv", "--decimals", "6"},
                     header("") + level("", "100"),
                     0,
                     "X,Y,Z,status\n95.040000,100.000000,108.890000,\n",
                     ""},
        SpectrumCase{
            "names in a column of their own, headed by the header's first cell",
            {"--format", "csv", "--to", "lab"},
            header("\"Sample\"") + level("white", "100") + "short,50\n",
            1,
            "\"Sample\",L*,a*,b*,status\nwhite,100.00,0.00,0.00,\nshort,,,,Not 31 numbers\n",
            line(3, "expected 31 values, got 1") + "tintovar-convert: 1 of 2 rows not converted\n"},
        SpectrumCase{"names with blanks or digits, and one holding the separator, quoted",
                     {"--locale", "de_DE", "--format", "csv", "--to", "lab"},
                     header("Probe", "nm", ';') + level("Lot 5 roll 3", "50", ';') +
                         level("1234", "50", ';') + level("a,b", "50", ';'),
                     0,
                     "Probe,L*,a*,b*,status\nLot 5 roll 3,76.07,0.00,0.00,\n"
                     "1234,76.07,0.00,0.00,\n\"a,b\",76.07,0.00,0.00,\n",
                     ""},
        SpectrumCase{"one cell more than the wavelengths is a name without a name column",
                     {"--to", "lab"},
                     header("") + level("2024-017", "50"),
                     0,
                     named("2024-017", kGreyLab),
                     ""},
        SpectrumCase{"a header longer than any row is read whole, and is no failed row",
                     {"--format", "csv", "--to", "lab"},
                     header(std::string(70000, 'S')) + level("grey", "50"),
                     0,
                     std::string(70000, 'S') + ",L*,a*,b*,status\ngrey,76.07,0.00,0.00,\n",
                     ""},
        SpectrumCase{"semicolons and a decimal comma",
                     {"--locale", "de_DE", "--to", "lab"},
                     header("Probe", "nm", ';') + level("grau", "50,0", ';'),
                     0,
                     "grau\tL*: 76,07\t a*: 0,00\t b*: 0,00\n",
                     ""},
        SpectrumCase{"comments and blank lines pass through",
                     {"--to", "lab"},
                     "# lab 3\n\n" + header("name") + "# batch 7\n" + level("white", "100"),
                     0,
                     "# lab 3\n\n# batch 7\n" + named("white", kWhiteLab),
                     ""},
        SpectrumCase{"rows of another count or with no number fail alone",
                     {"--to", "lab"},
                     header("name") + "short,50,50\n" + level("white", "100") +
                         level("blotted", "50").replace(8, 2, "ab") +
                         level("long", "50").insert(5, "50,"),
                     1,
                     "short\tNot 31 numbers\n" + named("white", kWhiteLab) +
                         "blotted\tNot 31 numbers\nlong\tNot 31 numbers\n",
                     line(2, "expected 31 values, got 2") + line(4, "'ab' is not a number") +
                         line(5, "expected 31 values, got 32") +
                         "tintovar-convert: 3 of 4 rows not converted\n"},
        SpectrumCase{"a light source without light",
                     {"--illuminant", "self", "--to", "lab"},
                     header("") + level("", "0"),
                     1,
                     "Conversion Error\n",
                     line(2, "Conversion Error (11: Division by zero)") +
                         "tintovar-convert: 1 of 1 rows not converted\n"},
        SpectrumCase{"an empty input has nothing to convert",
                     {"--format", "csv"},
                     "",
                     0,
                     "X,Y,Z,status\n",
                     ""},
        // The grey of 50 % lies ΔL* = 76.07 − 100 below the white and has its chromaticity.
        SpectrumCase{"a standard given by its row's name",
                     {"--to", "deab", "--standard-row", "std"},
                     header("name") + level("std", "100") + level("\"grey, 50\"", "50"),
                     0,

                     "std\tΔE*ab: 0.00\t ΔL*: 0.00\t Δa*: 0.00\t Δb*: 0.00\t ΔC*: 0.00\t "
                     "ΔH*: 0.00\n\"grey, 50\"\tΔE*ab: 23.93\t ΔL*: -23.93\t Δa*: 0.00\t "
                     "Δb*: 0.00\t ΔC*: 0.00\t ΔH*: 0.00\n",
                     ""},
        SpectrumCase{
            "a standard by a quoted name, with a verdict in csv",
            {"--to", "de00", "--standard-row", "grey, 50", "--tolerance", "1", "--format", "csv"},
            header("name") + level("std", "100") + level("\"grey, 50\"", "50"),
            3,
            "name,ΔE00,ΔL′,ΔC′,ΔH′,verdict,status\nstd,15.2754,23.9307,0.0000,0.0000,Fail,\n"
            "\"grey, 50\",0.0000,0.0000,0.0000,0.0000,Pass,\n",
            "tintovar-convert: 2 rows: 1 passed, 1 failed the tolerance, 0 not converted\n"}),
    testing_support::RowName{});

struct RefusedCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    std::string why;
};

class SpectrumUsageTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(SpectrumUsageTest, RefusesBeforeWritingAnything) {
    const auto& c = GetParam();
    const auto r = runCommand(c.args, c.input);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, usage(c.why));
}

const std::vector<std::string> kSpectra{"--from", "spectrum"};

INSTANTIATE_TEST_SUITE_P(
    Headers, SpectrumUsageTest,
    testing::Values(
        RefusedCase{"wavelengths not evenly spaced", kSpectra, "name,400,410,430\nS,1,2,3\n",
                    "line 1: The wavelengths are not evenly spaced: 410 nm is followed by 430 nm"},
        RefusedCase{"an interval without weights", kSpectra, "# lab 3\n\n400,402,404\n1,2,3\n",
                    "line 3: Spectra are converted at intervals of 1, 5, 10 or 20 nm, not 2 nm"},
        RefusedCase{"a column that names no wavelength", kSpectra, "name,400,4l0,420\n",
                    "line 1: The header's column \"4l0\" names no wavelength"},
        RefusedCase{"a range beyond 830 nm", kSpectra, "760,780,800,820,840\n",
                    "line 1: A spectrum must lie within 360 to 830 nm"},
        RefusedCase{"a control byte in the header is shown escaped", kSpectra,
                    "name,400,\x1b[31m\n",
                    "line 1: The header's column \"\\x1b[31m\" names no "
                    "wavelength"},
        RefusedCase{"a header longer than the longest read whole", kSpectra,
                    header(std::string(300000, 'S')) + level("grey", "50"),
                    "line 1: The header row is longer than 262144 bytes"},
        RefusedCase{"no header at all", kSpectra, "# only a comment\n",
                    "No header row names the wavelengths"},
        RefusedCase{"CGATS data on standard input", kSpectra, "CGATS.17\nBEGIN_DATA\n",
                    "line 1: CGATS data is read from a file given with --input"},
        RefusedCase{"a white without power",
                    {"--from", "spectrum", "--illuminant", "Xe"},
                    "",
                    "No spectral power is published for illuminant Xe; spectra can be converted "
                    "under A, C, D65, B, D50, D55, D75, F2, F7, F11, or as self-luminous"},
        RefusedCase{"values given with spectra",
                    {"--from", "spectrum", "20", "10", "70"},
                    "",
                    "--from spectrum is for a batch: give no values with it"},
        RefusedCase{"a reflectance without spectra",
                    {"--reflectance", "fraction"},
                    "",
                    "--reflectance goes with --from spectrum"},
        RefusedCase{"an unknown reflectance",
                    {"--from", "spectrum", "--reflectance", "%"},
                    "",
                    "unknown reflectance '%' (percent or fraction)"},
        RefusedCase{"a bandpass without spectra",
                    {"--bandpass", "stearns"},
                    "",
                    "--bandpass goes with --from spectrum"},
        RefusedCase{"an unknown bandpass",
                    {"--from", "spectrum", "--bandpass", "Stearns"},
                    "",
                    "unknown bandpass 'Stearns' (none or stearns)"},
        RefusedCase{"decimals for the line format",
                    {"--decimals", "3"},
                    "",
                    "--decimals is for --format csv or tsv"},
        RefusedCase{"more decimals than a single holds",
                    {"--format", "csv", "--decimals", "10"},
                    "",
                    "--decimals needs a whole number from 0 to 9, not '10'"},
        RefusedCase{"a standard's row that is not there",
                    {"--from", "spectrum", "--to", "deab", "--standard-row", "std"},
                    header("name") + level("white", "100"),
                    "No row named \"std\" is in the input (one that cannot be read twice, such as "
                    "a pipe, is searched only at its start)"},
        RefusedCase{"a standard's row that is no spectrum",
                    {"--from", "spectrum", "--to", "deab", "--standard-row", "std"},
                    header("name") + "std,100,100\n",
                    "line 2: the standard \"std\" is no spectrum of the header's wavelengths"},
        RefusedCase{"a difference of spectra without a standard",
                    {"--from", "spectrum", "--to", "deab"},
                    "",
                    "a colour difference of spectra needs a standard: --standard-row NAME, or "
                    "--standard X Y Z"},
        RefusedCase{"a standard's row of X Y Z short of a value",
                    {"--to", "deab", "--standard-row", "std"},
                    "S1,1,2,3\nstd,1,2\n",
                    "line 2: the standard \"std\" is no row of three values"},
        RefusedCase{"a standard's row without a difference",
                    {"--from", "spectrum", "--standard-row", "std"},
                    "",
                    "--standard-row is for the colour differences (deab, de94, de00, cmc, "
                    "hunterde)"},
        RefusedCase{"two standards",
                    {"--from", "spectrum", "--to", "deab", "--standard-row", "std", "--standard",
                     "95", "100", "108"},
                    "",
                    "give the standard once: --standard or --standard-row"},
        RefusedCase{"pairs of spectra",
                    {"--from", "spectrum", "--to", "deab", "--pairs"},
                    "",
                    "--pairs does not go with --from spectrum"}),
    testing_support::RowName{});

std::string writtenFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Two samples as an instrument writes them, in fractions; the file's second line on is no CSV.
const std::string kCgatsOfTwoSamples =
    "CGATS.17\nORIGINATOR\t\"Lab\"\nNUMBER_OF_FIELDS\t6\nBEGIN_DATA_FORMAT\n"
    "SAMPLE_ID\tSAMPLE_NAME\tSPECTRAL_DEC_400\tSPECTRAL_DEC_420\tSPECTRAL_DEC_440\t"
    "SPECTRAL_DEC_460\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n"
    "1\t\"paper A\"\t1\t1\t1\t1\n2\tgrey\t0.5\t0.5\t0.5\t0.5\nEND_DATA\n";

TEST(SpectrumBatch, ReadsACgatsFileOfTwoSamplesIntoTheOutputFile) {
    const std::string output = testing::TempDir() + "two_samples.tsv";
    std::remove(output.c_str());
    const auto r = runCommand({"--from", "spectrum", "--input",
                               writtenFile("two_samples.cgats", kCgatsOfTwoSamples), "--output",
                               output, "--illuminant", "D50", "--observer", "2", "--format", "tsv",
                               "--decimals", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(fileText(output),
              "name\tX\tY\tZ\tstatus\npaper A\t96.420\t100.000\t82.490\t\n"
              "grey\t48.210\t50.000\t41.245\t\n");
}

// The line format writes results alone: the wavelengths that the file's fields name are none.
TEST(SpectrumBatch, WritesACgatsFileInTheLineFormatWithoutItsWavelengths) {
    const auto r = runCommand({"--from", "spectrum", "--input",
                               writtenFile("two_samples_lines.cgats", kCgatsOfTwoSamples),
                               "--illuminant", "D50", "--observer", "2", "--to", "yxy"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "paper A\tY: 100.0\t x: 0.3457\t y: 0.3585\ngrey\tY: 50.0\t x: 0.3457\t y: 0.3585\n");
}

// The batch looks at its first chunk before it converts; a file is searched whole before that,
// and read again from its start.
TEST(SpectrumBatch, FindsTheStandardsRowAnywhereInAFile) {
    std::string input = header("name");
    for (int row = 0; input.size() <= 2 * cli::kChunkBytes; ++row)
        input += level("S" + std::to_string(row), "50");
    input += level("std", "100");
    const auto r = runCommand(
        {"--from", "spectrum", "--to", "deab", "--standard-row", "std", "--format", "csv"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
              "name,ΔE*ab,ΔL*,Δa*,Δb*,ΔC*,ΔH*,status\n"
              "S0,23.9307,-23.9307,0.0000,0.0000,0.0000,0.0000,\n");
    EXPECT_TRUE(r.out.ends_with("std,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,\n"));
}

// A CGATS file's sample names are rows' names too: one of them can be the standard.
TEST(SpectrumBatch, TakesTheStandardFromACgatsSampleByItsName) {
    const auto r = runCommand({"--from", "spectrum", "--input",
                               writtenFile("standard_first.cgats", kCgatsOfTwoSamples),
                               "--illuminant", "D50", "--observer", "2", "--to", "deab",
                               "--standard-row", "paper A", "--format", "csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "name,ΔE*ab,ΔL*,Δa*,Δb*,ΔC*,ΔH*,status\n"
              "paper A,0.0000,0.0000,0.0000,0.0000,0.0000,0.0000,\n"
              "grey,23.9307,-23.9307,0.0000,0.0000,0.0000,0.0000,\n");
}

// Little CMS gives the reason, on one line.
TEST(SpectrumBatch, AnUnreadableCgatsFileIsRefused) {
    std::string text = kCgatsOfTwoSamples;
    text.replace(text.find("NUMBER_OF_SETS\t2"), 17, "NUMBER_OF_SETS\t3");
    const std::string path = writtenFile("broken.cgats", text);
    const auto r = runCommand({"--from", "spectrum", "--input", path});
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("tintovar-convert: '" + path + "': Not a readable CGATS file: ", 0), 0u)
        << r.err;
    EXPECT_EQ(r.err.find("\\n"), std::string::npos) << r.err;
}

// Many chunks on several threads: the header read from the first chunk holds for all, and the
// rows come out in order, as on one thread.
TEST(SpectrumBatch, ManyChunksOnManyThreadsAsOnOne) {
    std::string input = header("name");
    for (int row = 0; row < 20000; ++row)
        input += level("S" + std::to_string(row), std::to_string(1 + row % 100));
    const auto one = runCommand({"--from", "spectrum", "--to", "lab", "--jobs", "1"}, input);
    const auto many = runCommand({"--from", "spectrum", "--to", "lab", "--jobs", "4"}, input);
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(many.status, 0) << many.err;
    EXPECT_EQ(many.out, one.out);
    std::istringstream lines(one.out);
    std::string text;
    int count = 0;
    while (std::getline(lines, text)) count += text.find("\tL*: ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(count, 20000);
}

TEST(SpectrumBatch, DecimalsHoldForAPlainBatchToo) {
    const auto r = runCommand({"--to", "yxy", "--format", "tsv", "--decimals", "7"}, "20 10 70\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Y\tx\ty\tstatus\n10.0000000\t0.2000000\t0.1000000\t\n");
}

// --bandpass stearns weighs a row as the uncorrected weights weigh its corrected values: a step
// from 50 to 80 at 550 nm becomes, with α = 0.083, 1.166 · 50 − 0.083 · 130 = 47.51 before it and
// 1.166 · 80 − 0.083 · 130 = 82.49 after it, the rest as it is. "none" is the default.
TEST(SpectrumBatch, BandpassCorrectionIsOfTheMeasuredValues) {
    const auto row = [](const std::vector<std::string>& values) {
        std::string text = "step";
        for (const std::string& value : values) text += "," + value;
        return text + "\n";
    };
    std::vector<std::string> step(31, "80"), corrected(31, "80");
    for (int i = 0; i < 15; ++i) step[std::size_t(i)] = corrected[std::size_t(i)] = "50";
    corrected[14] = "47.51";
    corrected[15] = "82.49";
    const std::vector<std::string> csv{"--format", "csv", "--decimals", "3"};
    const auto run = [&](const std::vector<std::string>& values, const char* bandpass) {
        std::vector<std::string> args{"--from", "spectrum", "--bandpass", bandpass};
        args.insert(args.end(), csv.begin(), csv.end());
        const auto r = runCommand(args, header("name") + row(values));
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const std::string stearns = run(step, "stearns");
    EXPECT_EQ(stearns, run(corrected, "none"));
    EXPECT_NE(stearns, run(step, "none"));
    std::vector<std::string> byDefault{"--from", "spectrum"};
    byDefault.insert(byDefault.end(), csv.begin(), csv.end());
    EXPECT_EQ(runCommand(byDefault, header("name") + row(step)).out, run(step, "none"));
}

TEST(SpectrumBatch, HelpDescribesTheSpectra) {
    const auto r = runCommand({"--help"});
    for (const char* text :
         {"--from spectrum", "--reflectance", "--bandpass none|stearns", "--decimals N", "CGATS"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace tintovar::cli
