// tintovar-convert with no values: a batch of rows in, one row out per row in, as a user sees it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

using testing_support::runCommand;

struct BatchCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;  // all of standard error
};

void PrintTo(const BatchCase& c, std::ostream* os) { *os << c.name; }

class BatchCommandTest : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchCommandTest, WritesOneRowPerRowAndSaysWhichFailed) {
    const auto& c = GetParam();
    const auto r = runCommand(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

const std::string kLab1 = "L*: 65.08\t a*: -24.65\t b*: 1.86\n";
const std::string kLab2 = "L*: 37.84\t a*: 65.56\t b*: -80.61\n";
const std::string kYxy = "Y: 10.0\t x: 0.2000\t y: 0.1000\n";
const std::string kYxyComma = "Y: 10,5\t x: 0,1990\t y: 0,1045\n";
const std::string kOutOfBounds = "Input Values out of Bounds.\n";
const std::string kNotNumbers = "Not three numbers\n";
const std::string kSeeHelp = "; see tintovar-convert --help\n";
const std::vector<std::string> kYxy2 = {"--observer", "2", "--to", "yxy"};
const std::vector<std::string> kGerman = {"--locale", "de_DE", "--to", "yxy"};

// What standard error says of a failed row, and at the end.
std::string line(int number, const std::string& why) {
    return "tintovar-convert: line " + std::to_string(number) + ": " + why + "\n";
}
std::string summary(int failed, int rows) {
    return "tintovar-convert: " + std::to_string(failed) + " of " + std::to_string(rows) +
           " rows not converted\n";
}
std::string usage(const std::string& why) { return "tintovar-convert: " + why + kSeeHelp; }

std::string repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}

std::string firstOutOfBoundsListed(int listed, int count) {
    std::string err;
    for (int i = 1; i <= listed; ++i) err += line(i, "Input Values out of Bounds.");
    return err + "tintovar-convert: " + std::to_string(count) + " of " + std::to_string(count) +
           " rows not converted (the first " + std::to_string(listed) + " listed above)\n";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, BatchCommandTest,
    testing::Values(
        BatchCase{"every row converted exits 0", {"--to", "lab"},
                  "25.994,34.145,35.208\n20;10;70\n", 0, kLab1 + kLab2, ""},
        BatchCase{"failed rows say why in their place and exit 1", {"--to", "lab"},
                  "25.994,34.145,35.208\n200,10,70\n1,abc,3\n0 0 0\n20;10;70\n", 1,
                  kLab1 + kOutOfBounds + kNotNumbers + "Conversion Error\n" + kLab2,
                  line(2, "Input Values out of Bounds.") + line(3, "'abc' is not a number") +
                      line(4, "Conversion Error (11: Division by zero)") + summary(3, 5)},
        BatchCase{"fault in the output stage", {"--from", "rgb", "--to", "yxy"}, "0 0 0\n", 1,
                  "Error in Calculations\n",
                  line(1, "Error in Calculations (11: Division by zero)") + summary(1, 1)},
        BatchCase{"blanks and tabs separate, blanks around commas are allowed", kYxy2,
                  "20 10 70\n 20\t10  70 \n20 , 10 ;70\n", 0, kYxy + kYxy + kYxy, ""},
        BatchCase{"blank lines and comments pass through as they are", kYxy2,
                  "# measured 2024\n\n20,10,70\n   \n  # end\n", 0,
                  "# measured 2024\n\n" + kYxy + "   \n  # end\n", ""},
        BatchCase{"a first row without a number is a header, passed on", kYxy2,
                  "X,Y,Z\n20,10,70\n", 0, "X,Y,Z\n" + kYxy, ""},
        BatchCase{"the header may follow comments", kYxy2, "# sample set\nX Y Z\n20 10 70\n", 0,
                  "# sample set\nX Y Z\n" + kYxy, ""},
        BatchCase{"a byte-order mark before the header is dropped", kYxy2,
                  "\xEF\xBB\xBFX,Y,Z\n20,10,70\n", 0, "X,Y,Z\n" + kYxy, ""},
        BatchCase{"a byte-order mark before the first row leaves the row", kYxy2,
                  "\xEF\xBB\xBF" "20,10,70\n", 0, kYxy, ""},
        BatchCase{"a quoted first row is a row", kYxy2, "\"20\",\"10\",\"70\"\n", 0, kYxy, ""},
        BatchCase{"a quoted header is a header", kYxy2, "\"X\",\"Y\",\"Z\"\n\"20\",10,70\n", 0,
                  "\"X\",\"Y\",\"Z\"\n" + kYxy, ""},
        BatchCase{"quotes keep a decimal comma's separators in the field", kGerman,
                  "\"20\";\"10,5\";\"70\"\n", 0, kYxyComma, ""},
        BatchCase{"a first row that starts like a number and fails is a failed row", kYxy2,
                  "20x,10,70\n20,10,70\n", 1, kNotNumbers + kYxy,
                  line(1, "'20x' is not a number") + summary(1, 2)},
        BatchCase{"a first row missing its first value is a failed row, not a header",
                  {"--observer", "2", "--to", "yxy", "--format", "csv"}, ",10,70\n20,10,70\n", 1,
                  "Y,x,y,status\n,,,Not three numbers\n10.0,0.2000,0.1000,\n",
                  line(1, "expected three values, got 2") + summary(1, 2)},
        BatchCase{"a first row that starts with a sign or a point is a row", kYxy2,
                  "-x,10,70\n", 1, kNotNumbers, line(1, "'-x' is not a number") + summary(1, 1)},
        BatchCase{"text after a closing quote is no number", kYxy2, "\"20\"x,10,70\n", 1,
                  kNotNumbers, line(1, "'\"20\"x' is not a number") + summary(1, 1)},
        BatchCase{"a row longer than the longest read is a failed row", kYxy2,
                  std::string(70000, '1') + "\n20,10,70\n", 1, kNotNumbers + kYxy,
                  line(1, "longer than 65536 bytes") + summary(1, 2)},
        BatchCase{"a value's control characters are shown escaped", kYxy2,
                  "20,\x1b[2J\t\r,70\n", 1, kNotNumbers,
                  line(1, "'\\x1b[2J' is not a number") + summary(1, 1)},
        BatchCase{"a value's C1 controls and stray bytes are shown escaped, its letters not", kYxy2,
                  "20,\xC2\x9B" "2J\xFF\xC3\xA9\xE2\x82,70\n", 1, kNotNumbers,
                  line(1, "'\\xc2\\x9b2J\\xff\xC3\xA9\\xe2\\x82' is not a number") +
                      summary(1, 1)},
        BatchCase{"a long value of stray bytes is cut, not emptied", kYxy2,
                  "20," + std::string(50, '\x80') + ",70\n", 1, kNotNumbers,
                  line(1, "'" + repeated("\\x80", 40) + "...' is not a number") + summary(1, 1)},
        BatchCase{"an unknown locale's long name is cut", {"--locale", std::string(300, 'q')}, "",
                  64, "", usage("unknown locale '" + std::string(40, 'q') + "...'")},
        BatchCase{"an unknown option's control characters are shown escaped",
                  {"--\x07" "bell\nline"}, "", 64, "", usage("unknown option '--\\x07bell\\nline'")},
        BatchCase{"only the first row can be a header", kYxy2, "20,10,70\nX,Y,Z\n", 1,
                  kYxy + kNotNumbers, line(2, "'X' is not a number") + summary(1, 2)},
        BatchCase{"csv replaces the header by the column names",
                  {"--observer", "2", "--to", "yxy", "--format", "csv"},
                  "X,Y,Z\n20,10,70\n200,10,70\n", 1,
                  "Y,x,y,status\n10.0,0.2000,0.1000,\n,,,Input Values out of Bounds.\n",
                  line(3, "Input Values out of Bounds.") + summary(1, 2)},
        BatchCase{"csv names the columns without a header in the input",
                  {"--to", "lab", "--format=csv"}, "25.994,34.145,35.208\n", 0,
                  "L*,a*,b*,status\n65.08,-24.65,1.86,\n", ""},
        BatchCase{"tsv separates by tabs", {"--to", "lab", "--format", "tsv"},
                  "25.994,34.145,35.208\n", 0, "L*\ta*\tb*\tstatus\n65.08\t-24.65\t1.86\t\n", ""},
        BatchCase{"a complementary wavelength stays in the Wd column",
                  {"--to", "ywdpe", "--format", "csv"}, "30 15 40\n20 10 70\n", 0,
                  "Y,Wd,Pe,status\n15.0,529,0.66,\n10.0,435,0.75,\n", ""},
        BatchCase{"the line format says Wc for it", {"--to", "ywdpe"}, "30 15 40\n", 0,
                  "Y: 15.0\t Wc: 529\t Pe: 0.66\n", ""},
        BatchCase{"a single-number index has one column", {"--to", "berger", "--format", "tsv"},
                  "30 15 40\n200 10 70\n", 1, "W(Berger)\tstatus\n35.8\t\n\t" + kOutOfBounds,
                  line(2, "Input Values out of Bounds.") + summary(1, 2)},
        BatchCase{"a decimal comma with semicolons, tabs and blanks", kGerman,
                  "20;10,5;70\n20\t10,5  70\n", 0, kYxyComma + kYxyComma, ""},
        BatchCase{"under a decimal comma the comma separates nothing", kGerman,
                  "20;10,5;70\n20,10,70\n", 1, kYxyComma + kNotNumbers,
                  line(2, "'20,10,70' is not a number") + summary(1, 2)},
        BatchCase{"a point is no decimal separator under a decimal comma", kGerman,
                  "20;10,5;70\n20;10.5;70\n", 1, kYxyComma + kNotNumbers,
                  line(2, "'10.5' is not a number") + summary(1, 2)},
        BatchCase{"digits grouped inside a row are refused, as the help says", kGerman,
                  "20;10,5;70\n20;1.000,5;70\n", 1, kYxyComma + kNotNumbers,
                  line(2, "'1.000,5' is not a number") + summary(1, 2)},
        BatchCase{"csv writes a point under a decimal comma",
                  {"--locale", "de_DE", "--to", "yxy", "--format", "csv"}, "20;10,5;70\n", 0,
                  "Y,x,y,status\n10.5,0.1990,0.1045,\n", ""},
        BatchCase{"empty input gives empty output", {"--to", "lab"}, "", 0, "", ""},
        BatchCase{"empty input in csv gives the column names", {"--to", "lab", "--format", "csv"},
                  "", 0, "L*,a*,b*,status\n", ""},
        BatchCase{"the last row needs no line end", kYxy2, "20 10 70\n20 10 70", 0, kYxy + kYxy,
                  ""},
        BatchCase{"CR LF ends a line too", kYxy2, "# c\r\nX,Y,Z\r\n20,10,70\r\n\r\n", 0,
                  "# c\nX,Y,Z\n" + kYxy + "\n", ""},
        BatchCase{"two values", {"--to", "lab"}, "1 2\n", 1, kNotNumbers,
                  line(1, "expected three values, got 2") + summary(1, 1)},
        BatchCase{"four values", {"--to", "lab"}, "1 2 3 4\n", 1, kNotNumbers,
                  line(1, "expected three values, got 4") + summary(1, 1)},
        BatchCase{"an empty field", {"--to", "lab"}, "1,,3\n", 1, kNotNumbers,
                  line(1, "an empty value is not a number") + summary(1, 1)},
        BatchCase{"a trailing comma makes a fourth, empty field", {"--to", "lab"}, "1,2,3,\n", 1,
                  kNotNumbers, line(1, "expected three values, got 4") + summary(1, 1)},
        BatchCase{"a value beyond the single range", {"--to", "lab"}, "1e39 1 1\n", 1,
                  kNotNumbers,
                  line(1, "'1e39' is beyond the single-precision range") + summary(1, 1)},
        BatchCase{"exponents and signs read as in a single conversion", kYxy2, "+2e1 1.0E1 70.\n",
                  0, kYxy, ""},
        BatchCase{"only the first failures are listed, all are counted", {"--to", "lab"},
                  repeated("200 10 70\n", 25), 1, repeated(kOutOfBounds, 25),
                  firstOutOfBoundsListed(20, 25)},
        BatchCase{"--jobs needs a positive whole number", {"--jobs", "0"}, "", 64, "",
                  usage("--jobs needs a whole number from 1 to 1024, not '0'")},
        BatchCase{"--jobs takes no text", {"--jobs", "two"}, "", 64, "",
                  usage("--jobs needs a whole number from 1 to 1024, not 'two'")},
        BatchCase{"unknown format", {"--format", "xml"}, "", 64, "",
                  usage("unknown format 'xml' (line, csv or tsv)")},
        BatchCase{"batch options take no values", {"--format", "csv", "1", "2", "3"}, "", 64, "",
                  usage("--format is for a batch: give no values with it")},
        BatchCase{"a single conversion still needs three values", {"1", "2"}, "20 10 70\n", 64,
                  "", usage("expected three values, got 2")}),
    testing_support::RowName{});

// Sample names as pandas (df.to_csv) and spreadsheets write them, read between separators and
// written back as csv and tsv cells that keep the columns in place.
const std::vector<std::string> kCsv = {"--format", "csv"};
const std::vector<std::string> kGermanCsv = {"--locale", "de_DE", "--format", "csv"};
const std::string kValues = "41.0,21.0,1.0,\n";
const std::string kDecimalComma =
    "; with a decimal comma the row reads, which --locale gives (such as --locale de_DE)";

INSTANTIATE_TEST_SUITE_P(
    Names, BatchCommandTest,
    testing::Values(
        BatchCase{"names with blanks, letters beyond ASCII and digits, under a named header", kCsv,
                  "name,X,Y,Z\nLot 5 roll 3,41,21,1\n\u00c4rmel gr\u00fcn,41,21,1\n"
                  "2024-017,41,21,1\n1234,41,21,1\n", 0,
                  "name,X,Y,Z,status\nLot 5 roll 3," + kValues + "\u00c4rmel gr\u00fcn," + kValues +
                  "2024-017," + kValues + "1234," + kValues, ""},
        BatchCase{"pandas' unnamed index: an empty first header cell and numbers as names", kCsv,
                  ",X,Y,Z\n0,41,21,1\n1,41,21,1\n", 0, ",X,Y,Z,status\n0," + kValues + "1," +
                  kValues, ""},
        BatchCase{"a number as the first name, without a header", kCsv, "1234,41,21,1\n", 0,
                  "name,X,Y,Z,status\n1234," + kValues, ""},
        BatchCase{"tab-separated names keep their blanks", {"--format", "tsv"},
                  "Lot 5\t41\t21\t1\n1234\t41\t21\t1\n", 0,
                  "name\tX\tY\tZ\tstatus\nLot 5\t41.0\t21.0\t1.0\t\n1234\t41.0\t21.0\t1.0\t\n",
                  ""},
        BatchCase{"the line format writes the whole name", {},
                  "Lot 5 roll 3;41;21;1\n", 0, "Lot 5 roll 3\tX: 41.0\t Y: 21.0\t\t Z: 1.0\n",
                  ""},
        BatchCase{"a name's failed row keeps the name and its cells empty", kCsv,
                  "Lot 5,41,21,1\nLot 6,,21,1\n", 1,
                  "name,X,Y,Z,status\nLot 5," + kValues + "Lot 6,,,,Not three numbers\n",
                  line(2, "an empty value is not a number") + summary(1, 2)},
        BatchCase{"four numbers separated by blanks are no named row", {}, "1234 41 21 1\n", 1,
                  kNotNumbers, line(1, "expected three values, got 4") + summary(1, 1)},
        BatchCase{"a header of wavelengths without --from spectrum says to add it", {},
                  "# lab 3\nname,400 nm,410 nm,420 nm,430 nm\nS1,50,50,50,50\n", 64, "",
                  usage("line 2: The row names wavelengths, as the header of spectra does: add "
                        "--from spectrum to read spectra")},
        BatchCase{"without --locale a name may hold a comma between semicolons", {},
                  "a,b;41;21;1\n", 0, "a,b\tX: 41.0\t Y: 21.0\t\t Z: 1.0\n", ""},
        BatchCase{"a row that reads with a decimal comma names --locale", kYxy2,
                  "20;10,5;70\n20\t10,5\t70\n20,10,70\n", 1, kNotNumbers + kNotNumbers + kYxy,
                  line(1, "expected three values, got 4" + kDecimalComma) +
                  line(2, "expected three values, got 4" + kDecimalComma) + summary(2, 3)},
        BatchCase{"a name holding the separator is quoted", kGermanCsv,
                  "Sample;X;Y;Z\na,b;41;21;1\n", 0, "Sample,X,Y,Z,status\n\"a,b\"," + kValues,
                  ""},
        BatchCase{"a header cell holding the separator is quoted", kGermanCsv,
                  "Probe, Nr.;X;Y;Z\nS1;41;21;1\n", 0,
                  "\"Probe, Nr.\",X,Y,Z,status\nS1," + kValues, ""},
        BatchCase{"a quote inside a name is doubled inside quotes", kCsv, "5\" disk,41,21,1\n", 0,
                  "name,X,Y,Z,status\n\"5\"\" disk\"," + kValues, ""},
        BatchCase{"a quoted name goes out as written", kGermanCsv, "\"a;b\";41;21;1\n", 0,
                  "name,X,Y,Z,status\n\"a;b\"," + kValues, ""},
        BatchCase{"a tab inside a name is a blank in tsv", {"--format", "tsv"},
                  "a\tb;41;21;1\n", 0, "name\tX\tY\tZ\tstatus\na b\t41.0\t21.0\t1.0\t\n", ""}),
    testing_support::RowName{});
// clang-format on

TEST(BatchCommand, HelpDescribesTheBatch) {
    const auto r = runCommand({"--help"});
    for (const char* text : {"--input FILE", "--output FILE", "--format", "--jobs N", "Wd column"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace tintovar::cli
