// The common batch converts its rows by blocks of 256 through the vectorised kernel; a batch that
// keeps its chromaticities for a picture converts them row by row. Both must write the same bytes
// and tell the same failures, on the same lines, wherever a block ends: failures, comments and
// other lines between the rows flush a block early.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "cli/batch_chunk.h"
#include "cli/convert_command.h"
#include "support/case_name.h"

namespace tintovar::cli {
namespace {

// The i-th of a row of X, Y, Z of a reflecting sample, some of them written as the batch's
// other shapes are.
std::string xyzRow(int i) {
    const double Y = 5 + (i * 37 % 900) / 10.0;
    const double x = 0.25 + (i * 53 % 150) / 1000.0, y = 0.28 + (i * 71 % 120) / 1000.0;
    const double X = x / y * Y, Z = (1 - x - y) / y * Y;
    char text[96];
    const char* const shapes[] = {"%.3f,%.3f,%.3f", "%.4f;%.4f;%.4f", "%.2f\t%.2f\t%.2f",
                                  "%.3e,%.3e,%.3e", "\"%.3f\",%.3f,%.3f"};
    std::snprintf(text, sizeof text, shapes[i % 29 == 0 ? (i / 29) % 5 : 0], X, Y, Z);
    return text;
}

// Rows with `shaped(i)` in place of the i-th where it gives one, `count` lines in all.
std::string lines(int count, const std::function<std::string(int)>& shaped,
                  const char* lineEnd = "\n") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string line = shaped(i);
        text += (line.empty() ? xyzRow(i) : line == "<blank>" ? "" : line) + lineEnd;
    }
    return text;
}

// Failing rows of every kind on either side of the first block's end, and again later.
std::string failureAt(int i) {
    switch (i) {
        case 254: return "1,2";       // not three numbers
        case 255: return "-5,10,10";  // out of bounds
        case 256: return "0,0,0";     // black: some ends fault
        case 257: return "abc,1,2";   // a value that is no number
        case 511: return "9999,9999,9999";
        case 512: return "1,2,3,4";
        default: return {};
    }
}

// Comments, blank lines and a row with a name among the rows, one just before a block's end.
std::string passingLineAt(int i) {
    switch (i) {
        case 100: return "# a comment";
        case 101: return "<blank>";
        case 255: return "# a comment at the block's end";
        case 300: return "S1,41.24,21.26,1.93";
        default: return failureAt(i + 3);
    }
}

// Rows of "L* a* b*": the failures above, and colours beyond any X, Y, Z, among the values of
// the rows of X, Y, Z read as L*, a*, b*.
std::string labRowAt(int i) {
    switch (i) {
        case 40: return "50,-300,300";  // no real colour's
        case 41: return "100,0,0";      // the white
        case 42: return "0,0,0";        // black
        case 43: return "-1,0,0";       // below black
        case 255: return "50,500,-500";
        default: return failureAt(i);
    }
}

// Rows of pairs, the standard's X, Y, Z then the sample's, with failures of either colour.
std::string pairRowAt(int i) {
    switch (i) {
        case 30: return "40,42,45";                 // not six numbers
        case 31: return "-5,10,10,40,42,45";        // the standard out of bounds
        case 32: return "40,42,45,-5,10,10";        // the sample out of bounds
        case 33: return "0,0,0,0,0,0";              // black against black
        case 34: return "40,42,45,40,42,45";        // no difference
        case 35: return "12.5,34.25,0.5\t7\t8\t9";  // tabs separate, not the commas
        case 36: return "40,42,45 41 43 46";        // commas separate, not the blanks
        case 37: return "40;42;45;\t41 ; 43;46";    // semicolons, blanks around them
        case 38: return "\t40 42 45 41 43 46";      // a tab first
        case 39: return "40 42 45 41 43 46";
        case 255: return "40,42,45,abc,42,45";  // a value that is no number
        case 256: return "P1,41.24,21.26,1.93,40,42,45";
        default: {
            // Both colours in the plain shape, one separator throughout.
            const auto plain = [](int j) { return xyzRow(j % 29 == 0 ? j + 1 : j); };
            const std::string shaped = failureAt(i);
            return !shaped.empty() ? shaped : plain(i) + "," + plain(i + 300);
        }
    }
}

