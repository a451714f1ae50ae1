// tintovar-convert --report: the program itself, run on small batches, and its PDF read back as
// text (pdftotext) and as pictures of its pages (pdftoppm).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>

#include "cli/batch_report.h"
#include "drawing/display_colour.h"
#include "drawing/report_painter.h"
#include "program_folder.h"

namespace tintovar::drawing {
namespace {

namespace fs = std::filesystem;
using testing_support::contents;
using testing_support::ProgramRun;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> found;
    for (std::string word; in >> word;) found.push_back(word);
    return found;
}

// Greys round a standard of 20, 21, 23, every Δa* and Δb* well inside the tolerance of 4, so
// that the tolerance sets the a*, b* chart's scale.
constexpr const char* kStandard = "--standard 20 21 23";
constexpr double kTolerance = 4;
float sampleX(int i) { return 20 + 0.1f * static_cast<float>(i % 4); }
float sampleY(int i) { return 21 - 0.05f * static_cast<float>(i % 3); }
float sampleZ(int i) { return 23 + 0.1f * static_cast<float>(i % 5); }

class ReportCommandTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        std::ofstream rows(folder_ / "rows.csv");
        rows << "name,X,Y,Z\n";
        for (int i = 0; i < 12; ++i)
            rows << "S" << i + 1 << ',' << sampleX(i) << ',' << sampleY(i) << ',' << sampleZ(i)
                 << '\n';
        rows << "broken,1,x,2\n";
    }

    // A tool's standard output; the test fails where the tool does.
    std::string tool(const std::string& command) const {
        const std::string output = path("tool.out");
        EXPECT_EQ(std::system((command + " > " + output).c_str()), 0) << command;
        return contents(output);
    }

    std::string pdfText(const std::string& pdf) const {
        return tool("pdftotext -layout " + pdf + " -");
    }
};

const std::string kDifference =
    std::string("--format csv --to de00 ") + kStandard + " --tolerance 4";

TEST_F(ReportCommandTest, HoldsEverySampleNameDifferenceAndVerdictAsTheCsvWritesThem) {
    const ProgramRun csv = run(kDifference + " --input " + path("rows.csv"));
    const ProgramRun reported = run(kDifference + " --input " + path("rows.csv") + " --report " +
                                    path("r.pdf") + " --report-title 'Batch 7 release'");
    EXPECT_EQ(reported.status, 1) << reported.err;  // the broken row
    EXPECT_EQ(reported.out, csv.out);
    EXPECT_EQ(reported.err, csv.err);

    // A table line: the row number, the name, the values and the verdict.
    std::map<std::string, std::vector<std::string>> shown;
    const std::string text = pdfText(path("r.pdf"));
    for (const std::string& line : split(text, '\n')) {
        const std::vector<std::string> w = words(line);
        if (w.size() >= 3 && std::isdigit(static_cast<unsigned char>(w[0][0]))) shown[w[1]] = w;
    }
    const std::vector<std::string> rows = split(csv.out, '\n');
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0], "name,ΔE00,ΔL′,ΔC′,ΔH′,verdict,status");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> cells = split(rows[r], ',');
        ASSERT_TRUE(shown.count(cells[0])) << cells[0] << " is not in\n" << text;
        const std::vector<std::string>& w = shown[cells[0]];
        EXPECT_EQ(w[0], std::to_string(r));
        if (cells[0] == "broken") {
            EXPECT_EQ(cells.back(), "Not three numbers");
            EXPECT_EQ(std::vector<std::string>(w.begin() + 2, w.end()),
                      (std::vector<std::string>{"Not", "three", "numbers"}));
            continue;
        }
        EXPECT_EQ(w[2], cells[1]) << cells[0];  // ΔE00
        EXPECT_EQ(w.back(), cells[5]) << cells[0];
    }
    EXPECT_NE(text.find("Batch 7 release"), std::string::npos);
    EXPECT_NE(text.find("Page 1 of 1"), std::string::npos);
    EXPECT_NE(text.find("rows.csv"), std::string::npos);  // the data's source
}

