// The first page's charts of a report, gathered from every sample in one pass and held in memory
// that does not grow with their number: the a*, b* differences thinned to one dot per cell of
// the chart, ΔL* as one column per sample or, for more samples than columns, the range of each
// run of consecutive samples, and the reflectance curves of the first page's samples.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QPainter>

#include "drawing/difference_geometry.h"
#include "drawing/report_layout.h"
#include "drawing/report_request.h"

namespace tintovar::drawing {

// The most columns of the ΔL* chart, and the most samples labelled with their row numbers.
inline constexpr std::uint64_t kLightnessColumns = 100;
inline constexpr std::uint64_t kLabelledSamples = 40;

class ReportCharts {
public:
    ReportCharts(const ReportLayout& layout, const ReportRequest& request);

    // Every sample twice, in order from the first: measure() finds the extent of the
    // differences, which sets the a*, b* chart's scale, then add() places them.
    void measure(const ReportSample& sample);
    void add(std::uint64_t index, const ReportSample& sample);

    // The geometry of the a*, b* chart in its own units (kChartUnits square): the standard at
    // the middle, wide enough for every sample added and the tolerance.
    DifferenceGeometry differenceGeometry() const;

    void paint(QPainter& painter) const;

private:
    struct Dot {
        LabPoint at;
        std::uint64_t index;
    };
    struct Column {
        double low, high;
        bool any = false;
    };
    struct Curve {
        std::vector<float> values;
        DisplayColour colour;
    };

    void paintDifferences(QPainter& painter) const;
    void paintLightness(QPainter& painter) const;
    void paintSpectra(QPainter& painter) const;

    const ReportLayout& layout_;
    const ReportRequest& request_;
    std::uint64_t count_;
    double reach_ = 0;  // the largest |Δa*| or |Δb*|
    std::vector<Dot> dots_;
    std::optional<DifferenceGeometry> geometry_;  // once every sample is measured
    std::vector<bool> taken_;                     // the chart's cells, one per unit
    std::vector<Column> columns_;
    std::vector<Curve> curves_;
};

}  // namespace tintovar::drawing
