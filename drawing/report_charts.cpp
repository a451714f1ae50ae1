#include "drawing/report_charts.h"

#include <algorithm>
#include <cmath>

#include <QPainterPath>

#include "drawing/diagram_painter.h"
#include "drawing/report_painter.h"

namespace tintovar::drawing {

namespace {

namespace ink {
const QColor kFrame(60, 60, 60);
const QColor kGrid(226, 226, 226);
const QColor kText(40, 40, 40);
const QColor kColumn(24, 48, 120);
const QColor kStandardCurve(0, 0, 0);
}  // namespace ink

constexpr double kChartFont = 6.5;  // points
constexpr double kAxisRoom = 26;    // left of and below a chart's plot area, for its ticks

QString numberText(double value, int decimals) { return QString::number(value, 'f', decimals); }

// A step of 1, 2 or 5 times a power of ten that divides `span` into about `parts`.
double niceStep(double span, int parts) {
    const double raw = std::max(span / parts, 1e-9);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double step : {1.0, 2.0, 5.0})
        if (raw <= step * power) return step * power;
    return 10 * power;
}

void setChartFont(QPainter& painter) { painter.setFont(reportFont(painter, kChartFont)); }

// A chart's frame, its title above, and horizontal grid lines with their values on the left
// from `low` to `high`.
void paintValueAxis(QPainter& painter, const QRectF& area, const QString& title, double low,
                    double high, int decimals) {
    painter.setPen(ink::kText);
    painter.drawText(QRectF(area.left(), area.top() - 12, area.width(), 10),
                     Qt::AlignLeft | Qt::AlignVCenter, title);
    const double step = niceStep(high - low, 4);
    for (double v = std::ceil(low / step) * step; v <= high + step * 1e-9; v += step) {
        const double y = area.bottom() - (v - low) / (high - low) * area.height();
        painter.setPen(QPen(ink::kGrid, 0.5));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(ink::kText);
        painter.drawText(QRectF(area.left() - kAxisRoom, y - 5, kAxisRoom - 3, 10),
                         Qt::AlignRight | Qt::AlignVCenter,
                         numberText(std::fabs(v) < step * 1e-6 ? 0 : v, decimals));
    }
    painter.setPen(QPen(ink::kFrame, 0.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

QRectF plotAreaIn(const Box& box) {
    const Box area = plotAreaOf(box);
    return {area.left, area.top, area.width, area.height};
}

}  // namespace

ReportCharts::ReportCharts(const ReportLayout& layout, const ReportRequest& request)
    : layout_(layout),
      request_(request),
      count_(request.samples ? request.samples->count() : 0),
      columns_(std::min(count_, kLightnessColumns)) {}

void ReportCharts::measure(const ReportSample& sample) {
    if (!sample.difference) return;
    reach_ = std::max({reach_, std::fabs(sample.difference->a), std::fabs(sample.difference->b)});
}

DifferenceGeometry ReportCharts::differenceGeometry() const {
    const LabPoint farthest{reach_, reach_};
    const double halfRange =
        DifferenceGeometry::halfRangeFor({0, 0}, {&farthest, 1}, request_.tolerance);
    return DifferenceGeometry({0, 0}, halfRange, kChartUnits, kChartUnits);
}

void ReportCharts::add(std::uint64_t index, const ReportSample& sample) {
    if (!geometry_) {
        geometry_.emplace(differenceGeometry());
        taken_.assign(static_cast<std::size_t>(kChartUnits * kChartUnits), false);
    }
    if (index < static_cast<std::uint64_t>(layout_.rowsOnFirstPage()) &&
        !sample.reflectance.empty())
        curves_.push_back({sample.reflectance, sample.colour});
    if (!sample.difference || columns_.empty()) return;
    const LabValues& d = *sample.difference;

    // Columns of consecutive samples, as many in each as makes the chart at most its columns.
    const std::uint64_t perColumn = (count_ + kLightnessColumns - 1) / kLightnessColumns;
    Column& column = columns_[std::min(index / std::max<std::uint64_t>(perColumn, 1),
                                       static_cast<std::uint64_t>(columns_.size() - 1))];
    column.low = column.any ? std::min(column.low, d.L) : d.L;
    column.high = column.any ? std::max(column.high, d.L) : d.L;
    column.any = true;

    // One dot per cell; the first samples keep theirs for their labels.
    const PicturePoint p = geometry_->place({d.a, d.b});
    const auto x = static_cast<long>(p.x), y = static_cast<long>(p.y);
    const auto side = static_cast<long>(kChartUnits);
    if (x < 0 || y < 0 || x >= side || y >= side) return;
    const auto cell = static_cast<std::size_t>(y * side + x);
    if (taken_[cell] && index >= kLabelledSamples) return;
    taken_[cell] = true;
    dots_.push_back({{d.a, d.b}, index});
}

void ReportCharts::paint(QPainter& painter) const {
    if (layout_.abChart().width > 0) {
        paintDifferences(painter);
        paintLightness(painter);
    }
    if (layout_.spectraChart().width > 0) paintSpectra(painter);
}

// The a*, b* view of the window's diagram, shrunk into its box, each of the first samples
// labelled with its row number.
void ReportCharts::paintDifferences(QPainter& painter) const {
    const DifferenceGeometry geometry = geometry_ ? *geometry_ : differenceGeometry();
    const Box box = layout_.abChart();
    std::vector<LabPoint> points;
    points.reserve(dots_.size());
    for (const Dot& dot : dots_) points.push_back(dot.at);
    DifferenceScene scene;
    scene.samples = points;
    scene.tolerance = request_.tolerance;
    painter.save();
    setChartFont(painter);
    painter.setPen(ink::kText);
    painter.drawText(QRectF(box.left, box.top - 12, box.width, 10),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Δa*, Δb* from the standard"));
    painter.translate(box.left, box.top);
    painter.scale(box.width / kChartUnits, box.height / kChartUnits);
    paintDifference(painter, geometry, scene);
    painter.setPen(ink::kText);
    for (const Dot& dot : dots_) {
        if (dot.index >= kLabelledSamples) continue;
        const PicturePoint p = geometry.place(dot.at);
        painter.drawText(QPointF(p.x + 5, p.y - 4), QString::number(dot.index + 1));
    }
    painter.restore();
}

// ΔL* of each sample, or the range of each run of samples, as columns from the zero line.
void ReportCharts::paintLightness(QPainter& painter) const {
    double low = 0, high = 0;
    for (const Column& c : columns_)
        if (c.any) low = std::min(low, c.low), high = std::max(high, c.high);
    const double room = std::max(0.5, std::max(-low, high) * 1.15);
    painter.save();
    setChartFont(painter);
    const QRectF area = plotAreaIn(layout_.lightnessChart());
    const std::uint64_t perColumn =
        std::max<std::uint64_t>(1, (count_ + kLightnessColumns - 1) / kLightnessColumns);
    const QString title =
        perColumn == 1 ? QStringLiteral("ΔL* of each sample")
                       : QStringLiteral("ΔL* of each %1 samples, lowest to highest").arg(perColumn);
    paintValueAxis(painter, area, title, -room, room, room < 2 ? 2 : 1);
    const auto yOf = [&](double v) { return area.center().y() - v / room * area.height() / 2; };
    const double width =
        area.width() / static_cast<double>(std::max<std::size_t>(columns_.size(), 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink::kColumn);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        if (!c.any) continue;
        // A single sample's column stands on the zero line; a run's spans its range.
        const double top = perColumn == 1 ? std::max(c.high, 0.0) : c.high;
        const double bottom = perColumn == 1 ? std::min(c.low, 0.0) : c.low;
        const double x = area.left() + static_cast<double>(i) * width + width * 0.15;
        painter.drawRect(QRectF(x, yOf(top), width * 0.7, std::max(0.4, yOf(bottom) - yOf(top))));
    }
    painter.setPen(QPen(ink::kFrame, 0.6));
    painter.drawLine(QPointF(area.left(), yOf(0)), QPointF(area.right(), yOf(0)));
    painter.setPen(ink::kText);
    if (perColumn == 1 && columns_.size() <= kLabelledSamples)
        for (std::size_t i = 0; i < columns_.size(); ++i)
            painter.drawText(
                QRectF(area.left() + static_cast<double>(i) * width, area.bottom() + 2, width, 9),
                Qt::AlignHCenter | Qt::AlignTop, QString::number(i + 1));
    painter.drawText(QRectF(area.left(), area.bottom() + 12, area.width(), 10), Qt::AlignHCenter,
                     QStringLiteral("sample"));
    painter.restore();
}

// The reflectance of the standard, thick and black, and of the first page's samples, each in
// its own colour, against wavelength.
void ReportCharts::paintSpectra(QPainter& painter) const {
    const ReportWavelengths& w = request_.wavelengths;
    double high = 1;
    const auto highest = [&](const std::vector<float>& values) {
        for (const float v : values) high = std::max(high, static_cast<double>(v));
    };
    if (request_.standard) highest(request_.standard->reflectance);
    for (const Curve& curve : curves_) highest(curve.values);
    painter.save();
    setChartFont(painter);
    const QRectF area = plotAreaIn(layout_.spectraChart());
    paintValueAxis(painter, area, QStringLiteral("Reflectance of the standard and the samples"), 0,
                   high, 1);
    const double firstNm = w.first, lastNm = w.first + w.interval * (w.count - 1);
    const auto xOf = [&](double nm) {
        return area.left() + (nm - firstNm) / std::max(1.0, lastNm - firstNm) * area.width();
    };
    painter.setPen(ink::kText);
    for (double nm = std::ceil(firstNm / 50) * 50; nm <= lastNm; nm += 50)
        painter.drawText(QRectF(xOf(nm) - 15, area.bottom() + 2, 30, 9), Qt::AlignHCenter,
                         numberText(nm, 0));
    painter.drawText(QRectF(area.left(), area.bottom() + 12, area.width(), 10), Qt::AlignHCenter,
                     QStringLiteral("wavelength, nm"));
    const auto curvePath = [&](const std::vector<float>& values) {
        QPainterPath path;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const QPointF p(xOf(w.first + w.interval * static_cast<double>(i)),
                            area.bottom() - values[i] / high * area.height());
            i == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        return path;
    };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Curve& curve : curves_) {
        painter.setPen(QPen(QColor(curve.colour.red, curve.colour.green, curve.colour.blue), 0.8));
        painter.drawPath(curvePath(curve.values));
    }
    if (request_.standard && !request_.standard->reflectance.empty()) {
        painter.setPen(QPen(ink::kStandardCurve, 1.6));
        painter.drawPath(curvePath(request_.standard->reflectance));
    }
    painter.restore();
}

}  // namespace tintovar::drawing
