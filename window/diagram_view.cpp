#include "window/diagram_view.h"

#include <cmath>
#include <limits>
#include <string>

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "conversion/number_text.h"
#include "conversion/planckian_locus.h"
#include "conversion/result_line.h"
#include "drawing/diagram_picture.h"
#include "drawing/difference_geometry.h"
#include "window/frmMain.h"

namespace tintovar {

namespace {
// How near the pointer must come to a sample, in pixels, for its tool tip.
constexpr double kToolTipReach = 6;

const QString kModuleName = QStringLiteral("frmDiagram");
const QString kRoutineName = QStringLiteral("picDiagram_Paint");
constexpr std::int32_t kOutOfMemory = 7;
}  // namespace

DiagramView::DiagramView(const WindowState& state, const DiagramSamples& samples,
                         const clsConvCalculator& calc,
                         std::function<DifferenceInputs()> difference, char decimalSeparator,
                         const modErrorLog& log, QWidget* parent)
    : QWidget(parent),
      log_(log),
      state_(state),
      samples_(samples),
      calc_(calc),
      difference_(std::move(difference)),
      decimalSeparator_(decimalSeparator) {
    setObjectName(QStringLiteral("picDiagram"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(240, 240);
}

void DiagramView::setChart(drawing::Chart chart) {
    chart_ = chart;
    refresh();
}

void DiagramView::showDifference(bool difference) {
    showsDifference_ = difference;
    refresh();
}

void DiagramView::refresh() {
    if (drawn_ != nowShown()) update();
}

DiagramView::Shown DiagramView::nowShown() const {
    std::array<float, 6> against{};
    unsigned samplesBefore = 0;
    if (showsDifference_) {
        const DifferenceInputs inputs = difference_();
        if (inputs.standard)
            against = {1,
                       inputs.standard->lab.L,
                       inputs.standard->lab.a,
                       inputs.standard->lab.b,
                       float(inputs.standard->observer * 100 + inputs.standard->illuminant),
                       inputs.tolerance.value_or(-1)};
        samplesBefore = inputs.standard ? inputs.samplesBefore : 0;
    }
    return {state_.ObserverIndex, state_.IlluminantIndex, chart_, showsDifference_,   against,
            samplesBefore,        samples_.revision(),    size(), devicePixelRatioF()};
}

drawing::DiagramGeometry DiagramView::shownGeometry() const {
    return {state_.ObserverIndex, state_.IlluminantIndex, chart_, double(width()),
            double(height())};
}

namespace {

// The Planckian locus and its isotemperature stretches in the diagram's terms, once.
const std::vector<drawing::Chromaticity>& planckianLocus() {
    static const std::vector<drawing::Chromaticity> points = [] {
        std::vector<drawing::Chromaticity> locus;
        for (const LocusChromaticity& c : planckianDrawing().locus) locus.push_back({c.x, c.y});
        return locus;
    }();
    return points;
}

const std::vector<drawing::IsotemperatureStretch>& isotemperatureLines() {
    static const std::vector<drawing::IsotemperatureStretch> lines = [] {
        std::vector<drawing::IsotemperatureStretch> stretches;
        for (const IsotemperatureMark& m : planckianDrawing().marks)
            stretches.push_back({m.kelvin, {m.below.x, m.below.y}, {m.above.x, m.above.y}});
        return stretches;
    }();
    return lines;
}

}  // namespace

// The wavelength line belongs to the white it was found from: after a change of observer or
// illuminant the sample stays, its line goes.
drawing::DiagramScene DiagramView::shownScene() const {
    drawing::DiagramScene scene;
    scene.samples = samples_.chromaticities();
    scene.markLatest = samples_.latestIsPoint();
    const auto& wavelength = samples_.wavelength();
    if (wavelength && wavelength->observer == state_.ObserverIndex &&
        wavelength->illuminant == state_.IlluminantIndex)
        scene.wavelengthLabel = wavelength->label;
    if (samples_.latestIsTemperature()) {
        scene.planckianLocus = planckianLocus();
        scene.isotemperatureLines = isotemperatureLines();
    }
    scene.decimalSeparator = decimalSeparator_;
    return scene;
}

bool DiagramView::sameBackdrop(const Shown& a, const Shown& b) {
    return a.observer == b.observer && a.illuminant == b.illuminant && a.chart == b.chart &&
           !a.difference && !b.difference && a.size == b.size && a.pixelRatio == b.pixelRatio;
}

std::optional<DiagramView::DifferenceShown> DiagramView::shownDifference() const {
    const DifferenceInputs inputs = difference_();
    if (!inputs.standard) return std::nullopt;
    const DifferenceStandard& standard = *inputs.standard;
    DifferenceShown shown;
    shown.standard = {standard.lab.a, standard.lab.b};
    shown.standardL = standard.lab.L;
    if (inputs.tolerance) shown.tolerance = *inputs.tolerance;
    const auto& points = samples_.points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const SamplePoint& point = points[i];
        if (point.order < inputs.samplesBefore ||
            !sameWhite(standard, point.observer, point.illuminant))
            continue;
        float L = 0, a = 0, b = 0;
        try {
            calc_.XYZ2CIELab(point.observer, point.illuminant, point.xyz.X, point.xyz.Y,
                             point.xyz.Z, L, a, b);
        } catch (const CalcError&) {
            continue;
        }
        shown.samples.push_back({a, b});
        shown.latestShown = i + 1 == points.size() && samples_.latestIsPoint();
    }
    return shown;
}

// Without a standard the view says where one comes from.
void DiagramView::paintDifference(QPainter& painter) const {
    const std::optional<DifferenceShown> shown = shownDifference();
    if (!shown) {
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("No standard: take one with Standard on the Difference "
                                        "tab of the main window."));
        return;
    }
    const drawing::DifferenceGeometry geometry(
        shown->standard,
        drawing::DifferenceGeometry::halfRangeFor(shown->standard, shown->samples,
                                                  shown->tolerance),
        width(), height());
    drawing::DifferenceScene scene;
    scene.samples = shown->samples;
    scene.markLatest = shown->latestShown;
    scene.tolerance = shown->tolerance;
    scene.decimalSeparator = decimalSeparator_;
    std::string title = "CIELAB a*, b* around the standard, L* ";
    number_text::appendFixed(shown->standardL, 2, decimalSeparator_, title);
    if (shown->tolerance) {
        title += " \xc2\xb7 tolerance ";  // a middle dot
        number_text::appendFixed(float(*shown->tolerance), 2, decimalSeparator_, title);
    }
    scene.title = title;
    drawing::paintDifference(painter, geometry, scene);
}

void DiagramView::paintPicture(QPainter& painter) const {
    if (showsDifference_)
        paintDifference(painter);
    else
        drawing::paintDiagram(painter, shownGeometry(), shownScene());
}

// Whether memory for the picture was had; a picture that could not be allocated is logged, once
// for its size.
bool DiagramView::allocated(QImage& picture, const Shown& now) {
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(now.pixelRatio);
        return true;
    }
    if (unallocated_ != now.size) log_.LogEvent(kModuleName, kOutOfMemory, kRoutineName);
    unallocated_ = now.size;
    return false;
}

