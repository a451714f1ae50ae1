#include "drawing/diagram_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QImage>
#include <QPainterPath>

#include "calculator/reference_tables.h"
#include "drawing/diagram_picture.h"
#include "drawing/display_colour.h"
#include "drawing/sample_cells.h"

namespace tintovar::drawing {

namespace {

namespace ink {
const QColor kBackground(255, 255, 255);
const QColor kGrid(226, 226, 226);
const QColor kAxis(60, 60, 60);
const QColor kText(40, 40, 40);
const QColor kLocus(70, 70, 70);
const QColor kWhiteCross(0, 0, 0);
const QColor kSample(24, 48, 120);
const QColor kSampleRim(255, 255, 255);
const QColor kLatest(200, 20, 20);
const QColor kWavelengthLine(200, 20, 20);
const QColor kPlanckian(30, 30, 30);
}  // namespace ink

// How far the fill moves towards white: enough that samples and labels stay readable on it.
constexpr double kFillSoftness = 0.45;
constexpr double kFontPixels = 11;
constexpr double kTickLength = 4;
constexpr double kWhiteArm = 7;    // half the width of the white's cross
constexpr double kLatestRing = 7;  // radius of the ring round the latest sample
constexpr double kLocusPen = 1.4;
constexpr double kLabelDistance = 8;  // from a locus point to its wavelength label
constexpr double kLabelDistances[] = {kLabelDistance, 1.75 * kLabelDistance, 2.5 * kLabelDistance};
constexpr double kWavelengthDistance = 34;  // from the locus to the latest sample's wavelength
constexpr std::size_t kCrowdedSamples = 2000;

QPointF at(PicturePoint p) { return {p.x, p.y}; }

// Of a size in pixels, so that every surface measures its texts alike.
QFont diagramFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(static_cast<int>(kFontPixels));
    return font;
}

// The box of a text placed as drawText() places it, where it may leave the picture.
QRectF textBox(const QFontMetricsF& metrics, QPointF anchor, const QString& text, double fx,
               double fy) {
    const QSizeF size = metrics.boundingRect(text).size();
    return {QPointF(anchor.x() - fx * size.width(), anchor.y() - fy * size.height()), size};
}

// A tick value with one decimal and the reader's decimal separator.
QString tickText(double value, char separator) {
    return QString::number(value, 'f', 1).replace(u'.', QChar::fromLatin1(separator));
}

// The white's name beside its cross: the illuminant, or E for the equal-energy white of a light
// source.
QString illuminantName(IlluminantIndex illuminant) {
    if (illuminant == 0) return QStringLiteral("E");
    const auto row = static_cast<std::size_t>(illuminant);
    return QString::fromUtf8(reference::kWhitePoints.at(row).illuminant);
}

QString title(const DiagramGeometry& geometry) {
    const QString chart = geometry.chart() == Chart::xy ? QStringLiteral("CIE x, y")
                                                        : QStringLiteral("CIE 1976 u′, v′");
    const QString observer =
        geometry.observer() == 1 ? QStringLiteral("2°") : QStringLiteral("10°");
    const QString white = geometry.illuminant() == 0 ? QStringLiteral("self-luminous (E)")
                                                     : illuminantName(geometry.illuminant());
    return chart + QStringLiteral(" · ") + observer + QStringLiteral(" observer · ") + white;
}

QPainterPath locusPath(const DiagramGeometry& geometry) {
    QPainterPath path;
    const auto& locus = geometry.locus();
    path.moveTo(at(locus.front()));
    for (const PicturePoint& p : locus) path.lineTo(at(p));
    path.closeSubpath();  // the purple line
    return path;
}

// Text placed with its anchor point at `anchor`: the fractions say which point of the text's
// box that is (0, 0 the top-left corner, 0.5, 0.5 the middle).
// Given a picture, the text is moved as far as needed to stay inside it.
void drawText(QPainter& painter, QPointF anchor, const QString& text, double fx, double fy,
              const DiagramGeometry* inside = nullptr) {
    const QRectF box = painter.fontMetrics().boundingRect(text);
    QPointF topLeft(anchor.x() - fx * box.width(), anchor.y() - fy * box.height());
    if (inside) {
        topLeft.setX(std::clamp(topLeft.x(), 0.0, std::max(0.0, inside->width() - box.width())));
        topLeft.setY(std::clamp(topLeft.y(), 0.0, std::max(0.0, inside->height() - box.height())));
    }
    painter.drawText(QRectF(topLeft, box.size()), Qt::AlignCenter, text);
}

// Every pixel inside the locus in its approximate colour. The locus is drawn into the image's
// alpha channel first and the colours fill what it covers, rather than clipping, which not
// every surface (an SVG document) keeps. Where memory for that image cannot be had, the diagram
// goes without its fill.
void paintFill(QPainter& painter, const DiagramGeometry& geometry, const QPainterPath& locus) {
    const QRect box = locus.boundingRect().toAlignedRect();
    if (box.isEmpty()) return;
    QImage fill = newPicture(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (fill.isNull()) return;
    fill.fill(Qt::transparent);
    {
        QPainter mask(&fill);
        mask.setRenderHint(QPainter::Antialiasing);
        mask.translate(-box.topLeft());
        mask.fillPath(locus, Qt::black);
    }
    for (int row = 0; row < box.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(fill.scanLine(row));
        for (int column = 0; column < box.width(); ++column) {
            const int alpha = qAlpha(line[column]);
            if (alpha == 0) continue;
            const Chromaticity c =
                geometry.chromaticityAt({box.left() + column + 0.5, box.top() + row + 0.5});
            const DisplayColour colour = chromaticityColour(c, kFillSoftness);
            line[column] = qPremultiply(qRgba(colour.red, colour.green, colour.blue, alpha));
        }
    }
    painter.drawImage(box.topLeft(), fill);
}

void paintAxes(QPainter& painter, const DiagramGeometry& geometry, char separator) {
    const PlotArea& area = geometry.plotArea();
    painter.setPen(QPen(ink::kGrid, 1));
    for (const Tick& tick : geometry.horizontalTicks())
        painter.drawLine(QPointF(tick.position, area.top), QPointF(tick.position, area.bottom));
    for (const Tick& tick : geometry.verticalTicks())
        painter.drawLine(QPointF(area.left, tick.position), QPointF(area.right, tick.position));

    painter.setPen(QPen(ink::kAxis, 1));
    painter.drawLine(QPointF(area.left, area.bottom), QPointF(area.right, area.bottom));
    painter.drawLine(QPointF(area.left, area.bottom), QPointF(area.left, area.top));
    painter.setPen(ink::kText);
    for (const Tick& tick : geometry.horizontalTicks()) {
        painter.drawLine(QPointF(tick.position, area.bottom),
                         QPointF(tick.position, area.bottom + kTickLength));
        drawText(painter, {tick.position, area.bottom + kTickLength + 1},
                 tickText(tick.value, separator), 0.5, 0);
    }
    for (const Tick& tick : geometry.verticalTicks()) {
        painter.drawLine(QPointF(area.left - kTickLength, tick.position),
                         QPointF(area.left, tick.position));
        drawText(painter, {area.left - kTickLength - 2, tick.position},
                 tickText(tick.value, separator), 1, 0.5);
    }
    const bool xy = geometry.chart() == Chart::xy;
    drawText(painter, {(area.left + area.right) / 2, area.bottom + 22},
             xy ? QStringLiteral("x") : QStringLiteral("u′"), 0.5, 0);
    drawText(painter, {area.left - 40, (area.top + area.bottom) / 2},
             xy ? QStringLiteral("y") : QStringLiteral("v′"), 0, 0.5);
}

/*
 * Each label outwards from its locus point, the side of the text facing the point at the anchor
 * (a label that would reach over the vertical axis, the blue-greens of the 10° locus, inside
 * instead). Where that touches the locus's line, further out; a label that still touches it or a
 * label placed before it is left out, as the closely spaced greens of u′, v′ would otherwise
 * overlap.
 */
std::vector<WavelengthLabelBox> placeWavelengthLabels(const DiagramGeometry& geometry,
                                                      const QPainterPath& locus) {
    const QFontMetricsF metrics(diagramFont());
    QPainterPathStroker line;
    line.setWidth(kLocusPen + 2);  // a pixel clear of the pen on either side
    const QPainterPath drawn = line.createStroke(locus);
    std::vector<WavelengthLabelBox> placed;
    for (const WavelengthLabel& label : geometry.wavelengthLabels()) {
        const QString text = QString::number(label.nanometres);
        double ox = label.outward.x;
        if (label.at.x + kLabelDistance * ox -
                (0.5 - 0.5 * ox) * metrics.boundingRect(text).width() <
            geometry.plotArea().left + 2)
            ox = std::fabs(ox);
        for (const double distance : kLabelDistances) {
            const QPointF anchor(label.at.x + distance * ox,
                                 label.at.y + distance * label.outward.y);
            const QRectF box =
                textBox(metrics, anchor, text, 0.5 - 0.5 * ox, 0.5 - 0.5 * label.outward.y);
            const bool clear =
                !drawn.intersects(box) &&
                std::none_of(placed.begin(), placed.end(), [&](const WavelengthLabelBox& other) {
                    return other.box.intersects(box);
                });
            if (!clear) continue;
            placed.push_back({label.nanometres, label.at, box});
            break;
        }
    }
    return placed;
}

void paintLocus(QPainter& painter, const DiagramGeometry& geometry, const QPainterPath& locus) {
    painter.setPen(QPen(ink::kLocus, kLocusPen));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(locus);
    for (const WavelengthLabelBox& label : placeWavelengthLabels(geometry, locus)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink::kLocus);
        painter.drawEllipse(at(label.at), 2, 2);
        painter.setPen(ink::kText);
        painter.drawText(label.box, Qt::AlignCenter, QString::number(label.nanometres));
    }
    painter.setBrush(Qt::NoBrush);
}

void paintWhite(QPainter& painter, const DiagramGeometry& geometry) {
    const QPointF white = at(geometry.white());
    // A light rim first, so that the cross shows on a crowd of dark sample dots too.
    for (const QPen& pen : {QPen(ink::kSampleRim, 4), QPen(ink::kWhiteCross, 1.4)}) {
        painter.setPen(pen);
        painter.drawLine(white - QPointF(kWhiteArm, 0), white + QPointF(kWhiteArm, 0));
        painter.drawLine(white - QPointF(0, kWhiteArm), white + QPointF(0, kWhiteArm));
    }
    painter.setPen(ink::kText);
    drawText(painter, white + QPointF(kWhiteArm + 2, -kWhiteArm - 1),
             illuminantName(geometry.illuminant()), 0, 0.5);
}

// One dot per pixel: samples that fall into a pixel already drawn add nothing to the picture,
// and a batch of a million rows is drawn as the dots that show.
void paintSamples(QPainter& painter, const DiagramGeometry& geometry,
                  std::span<const Chromaticity> samples) {
    SampleCells cells(geometry);
    for (const Chromaticity& sample : samples) cells.add(sample);
    QList<QPointF> dots;
    dots.reserve(static_cast<qsizetype>(cells.samples().size()));
    for (const Chromaticity& sample : cells.samples()) dots.append(at(geometry.place(sample)));
    // Smaller dots without their light rims where many samples crowd the diagram.
    const bool crowded = samples.size() > kCrowdedSamples;
    const double radius = crowded ? 1.5 : 3.0;
    if (!crowded) {
        painter.setPen(QPen(ink::kSampleRim, 2 * radius + 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    }
    painter.setPen(QPen(ink::kSample, 2 * radius, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
}

void paintWavelength(QPainter& painter, const DiagramGeometry& geometry, Chromaticity sample,
                     const QString& label) {
    const std::optional<WavelengthLine> line = geometry.wavelengthLine(sample);
    if (!line) return;
    painter.setPen(QPen(ink::kWavelengthLine, 1.2));
    painter.drawLine(at(line->white), at(line->edge));
    if (line->purple) {
        painter.setPen(QPen(ink::kWavelengthLine, 1.2, Qt::DashLine));
        painter.drawLine(at(line->white), at(line->spectral));
    }
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.setPen(ink::kWavelengthLine);
    // Beyond the locus's own wavelength labels along the line; where the picture ends there (the
    // reds of a narrow picture), below the locus point, or above it.
    const double dx = line->spectral.x - line->white.x, dy = line->spectral.y - line->white.y;
    const double length = std::max(1e-9, std::hypot(dx, dy));
    const QSizeF box = painter.fontMetrics().boundingRect(label).size();
    const QRectF picture(0, 0, geometry.width(), geometry.height());
    QPointF direction(dx / length, dy / length);
    for (const QPointF& next : {direction, QPointF(0, 1), QPointF(0, -1)}) {
        const QPointF anchor = at(line->spectral) + kWavelengthDistance * next;
        const QPointF topLeft(anchor.x() - (0.5 - 0.5 * next.x()) * box.width(),
                              anchor.y() - (0.5 - 0.5 * next.y()) * box.height());
        direction = next;
        if (picture.contains(QRectF(topLeft, box))) break;
    }
    drawText(painter, at(line->spectral) + kWavelengthDistance * direction, label,
             0.5 - 0.5 * direction.x(), 0.5 - 0.5 * direction.y(), &geometry);
    painter.restore();
}

void paintLatest(QPainter& painter, const DiagramGeometry& geometry, Chromaticity latest) {
    const QPointF p = at(geometry.place(latest));
    painter.setPen(QPen(ink::kLatest, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(p, kLatestRing, kLatestRing);
}

void beginPainting(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(diagramFont());
}

}  // namespace

std::vector<WavelengthLabelBox> placeWavelengthLabels(const DiagramGeometry& geometry) {
    return placeWavelengthLabels(geometry, locusPath(geometry));
}

void paintDiagramBackdrop(QPainter& painter, const DiagramGeometry& geometry,
                          char decimalSeparator) {
    beginPainting(painter);
    painter.fillRect(QRectF(0, 0, geometry.width(), geometry.height()), ink::kBackground);
    const QPainterPath locus = locusPath(geometry);
    paintFill(painter, geometry, locus);
    paintAxes(painter, geometry, decimalSeparator);
    paintLocus(painter, geometry, locus);
    painter.setPen(ink::kText);
    drawText(painter, {geometry.plotArea().left, 6}, title(geometry), 0, 0);
    painter.restore();
}

// The Planckian locus as a thin dark line, each isotemperature stretch across it labelled with
// its kelvin at its lower end, inside the diagram and clear of the wavelength labels.
void paintPlanckian(QPainter& painter, const DiagramGeometry& geometry, const DiagramScene& scene) {
    if (scene.planckianLocus.empty()) return;
    QPainterPath path;
    path.moveTo(at(geometry.place(scene.planckianLocus.front())));
    for (const Chromaticity& c : scene.planckianLocus.subspan(1))
        path.lineTo(at(geometry.place(c)));
    painter.setPen(QPen(ink::kPlanckian, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    for (const IsotemperatureStretch& line : scene.isotemperatureLines) {
        const QPointF below = at(geometry.place(line.below)),
                      above = at(geometry.place(line.above));
        painter.setPen(QPen(ink::kPlanckian, 1.0));
        painter.drawLine(below, above);
        painter.setPen(ink::kText);
        drawText(painter, below, QString::number(line.kelvin) + QStringLiteral(" K"), 0.5, 0);
    }
}

void paintDiagramMarks(QPainter& painter, const DiagramGeometry& geometry,
                       const DiagramScene& scene) {
    beginPainting(painter);
    paintPlanckian(painter, geometry, scene);
    const bool marked = scene.markLatest && !scene.samples.empty();
    if (marked && !scene.wavelengthLabel.empty())
        paintWavelength(painter, geometry, scene.samples.back(),
                        QString::fromStdString(scene.wavelengthLabel));
    paintSamples(painter, geometry, scene.samples);
    paintWhite(painter, geometry);
    if (marked) paintLatest(painter, geometry, scene.samples.back());
    painter.restore();
}

/*
 * Δa*, Δb* axes through the standard with their ticks, the standard as a cross, the tolerance
 * as a circle round it, and the samples as dots. The circle is the set of colours at that
 * ΔE*ab from the standard at the standard's lightness; the weighted formulas stretch it, so for
 * them it is a guide to the scale, not their boundary.
 */
void paintDifference(QPainter& painter, const DifferenceGeometry& geometry,
                     const DifferenceScene& scene) {
    beginPainting(painter);
    painter.fillRect(QRectF(0, 0, geometry.width(), geometry.height()), ink::kBackground);
    const PlotArea& area = geometry.plotArea();
    const PicturePoint middle = geometry.place(geometry.standard());
    painter.setPen(QPen(ink::kGrid, 1));
    for (const Tick& tick : geometry.horizontalTicks())
        painter.drawLine(QPointF(tick.position, area.top), QPointF(tick.position, area.bottom));
    for (const Tick& tick : geometry.verticalTicks())
        painter.drawLine(QPointF(area.left, tick.position), QPointF(area.right, tick.position));
    painter.setPen(QPen(ink::kAxis, 1));
    painter.drawRect(QRectF(area.left, area.top, area.right - area.left, area.bottom - area.top));
    painter.drawLine(QPointF(area.left, middle.y), QPointF(area.right, middle.y));
    painter.drawLine(QPointF(middle.x, area.top), QPointF(middle.x, area.bottom));
    painter.setPen(ink::kText);
    const auto tickLabel = [&](double value) {
        const int decimals = geometry.tickStep() < 1 ? 1 : 0;
        return QString::number(value, 'f', decimals)
            .replace(u'.', QChar::fromLatin1(scene.decimalSeparator));
    };
    for (const Tick& tick : geometry.horizontalTicks())
        drawText(painter, {tick.position, area.bottom + kTickLength + 1}, tickLabel(tick.value),
                 0.5, 0);
    for (const Tick& tick : geometry.verticalTicks())
        drawText(painter, {area.left - kTickLength - 2, tick.position}, tickLabel(tick.value), 1,
                 0.5);
    drawText(painter, {(area.left + area.right) / 2, area.bottom + 22}, QStringLiteral("Δa*"), 0.5,
             0);
    drawText(painter, {area.left, area.top - 3}, QStringLiteral("Δb*"), 0.5, 1);
    drawText(painter, {area.left, 6}, QString::fromStdString(scene.title), 0, 0);

    if (scene.tolerance) {
        const double radius = *scene.tolerance * geometry.pixelsPerUnit();
        painter.setPen(QPen(ink::kLatest, 1.4, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(middle), radius, radius);
    }
    QList<QPointF> dots;
    for (const LabPoint& sample : scene.samples) dots.append(at(geometry.place(sample)));
    painter.setPen(QPen(ink::kSampleRim, 8, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    painter.setPen(QPen(ink::kSample, 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    for (const QPen& pen : {QPen(ink::kSampleRim, 4), QPen(ink::kWhiteCross, 1.4)}) {
        painter.setPen(pen);
        painter.drawLine(at(middle) - QPointF(kWhiteArm, 0), at(middle) + QPointF(kWhiteArm, 0));
        painter.drawLine(at(middle) - QPointF(0, kWhiteArm), at(middle) + QPointF(0, kWhiteArm));
    }
    if (scene.markLatest && !scene.samples.empty()) {
        painter.setPen(QPen(ink::kLatest, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at(geometry.place(scene.samples.back())), kLatestRing, kLatestRing);
    }
    painter.restore();
}

void paintDiagram(QPainter& painter, const DiagramGeometry& geometry, const DiagramScene& scene) {
    paintDiagramBackdrop(painter, geometry, scene.decimalSeparator);
    paintDiagramMarks(painter, geometry, scene);
}

}  // namespace tintovar::drawing
