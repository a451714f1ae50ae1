// Draws a report page after page onto any paged device: a PDF document, a printer.
#pragma once

#include <QFont>
#include <QIODevice>
#include <QPagedPaintDevice>
#include <QPainter>

#include "drawing/report_layout.h"
#include "drawing/report_request.h"

namespace tintovar::drawing {

// A font of so many points on the page, for a painter that draws in points: the device counts
// a point size in its own dots, which the painter's scale to points then enlarges once more.
QFont reportFont(const QPainter& painter, double points, bool bold = false);

// The layout of the request's first page and of the table's rows.
ReportLayout layoutFor(const ReportRequest& request);

// The a*, b* chart is drawn at this size in its own units and shrunk into its box, so that its
// ticks and labels come out small beside the table.
inline constexpr double kChartUnits = 360;

// Paints every page, calling the device's newPage() between them; the device's page size and
// margins are set to the request's. The samples are read twice: once for the charts and the
// first page, then for the table. False when the device cannot be painted on.
bool paintReport(QPagedPaintDevice& device, const ReportRequest& request);

// The report as a PDF/A-1b document written to an open device; false when the device refuses
// the bytes.
bool writeReportPdf(QIODevice& device, const ReportRequest& request);

}  // namespace tintovar::drawing