// A picture that cannot be allocated is not drawn: the widget shows its paper until a change (a
// smaller size) brings one that can be.
void DiagramView::paintEvent(QPaintEvent*) {
    const Shown now = nowShown();
    if (drawn_ != now) {
        drawn_.reset();
        const QSize pixels = (QSizeF(size()) * now.pixelRatio).toSize();
        if (now.difference) {
            picture_ = drawing::newPicture(pixels, QImage::Format_RGB32);
            if (allocated(picture_, now)) {
                QPainter difference(&picture_);
                paintDifference(difference);
                drawn_ = now;
            }
        } else {
            const drawing::DiagramGeometry shown = shownGeometry();
            if (!backdropOf_ || !sameBackdrop(*backdropOf_, now)) {
                backdropOf_.reset();
                backdrop_ = drawing::newPicture(pixels, QImage::Format_RGB32);
                if (allocated(backdrop_, now)) {
                    QPainter backdrop(&backdrop_);
                    drawing::paintDiagramBackdrop(backdrop, shown, decimalSeparator_);
                    backdropOf_ = now;
                }
            }
            if (backdropOf_) {
                picture_ = backdrop_.copy();
                if (allocated(picture_, now)) {
                    QPainter marks(&picture_);
                    drawing::paintDiagramMarks(marks, shown, shownScene());
                    drawn_ = now;
                }
            }
        }
        if (drawn_) ++renders_;
    }
    QPainter painter(this);
    if (drawn_)
        painter.drawImage(QPoint(0, 0), picture_);
    else
        painter.fillRect(rect(), Qt::white);
}

bool DiagramView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString tip = toolTipAt(help->pos());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

// The x, y of the sample nearest the pointer, with the decimals of the "Y x y" result line.
QString DiagramView::toolTipAt(QPoint position) const {
    if (showsDifference_) return {};
    const drawing::DiagramGeometry shown = shownGeometry();
    double nearest = std::numeric_limits<double>::infinity();
    const drawing::Chromaticity* found = nullptr;
    for (const drawing::Chromaticity& sample : samples_.chromaticities()) {
        const drawing::PicturePoint p = shown.place(sample);
        const double d = std::hypot(p.x - position.x(), p.y - position.y());
        if (d <= nearest) {  // the later of two samples on one spot
            nearest = d;
            found = &sample;
        }
    }
    if (!found || nearest > kToolTipReach) return {};
    const ResultLayout& yxy = resultLayout(equation::Yxy);
    std::string tip;
    for (int i = 1; i < 3; ++i) {
        if (i > 1) tip += "   ";
        tip += std::string(yxy.fields[i].label).substr(1);  // without its leading blank
        number_text::appendFixed(float(i == 1 ? found->x : found->y), yxy.fields[i].decimals,
                                 decimalSeparator_, tip);
    }
    return QString::fromStdString(tip);
}

}  // namespace tintovar
