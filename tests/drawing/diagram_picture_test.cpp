// The drawn diagram read back pixel by pixel: the white's cross, the locus, the fill, a sample,
// the latest sample's wavelength line; the same picture through PNG and SVG.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "calculator/clsConvCalculator.h"
#include "conversion/planckian_locus.h"
#include "drawing/diagram_painter.h"
#include "drawing/diagram_picture.h"

namespace tintovar::drawing {
namespace {

constexpr int kWidth = 788, kHeight = 882;

struct Drawn {
    DiagramGeometry geometry;
    QImage image;
};

QColor pixelAt(const QImage& image, PicturePoint p) {
    return image.pixelColor(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

bool isDark(const QColor& c) { return c.red() < 110 && c.green() < 110 && c.blue() < 130; }
bool isPaper(const QColor& c) { return c.red() == 255 && c.green() == 255 && c.blue() == 255; }
bool isRed(const QColor& c) { return c.red() > 150 && c.green() < 120 && c.blue() < 120; }

// A thin line may fall between pixels: it is there when one pixel next to the point shows it.
bool nearPoint(const QImage& image, PicturePoint p, bool (*shows)(const QColor&)) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (shows(pixelAt(image, {p.x + dx, p.y + dy}))) return true;
    return false;
}

PicturePoint between(PicturePoint a, PicturePoint b, double f) {
    return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)};
}

// Y Wd Pe 30, 580 nm, 0.5 under D65, 2°.
Chromaticity sampleAt580() {
    const clsConvCalculator calc;
    float X = 0, Y = 0, Z = 0;
    calc.YWdPe2XYZ(1, 3, X, Y, Z, 30, 580, 0.5f);
    return *chromaticityOf(X, Y, Z);
}

TEST(DiagramPictureTest, ShowsTheWhiteTheLocusTheFillAndASample) {
    const std::vector<Chromaticity> samples{{0.25, 0.45}, sampleAt580()};
    DiagramScene scene;
    scene.samples = samples;
    scene.markLatest = true;
    scene.wavelengthLabel = "Wd: 580 nm";
    const DiagramGeometry geometry(1, 3, Chart::xy, kWidth, kHeight);
    const QImage image = renderDiagram(geometry, scene);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));

    // The cross of the white, a little off its centre along one arm.
    const PicturePoint white = geometry.white();
    EXPECT_TRUE(nearPoint(image, {white.x + 4, white.y}, isDark));
    EXPECT_TRUE(nearPoint(image, {white.x, white.y - 4}, isDark));

    // The locus: halfway along the chord from 530 to 535 nm, away from every label.
    const auto& locus = geometry.locus();
    EXPECT_TRUE(nearPoint(image, between(locus[29], locus[30], 0.5), isDark));
    // The purple line.
    EXPECT_TRUE(nearPoint(image, between(locus.front(), locus.back(), 0.5), isDark));

    // Inside, the soft fill: green near 520 nm, and nothing but paper far outside the locus.
    const QColor green = pixelAt(image, geometry.place({0.15, 0.7}));
    EXPECT_GT(green.green(), green.red() + 20);
    EXPECT_GT(green.green(), green.blue() + 20);
    EXPECT_TRUE(isPaper(pixelAt(image, geometry.place({0.65, 0.65}))));

    // The earlier sample as a dark blue dot; the latest in a red ring, with the red line on to
    // the locus at 580 nm.
    const QColor earlier = pixelAt(image, geometry.place(samples[0]));
    EXPECT_TRUE(isDark(earlier));
    EXPECT_GT(earlier.blue(), earlier.red());
    const PicturePoint latest = geometry.place(samples[1]);
    EXPECT_TRUE(isDark(pixelAt(image, latest)));
    EXPECT_TRUE(nearPoint(image, {latest.x, latest.y - 7}, isRed));
    EXPECT_TRUE(nearPoint(image, between(latest, locus[(580 - 385) / 5], 0.5), isRed));
}

// After a colour temperature, the Planckian locus and its isotemperature stretches, drawn from
// the calculator's locus; without one, the fill alone in the same places.
TEST(DiagramPictureTest, DrawsThePlanckianLocusForAColourTemperature) {
    std::vector<Chromaticity> locus;
    for (const LocusChromaticity& c : planckianDrawing().locus) locus.push_back({c.x, c.y});
    std::vector<IsotemperatureStretch> lines;
    for (const IsotemperatureMark& m : planckianDrawing().marks)
        lines.push_back({m.kelvin, {m.below.x, m.below.y}, {m.above.x, m.above.y}});
    const DiagramGeometry geometry(1, 0, Chart::xy, kWidth, kHeight);
    DiagramScene scene;
    const QImage plain = renderDiagram(geometry, scene);
    scene.planckianLocus = locus;
    scene.isotemperatureLines = lines;
    const QImage drawn = renderDiagram(geometry, scene);
    // Between two points of the locus near 3,000 K, and a quarter along the 2,000 K stretch.
    const PicturePoint onLocus = between(geometry.place(locus[60]), geometry.place(locus[61]), 0.5);
    const IsotemperatureStretch& stretch = lines[0];
    ASSERT_EQ(stretch.kelvin, 2000);
    const PicturePoint onStretch =
        between(geometry.place(stretch.below), geometry.place(stretch.above), 0.25);
    for (const PicturePoint p : {onLocus, onStretch}) {
        EXPECT_TRUE(nearPoint(drawn, p, isDark)) << p.x << ", " << p.y;
        EXPECT_FALSE(nearPoint(plain, p, isDark)) << p.x << ", " << p.y;
    }
}

