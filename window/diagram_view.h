// The diagram on screen: the samples since the last Clear against the locus and the reference
// white of the observer and illuminant chosen in the main window, or, against the standard of
// the difference tab, in the a*, b* plane around it.
//
// The picture is drawn once per change of what it shows (observer, illuminant, view, samples,
// standard, tolerance, size) and kept; painting the widget only copies it. The chromaticity
// diagram's backdrop (the fill, the axes, the locus) is kept apart, so that a new sample costs
// only the drawing of the marks.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QImage>
#include <QWidget>

#include "conversion/difference.h"
#include "drawing/diagram_geometry.h"
#include "drawing/diagram_painter.h"
#include "drawing/diagram_scene.h"
#include "errorlog/modErrorLog.h"
#include "window/diagram_samples.h"

namespace tintovar {

struct WindowState;

// What the a*, b* view is measured against: the standard of the difference tab, the tolerance
// typed there, and how many samples had been added when the standard was taken (those are
// compared with an earlier standard, or none, and not shown against this one).
struct DifferenceInputs {
    std::optional<DifferenceStandard> standard;
    std::optional<float> tolerance;
    unsigned samplesBefore = 0;
};

class DiagramView : public QWidget {
    Q_OBJECT

public:
    DiagramView(const WindowState& state, const DiagramSamples& samples,
                const clsConvCalculator& calc, std::function<DifferenceInputs()> difference,
                char decimalSeparator, const modErrorLog& log, QWidget* parent);

    drawing::Chart chart() const { return chart_; }
    void setChart(drawing::Chart chart);
    bool showsDifference() const { return showsDifference_; }
    void showDifference(bool difference);

    // Repaints when what the picture shows has changed since it was drawn.
    void refresh();

    // What the chromaticity diagram shows, for saving it as a picture of the same size.
    drawing::DiagramGeometry shownGeometry() const;
    drawing::DiagramScene shownScene() const;

    // The a*, b* of the samples converted after the standard was taken, under its observer and
    // white; nothing without a standard.
    struct DifferenceShown {
        std::vector<drawing::LabPoint> samples;
        bool latestShown = false;
        drawing::LabPoint standard;
        float standardL = 0;
        std::optional<double> tolerance;
    };
    std::optional<DifferenceShown> shownDifference() const;

    // Paints the picture as shown, the widget's size, onto any surface.
    void paintPicture(QPainter& painter) const;

    // How many times the picture has been drawn.
    int renders() const { return renders_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Shown {
        ObserverIndex observer;
        IlluminantIndex illuminant;
        drawing::Chart chart;
        bool difference;
        std::array<float, 6> against;  // standard and tolerance, where the view shows them
        unsigned samplesBefore;        // the standard's, where the view shows it
        unsigned revision;
        QSize size;
        qreal pixelRatio;
        bool operator==(const Shown&) const = default;
    };
    Shown nowShown() const;
    static bool sameBackdrop(const Shown& a, const Shown& b);
    bool allocated(QImage& picture, const Shown& now);
    void paintDifference(QPainter& painter) const;
    QString toolTipAt(QPoint position) const;

    const modErrorLog& log_;
    const WindowState& state_;
    const DiagramSamples& samples_;
    const clsConvCalculator& calc_;
    const std::function<DifferenceInputs()> difference_;
    const char decimalSeparator_;
    drawing::Chart chart_ = drawing::Chart::xy;
    bool showsDifference_ = false;
    QImage backdrop_, picture_;
    std::optional<Shown> drawn_, backdropOf_;
    QSize unallocated_;  // the size of the last picture that could not be allocated
    int renders_ = 0;
};

}  // namespace tintovar
