// Draws the chromaticity diagram with a QPainter, onto any surface: the diagram window, an image
// in memory, an SVG document.
#pragma once

#include <QPainter>

#include "drawing/diagram_geometry.h"
#include "drawing/diagram_scene.h"
#include "drawing/difference_geometry.h"

namespace tintovar::drawing {

// Paints the whole picture, geometry.width() by geometry.height(), from the top-left corner.
void paintDiagram(QPainter& painter, const DiagramGeometry& geometry, const DiagramScene& scene);

// The same in two layers: the backdrop (paper, fill, axes, locus, labels, title), which depends
// on the geometry alone and can be kept, and the marks over it (samples, white, latest sample).
void paintDiagramBackdrop(QPainter& painter, const DiagramGeometry& geometry,
                          char decimalSeparator);
void paintDiagramMarks(QPainter& painter, const DiagramGeometry& geometry,
                       const DiagramScene& scene);

// The locus's wavelength labels as the backdrop draws them: each clear of the locus and of
// every other label, fewer where they crowd.
struct WavelengthLabelBox {
    int nanometres;
    PicturePoint at;  // the locus point
    QRectF box;       // the text's
};
std::vector<WavelengthLabelBox> placeWavelengthLabels(const DiagramGeometry& geometry);

// The a*, b* view of a colour difference: the samples around the standard, with the tolerance
// circle when there is a tolerance.
struct DifferenceScene {
    std::span<const LabPoint> samples;  // in the order converted
    bool markLatest = false;            // the last sample is the latest, drawn marked
    std::optional<double> tolerance;    // radius of the circle, in a*, b* units
    std::string title;
    char decimalSeparator = '.';
};

void paintDifference(QPainter& painter, const DifferenceGeometry& geometry,
                     const DifferenceScene& scene);

}  // namespace tintovar::drawing
