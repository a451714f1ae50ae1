#include "drawing/plot_module.h"

#include <QFile>
#include <QGuiApplication>

#include "drawing/diagram_picture.h"
#include "drawing/report_painter.h"

namespace tintovar::drawing {

namespace {

// The painting libraries need an application object for their fonts. A command-line run has no
// display, so it gets the offscreen platform, and the toolkit's own chatter (about a missing
// runtime folder, say) stays off the tool's standard error.
void ensureApplication() {
    if (QGuiApplication::instance()) return;
    static int argc = 3;
    static char name[] = "tintovar-convert", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication application(argc, argv);
}

}  // namespace

}  // namespace tintovar::drawing

extern "C" __attribute__((visibility("default"))) bool tintovarWritePlot(
    const tintovar::drawing::PlotRequest& request) {
    using namespace tintovar::drawing;
    ensureApplication();
    const DiagramGeometry geometry(request.observer, request.illuminant, Chart::xy, kPlotWidth,
                                   kPlotHeight);
    DiagramScene scene;
    scene.samples = {request.samples, request.sampleCount};
    QFile file;
    if (!file.open(request.out, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    return writeDiagramPicture(file, request.format, geometry, scene) && file.flush();
}

extern "C" __attribute__((visibility("default"))) bool tintovarWriteReport(
    const tintovar::drawing::ReportRequest& request) {
    using namespace tintovar::drawing;
    ensureApplication();
    QFile file;
    if (!file.open(request.out, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    return writeReportPdf(file, request) && file.flush();
}
