// tintovar-convert --plot: the program itself, run on a small batch, and its picture read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "drawing/diagram_geometry.h"
#include "drawing/plot_module.h"
#include "program_folder.h"

namespace tintovar::drawing {
namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;

class PlotCommandTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Two colours, one out of bounds, and black, which converts but has no chromaticity.
        std::ofstream(folder_ / "rows.csv") << "X,Y,Z\n20,10,70\n30,40,10\n200,10,70\n";
        std::ofstream(folder_ / "rgb.csv") << "0,0,0\n";
    }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }
};

QImage readPicture(const std::string& path) {
    if (path.ends_with(".png")) return QImage(QString::fromStdString(path));
    QSvgRenderer svg(QString::fromStdString(path));
    QImage image(kPlotWidth, kPlotHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!svg.isValid()) return {};
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

bool darkAt(const QImage& image, PicturePoint p) {
    const QColor c = image.pixelColor(int(std::floor(p.x)), int(std::floor(p.y)));
    return c.red() < 110 && c.green() < 110 && c.blue() < 130;
}

TEST_F(PlotCommandTest, DrawsEveryConvertedRowAndLeavesTheRowsAsTheyWere) {
    const ProgramRun plain = run("--observer 2 --to lab --input " + path("rows.csv"));
    for (const char* picture : {"batch.svg", "batch.png"}) {
        const ProgramRun plotted =
            run("--observer 2 --to lab --input " + path("rows.csv") + " --plot " + path(picture));
        EXPECT_EQ(plotted.status, 1) << picture;  // the row out of bounds
        EXPECT_EQ(plotted.out, plain.out);
        EXPECT_EQ(plotted.err, plain.err);

        const QImage image = readPicture(path(picture));
        ASSERT_EQ(image.size(), QSize(kPlotWidth, kPlotHeight)) << picture;
        const DiagramGeometry geometry(1, 3, Chart::xy, kPlotWidth, kPlotHeight);
        EXPECT_TRUE(darkAt(image, geometry.place({0.2, 0.1}))) << picture;
        EXPECT_TRUE(darkAt(image, geometry.place({0.375, 0.5}))) << picture;
        // The out-of-bounds row, X above the white's, would be at x = 0.714, y = 0.036.
        EXPECT_FALSE(darkAt(image, geometry.place({200.0 / 280, 10.0 / 280}))) << picture;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"batch.png", "batch.svg", "err", "out", "rgb.csv",
                                                 "rows.csv"}));
}

TEST_F(PlotCommandTest, PlotsABlackRowAsNoPoint) {
    const ProgramRun plotted =
        run("--from rgb --input " + path("rgb.csv") + " --plot " + path("b.svg"));
    EXPECT_EQ(plotted.status, 0) << plotted.err;
    EXPECT_FALSE(readPicture(path("b.svg")).isNull());
}

TEST_F(PlotCommandTest, RefusesAPictureItCannotWrite) {
    struct Case {
        std::string arguments;
        int status;
        std::string error;
    };
    const std::string rows = "--input " + path("rows.csv");
    const Case cases[] = {
        {rows + " --plot " + path("batch.jpg"), 64,
         "--plot needs a file name ending in .svg or .png"},
        {"--plot " + path("batch.svg") + " 20 10 70", 64, "--plot is for a batch"},
        {rows + " --plot " + path("no/such/folder/batch.svg"), 73, "cannot create"},
    };
    for (const Case& c : cases) {
        const ProgramRun refused = run(c.arguments);
        EXPECT_EQ(refused.status, c.status) << c.arguments;
        EXPECT_NE(refused.err.find(c.error), std::string::npos) << refused.err;
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"err", "out", "rgb.csv", "rows.csv"}));
}

// A full device (a disk full, as a link to /dev/full makes it) is named once, for what it is.
TEST_F(PlotCommandTest, SaysOnceThatTheDeviceIsFull) {
    for (const char* name : {"full.png", "full.svg"}) {
        fs::create_symlink("/dev/full", folder_ / name);
        const ProgramRun full = run("--input " + path("rows.csv") + " --plot " + path(name));
        EXPECT_EQ(full.status, 74) << name;
        EXPECT_EQ(full.err,
                  "tintovar-convert: line 4: Input Values out of Bounds.\n"
                  "tintovar-convert: 1 of 3 rows not converted\n"
                  "tintovar-convert: cannot write '" +
                      path(name) + "': No space left on device\n");
    }
}

}  // namespace
}  // namespace tintovar::drawing
