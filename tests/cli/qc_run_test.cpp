// tintovar-convert's QC run: a batch of spectra against a standard under several illuminants,
// with the metamerism index, limits per CIELAB component and a summary file.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "command_run.h"
#include "support/case_name.h"
#include "test_folder.h"

namespace tintovar::cli {
namespace {

using testing_support::runCommand;

// A spectrum from 400 to 700 nm every 10 nm: a slope from `low` to `high`, with a bump of
// `bump` around `peak` nm, so that two rows of different shapes can match under one illuminant
// and part under another.
std::string spectrumRow(const std::string& name, double low, double high, double bump, int peak) {
    std::ostringstream row;
    row << name;
    for (int nm = 400; nm <= 700; nm += 10) {
        const double t = (nm - 400) / 300.0;
        const double value =
            low + (high - low) * t + bump * std::exp(-std::pow((nm - peak) / 30.0, 2));
        row << ',' << std::round(value * 1000) / 1000;
    }
    return row.str() + "\n";
}

std::string kHeader = [] {
    std::string text = "name";
    for (int nm = 400; nm <= 700; nm += 10) text += "," + std::to_string(nm);
    return text + "\n";
}();

const std::string kBatch = kHeader + spectrumRow("std", 20, 60, 0, 550) +
                           spectrumRow("S1", 21, 60, 3, 480) + spectrumRow("S2", 18, 62, 6, 620) +
                           spectrumRow("S3", 20, 61, 1, 550) + "S4,1,2,3\n";

std::vector<std::string> cellsOf(const std::string& line, char separator = ',') {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, separator);) cells.push_back(cell);
    if (!line.empty() && line.back() == separator) cells.emplace_back();
    return cells;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> qcArgs(const std::string& illuminants, const std::string& to,
                                std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--from", "spectrum", "--illuminant",   illuminants,
                                  "--to",   to,         "--standard-row", "std"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Each illuminant's columns, in the order given, hold what a run under that illuminant alone
// gives, cell for cell; names and the failed row's status stay as one run writes them.
TEST(QcRun, ThreeIlluminantsEqualThreeSingleRunsValueForValue) {
    const std::vector<std::string> whites{"D65", "A", "F11"};
    const auto all = runCommand(qcArgs("D65,A,F11", "lab,de00", {"--format", "csv"}), kBatch);
    ASSERT_EQ(all.status, 1) << all.err;  // the row S4 is no spectrum
    std::vector<std::vector<std::string>> singles;
    for (const std::string& white : whites) {
        const auto one = runCommand(qcArgs(white, "lab,de00", {"--format", "csv"}), kBatch);
        ASSERT_EQ(one.status, 1) << one.err;
        singles.push_back(linesOf(one.out));
    }
    const std::vector<std::string> rows = linesOf(all.out);
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> expected{cellsOf(singles[0][r]).front()};
        for (std::size_t w = 0; w < whites.size(); ++w) {
            const auto cells = cellsOf(singles[w][r]);
            for (std::size_t c = 1; c + 1 < cells.size(); ++c)
                expected.push_back(r == 0 ? cells[c] + "@" + whites[w] : cells[c]);
        }
        expected.push_back(cellsOf(singles[0][r]).back());
        EXPECT_EQ(cellsOf(rows[r]), expected) << "row " << r;
    }
    EXPECT_EQ(cellsOf(rows[0])[1], "L*@D65");
    EXPECT_EQ(cellsOf(rows[0])[8], "L*@A");
}

// A run under several illuminants is a report, even of one plain end equation: its value columns
// stay numeric, a failed row's reason in the last column.
TEST(QcRun, SeveralIlluminantsMakeAReport) {
    const auto r = runCommand(
        {"--from", "spectrum", "--illuminant", "D65,A", "--to", "yxy", "--format", "csv"},
        kHeader + "S4,1,2,3\n");
    EXPECT_EQ(r.out, "name,Y@D65,x@D65,y@D65,Y@A,x@A,y@A,status\nS4,,,,,,,Not 31 numbers\n");
}

// The line format joins each illuminant's line, each led by its name.
TEST(QcRun, TheLineFormatLeadsEachIlluminantsLineByItsName) {
    const std::string batch =
        kHeader + spectrumRow("std", 20, 60, 0, 550) + spectrumRow("S1", 21, 60, 3, 480);
    const auto all = runCommand(qcArgs("D65,A", "lab,deab", {"--tolerance", "1"}), batch);
    const auto d65 = runCommand(qcArgs("D65", "lab,deab", {"--tolerance", "1"}), batch);
    const auto a = runCommand(qcArgs("A", "lab,deab", {"--tolerance", "1"}), batch);
    // The standard's line, then S1's.
    const auto single = [](const std::string& out) {
        const auto lines = linesOf(out);
        return lines.size() == 2 ? lines[1].substr(lines[1].find('\t') + 1) : "(" + out + ")";
    };
    ASSERT_EQ(linesOf(all.out).size(), 2u) << all.out;
    EXPECT_EQ(linesOf(all.out)[1], "S1\tD65: " + single(d65.out) + "\tA: " + single(a.out));
    EXPECT_EQ(all.status, d65.status == 3 || a.status == 3 ? 3 : 0);
}

// The index under each test illuminant: 0 for the standard itself.
TEST(QcRun, GivesTheMetamerismIndexUnderEachTestIlluminant) {
    const auto r = runCommand(
        qcArgs("D65,A,F11", "deab,mi", {"--format", "csv", "--mi-correction", "multiplicative"}),
        kBatch);
    const auto rows = linesOf(r.out);
    const auto header = cellsOf(rows[0]);
    ASSERT_EQ(header.size(), 1 + 6 + 7 + 7 + 1u);
    EXPECT_EQ(header[13], "MI@A");
    EXPECT_EQ(header[20], "MI@F11");
    EXPECT_EQ(cellsOf(rows[1])[13], "0.0000");
    EXPECT_EQ(cellsOf(rows[1])[20], "0.0000");
    // S1 and S2 differ in shape from the standard: the index is not 0.
    EXPECT_NE(cellsOf(rows[2])[13], "0.0000");
    EXPECT_NE(cellsOf(rows[3])[20], "0.0000");
}

struct LimitsCase {
    std::string name;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> verdicts;  // of S1, S2, S3
};

class QcLimitsTest : public testing::TestWithParam<LimitsCase> {};

TEST_P(QcLimitsTest, NamesTheFailedComponentsAndExits3) {
    const auto& c = GetParam();
    const std::string batch = kHeader + spectrumRow("std", 20, 60, 0, 550) +
                              spectrumRow("S1", 21, 60, 3, 480) +
                              spectrumRow("S2", 18, 62, 6, 620) + spectrumRow("S3", 20, 61, 1, 550);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--from", "spectrum", "--standard-row", "std", "--format", "csv"});
    const auto r = runCommand(args, batch);
    EXPECT_EQ(r.status, c.status) << r.err;
    const auto rows = linesOf(r.out);
    ASSERT_EQ(rows.size(), 5u) << r.out;
    EXPECT_EQ(cellsOf(rows[0]).rbegin()[1], "verdict");
    for (std::size_t s = 0; s < 3; ++s)
        EXPECT_EQ(cellsOf(rows[s + 2]).rbegin()[1], c.verdicts[s]) << "S" << s + 1;
}

// The figures the limits are set around, of S1, S2, S3 against the standard: ΔL* 0.668, 0.730,
// 0.654 and ΔC*ab -2.328, 4.189, 0.706 under D65; ΔL* 0.454, 1.246, 0.654 under A; ΔE*ab 2.44,
// 4.70, 1.14 under D65.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Limits, QcLimitsTest, testing::Values(
    LimitsCase{"AllWithin", {"--to", "deab", "--limits", "dL=-1:1,dC=5"}, 0, {"Pass", "Pass", "Pass"}},
    LimitsCase{"LightnessAbove", {"--to", "deab", "--limits", "dL=-1:0.66"}, 3, {"Fail dL", "Fail dL", "Pass"}},
    LimitsCase{"AsymmetricChroma", {"--to", "deab", "--limits", "dC=-2.5:0.7"}, 3, {"Pass", "Fail dC", "Fail dC"}},
    LimitsCase{"LimitsAndTolerance", {"--to", "lab,deab", "--limits", "dL=-1:0.66", "--tolerance", "2"}, 3, {"Fail dL dE", "Fail dL dE", "Pass"}},
    LimitsCase{"WhereUnderSeveral", {"--to", "deab", "--illuminant", "D65,A", "--limits", "dL=-1:0.66"}, 3, {"Fail dL@D65", "Fail dL@D65 dL@A", "Pass"}}),
    testing_support::RowName{});
