// The diagram as a picture: an image in memory, or a PNG or SVG document written to a device.
#pragma once

#include <functional>

#include <QIODevice>
#include <QImage>
#include <QPainter>

#include "drawing/diagram_geometry.h"
#include "drawing/diagram_scene.h"
#include "drawing/picture_format.h"

namespace tintovar::drawing {

// The most pixels a picture made in memory may have: four times a 4K screen at twice its density,
// 256 MB. A larger picture is refused before anything is allocated, as one is whose memory cannot
// be had.
inline constexpr qint64 kMostPicturePixels = qint64(1) << 26;

// A new image of `size`; a null image where it would be larger than kMostPicturePixels, or
// memory for it cannot be had.
QImage newPicture(QSize size, QImage::Format format);

// The picture, geometry.width() by geometry.height() pixels, at `pixelRatio` device pixels per
// pixel (above 1 on a high-density screen); a null image where memory for it cannot be had.
QImage renderDiagram(const DiagramGeometry& geometry, const DiagramScene& scene,
                     double pixelRatio = 1);

// Writes the picture to an open device; false when the device refuses the bytes, or when memory
// for a PNG's image cannot be had.
bool writeDiagramPicture(QIODevice& device, PictureFormat format, const DiagramGeometry& geometry,
                         const DiagramScene& scene);

// The same for any picture of `size` pixels that `paint` draws.
bool writePicture(QIODevice& device, PictureFormat format, QSize size,
                  const std::function<void(QPainter&)>& paint);

}  // namespace tintovar::drawing
