#include "drawing/diagram_picture.h"

#include <cmath>

#include <QPainter>
#include <QSvgGenerator>

#include "drawing/diagram_painter.h"

namespace tintovar::drawing {

QImage newPicture(QSize size, QImage::Format format) {
    if (size.isEmpty() || qint64(size.width()) * size.height() > kMostPicturePixels) return {};
    return QImage(size, format);  // null where the allocation fails
}

QImage renderDiagram(const DiagramGeometry& geometry, const DiagramScene& scene,
                     double pixelRatio) {
    QImage image = newPicture(QSize(static_cast<int>(std::ceil(geometry.width() * pixelRatio)),
                                    static_cast<int>(std::ceil(geometry.height() * pixelRatio))),
                              QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    paintDiagram(painter, geometry, scene);
    return image;
}

bool writeDiagramPicture(QIODevice& device, PictureFormat format, const DiagramGeometry& geometry,
                         const DiagramScene& scene) {
    const QSize size(static_cast<int>(std::ceil(geometry.width())),
                     static_cast<int>(std::ceil(geometry.height())));
    return writePicture(device, format, size,
                        [&](QPainter& painter) { paintDiagram(painter, geometry, scene); });
}

bool writePicture(QIODevice& device, PictureFormat format, QSize size,
                  const std::function<void(QPainter&)>& paint) {
    if (format == PictureFormat::Png) {
        QImage image = newPicture(size, QImage::Format_RGB32);
        if (image.isNull()) return false;
        QPainter painter(&image);
        paint(painter);
        painter.end();
        return image.save(&device, "PNG");
    }
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The document's size is written in millimetres: at the 96 dots per inch a browser counts,
    // one pixel of the picture is one pixel on the page.
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Chromaticity diagram"));
    svg.setDescription(QStringLiteral("Drawn by Tintovar"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    paint(painter);
    return painter.end();
}

}  // namespace tintovar::drawing
