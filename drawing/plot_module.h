// The plotting module of tintovar-convert: the diagram of a batch and its printed report, drawn
// offscreen.
//
// The command-line tool loads it only for --plot and --report, so that an ordinary run does not pay
// for loading the painting libraries. The tool and the module are built together; the request
// crosses between them as a plain C++ structure.
#pragma once

#include <cstddef>
#include <cstdio>

#include "calculator/clsConvCalculator.h"
#include "drawing/chart.h"
#include "drawing/picture_format.h"
#include "drawing/report_request.h"

namespace tintovar::drawing {

struct PlotRequest {
    ObserverIndex observer = 2;
    IlluminantIndex illuminant = 3;
    PictureFormat format = PictureFormat::Svg;
    const Chromaticity* samples = nullptr;
    std::size_t sampleCount = 0;
    std::FILE* out = nullptr;  // open for writing; the module writes the picture and flushes it
};

// The module's one entry point, found by this name: true when the whole picture was written;
// where writing it failed, errno says why.
using PlotEntry = bool (*)(const PlotRequest& request);
inline constexpr const char* kPlotEntryName = "tintovarWritePlot";

// The report's entry point: true when the whole document was written to request.out.
using ReportEntry = bool (*)(const ReportRequest& request);
inline constexpr const char* kReportEntryName = "tintovarWriteReport";

// The size of a plotted picture in pixels: room for the x, y chart at a scale of 900 pixels per
// unit, with its margins.
inline constexpr int kPlotWidth = 788, kPlotHeight = 882;

}  // namespace tintovar::drawing