// A QC run with limits: each row's verdict names the components outside them, as in its csv.
TEST_F(ReportCommandTest, HoldsTheVerdictsOfARunWithLimits) {
    const std::string limits = std::string("--format csv --to deab ") + kStandard +
                               " --limits db=0.1 --input " + path("rows.csv");
    const ProgramRun csv = run(limits);
    ASSERT_EQ(run(limits + " --report " + path("q.pdf")).out, csv.out);
    const std::string text = pdfText(path("q.pdf"));
    int judged = 0;
    for (const std::string& row : split(csv.out, '\n')) {
        const std::vector<std::string> cells = split(row, ',');
        // A converted row's status is empty, so its verdict ends what split() gives.
        if (cells.size() < 3 || !cells.back().starts_with("Fail ")) continue;
        ++judged;
        EXPECT_NE(text.find(cells.back()), std::string::npos) << row;
        EXPECT_NE(text.find(" " + cells[0] + " "), std::string::npos) << row;
    }
    EXPECT_GT(judged, 0) << csv.out;
    EXPECT_NE(text.find("db=-0.1:0.1"), std::string::npos) << text;
}

// The layout of the run's first page, from the very request the tool makes of its rows.
ReportLayout layoutOfRun(const std::string& arguments, cli::SpoolHeader header = {}) {
    std::vector<std::string> args = words(arguments);
    const std::vector<std::string_view> views(args.begin(), args.end());
    cli::Options options = cli::parseCommandLine(views);
    cli::BatchResult result;
    result.rows = 13;
    result.failed = 1;
    result.summary.emplace(qc::valueColumns(options.plan()));  // as every report's run keeps it
    if (header.columns.empty()) {
        header.nameColumn = "name";
        header.columns = "ΔE00,ΔL′,ΔC′,ΔH′,verdict,status";
        header.standard = DifferenceStandard{};
    }
    cli::SpoolReader samples(nullptr, result.rows);
    return layoutFor(cli::reportRequest(options, result, header, samples));
}

QColor colourAt(const QImage& page, double xPoints, double yPoints, double scale) {
    return page.pixelColor(static_cast<int>(xPoints * scale), static_cast<int>(yPoints * scale));
}

bool sameColour(const QColor& drawn, DisplayColour wanted) {
    return std::abs(drawn.red() - wanted.red) <= 2 && std::abs(drawn.green() - wanted.green) <= 2 &&
           std::abs(drawn.blue() - wanted.blue) <= 2;
}

// The circle's ink, also where smoothing has lightened its thin line.
bool red(const QColor& c) { return c.red() - c.green() > 60 && c.red() - c.blue() > 60; }

TEST_F(ReportCommandTest, DrawsTheSwatchesAndTheToleranceCircleWhereTheLayoutPutsThem) {
    const std::string arguments =
        kDifference + " --input " + path("rows.csv") + " --report " + path("r.pdf");
    ASSERT_EQ(run(arguments).status, 1);
    constexpr double kScale = 2;  // pixels per point at 144 dots per inch
    tool("pdftoppm -r 144 -png -f 1 -l 1 -singlefile " + path("r.pdf") + " " + path("page"));
    const QImage page(QString::fromStdString(path("page.png")));
    ASSERT_FALSE(page.isNull());
    const ReportLayout layout = layoutOfRun(arguments);

    // The standard's swatch and, in the table, the standard beside each sample.
    const DisplayColour standard = displayColour(2, 3, 20, 21, 23);
    const auto middle = [&](const Box& box) {
        return colourAt(page, box.left + box.width / 2, box.top + box.height / 2, kScale);
    };
    EXPECT_TRUE(sameColour(middle(layout.standardSwatch()), standard))
        << middle(layout.standardSwatch()).name().toStdString();
    for (int i = 0; i < 12; ++i) {
        const Box row = layout.row(static_cast<std::uint64_t>(i));
        const DisplayColour sample = displayColour(2, 3, sampleX(i), sampleY(i), sampleZ(i));
        EXPECT_TRUE(sameColour(middle(layout.standardSwatch(row)), standard)) << i;
        EXPECT_TRUE(sameColour(middle(layout.sampleSwatch(row)), sample))
            << i << ": " << middle(layout.sampleSwatch(row)).name().toStdString();
    }

    // The dashed circle round the standard at the tolerance, and no red inside or outside it.
    const Box chart = layout.abChart();
    const double halfRange = DifferenceGeometry::halfRangeFor({0, 0}, {}, kTolerance);
    const DifferenceGeometry geometry({0, 0}, halfRange, kChartUnits, kChartUnits);
    const double shrink = chart.width / kChartUnits;
    const PicturePoint centre = geometry.place({0, 0});
    const double radius = kTolerance * geometry.pixelsPerUnit() * shrink;
    const auto redAngles = [&](double r) {
        int found = 0;
        for (int degree = 0; degree < 360; ++degree) {
            const double angle = degree * std::numbers::pi / 180;
            bool near = false;
            for (double dr = -1; dr <= 1 && !near; dr += 0.5)
                near = red(
                    colourAt(page, chart.left + centre.x * shrink + (r + dr) * std::cos(angle),
                             chart.top + centre.y * shrink - (r + dr) * std::sin(angle), kScale));
            found += near;
        }
        return found;
    };
    EXPECT_GT(redAngles(radius), 180);
    EXPECT_EQ(redAngles(radius * 0.6), 0);
    EXPECT_EQ(redAngles(radius * 1.4), 0);
}

