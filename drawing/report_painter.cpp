#include "drawing/report_painter.h"

#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>

#include "drawing/report_charts.h"

namespace tintovar::drawing {

namespace {

namespace ink {
const QColor kText(20, 20, 20);
const QColor kFaint(110, 110, 110);
const QColor kRule(150, 150, 150);
const QColor kStripe(244, 244, 244);
const QColor kPass(0, 120, 40);
const QColor kFail(200, 0, 0);
const QColor kNotConverted(120, 120, 120);
}  // namespace ink

namespace type {
constexpr double kTitle = 11, kHeader = 7.5, kHeading = 8, kBody = 7;  // points
}  // namespace type

QString text(const std::string& s) { return QString::fromStdString(s); }
QRectF rectOf(const Box& box) { return {box.left, box.top, box.width, box.height}; }
QColor colourOf(const DisplayColour& c) { return {c.red, c.green, c.blue}; }

QColor verdictInk(Fate fate) {
    switch (fate) {
        case Fate::Pass: return ink::kPass;
        case Fate::Fail: return ink::kFail;
        case Fate::NotConverted: return ink::kNotConverted;
        case Fate::Unjudged: break;
    }
    return ink::kText;
}

class Pages {
public:
    Pages(QPagedPaintDevice& device, const ReportRequest& request, const ReportLayout& layout)
        : device_(device), request_(request), layout_(layout) {}

    bool begin();
    bool paint();

private:
    QFont font(double points, bool bold = false) const;
    void header(int page, int pages);
    void conditions();
    void standard();
    void summary();
    void tableHeader(int page);
    void row(std::uint64_t index, const ReportSample& sample);
    void drawLine(const Box& box, const QString& s, Qt::Alignment align = Qt::AlignLeft);

    QPagedPaintDevice& device_;
    const ReportRequest& request_;
    const ReportLayout& layout_;
    QPainter painter_;
    QString dateTime_;
};

bool Pages::begin() {
    if (!painter_.begin(&device_)) return false;
    // Points whatever the device's resolution.
    painter_.scale(device_.logicalDpiX() / 72.0, device_.logicalDpiY() / 72.0);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    dateTime_ = request_.dateTime.empty()
                    ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                    : text(request_.dateTime);
    return true;
}

QFont Pages::font(double points, bool bold) const { return reportFont(painter_, points, bold); }

void Pages::drawLine(const Box& box, const QString& s, Qt::Alignment align) {
    const QString shown =
        painter_.fontMetrics().elidedText(s, Qt::ElideRight, static_cast<int>(box.width));
    painter_.drawText(rectOf(box), align | Qt::AlignVCenter, shown);
}

void Pages::header(int page, int pages) {
    const Box box = layout_.header();
    painter_.setPen(ink::kText);
    painter_.setFont(font(type::kTitle, true));
    drawLine({box.left, box.top, box.width * 0.6, 16}, text(request_.title));
    painter_.setFont(font(type::kHeader));
    drawLine({box.left + box.width * 0.6, box.top, box.width * 0.4, 16},
             QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages), Qt::AlignRight);
    painter_.setPen(ink::kFaint);
    drawLine({box.left, box.top + 16, box.width, 10}, dateTime_);
    painter_.setPen(QPen(ink::kRule, 0.6));
    painter_.drawLine(QPointF(box.left, box.bottom()), QPointF(box.right(), box.bottom()));
}

void Pages::conditions() {
    const Box box = layout_.conditions();
    painter_.setPen(ink::kText);
    painter_.setFont(font(type::kHeading, true));
    drawLine({box.left, box.top, box.width, 12}, QStringLiteral("Conditions"));
    const double half = box.width / 2;
    const double labelWidth = 78;
    const int lines = (static_cast<int>(request_.conditions.size()) + 1) / 2;
    for (std::size_t i = 0; i < request_.conditions.size(); ++i) {
        const ReportField& field = request_.conditions[i];
        const double left = box.left + (static_cast<int>(i) < lines ? 0 : half);
        const double top = box.top + 14 + ReportLayout::kLineHeight * (static_cast<int>(i) % lines);
        painter_.setPen(ink::kFaint);
        painter_.setFont(font(type::kBody));
        drawLine({left, top, labelWidth, ReportLayout::kLineHeight}, text(field.label));
        painter_.setPen(ink::kText);
        drawLine({left + labelWidth, top, half - labelWidth - 6, ReportLayout::kLineHeight},
                 text(field.text));
    }
}

void Pages::standard() {
    if (!request_.standard) return;
    const ReportStandard& standard = *request_.standard;
    const Box swatch = layout_.standardSwatch();
    if (standard.colour) {
        painter_.fillRect(rectOf(swatch), colourOf(*standard.colour));
        painter_.setPen(QPen(ink::kRule, 0.5));
        painter_.drawRect(rectOf(swatch));
    }
    const Box box = layout_.standardValues();
    painter_.setPen(ink::kText);
    painter_.setFont(font(type::kHeading, true));
    drawLine({box.left, box.top, box.width, 12}, QStringLiteral("Standard"));
    painter_.setFont(font(type::kBody));
    for (std::size_t i = 0; i < standard.values.size(); ++i) {
        const double top = box.top + 14 + ReportLayout::kLineHeight * static_cast<double>(i);
        drawLine({box.left, top, 40, ReportLayout::kLineHeight}, text(standard.values[i].label));
        drawLine({box.left + 40, top, box.width - 40, ReportLayout::kLineHeight},
                 text(standard.values[i].text));
    }
}

// The summary as a small table: its first row names the columns, each row's first cell the row.
void Pages::summary() {
    const Box box = layout_.summary();
    if (request_.summary.empty() || box.width <= 0) return;
    std::size_t columns = 0;
    for (const auto& row : request_.summary) columns = std::max(columns, row.size());
    // A label column, then the numbers' columns, as wide as a number needs.
    const double first = 70, width = 60;
    for (std::size_t r = 0; r < request_.summary.size(); ++r) {
        const double top = box.top + ReportLayout::kLineHeight * static_cast<double>(r);
        painter_.setFont(font(r == 0 ? type::kHeading : type::kBody, r == 0));
        painter_.setPen(ink::kText);
        const auto& cells = request_.summary[r];
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const double left =
                c == 0 ? box.left : box.left + first + width * static_cast<double>(c - 1);
            drawLine({left, top, c == 0 ? first : width - 4, ReportLayout::kLineHeight},
                     text(cells[c]), c == 0 ? Qt::AlignLeft : Qt::AlignRight);
        }
    }
}

