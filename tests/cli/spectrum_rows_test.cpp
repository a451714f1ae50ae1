// The rows of a batch of spectra, cell by cell: names, quotes, blanks, and what is no spectrum.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/spectrum_rows.h"
#include "spectra/spectrum_file.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

struct RowCase {
    std::string name;
    std::string line;
    RowKind kind;
    std::string sample;         // the name as written
    std::vector<float> values;  // of a spectrum read
    std::string badText;        // of a cell that is no number
    int count;                  // values counted
};

class SpectrumRowsTest : public testing::TestWithParam<RowCase> {};

TEST_P(SpectrumRowsTest, ReadsTheNameAndOneValuePerWavelength) {
    const auto& c = GetParam();
    const SpectrumRows rows("Sample, 400 nm ,410 nm,\"420 nm\"", '.', 2, 3, 100);
    float spectrum[kMostSpectralValues];
    std::string_view name;
    const Row row = rows.read(c.line, spectrum, name);
    ASSERT_EQ(row.kind, c.kind);
    if (c.kind == RowKind::Blank || c.kind == RowKind::Comment) return;
    EXPECT_EQ(name, c.sample);
    EXPECT_EQ(row.fault.fieldCount, c.count);
    EXPECT_EQ(row.fault.valuesWanted, 3);
    if (c.kind == RowKind::Numbers)
        EXPECT_EQ(std::vector<float>(spectrum, spectrum + 3), c.values);
    else
        EXPECT_EQ(row.fault.badText, c.badText);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SpectrumRowsTest,
    testing::Values(
        RowCase{"plain cells", "S1,10,20.5,30", RowKind::Numbers, "S1", {10, 20.5f, 30}, "", 3},
        RowCase{"quoted cells with blanks around",
                " \"paper, A\" , 10 ,\"20\",  30 ",
                RowKind::Numbers,
                "\"paper, A\"",
                {10, 20, 30},
                "",
                3},
        RowCase{"semicolons, tabs and exponents",
                "S1;1e1\t2.5E1;-3",
                RowKind::Numbers,
                "S1",
                {10, 25, -3},
                "",
                3},
        RowCase{"a name that looks like a number",
                "007,1,2,3",
                RowKind::Numbers,
                "007",
                {1, 2, 3},
                "",
                3},
        RowCase{"an empty last cell", "S1,10,20,", RowKind::NotThreeNumbers, "S1", {}, "", 3},
        RowCase{"a quote that does not close",
                "S1,10,\"20,30",
                RowKind::NotThreeNumbers,
                "S1",
                {},
                "\"20,30",
                2},
        RowCase{"text after a closing quote",
                "S1,10,\"20\"x,30",
                RowKind::NotThreeNumbers,
                "S1",
                {},
                "\"20\"x",
                3},
        RowCase{"a letter after the number",
                "S1,10,20,30x",
                RowKind::NotThreeNumbers,
                "S1",
                {},
                "30x",
                3},
        RowCase{"a value too many", "S1,10,20,30,40", RowKind::NotThreeNumbers, "S1", {}, "", 4},
        RowCase{"a name alone", "S1", RowKind::NotThreeNumbers, "S1", {}, "", 0},
        RowCase{"blanks and tabs", " \t ", RowKind::Blank, "", {}, "", 0},
        RowCase{"a comment", "  # measured 3 May", RowKind::Comment, "", {}, "", 0}),
    testing_support::RowName{});

// Under a decimal comma the comma belongs to the numbers, and a comma is no delimiter.
TEST(SpectrumRows, ReadADecimalCommaBetweenSemicolons) {
    const SpectrumRows rows("400;410;420", ',', 2, 3, 100);
    EXPECT_FALSE(rows.hasNames());
    float spectrum[kMostSpectralValues];
    std::string_view name;
    const Row row = rows.read("10,5; 20 ;30,25", spectrum, name);
    ASSERT_EQ(row.kind, RowKind::Numbers);
    EXPECT_EQ(std::vector<float>(spectrum, spectrum + 3), (std::vector<float>{10.5f, 20, 30.25f}));
    EXPECT_EQ(rows.notASpectrumText(), "Not 3 numbers");
}

TEST(SpectrumRows, TheHeaderNamesTheNameColumnAndTheSampling) {
    const SpectrumRows rows("\"Probe \"\"A\"\"\",380,400,420,440", '.', 1, 8, 100);
    EXPECT_TRUE(rows.hasNames());
    EXPECT_EQ(rows.nameHeader(), "\"Probe \"\"A\"\"\"");
    EXPECT_EQ(cellText(rows.nameHeader()), "Probe \"A\"");
    EXPECT_EQ(rows.count(), 4);
}

// The window's spectrum files are cut into cells as the batch cuts its rows: under the decimal
// separator that the header's delimiters imply, the same name and values, where the cells once
// differed (a tab between semicolons, text after a closing quote).
struct SameCellsCase {
    std::string name;
    std::string header, line;
    char decimalSeparator;
};

class SameCellsAsTheWindowTest : public testing::TestWithParam<SameCellsCase> {};

TEST_P(SameCellsAsTheWindowTest, ReadsTheSameNameAndValues) {
    const auto& c = GetParam();
    const SpectrumRows rows(c.header, c.decimalSeparator, 2, 3, 100);
    float spectrum[kMostSpectralValues];
    std::string_view name;
    ASSERT_EQ(rows.read(c.line, spectrum, name).kind, RowKind::Numbers);

    // A file of each row's own: CTest runs the rows side by side.
    const std::string path =
        testing::TempDir() + testing_support::identifier(c.name) + ".same_cells.csv";
    std::ofstream(path, std::ios::binary) << c.header << "\n" << c.line << "\n";
    const spectra::SpectrumFile file = spectra::readSpectrumFile(path, 100);
    ASSERT_EQ(file.samples.size(), 1u);
    EXPECT_EQ(file.samples[0].name, cellText(name));
    EXPECT_EQ(file.samples[0].values, std::vector<float>(spectrum, spectrum + rows.count()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SameCellsAsTheWindowTest,
    testing::Values(
        SameCellsCase{"commas and quotes", "Sample,400,410,420", "\"a, b\" ,1.5, 2 ,3", '.'},
        SameCellsCase{"a tab among semicolons", "Sample;400;410;420", "\"a;b\"\t1,5;2\t3", ','},
        SameCellsCase{"text after a closing quote", "Sample;400;410;420", "\"a\"b;1;2;3", ','},
        SameCellsCase{"tabs alone", "400\t410\t420", "1,25\t2,5\t3", ','}),
    testing_support::RowName{});

}  // namespace
}  // namespace tintovar::cli