// A batch of spectra against one of its rows, found in a file read whole and at the start of
// standard input: the standard's curve is drawn, thick and black, among the samples'.
TEST_F(ReportCommandTest, DrawsTheStandardsReflectanceAmongTheSamples) {
    // 400 to 700 nm; the standard rises from 20 % to 80 %, the samples lie 2 % to 6 % below it.
    std::ofstream rows(folder_ / "spectra.csv");
    rows << "name";
    for (int nm = 400; nm <= 700; nm += 10) rows << ',' << nm;
    for (int row = 0; row < 4; ++row) {
        rows << '\n' << (row == 0 ? std::string("Std") : "P" + std::to_string(row));
        for (int nm = 400; nm <= 700; nm += 10) rows << ',' << 20 + 0.2 * (nm - 400) - 2 * row;
    }
    rows << '\n';
    rows.close();
    const std::string arguments = "--from spectrum --standard-row Std --to deab --format csv";
    cli::SpoolHeader header;
    header.nameColumn = "name";
    header.columns = "ΔE*ab,ΔL*,Δa*,Δb*,ΔC*,ΔH*,status";
    header.standard = DifferenceStandard{};
    header.wavelengths = {400, 10, 31};
    const Box area = plotAreaOf(layoutOfRun(arguments, header).spectraChart());
    for (const std::string& input :
         {" --input " + path("spectra.csv"), " < " + path("spectra.csv")}) {
        ASSERT_EQ(run(arguments + input + " --report " + path("s.pdf")).status, 0) << input;
        constexpr double kScale = 2;
        tool("pdftoppm -r 144 -png -f 1 -l 1 -singlefile " + path("s.pdf") + " " + path("page"));
        const QImage page(QString::fromStdString(path("page.png")));
        ASSERT_FALSE(page.isNull());
        // At 550 nm the standard is at 50 %, on a scale from 0 to 1.
        const double x = area.left + area.width / 2, y = area.bottom() - 0.5 * area.height;
        int black = 0;
        for (double dy = -3; dy <= 3; dy += 0.5) {
            const QColor c = colourAt(page, x, y + dy, kScale);
            black += c.red() < 60 && c.green() < 60 && c.blue() < 60;
        }
        EXPECT_GE(black, 2) << input;
    }
}