void Pages::tableHeader(int page) {
    const Box box = layout_.tableHeader(page);
    painter_.setPen(ink::kText);
    painter_.setFont(font(type::kBody, true));
    drawLine(layout_.numberCell(box), QStringLiteral("#"), Qt::AlignRight);
    drawLine(
        {layout_.standardSwatch(box).left, box.top, ReportLayout::kSwatchPairWidth, box.height},
        QStringLiteral("Colour"));
    for (std::size_t c = 0; c < request_.columns.size(); ++c)
        drawLine(layout_.cell(box, c), text(request_.columns[c].title),
                 request_.columns[c].numbers ? Qt::AlignRight : Qt::AlignLeft);
    painter_.setPen(QPen(ink::kRule, 0.6));
    painter_.drawLine(QPointF(box.left, box.bottom()), QPointF(box.right(), box.bottom()));
    painter_.setFont(font(type::kBody));
}

// A row: its number, the standard beside the sample, and its cells; a text runs on over the
// empty cells after it (a failed row's reason), and the last cell, the verdict, takes its colour.
void Pages::row(std::uint64_t index, const ReportSample& sample) {
    const Box box = layout_.row(index);
    if (index % 2 == 1) painter_.fillRect(rectOf(box), ink::kStripe);
    painter_.setPen(ink::kFaint);
    drawLine(layout_.numberCell(box), QString::number(index + 1), Qt::AlignRight);
    if (sample.coloured) {
        if (sample.difference)
            painter_.fillRect(rectOf(layout_.standardSwatch(box)), colourOf(sample.standardColour));
        painter_.fillRect(rectOf(layout_.sampleSwatch(box)), colourOf(sample.colour));
    }
    const std::size_t count = std::min(sample.cells.size(), request_.columns.size());
    for (std::size_t c = 0; c < count; ++c) {
        if (sample.cells[c].empty()) continue;
        Box cell = layout_.cell(box, c);
        std::size_t next = c + 1;
        while (next < count && sample.cells[next].empty())
            cell.width = layout_.cell(box, next++).right() - cell.left;
        const bool last = c + 1 == request_.columns.size();
        painter_.setPen(last ? verdictInk(sample.fate) : ink::kText);
        const bool spans = next > c + 1 || sample.fate == Fate::NotConverted;
        drawLine(cell, text(sample.cells[c]),
                 request_.columns[c].numbers && !spans ? Qt::AlignRight : Qt::AlignLeft);
    }
}

bool Pages::paint() {
    ReportSamples& samples = *request_.samples;
    const std::uint64_t count = samples.count();
    const int pages = layout_.pageCount(count);

    ReportCharts charts(layout_, request_);
    ReportSample sample;
    samples.start();
    while (samples.next(sample)) charts.measure(sample);
    samples.start();
    for (std::uint64_t i = 0; samples.next(sample); ++i) charts.add(i, sample);

    header(0, pages);
    conditions();
    standard();
    summary();
    charts.paint(painter_);
    tableHeader(0);
    // A page is written out as the next begins: the document never holds more than one.
    int page = 0;
    const auto turnTo = [&](int wanted) {
        while (page < wanted) {
            if (!device_.newPage()) return false;
            ++page;
            header(page, pages);
            tableHeader(page);
        }
        return true;
    };
    samples.start();
    for (std::uint64_t i = 0; samples.next(sample); ++i) {
        if (!turnTo(layout_.pageOfRow(i))) return false;
        row(i, sample);
    }
    return turnTo(pages - 1) && painter_.end();
}

}  // namespace

QFont reportFont(const QPainter& painter, double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points * 72.0 / painter.device()->logicalDpiY());
    font.setBold(bold);
    return font;
}

ReportLayout layoutFor(const ReportRequest& request) {
    ReportShape shape;
    shape.pageSize = request.pageSize;
    shape.conditions = static_cast<int>(request.conditions.size());
    shape.standard = request.standard ? static_cast<int>(request.standard->values.size()) : 0;
    shape.summaryRows = static_cast<int>(request.summary.size());
    shape.charts = request.compared;
    shape.spectra = request.wavelengths.count > 1;
    for (const ReportColumn& column : request.columns) shape.columnWeights.push_back(column.weight);
    return ReportLayout(shape);
}

bool paintReport(QPagedPaintDevice& device, const ReportRequest& request) {
    device.setPageSize(
        QPageSize(request.pageSize == PageSize::A4 ? QPageSize::A4 : QPageSize::Letter));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    const ReportLayout layout = layoutFor(request);
    Pages pages(device, request, layout);
    return pages.begin() && pages.paint();
}

bool writeReportPdf(QIODevice& device, const ReportRequest& request) {
    QPdfWriter writer(&device);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(72);
    writer.setTitle(text(request.title));
    writer.setCreator(QStringLiteral("Tintovar"));
    return paintReport(writer, request);
}

}  // namespace tintovar::drawing