// Rows of another start's three values, each from its range of `low` to `high` in steps that the
// row's number walks through, with `decimals` after the point; the failures above, and rows just
// outside or on the start's bounds, among them.
struct StartRange {
    double low[3], high[3];
    int decimals;
    std::string edges[4];  // rows at 40 to 43
};

std::function<std::string(int)> startRowAt(const StartRange& range) {
    return [range](int i) {
        if (i >= 40 && i < 44) return range.edges[i - 40];
        if (const std::string failure = failureAt(i); !failure.empty()) return failure;
        std::string row;
        for (int v = 0; v < 3; ++v) {
            const int step = (i * (37 + 16 * v) + 11 * v) % 997;
            const double value = range.low[v] + (range.high[v] - range.low[v]) * step / 996.0;
            char text[32];
            std::snprintf(text, sizeof text, "%s%.*f", v ? "," : "", range.decimals, value);
            row += text;
        }
        return row;
    };
}

// clang-format off
// Of each start that the calculator's input stage takes to X, Y, Z: colours valid at a glance,
// colours the check must scan, colours beyond the spectrum locus, values out of range.
const StartRange kYxyRows{{0, 0.05, 0.02}, {100, 0.7, 0.8}, 4,
                          {"50,0.7,0.29", "100,0.3127,0.329", "0,0.3,0.3", "50,0.5,0"}};
const StartRange kHunterRows{{1, -120, -120}, {100, 120, 120}, 2,
                             {"0,0,0", "100,0,0", "50,200,-200", "100.5,0,0"}};
const StartRange kFilterRows{{0.5, 0.5, 0.5}, {119.5, 119.5, 119.5}, 1,
                             {"0,10,10", "120,10,10", "95,100,108", "100,100,100"}};
const StartRange kRgbRows{{0, 0, 0}, {255, 255, 255}, 0,
                          {"255,255,255", "0,0,0", "255.9,0,0", "256,0,0"}};
const StartRange kWavelengthRows{{0, 380, 0}, {105, 740, 1}, 3,
                                 {"50,379,0.5", "50,740,1", "105,550,0", "50,500,1.001"}};
const StartRange kComplementaryRows{{1, 490, 0}, {100, 570, 1}, 3,
                                    {"50,600,0.5", "50,500,1", "50,560,0", "50,530,0.9"}};
const StartRange kWhitenessRows{{60, 0, -9.9}, {100, 300, 9.9}, 1,
                                {"90,300,10", "90,-1,0", "100,100,0", "90,150,-9.99"}};
const StartRange kGanzRows{{60, -500, -9.9}, {100, 300, 9.9}, 1,
                           {"90,300,10", "90,-501,0", "100,100,0", "90,150,-9.99"}};
const StartRange kSourceRows{{0, 1000, -0.05}, {100, 100000, 0.05}, 4,
                             {"50,999.99,0", "50,100000,0.05", "0,6500,0", "50,3000,-0.0501"}};
// clang-format on

struct BlockCase {
    std::string name;
    std::vector<EquationCode> ends;
    std::string text;
    OutputFormat format = OutputFormat::Line;
    EquationCode start = equation::XYZ;
    bool standard = false;  // X, Y, Z 40 42 45 as the standard, with a tolerance
    bool pairs = false;
    Tristimulus standardXYZ{40, 42, 45};
    bool judged = true;  // the standard's differences against a tolerance
    ObserverIndex observer = 2;
    IlluminantIndex illuminant = 3;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

BatchSettings settingsOf(const BlockCase& c) {
    BatchSettings settings;
    settings.observer = c.observer;
    settings.illuminant = c.illuminant;
    settings.start = c.start;
    settings.ends = c.ends;
    settings.format = c.format;
    settings.pairs = c.pairs;
    if (c.standard) {
        settings.difference.standard =
            takeStandard(calculator(), settings.observer, settings.illuminant, c.standardXYZ);
        if (c.judged) settings.difference.tolerance = 8.0f;
    }
    return settings;
}

ChunkResult converted(const BatchSettings& settings, const std::string& text) {
    ChunkResult result;
    ChunkConverter converter(calculator(), settings);
    converter.settle(text);
    converter.convert(text, true, result);
    return result;
}

class BlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(BlockTest, WritesWhatRowByRowWrites) {
    const BlockCase& c = GetParam();
    BatchSettings byRows = settingsOf(c);
    byRows.keepChromaticities = true;
    const ChunkResult expected = converted(byRows, c.text);
    const ChunkResult result = converted(settingsOf(c), c.text);