// clang-format on

// One colour given by its values is judged by its limits as a batch row is.
TEST(QcRun, ASingleColourIsJudgedByItsLimits) {
    const std::vector<std::string> pair{"--standard", "40", "35", "30", "--to", "deab"};
    const std::string line =
        "ΔE*ab: 2.60\t ΔL*: 0.39\t Δa*: 1.43\t Δb*: 2.14\t ΔC*: 2.21\t ΔH*: 1.31";
    const auto failed = runCommand(with(pair, {"--limits", "dL=0.3,dH=1.3", "41", "35.5", "29"}));
    EXPECT_EQ(failed.status, 3);
    EXPECT_EQ(failed.out, line + "\t Fail dL dH\n");
    const auto passed =
        runCommand(with(pair, {"--limits", "dL=0.4,dC=-1:2.3", "41", "35.5", "29"}));
    EXPECT_EQ(passed.status, 0);
    EXPECT_EQ(passed.out, line + "\t Pass\n");
}

struct RefusalCase {
    std::string name;
    std::vector<std::string> args;
    std::string why;
};

class QcUsageTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(QcUsageTest, IsAUsageErrorNamingIt) {
    const auto& c = GetParam();
    const auto r = runCommand(c.args, kBatch);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tintovar-convert: " + c.why + "; see tintovar-convert --help\n");
}