TEST_F(ReportCommandTest, PutsAThousandSamplesOnPagesEachWithItsHeader) {
    std::ofstream rows(folder_ / "many.csv");
    rows << "name,X,Y,Z\n";
    for (int i = 1; i <= 1000; ++i)
        rows << "Sample" << i << ',' << 20 + (i % 7) * 0.1 << ",21," << 23 - (i % 5) * 0.1 << '\n';
    rows.close();
    const std::string arguments =
        kDifference + " --input " + path("many.csv") + " --report " + path("many.pdf");
    ASSERT_EQ(run(arguments + " --output " + path("many.out.csv")).status, 0);
    const std::vector<std::string> pages = split(pdfText(path("many.pdf")), '\f');
    const int count = layoutOfRun(arguments).pageCount(1000);
    EXPECT_GT(count, 10);
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(count));
    for (int p = 0; p < count; ++p) {
        const std::string& text = pages[static_cast<std::size_t>(p)];
        const std::string number = "Page " + std::to_string(p + 1) + " of " + std::to_string(count);
        EXPECT_NE(text.find(number), std::string::npos) << p;
        EXPECT_NE(text.find("Colour report"), std::string::npos) << p;
        EXPECT_NE(text.find("ΔE00"), std::string::npos) << p;  // the columns' names
        EXPECT_NE(text.find("verdict"), std::string::npos) << p;
    }
    const auto holds = [](const std::string& text, const std::string& name) {
        for (const std::string& line : split(text, '\n')) {
            const std::vector<std::string> w = words(line);
            if (w.size() > 1 && w[1] == name) return true;
        }
        return false;
    };
    EXPECT_TRUE(holds(pages.front(), "Sample1"));
    EXPECT_TRUE(holds(pages.back(), "Sample1000"));
    EXPECT_FALSE(holds(pages[pages.size() - 2], "Sample1000"));
    // Every sample once, in order.
    int next = 1;
    for (const std::string& text : pages)
        for (const std::string& line : split(text, '\n')) {
            const std::vector<std::string> w = words(line);
            if (w.size() > 1 && w[1] == "Sample" + std::to_string(next)) ++next;
        }
    EXPECT_EQ(next, 1001);
}

TEST_F(ReportCommandTest, TakesThePageSizeAndIdentifiesItselfAsPdfA1b) {
    struct Case {
        const char* option;
        const char* pageSize;
    };
    for (const Case& c :
         {Case{"", "595 x 842 pts (A4)"}, Case{"--page-size a4", "595 x 842 pts (A4)"},
          Case{"--page-size letter", "612 x 792 pts (letter)"}}) {
        ASSERT_EQ(run(kDifference + " --input " + path("rows.csv") + " --report " + path("s.pdf") +
                      " " + c.option)
                      .status,
                  1);
        EXPECT_NE(tool("pdfinfo " + path("s.pdf")).find(c.pageSize), std::string::npos) << c.option;
        const std::string bytes = contents(folder_ / "s.pdf");
        EXPECT_NE(bytes.find("pdfaid:part=\"1\""), std::string::npos);
        EXPECT_NE(bytes.find("pdfaid:conformance=\"B\""), std::string::npos);
        EXPECT_NE(bytes.find("/GTS_PDFA1"), std::string::npos);  // the output intent
    }
}

TEST_F(ReportCommandTest, ReportsAFileItCannotWriteOnceTheCsvIsComplete) {
    const ProgramRun csv = run(kDifference + " --input " + path("rows.csv"));
    const ProgramRun refused =
        run(kDifference + " --input " + path("rows.csv") + " --output " + path("rows.out.csv") +
            " --report " + path("no/such/folder/r.pdf"));
    EXPECT_EQ(refused.status, 73);
    EXPECT_EQ(contents(folder_ / "rows.out.csv"), csv.out);
    // The run's own closing lines first, as without the report, then why the report failed.
    EXPECT_EQ(refused.err, csv.err + "tintovar-convert: cannot create '" +
                               path("no/such/folder/r.pdf") + "': No such file or directory\n");
}

TEST_F(ReportCommandTest, RefusesReportOptionsThatCannotBeCarriedOut) {
    struct Case {
        std::string arguments;
        std::string error;
    };
    const std::string rows = "--input " + path("rows.csv");
    const Case cases[] = {
        {rows + " --report " + path("r.svg"), "--report needs a file name ending in .pdf, not '"},
        {rows + " --report " + path("r.pdf") + " --page-size a5",
         "unknown page size 'a5' (a4 or letter)"},
        {rows + " --page-size letter", "--page-size goes with --report"},
        {rows + " --report-title Lot", "--report-title goes with --report"},
        {"--report " + path("r.pdf") + " 20 10 70", "--report is for a batch"},
    };
    for (const Case& c : cases) {
        const ProgramRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, 64) << c.arguments;
        EXPECT_NE(refused.err.find(c.error), std::string::npos) << refused.err;
    }
    EXPECT_FALSE(fs::exists(folder_ / "r.pdf"));
}

}  // namespace
}  // namespace tintovar::drawing
