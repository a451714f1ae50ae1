#include "drawing/plot_module.h"

#include <cstdio>

#include <QBuffer>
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
    // Drawn in memory first, then written here: a failed write leaves errno saying why (a full
    // disk, say), and the picture libraries never see it, nor print their own complaint.
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    if (!writeDiagramPicture(picture, request.format, geometry, scene)) return false;
    const QByteArray& bytes = picture.data();
    const auto size = static_cast<std::size_t>(bytes.size());
    return std::fwrite(bytes.constData(), 1, size, request.out) == size &&
           std::fflush(request.out) == 0;
}

extern "C" __attribute__((visibility("default"))) bool tintovarWriteReport(
    const tintovar::drawing::ReportRequest& request) {
    using namespace tintovar::drawing;
    ensureApplication();
    QFile file;
    if (!file.open(request.out, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return false;
    return writeReportPdf(file, request) && file.flush();
}