    EXPECT_EQ(result.out.text(), expected.out.text());
    EXPECT_EQ(result.lines, expected.lines);
    EXPECT_EQ(result.rows, expected.rows);
    EXPECT_EQ(result.failed, expected.failed);
    EXPECT_EQ(result.beyondTolerance, expected.beyondTolerance);
    ASSERT_EQ(result.detailed, expected.detailed);
    for (int f = 0; f < result.detailed; ++f) {
        EXPECT_EQ(result.failures[f].line, expected.failures[f].line) << "failure " << f;
        EXPECT_EQ(result.failures[f].kind, expected.failures[f].kind) << "failure " << f;
        EXPECT_EQ(result.failures[f].errorNumber, expected.failures[f].errorNumber);
        EXPECT_EQ(result.failures[f].errorMessage, expected.failures[f].errorMessage);
    }
}

using namespace equation;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, BlockTest,
    testing::Values(
        BlockCase{"lab with failures at a block's end", {CIELab}, lines(800, failureAt)},
        BlockCase{"yxy with failures at a block's end", {Yxy}, lines(800, failureAt)},
        BlockCase{"rgb checked by the kernel", {RGB}, lines(800, failureAt), OutputFormat::Csv},
        BlockCase{"several ends", {CIELab, RGB, Yxy, CIE}, lines(600, failureAt),
                  OutputFormat::Tsv},
        BlockCase{"comments and names between rows", {CIELab}, lines(700, passingLineAt)},
        BlockCase{"line ends of a carriage return too", {Yxy, CIELab},
                  lines(600, failureAt, "\r\n"), OutputFormat::Csv},
        BlockCase{"exactly one block", {CIELab}, lines(256, [](int) { return std::string(); })},
        BlockCase{"differences on CIELAB against a standard", {DE00, DE76, DECMC, DE94},
                  lines(600, failureAt), OutputFormat::Line, XYZ, true},
        BlockCase{"a difference beside the kernel's ends", {CIELab, DE00, DEHunter},
                  lines(600, passingLineAt), OutputFormat::Csv, XYZ, true},
        BlockCase{"de94 alone", {DE94}, lines(600, failureAt), OutputFormat::Line, XYZ, true},
        BlockCase{"deab alone, not judged", {DE76}, lines(600, passingLineAt), OutputFormat::Line,
                  XYZ, true, false, {40, 42, 45}, false},
        BlockCase{"de00 alone from lab, not judged", {DE00}, lines(600, labRowAt),
                  OutputFormat::Line, CIELab, true, false, {40, 42, 45}, false},
        BlockCase{"deab and de94 beside de00", {DE76, DE00, DE94, DE76}, lines(600, passingLineAt),
                  OutputFormat::Tsv, XYZ, true},
        BlockCase{"hunter lab by the kernel", {HunterLab}, lines(600, failureAt)},
        BlockCase{"hunter lab beside the kernel's other ends", {HunterLab, CIELab, XYZ, Yxy},
                  lines(600, passingLineAt), OutputFormat::Csv},
        BlockCase{"lab to xyz", {XYZ}, lines(600, labRowAt), OutputFormat::Line, CIELab},
        BlockCase{"lab to the kernel's ends and others", {XYZ, CIELab, HunterLab, RGB, CIE},
                  lines(600, labRowAt), OutputFormat::Csv, CIELab},
        BlockCase{"lab to differences", {DE00, DE94, DE76, DECMC}, lines(600, labRowAt),
                  OutputFormat::Line, CIELab, true},
        BlockCase{"pairs of each difference", {DE00, DE94, DE76}, lines(600, pairRowAt),
                  OutputFormat::Csv, XYZ, true, true},
        BlockCase{"pairs of one difference", {DE94}, lines(600, pairRowAt), OutputFormat::Line,
                  XYZ, true, true},
        BlockCase{"pairs beside a difference the kernel lacks", {DE00, DECMC},
                  lines(600, pairRowAt), OutputFormat::Line, XYZ, true, true},
        BlockCase{"cmc alone", {DECMC}, lines(600, failureAt), OutputFormat::Line, XYZ, true},
        BlockCase{"hunter de on the kernel's hunter lab", {DEHunter}, lines(600, failureAt),
                  OutputFormat::Line, XYZ, true},
        BlockCase{"hunter de beside hunter lab and cmc", {DEHunter, HunterLab, DECMC},
                  lines(600, labRowAt), OutputFormat::Tsv, CIELab, true},
        BlockCase{"hunter de against a black standard", {DEHunter}, lines(300, failureAt),
                  OutputFormat::Line, XYZ, true, false, {0, 0, 0}},
        BlockCase{"cmc against a dark grey standard", {DECMC, DE76}, lines(300, failureAt),
                  OutputFormat::Csv, XYZ, true, false, {1, 1.05f, 1.1f}},
        BlockCase{"uchida from the kernel's chromaticity", {Uchida}, lines(800, failureAt)},
        BlockCase{"whiteness of either basis side by side", {CIE, Ganz, Uchida, Hunter, Stensby},
                  lines(600, passingLineAt), OutputFormat::Csv},
        BlockCase{"hunter whiteness from the kernel's hunter lab", {Hunter}, lines(600, failureAt)},
        BlockCase{"lab to whiteness", {Uchida, Stensby, Ganz}, lines(600, labRowAt),
                  OutputFormat::Tsv, CIELab},
        BlockCase{"another start", {XYZ, RGB}, lines(600, failureAt), OutputFormat::Line,
                  CIELab},
        BlockCase{"yxy to xyz", {XYZ}, lines(600, startRowAt(kYxyRows)), OutputFormat::Line, Yxy},
        BlockCase{"yxy to the kernel's ends and others", {CIELab, Yxy, RGB, DE00},
                  lines(600, startRowAt(kYxyRows)), OutputFormat::Csv, Yxy, true},
        BlockCase{"hunter lab to xyz", {XYZ}, lines(600, startRowAt(kHunterRows)),
                  OutputFormat::Line, HunterLab},
        BlockCase{"hunter lab to its own and lab", {HunterLab, CIELab},
                  lines(600, startRowAt(kHunterRows)), OutputFormat::Tsv, HunterLab},
        BlockCase{"filter values to xyz and lab", {XYZ, CIELab}, lines(600, startRowAt(kFilterRows)),
                  OutputFormat::Csv, RxRyRz},
        BlockCase{"rgb, never checked, to lab", {CIELab}, lines(600, startRowAt(kRgbRows)),
                  OutputFormat::Line, RGB},
        BlockCase{"srgb to xyz, its own and a difference", {XYZ, sRGB, DE94},
                  lines(600, startRowAt(kRgbRows)), OutputFormat::Csv, sRGB, true},
        BlockCase{"dominant wavelengths to xyz", {XYZ}, lines(600, startRowAt(kWavelengthRows)),
                  OutputFormat::Line, YWdPe},
        BlockCase{"dominant wavelengths to lab and back", {CIELab, YWdPe},
                  lines(600, startRowAt(kWavelengthRows)), OutputFormat::Csv, YWdPe},
        BlockCase{"complementary wavelengths to xyz and lab", {XYZ, CIELab},
                  lines(600, startRowAt(kComplementaryRows)), OutputFormat::Line, YWcPe},
        BlockCase{"cie whiteness to xyz and its own", {XYZ, CIE},
                  lines(600, startRowAt(kWhitenessRows)), OutputFormat::Csv, CIE},
        BlockCase{"ganz whiteness to lab", {CIELab}, lines(600, startRowAt(kGanzRows)),
                  OutputFormat::Line, Ganz},
        BlockCase{"rgb alone by the kernel", {RGB}, lines(600, failureAt)},
        BlockCase{"srgb alone by the kernel", {sRGB}, lines(600, failureAt)},
        BlockCase{"rxryrz alone by the kernel", {RxRyRz}, lines(600, failureAt)},
        BlockCase{"luv alone by the kernel", {CIELuv}, lines(600, failureAt)},
        BlockCase{"chroma hue alone by the kernel", {ChromaHue}, lines(600, passingLineAt)},
        BlockCase{"ywdpe by the kernel, its purples row by row", {YWdPe}, lines(600, failureAt)},
        BlockCase{"the colour ends beside the kernel's others and an index",
                  {sRGB, RxRyRz, CIELuv, ChromaHue, YWdPe, RGB, sRGB, CIELab, Yxy, CIE},
                  lines(600, passingLineAt), OutputFormat::Csv},
        BlockCase{"lab to the colour ends", {sRGB, ChromaHue, CIELuv, RxRyRz, YWdPe},
                  lines(600, labRowAt), OutputFormat::Line, CIELab},
        BlockCase{"yxy to the colour ends, an index and cmc", {sRGB, YWdPe, CIELuv, Uchida, DECMC},
                  lines(600, startRowAt(kYxyRows)), OutputFormat::Csv, Yxy, true},
        BlockCase{"hunter lab to chroma hue, hunter de and whiteness", {ChromaHue, DEHunter, Hunter},
                  lines(600, startRowAt(kHunterRows)), OutputFormat::Line, HunterLab, true},
        BlockCase{"rgb to rx ry rz and ganz", {RxRyRz, Ganz, RGB}, lines(600, startRowAt(kRgbRows)),
                  OutputFormat::Tsv, RGB},
        // Many of the rows lie beyond the colour temperature's range of use: out of bounds
        // without a throw, unless an end before it faults first.
        BlockCase{"cct alone, rows beyond its range among them", {CCT}, lines(800, failureAt)},
        BlockCase{"robertson's cct alone", {CCTRobertson}, lines(600, passingLineAt)},
        BlockCase{"both ccts beside the kernel's ends", {CCT, CIELab, CCTRobertson, Yxy},
                  lines(600, passingLineAt), OutputFormat::Csv},
        BlockCase{"a difference that faults before the cct", {DECMC, CCT, DE00},
                  lines(300, failureAt), OutputFormat::Tsv, XYZ, true, false, {0, 0, 0}},
        BlockCase{"lab to both ccts", {CCTRobertson, CCT}, lines(600, labRowAt),
                  OutputFormat::Line, CIELab},
        BlockCase{"yxy to cct and an index", {Uchida, CCT}, lines(600, startRowAt(kYxyRows)),
                  OutputFormat::Csv, Yxy},
        // Light sources: the 2° observer, no reflecting white.
        BlockCase{"light sources to xyz", {XYZ}, lines(600, startRowAt(kSourceRows)),
                  OutputFormat::Line, CCT, false, false, {40, 42, 45}, true, 1, 0},
        BlockCase{"light sources to the kernel's ends, their cct and a difference",
                  {CIELab, Yxy, CCT, DE00}, lines(600, startRowAt(kSourceRows)), OutputFormat::Csv,
                  CCT, true, false, {40, 42, 45}, true, 1, 0},
        // The E313 yellowness has no coefficients for a light source: every colour faults.
        BlockCase{"light sources to the e313 yellowness", {YIE313},
                  lines(600, startRowAt(kSourceRows)), OutputFormat::Line, CCT, false, false,
                  {40, 42, 45}, true, 1, 0},
        BlockCase{"the e313 yellowness of a light source after ends that convert it",
                  {Yxy, CIELab, YIE313, XYZ}, lines(600, passingLineAt), OutputFormat::Tsv, XYZ,
                  false, false, {40, 42, 45}, true, 1, 0}),
    testing_support::RowName{});
// clang-format on

}  // namespace
}  // namespace tintovar::cli