const std::vector<std::string> kSpectraDe{"--from", "spectrum", "--standard-row", "std", "--to"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, QcUsageTest, testing::Values(
    RefusalCase{"UnknownComponent", with(kSpectraDe, {"deab", "--limits", "dQ=1"}),
                "--limits dQ=1: no component 'dQ' (dL, da, db, dC or dH)"},
    RefusalCase{"LowAboveHigh", with(kSpectraDe, {"deab", "--limits", "dL=1:-1"}),
                "--limits dL=1:-1: low is above high"},
    RefusalCase{"LimitsWithoutDifference", {"--from", "spectrum", "--to", "lab", "--limits", "dL=1"},
                "--limits judges a colour difference: give one with --to (deab, de94, de00, cmc, hunterde)"},
    RefusalCase{"ListWithoutSpectra", {"--illuminant", "D65,A", "--to", "lab"},
                "several illuminants need --from spectrum: the values of 'X Y Z' belong to one illuminant"},
    RefusalCase{"IndexWithoutStandard", {"--from", "spectrum", "--illuminant", "D65,A", "--to", "lab,mi"},
                "the metamerism index \"MI\" (mi) needs a standard: --standard-row NAME"},
    RefusalCase{"IndexUnderOneIlluminant", with(kSpectraDe, {"mi"}),
                "the metamerism index \"MI\" needs a reference and a test illuminant: --illuminant D65,A"},
    RefusalCase{"CorrectionWithoutIndex", with(kSpectraDe, {"deab", "--mi-correction", "additive"}),
                "--mi-correction is for the metamerism index: --to ...,mi"},
    RefusalCase{"UnknownCorrection", with(kSpectraDe, {"mi", "--illuminant", "D65,A", "--mi-correction", "ratio"}),
                "unknown --mi-correction 'ratio' (additive or multiplicative)"},
    RefusalCase{"HunterIndex", with(kSpectraDe, {"mi", "--illuminant", "D65,A", "--mi-formula", "hunterde"}),
                "unknown --mi-formula 'hunterde' (deab, de94, de00 or cmc)"},
    RefusalCase{"StandardValuesUnderSeveral", {"--from", "spectrum", "--illuminant", "D65,A", "--to", "deab", "--standard", "40", "35", "30"},
                "with several illuminants the standard is a spectrum: --standard-row NAME, not --standard"},
    RefusalCase{"IlluminantTwice", with(kSpectraDe, {"deab", "--illuminant", "A,D65,A"}),
                "--illuminant names A twice"},
    RefusalCase{"UnknownIlluminantInList", with(kSpectraDe, {"deab", "--illuminant", "D65,Z9"}),
                "unknown illuminant 'Z9'"},
    RefusalCase{"SummaryToStandardOutput", with(kSpectraDe, {"deab", "--summary", "-"}),
                "--summary needs a file name: standard output carries the rows"},
    RefusalCase{"WeightsForTheIndexFormula", with(kSpectraDe, {"deab,mi", "--illuminant", "D65,A", "--weights", "2:1:1"}),
                "--weights 2:1:1 is kL:kC:kH, for de94 and de00"}),
    testing_support::RowName{});
