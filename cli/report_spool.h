// The rows of a batch's report, kept in a temporary file while the batch runs and read back, as
// often as the pages need them, once the output is complete: the report's memory does not grow
// with the batch.
//
// Each converted or failed row becomes a record: its name, its cells as a csv row of the values
// (point decimals) and the verdict, its fate, its colour and the standard's, its difference from
// the standard in CIELAB and, for a spectrum, its reflectance. The file starts with the header:
// the column names, and the standard.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/text_buffer.h"
#include "conversion/difference.h"
#include "drawing/report_request.h"

namespace tintovar::cli {

// The report's columns, and the standard of a batch against one.
struct SpoolHeader {
    std::string nameColumn;  // empty: the rows have no names
    std::string columns;     // the csv names of the values, the verdict and the status
    std::optional<DifferenceStandard> standard;
    std::vector<float> standardReflectance;  // of a standard given as a row of spectra
    drawing::ReportWavelengths wavelengths;  // of a batch of spectra
};

struct SpoolRow {
    std::string_view name;  // as written, quotes and all
    std::string_view line;  // the csv row, without its line end
    drawing::Fate fate = drawing::Fate::Unjudged;
    bool coloured = false;
    drawing::DisplayColour colour, standardColour;
    std::optional<drawing::LabValues> difference;
    const float* reflectance = nullptr;  // count values, as fractions
    int reflectanceCount = 0;
};

void appendHeader(TextBuffer& out, const SpoolHeader& header);
void appendRow(TextBuffer& out, const SpoolRow& row);

// Reads a spool from its start: the header, then the rows in order, each as a report's sample.
class SpoolReader : public drawing::ReportSamples {
public:
    SpoolReader(std::FILE* spool, std::uint64_t rows);

    // Nothing when the file holds no header.
    std::optional<SpoolHeader> header();

    std::uint64_t count() const override { return rows_; }
    void start() override;
    bool next(drawing::ReportSample& sample) override;

private:
    std::FILE* spool_;
    std::uint64_t rows_;
    long firstRow_ = 0;
    bool named_ = false;
    std::string line_;
};

}  // namespace tintovar::cli