TEST(DiagramPictureTest, DrawsNoLineWithoutAWavelengthNorMarksWithoutSamples) {
    const std::vector<Chromaticity> samples{sampleAt580()};
    DiagramScene scene;
    scene.samples = samples;
    scene.markLatest = true;
    const DiagramGeometry geometry(1, 3, Chart::xy, kWidth, kHeight);
    const PicturePoint onLine =
        between(geometry.place(samples[0]), geometry.locus()[(580 - 385) / 5], 0.5);
    EXPECT_FALSE(nearPoint(renderDiagram(geometry, scene), onLine, isRed));

    const QImage empty = renderDiagram(geometry, {});
    EXPECT_FALSE(isDark(pixelAt(empty, geometry.place(samples[0]))));
}

// A crowd of samples on one spot is drawn once, and every distinct spot is drawn.
TEST(DiagramPictureTest, DrawsEverySpotOfALargeBatch) {
    std::vector<Chromaticity> samples(100000, Chromaticity{0.3, 0.5});
    samples.push_back({0.45, 0.3});
    DiagramScene scene;
    scene.samples = samples;
    const DiagramGeometry geometry(2, 3, Chart::xy, kWidth, kHeight);
    const QImage image = renderDiagram(geometry, scene);
    EXPECT_TRUE(isDark(pixelAt(image, geometry.place({0.3, 0.5}))));
    EXPECT_TRUE(isDark(pixelAt(image, geometry.place({0.45, 0.3}))));
}

QImage readBack(PictureFormat format, const DiagramGeometry& geometry, const DiagramScene& scene) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeDiagramPicture(buffer, format, geometry, scene));
    if (format == PictureFormat::Png) return QImage::fromData(buffer.data(), "PNG");
    QSvgRenderer svg(buffer.data());
    EXPECT_TRUE(svg.isValid());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

TEST(DiagramPictureTest, WritesTheSamePictureAsPngAndAsSvg) {
    const std::vector<Chromaticity> samples{{0.25, 0.45}};
    DiagramScene scene;
    scene.samples = samples;
    const DiagramGeometry geometry(1, 0, Chart::xy, kWidth, kHeight);
    for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
        const QImage image = readBack(format, geometry, scene);
        ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
        const PicturePoint white = geometry.white();
        EXPECT_TRUE(nearPoint(image, {white.x + 4, white.y}, isDark));
        EXPECT_TRUE(isDark(pixelAt(image, geometry.place(samples[0]))));
        const QColor green = pixelAt(image, geometry.place({0.15, 0.7}));
        EXPECT_GT(green.green(), green.red() + 20);
        EXPECT_TRUE(isPaper(pixelAt(image, geometry.place({0.65, 0.65}))));
    }
}

// A browser counts 96 pixels to the inch: the document's size in millimetres must come out as
// the picture's pixels there, not a third larger.
TEST(DiagramPictureTest, DeclaresTheSvgSizeInBrowserPixels) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const DiagramGeometry geometry(1, 3, Chart::xy, kWidth, kHeight);
    ASSERT_TRUE(writeDiagramPicture(buffer, PictureFormat::Svg, geometry, {}));
    const QString text = QString::fromUtf8(buffer.data().left(400));
    const QRegularExpression size(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const QRegularExpressionMatch match = size.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_NEAR(match.captured(1).toDouble() / 25.4 * 96, kWidth, 0.5);
    EXPECT_NEAR(match.captured(2).toDouble() / 25.4 * 96, kHeight, 0.5);
}

// The a*, b* view: the standard's cross in the middle, the tolerance circle round it in red,
// the samples as dark dots where their a*, b* put them.
TEST(DifferencePictureTest, ShowsTheStandardTheToleranceAndTheSamples) {
    const std::vector<LabPoint> samples{{11.2, -4.5}, {9.0, -6.0}};
    const DifferenceGeometry geometry({10, -5}, 2, 500, 500);
    DifferenceScene scene;
    scene.samples = samples;
    scene.tolerance = 1.5;
    QImage image(500, 500, QImage::Format_RGB32);
    QPainter painter(&image);
    paintDifference(painter, geometry, scene);
    painter.end();

    const PicturePoint standard = geometry.place({10, -5});
    EXPECT_TRUE(nearPoint(image, {standard.x + 4, standard.y}, isDark));
    EXPECT_TRUE(nearPoint(image, geometry.place({10, -3.5}), isRed));  // 1.5 up b*
    EXPECT_TRUE(nearPoint(image, geometry.place({8.5, -5}), isRed));   // 1.5 down a*
    EXPECT_FALSE(nearPoint(image, geometry.place({10.75, -5.75}), isRed));
    for (const LabPoint& sample : samples)
        EXPECT_TRUE(isDark(pixelAt(image, geometry.place(sample))));
}

TEST(PictureFormatTest, IsToldByTheEndingOfTheName) {
    EXPECT_EQ(pictureFormatFor("batch.svg"), PictureFormat::Svg);
    EXPECT_EQ(pictureFormatFor("out/Batch.PNG"), PictureFormat::Png);
    EXPECT_FALSE(pictureFormatFor("batch.jpg"));
    EXPECT_FALSE(pictureFormatFor(".svg.txt"));
    EXPECT_FALSE(pictureFormatFor("svg"));
}

}  // namespace
}  // namespace tintovar::drawing

// The drawing needs an application object for its fonts; the tests run it offscreen, with no
// display, even while the test list is read.
int main(int argc, char** argv) {
    int qtArgc = 3;
    char name[] = "drawing_tests", option[] = "-platform", platform[] = "offscreen";
    char* qtArgv[] = {name, option, platform, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