// clang-format on

// The summary's figures of a column are those of its cells; its counts those of the verdicts.
TEST(QcRun, WritesTheSummaryOfEveryValueColumnAndTheVerdicts) {
    testing_support::TestFolder folder;
    const std::string summary = (folder.path() / "summary.csv").string();
    const auto r = runCommand(
        qcArgs("D65,A", "deab", {"--format", "csv", "--tolerance", "1.2", "--summary", summary}),
        kBatch);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(testing_support::namesIn(folder.path()), std::vector<std::string>{"summary.csv"});
    const auto rows = linesOf(r.out);
    const auto table = linesOf(testing_support::contents(summary));
    ASSERT_EQ(table.size(), 11u);
    const auto header = cellsOf(rows[0]);
    EXPECT_EQ(cellsOf(table[0]),
              with({"statistic"}, std::vector<std::string>(header.begin() + 1, header.end() - 2)));
    EXPECT_EQ(table[1], "count,4,4,4,4,4,4,4,4,4,4,4,4");
    // ΔE*ab@D65: the minimum is the standard's own 0, the maximum the largest of the rows.
    std::vector<double> dE;
    for (std::size_t r2 = 1; r2 <= 4; ++r2) dE.push_back(std::stod(cellsOf(rows[r2])[1]));
    EXPECT_EQ(cellsOf(table[4])[1], "0.0000");
    EXPECT_NEAR(std::stod(cellsOf(table[7])[1]), *std::max_element(dE.begin(), dE.end()), 1e-4);
    std::vector<std::string> verdicts;
    for (std::size_t r2 = 1; r2 <= 4; ++r2) verdicts.push_back(cellsOf(rows[r2]).rbegin()[1]);
    const auto passed = std::count(verdicts.begin(), verdicts.end(), "Pass");
    EXPECT_EQ(table[8].substr(0, table[8].find(',', 5)), "Pass," + std::to_string(passed));
    EXPECT_EQ(table[9].substr(0, table[9].find(',', 5)), "Fail," + std::to_string(4 - passed));
    EXPECT_EQ(table[10].substr(0, table[10].find(',', 14)), "not converted,1");
}

// A batch that is no QC run has its summary too: Y of "Y x y" for two rows, 10.0 and 21.26,
// gives mean 15.63, sd 11.26 / √2 = 7.96, p95 10 + 0.95 · 11.26 = 20.70, with Y's one decimal.
TEST(QcRun, APlainBatchHasItsSummaryToo) {
    testing_support::TestFolder folder;
    const std::string summary = (folder.path() / "summary.csv").string();
    const auto r =
        runCommand({"--to", "yxy", "--summary", summary}, "20,10,70\n41.24,21.26,1.93\nbad\n");
    EXPECT_EQ(r.status, 1) << r.err;
    const auto table = linesOf(testing_support::contents(summary));
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table[0], "statistic,Y,x,y");
    const std::vector<std::string> figures{"count,2",     "mean,15.6", "sd,8.0",  "min,10.0",
                                           "median,15.6", "p95,20.7",  "max,21.3"};
    for (std::size_t f = 0; f < figures.size(); ++f)
        EXPECT_TRUE(table[f + 1].starts_with(figures[f] + ",")) << table[f + 1];
    EXPECT_EQ(table[8], "Pass,0,,");
    EXPECT_EQ(table[10], "not converted,1,,");
}

// A chunk converted into a slot used before counts its own failures alone: on one thread every
// chunk reuses the one slot, and the summary's Fail count is that of the rows.
TEST(QcRun, TheSummaryCountsTheVerdictsOfEveryChunkOnce) {
    std::string batch = kHeader + spectrumRow("std", 20, 60, 0, 550);
    for (int row = 0; batch.size() < 3 * cli::kChunkBytes; ++row)
        batch += spectrumRow("S" + std::to_string(row), 20 + row % 7, 60, row % 5, 500);
    testing_support::TestFolder folder;
    const std::string summary = (folder.path() / "summary.csv").string();
    const auto r = runCommand(
        qcArgs("D65", "deab",
               {"--format", "csv", "--tolerance", "2", "--jobs", "1", "--summary", summary}),
        batch);
    EXPECT_EQ(r.status, 3) << r.err;
    const auto rows = linesOf(r.out);
    const auto failed = std::count_if(
        rows.begin(), rows.end(), [](const std::string& row) { return row.ends_with(",Fail,"); });
    ASSERT_GT(failed, 0);
    const auto table = linesOf(testing_support::contents(summary));
    EXPECT_EQ(table[9].substr(0, table[9].find(',', 5)), "Fail," + std::to_string(failed));
    EXPECT_EQ(table[8].substr(0, table[8].find(',', 5)),
              "Pass," + std::to_string(rows.size() - 1 - std::size_t(failed)));
}

