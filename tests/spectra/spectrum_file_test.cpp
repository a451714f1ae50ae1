// Spectrum files as instruments and spreadsheets export them, and the ones that cannot be read.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "spectra/cgats_file.h"
#include "spectra/spectrum_file.h"
#include "spectra/wavelength_labels.h"
#include "support/case_name.h"

namespace tintovar::spectra {
namespace {

std::string writtenFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct ReadCase {
    std::string name;
    std::string text;
    SpectralSampling sampling;
    float fullScale;
    std::vector<std::string> names;
    std::vector<float> lastValues;  // of the last sample
};

class SpectrumFileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(SpectrumFileReadTest, ReadsEverySample) {
    const auto& c = GetParam();
    const SpectrumFile file = readSpectrumFile(writtenFile(c.name, c.text), kPercent);
    EXPECT_EQ(file.sampling, c.sampling);
    EXPECT_EQ(file.fullScale, c.fullScale);
    ASSERT_EQ(file.samples.size(), c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(file.samples[i].name, c.names[i]);
    EXPECT_EQ(file.samples.back().values, c.lastValues);
}

const std::string kCgatsTwoSamples =
    "CGATS.17\nORIGINATOR\t\"Lab\"\nNUMBER_OF_FIELDS\t6\nBEGIN_DATA_FORMAT\n"
    "SAMPLE_ID\tSAMPLE_NAME\tnm400\tnm420\tnm440\tnm460\nEND_DATA_FORMAT\n"
    "NUMBER_OF_SETS\t2\nBEGIN_DATA\n1\t\"paper A\"\t80.1\t81.2\t82.3\t83.4\n"
    "2\tpaperB\t70.1\t71.2\t72.3\t73.4\nEND_DATA\n";

INSTANTIATE_TEST_SUITE_P(
    Files, SpectrumFileReadTest,
    testing::Values(
        ReadCase{"CsvWithNamesAndNm",
                 "name,400nm,410nm,420nm\nS1,10,20,30\nS2,11,21,31\n",
                 {400, 10, 3},
                 kPercent,
                 {"S1", "S2"},
                 {11, 21, 31}},
        ReadCase{"CsvWithoutNames",
                 "400,420,440,460\r\n1,2,3,4\r\n",
                 {400, 20, 4},
                 kPercent,
                 {""},
                 {1, 2, 3, 4}},
        ReadCase{"QuotedNamesSemicolonsAndAByteOrderMark",
                 "\xEF\xBB\xBF\"Sample\";\"400 nm\";\"405 nm\";\"410 nm\"\n"
                 "# a comment\n\n\"white, coated\";90.5;91.5;92.5\n",
                 {400, 5, 3},
                 kPercent,
                 {"white, coated"},
                 {90.5f, 91.5f, 92.5f}},
        ReadCase{"SemicolonsWithDecimalCommas",
                 "Probe;400 nm;410 nm;420 nm\n\"wei\xC3\x9F; matt\";90,5;91,5;92.5\n",
                 {400, 10, 3},
                 kPercent,
                 {"wei\xC3\x9F; matt"},
                 {90.5f, 91.5f, 92.5f}},
        ReadCase{"CsvDeclaringFractions",
                 "name;SPECTRAL_DEC_400;SPECTRAL_DEC_410;SPECTRAL_DEC_420\nS1;0,5;0,6;0,7\n",
                 {400, 10, 3},
                 kFraction,
                 {"S1"},
                 {0.5f, 0.6f, 0.7f}},
        ReadCase{"TabsWithDecimalCommas",
                 "400\t410\t420\n1,25\t2,5\t3\n",
                 {400, 10, 3},
                 kPercent,
                 {""},
                 {1.25f, 2.5f, 3}},
        ReadCase{"CgatsOfTwoSamples",
                 kCgatsTwoSamples,
                 {400, 20, 4},
                 kPercent,
                 {"paper A", "paperB"},
                 {70.1f, 71.2f, 72.3f, 73.4f}},
        ReadCase{"CgatsFractions",
                 "CGATS.17\nNUMBER_OF_FIELDS\t4\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tSPECTRAL_DEC_400\t"
                 "SPECTRAL_DEC_410\tSPECTRAL_DEC_420\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t1\n"
                 "BEGIN_DATA\nA1\t0.5\t0.6\t0.7\nEND_DATA\n",
                 {400, 10, 3},
                 kFraction,
                 {"A1"},
                 {0.5f, 0.6f, 0.7f}},
        // Line ends of either kind, a byte-order mark, comments and blank lines anywhere, a
        // quoted keyword text holding a '#', the data format on two lines, and values in
        // quotes; what follows END_DATA is another table, not read.
        ReadCase{"CgatsAsWindowsWritesIt",
                 "\xEF\xBB\xBF"
                 "CGATS.17\r\nDESCRIPTOR \"run #2, \ttabbed\"  # a comment\r\n\r\n"
                 "NUMBER_OF_FIELDS 4\r\nBEGIN_DATA_FORMAT\r\nSAMPLE_ID nm500\r\n# between\r\n"
                 "nm510 nm520\r\nEND_DATA_FORMAT\r\nNUMBER_OF_SETS 2\r\nBEGIN_DATA\r\n"
                 "\"first one\" 1 2 3\r\n\r\n# a set left out\r\n\"#2\"  \"4\"\t5.5 6e-1\r\n"
                 "END_DATA\r\nCGATS.17\r\nnot read\r\n",
                 {500, 10, 3},
                 kPercent,
                 {"first one", "#2"},
                 {4, 5.5f, 0.6f}},
        // An integer mantissa with an exponent after a name is that number.
        ReadCase{"CgatsExponentsAfterNames",
                 "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_NAME nm400 nm410 nm420\n"
                 "END_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\nx 1e2 -0 0.5\n- 5e1 5E1 5e+1\n"
                 "END_DATA\n",
                 {400, 10, 3},
                 kPercent,
                 {"x", "-"},
                 {50, 50, 50}},
        // A sample's name names it over its identifier, wherever the fields stand.
        ReadCase{"CgatsNamesOverIdentifiers",
                 "IT8.7/2\nNUMBER_OF_FIELDS 5\nBEGIN_DATA_FORMAT\nSAMPLE_ID SPECTRAL_NM_400 "
                 "SPECTRAL_NM_405 SAMPLE_NAME SPECTRAL_NM_410\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\n"
                 "BEGIN_DATA\nA1 10 20 white 30\nEND_DATA\n",
                 {400, 5, 3},
                 kPercent,
                 {"white"},
                 {10, 20, 30}}),
    testing_support::RowName{});

// The fields' own SPECTRAL_PCT or SPECTRAL_DEC say how the values are scaled, whatever is asked.
TEST(CgatsFileTest, TheFieldsDeclarationOutweighsTheScaleAsked) {
    const std::string pct = writtenFile(
        "pct.cgats",
        "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nSPECTRAL_PCT_400 SPECTRAL_PCT_410 "
        "SPECTRAL_PCT_420\nEND_DATA_FORMAT\nNUMBER_OF_SETS 1\nBEGIN_DATA\n50 50 50\nEND_DATA\n");
    EXPECT_EQ(readSpectrumFile(pct, kFraction).fullScale, kPercent);
    const std::string undeclared = writtenFile(
        "nm.cgats",
        "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nnm400 nm410 nm420\nEND_DATA_FORMAT\n"
        "NUMBER_OF_SETS 1\nBEGIN_DATA\n0.5 0.5 0.5\nEND_DATA\n");
    EXPECT_EQ(readSpectrumFile(undeclared, kFraction).fullScale, kFraction);
}

// Numbers are read with a decimal point whatever the C library's locale, as a window under a
// German locale reads them. Run with de_DE.UTF-8 generated.
TEST(CgatsFileTest, ReadsDecimalPointsUnderACommaLocale) {
    const std::string path = writtenFile(
        "comma_locale.cgats",
        "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nnm400 nm410 nm420\nEND_DATA_FORMAT\n"
        "NUMBER_OF_SETS 1\nBEGIN_DATA\n10.5 20.25 30.125\nEND_DATA\n");
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    std::vector<float> values;
    try {
        values = readSpectrumFile(path, kPercent).samples.at(0).values;
    } catch (const SpectrumError& e) {
        ADD_FAILURE() << e.what();
    }
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(values, (std::vector<float>{10.5f, 20.25f, 30.125f}));
}

// Sets enough for any batch: far beyond 32,767, in memory that does not grow with the line
// count of the header either.
TEST(CgatsFileTest, ReadsMoreSetsThanASignedShortCounts) {
    constexpr int kSets = 70000;
    std::string text =
        "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID nm400 nm410 "
        "nm420\nEND_DATA_FORMAT\nNUMBER_OF_SETS " +
        std::to_string(kSets) + "\nBEGIN_DATA\n";
    for (int set = 1; set <= kSets; ++set) text += std::to_string(set) + " 1 2 3\n";
    text += "END_DATA\n";
    std::istringstream in(text);
    CgatsReader reader(in);
    CgatsSet set;
    int count = 0;
    std::string lastName;
    std::uint64_t lastLine = 0;
    for (; reader.next(set); ++count) {
        lastName = set.name;
        lastLine = set.line;
    }
    EXPECT_EQ(count, kSets);
    EXPECT_EQ(lastName, std::to_string(kSets));
    EXPECT_EQ(lastLine, 7u + kSets);
}

// A CGATS file of these fields and sets, NUMBER_OF_SETS saying `sets`, ended or not. Its first set
// is on line 8.
std::string cgats(const std::string& fields, const std::string& sets, int setCount = 1,
                  bool ended = true, int fieldCount = 3) {
    return "CGATS.17\nNUMBER_OF_FIELDS " + std::to_string(fieldCount) + "\nBEGIN_DATA_FORMAT\n" +
           fields + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + std::to_string(setCount) +
           "\nBEGIN_DATA\n" + sets + (ended ? "END_DATA\n" : "");
}

struct RefusedCase {
    std::string name;
    std::string text;
    std::string message;
};

class SpectrumFileRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(SpectrumFileRefusalTest, SaysWhatIsWrong) {
    const auto& c = GetParam();
    try {
        readSpectrumFile(writtenFile(c.name, c.text), kPercent);
        FAIL() << "read";
    } catch (const SpectrumError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpectrumFileRefusalTest,
    testing::Values(
        RefusedCase{"HeaderWithAText", "name,400,colour,420\nS,1,2,3\n",
                    "Line 1: The header's column \"colour\" names no wavelength."},
        RefusedCase{"UnevenWavelengths", "name,400,410,430\nS,1,2,3\n",
                    "Line 1: The wavelengths are not evenly spaced: 410 nm is followed by 430 nm."},
        RefusedCase{"ShortRow", "name,400,410,420\nS1,1,2,3\nS2,1,2\n",
                    "Line 3: 2 values where the header names 3 wavelengths."},
        RefusedCase{"NotANumber", "name,400,410,420\nS1,1,2,x\n", "Line 2: \"x\" is not a number."},
        RefusedCase{"DecimalCommasBetweenCommas", "name,400,410,420\nS1,1,5,2,5,3,5\n",
                    "Line 2: 6 values where the header names 3 wavelengths."},
        RefusedCase{"HeaderOnly", "name,400,410,420\n", "The file holds no spectrum."},
        RefusedCase{"CgatsWithoutSpectra",
                    "CGATS.17\nNUMBER_OF_FIELDS\t2\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tXYZ_X\n"
                    "END_DATA_FORMAT\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n1\t50\nEND_DATA\n",
                    "The CGATS file holds no spectral fields."},
        RefusedCase{"CgatsWithoutSets", cgats("nm400 nm410 nm420", "", 0),
                    "The CGATS file holds no samples."},
        RefusedCase{"CgatsUnevenWavelengths", cgats("nm400 nm410 nm430", "1 2 3\n"),
                    "The wavelengths are not evenly spaced: 410 nm is followed by 430 nm."},
        // The window reads a sample whole or not at all.
        RefusedCase{"CgatsValueThatIsNoNumber", cgats("nm400 nm410 nm420", "1 2 3\n1 2,5 3\n", 2),
                    "Line 9: \"2,5\" is not a number."}),
    testing_support::RowName{});

// Files that break the layout, each refused with the line where it does.
INSTANTIATE_TEST_SUITE_P(
    CgatsLayout, SpectrumFileRefusalTest,
    testing::Values(
        // Once a crash: the sets come without any field names.
        RefusedCase{
            "NoDataFormat",
            "CGATS.17\nNUMBER_OF_FIELDS\t4\nNUMBER_OF_SETS\t1\nBEGIN_DATA\nA\t50\t50\t50\n"
            "END_DATA\n",
            "Not a readable CGATS file: line 4: BEGIN_DATA comes before BEGIN_DATA_FORMAT."},
        // Once a read out of bounds: a second count of fields, and the file ends in the data.
        RefusedCase{"FieldsCountedTwice",
                    "CGATS\nNUMBER_OF_FIELDS\t4\nBEGIN_DATA_FORMAT\nE\tn\tm\tn\nEND_DATA_FORMAT\n"
                    "NUMBER_OF_FIELDS\t8\nNUMBER_OF_SETS\t1\nBEGIN_DATA\n",
                    "The CGATS file holds no spectral fields."},
        RefusedCase{"SpectralFieldsCountedTwice",
                    "CGATS.17\nNUMBER_OF_FIELDS 3\nNUMBER_OF_FIELDS 3\n",
                    "Not a readable CGATS file: line 3: NUMBER_OF_FIELDS is given twice."},
        RefusedCase{"EndsInTheData", cgats("nm400 nm410 nm420", "1 2 3\n", 2, false),
                    "Not a readable CGATS file: line 8: the file ends before END_DATA."},
        RefusedCase{"FewerSetsThanCounted", cgats("nm400 nm410 nm420", "1 2 3\n", 2),
                    "Not a readable CGATS file: line 9: END_DATA follows 1 set, NUMBER_OF_SETS "
                    "is 2."},
        RefusedCase{"MoreSetsThanCounted", cgats("nm400 nm410 nm420", "1 2 3\n4 5 6\n"),
                    "Not a readable CGATS file: line 9: a set beyond the 1 set of "
                    "NUMBER_OF_SETS."},
        RefusedCase{"ASetOfTooFewValues", cgats("nm400 nm410 nm420", "1 2\n"),
                    "Not a readable CGATS file: line 8: 2 values where the data format names 3 "
                    "fields."},
        RefusedCase{"FewerFieldNamesThanCounted", cgats("nm400 nm410 nm420", "1 2 3\n", 1, true, 4),
                    "Not a readable CGATS file: line 5: the data format names 3 fields, "
                    "NUMBER_OF_FIELDS is 4."},
        RefusedCase{"MoreFieldNamesThanCounted", cgats("nm400 nm410 nm420 nm430", "1 2 3\n"),
                    "Not a readable CGATS file: line 4: the data format names more fields than "
                    "NUMBER_OF_FIELDS, 3."},
        RefusedCase{"NoCountOfFields", "CGATS.17\nBEGIN_DATA_FORMAT\nnm400\nEND_DATA_FORMAT\n",
                    "Not a readable CGATS file: line 2: BEGIN_DATA_FORMAT comes before "
                    "NUMBER_OF_FIELDS."},
        RefusedCase{"NoCountOfSets",
                    "CGATS.17\nNUMBER_OF_FIELDS 3\nBEGIN_DATA_FORMAT\nnm400 nm410 nm420\n"
                    "END_DATA_FORMAT\nKEYWORD \"MINE\"\nBEGIN_DATA\n",
                    "Not a readable CGATS file: line 7: BEGIN_DATA comes before NUMBER_OF_SETS."},
        RefusedCase{"ACountThatIsNoNumber", "CGATS.17\nNUMBER_OF_FIELDS 3.0\n",
                    "Not a readable CGATS file: line 2: NUMBER_OF_FIELDS needs a whole number "
                    "from 1 to 32768."},
        RefusedCase{"ATextNotClosed", "CGATS.17\nORIGINATOR \"Lab\n",
                    "Not a readable CGATS file: line 2: a text in double quotes is not closed."},
        RefusedCase{"TwoValuesOfAKeyword", "CGATS.17\nORIGINATOR Colour Lab\n",
                    "Not a readable CGATS file: line 2: ORIGINATOR takes one value (a text with "
                    "blanks is written in double quotes)."},
        RefusedCase{"NoKeyword", "CGATS.17\n1 2 3\n",
                    "Not a readable CGATS file: line 2: \"1\" is not a keyword."},
        RefusedCase{"PercentAndFractions",
                    cgats("SPECTRAL_PCT_400 SPECTRAL_DEC_410 nm420", "1 2 3\n"),
                    "Not a readable CGATS file: line 4: the data format mixes SPECTRAL_PCT and "
                    "SPECTRAL_DEC fields."},
        RefusedCase{"ALineBeyondTheBound",
                    "CGATS.17\nDESCRIPTOR \"" + std::string(kLongestCgatsLine, 'a') + "\"\n",
                    "Not a readable CGATS file: line 2: the line is longer than 65536 bytes."},
        RefusedCase{"EndsInTheHeader", "CGATS.17\nORIGINATOR \"Lab\"",
                    "Not a readable CGATS file: line 2: the file ends before BEGIN_DATA."}),
    testing_support::RowName{});

struct WavelengthsCase {
    std::string name;
    std::vector<int> wavelengths;
    std::string message;
};

class FarWavelengthsTest : public testing::TestWithParam<WavelengthsCase> {};

// Wavelengths as far apart as an int allows: their steps and span are taken without overflow
// (the sanitizers' build aborts on one), and such a spectrum is refused as any outside the
// visible range is.
TEST_P(FarWavelengthsTest, AreRefusedWithoutOverflow) {
    const auto& c = GetParam();
    try {
        samplingOfWavelengths(c.wavelengths);
        FAIL() << "taken";
    } catch (const SpectrumError& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    NearTheIntLimits, FarWavelengthsTest,
    testing::Values(
        WavelengthsCase{
            "FromTheLeastInt",
            {INT_MIN, 0, INT_MAX},
            "The wavelengths are not evenly spaced: 0 nm is followed by 2147483647 nm."},
        WavelengthsCase{"DownFromTheGreatestInt",
                        {INT_MAX, 0, -INT_MAX},
                        "A spectrum must lie within 360 to 830 nm."},
        WavelengthsCase{"ASpanBeyondAnInt",
                        {INT_MIN, INT_MIN / 2, 0, INT_MAX / 2 + 1},
                        "A spectrum must lie within 360 to 830 nm."}),
    testing_support::RowName{});

TEST(SpectrumFileTest, AMissingFileIsNamed) {
    EXPECT_THROW(readSpectrumFile(testing::TempDir() + "no such file.csv", kPercent),
                 SpectrumError);
}

}  // namespace
}  // namespace tintovar::spectra
