// What a printed report of a batch holds: its conditions, the standard, a summary, and one row
// per sample, read in order as often as the pages need them. Toolkit-free, so that the command
// line fills it without the painting libraries and the plotting module draws it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "drawing/difference_geometry.h"
#include "drawing/display_colour.h"

namespace tintovar::drawing {

enum class PageSize { A4, Letter };

// A report's own title, where its maker gives none.
inline constexpr const char* kReportTitle = "Colour report";

// How a row came out, for the colour its verdict is written in.
enum class Fate : std::uint8_t { Unjudged, Pass, Fail, NotConverted };

// A CIELAB colour, or its difference from a standard.
struct LabValues {
    double L = 0, a = 0, b = 0;
};

struct ReportSample {
    std::string name;                // as the window would show it: no quotes
    std::vector<std::string> cells;  // under the report's columns, as the csv writes them
    Fate fate = Fate::Unjudged;
    // A converted row's colour and, against a standard, that standard's colour and the
    // difference ΔL*, Δa*, Δb* from it under the standard's white.
    bool coloured = false;
    DisplayColour colour, standardColour;
    std::optional<LabValues> difference;
    std::vector<float> reflectance;  // a spectrum's values as fractions of the full scale
};

// The rows, in input order; start() begins again from the first.
class ReportSamples {
public:
    virtual ~ReportSamples() = default;
    virtual std::uint64_t count() const = 0;
    virtual void start() = 0;
    virtual bool next(ReportSample& sample) = 0;
};

struct ReportColumn {
    std::string title;
    double weight = 1;    // its share of the table's width against the others'
    bool numbers = true;  // numbers line up on the right, texts on the left
};

// A label and its text, such as "Observer" and "10°".
struct ReportField {
    std::string label, text;
};

struct ReportStandard {
    std::vector<ReportField> values;  // "L*" "50.00", …
    std::optional<DisplayColour> colour;
    std::vector<float> reflectance;
};

// The wavelengths of the reflectance curves: first, first + interval, … (count of them).
struct ReportWavelengths {
    int first = 0, interval = 0, count = 0;
};

struct ReportRequest {
    std::string title;
    std::string dateTime;
    PageSize pageSize = PageSize::A4;
    std::vector<ReportField> conditions;
    std::optional<ReportStandard> standard;  // one for the whole batch
    bool compared = false;  // the rows are compared with a standard: the charts of differences
    // Rows of cells, the first the column names; a row's first cell names it.
    std::vector<std::vector<std::string>> summary;
    std::vector<ReportColumn> columns;
    std::optional<double> tolerance;  // the radius of the a*, b* chart's circle
    ReportWavelengths wavelengths;    // count 0: no spectra
    ReportSamples* samples = nullptr;
    std::FILE* out = nullptr;  // open for writing; the module writes the document and flushes it
};

}  // namespace tintovar::drawing