TEST(QcRun, ASummaryThatCannotBeCreatedIsAnErrorAfterTheRows) {
    testing_support::TestFolder folder;
    const std::string summary = (folder.path() / "missing" / "summary.csv").string();
    const auto r =
        runCommand(qcArgs("D65", "deab", {"--format", "csv", "--summary", summary}), kBatch);
    EXPECT_EQ(r.status, 73);
    EXPECT_EQ(linesOf(r.out).size(), 6u);
    EXPECT_NE(r.err.find("cannot create"), std::string::npos) << r.err;
}

// csv and tsv of "W(CIE) T(CIE)" say whether the values lie within the CIE's range of use; the
// line format stays as the window writes it.
TEST(QcRun, TheCieWhitenessGainsAValidityColumnInCsvAndTsvOnly) {
    const std::string rows = "90,95,104\n80,90,70\n";
    const auto csv = runCommand({"--to", "cie", "--format", "csv"}, rows);
    EXPECT_EQ(csv.out,
              "Y,W(CIE),T(CIE),validity,status\n"
              "95.0,100.7,0.67,,\n"
              "90.0,-0.5,11.03,W below 40; T above 2,\n");
    const auto tsv =
        runCommand({"--to", "lab,cie", "--format", "tsv", "--illuminant", "A"}, "95,100,108\n");
    EXPECT_EQ(linesOf(tsv.out)[0], "L*\ta*\tb*\tY\tW(CIE)\tT(CIE)\tvalidity\tstatus");
    EXPECT_TRUE(linesOf(tsv.out)[1].ends_with("\t339.1\t74.54\tW above 5Y − 280; T above 2\t"))
        << tsv.out;
    const auto line = runCommand({"--to", "cie"}, "80,90,70\n");
    EXPECT_EQ(line.out, "Y: 90.0\t W(CIE): -0.5\t T(CIE): 11.03\n");
}

// The README's example of a QC run, run as written: the files it shows with cat are the input
// and the summary, the command's output and exit status those shown after it.
TEST(QcRun, TheReadmesExampleRunsAsWritten) {
    const std::string readme = testing_support::contents(TINTOVAR_SOURCE_DIR "/README.md");
    const auto section = readme.find("## A QC run");
    ASSERT_NE(section, std::string::npos);
    const auto open = readme.find("```\n", section) + 4;
    const std::string example = readme.substr(open, readme.find("```", open) - open);
    // Each "$ " line and what follows it, up to the next.
    std::vector<std::pair<std::string, std::string>> steps;
    for (const std::string& line : linesOf(example)) {
        if (line.starts_with("$ "))
            steps.emplace_back(line.substr(2), "");
        else if (!steps.empty())
            steps.back().second += line + "\n";
    }
    ASSERT_EQ(steps.size(), 4u);
    testing_support::TestFolder folder;
    const auto inFolder = [&](const std::string& word) {
        return word.ends_with(".csv") ? (folder.path() / word).string() : word;
    };
    ASSERT_TRUE(steps[0].first.starts_with("cat "));
    testing_support::write(inFolder(steps[0].first.substr(4)), steps[0].second);
    std::vector<std::string> args;
    std::istringstream words(steps[1].first);
    for (std::string word; words >> word;)
        if (word != "build/tintovar-convert") args.push_back(inFolder(word));
    const auto r = runCommand(args);
    // Standard error's closing count comes once the rows are out, as a terminal shows it.
    EXPECT_EQ(r.out + r.err, steps[1].second);
    EXPECT_EQ(steps[2].first, "echo $?");
    EXPECT_EQ(std::to_string(r.status) + "\n", steps[2].second);
    ASSERT_TRUE(steps[3].first.starts_with("cat "));
    EXPECT_EQ(testing_support::contents(inFolder(steps[3].first.substr(4))), steps[3].second);
}

}  // namespace
}  // namespace tintovar::cli
