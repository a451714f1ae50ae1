// Many rows converted at once, on several threads, for the Python module: rows of three values
// in the start equation, of six for pairs (the standard's, then the sample's), or spectra.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "calculator/spectral_weights.h"
#include "conversion/conversion.h"
#include "conversion/report_row.h"

namespace tintovar::python {

// The status of a row: the outcome's kind as a small number.
using Status = std::uint8_t;
inline constexpr Status kConverted = Status(OutcomeKind::Converted),
                        kOutOfBounds = Status(OutcomeKind::OutOfBounds),
                        kInputFault = Status(OutcomeKind::InputFault),
                        kOutputFault = Status(OutcomeKind::OutputFault);

// Rows of `width` numbers anywhere in memory: row r, column c at data + r * rowStride +
// c * columnStride bytes, in single or double precision.
struct Rows {
    const std::byte* data;
    std::size_t count;
    std::ptrdiff_t rowStride, columnStride;
    bool doublePrecision;
    int width;
};

// What a row goes through: the report's equations and standard; for spectra, the weights of
// their wavelengths (the rows then hold spectra in units of fullScale, weighted to X, Y, Z).
struct RowSetup {
    ReportSettings report;
    const TristimulusWeights* spectrum = nullptr;
    float fullScale = 100;
    int valueCount = 0;  // the numbers of every end equation of a row together
};

// A line's mark: whether it takes its equation's other layout ("Y Wd Pe" naming a
// complementary wavelength), and its verdict.
inline constexpr std::uint8_t kOtherLayout = 1;
inline std::uint8_t lineMark(const ResultLine& line, const ResultLayout& usual) {
    return std::uint8_t((line.layout != &usual ? kOtherLayout : 0) | int(line.verdict) << 1);
}

// Where the results go: `values` holds count × valueCount numbers (not a number where a row was
// not converted), `status` one status per row, `marks` one mark per row and end equation, and
// `verdict` the row's verdict, Fail when any of its differences fails.
struct Results {
    float* values;
    Status* status;
    std::uint8_t* marks;
    std::uint8_t* verdict;
};

// Reads row `row` into `values` (rows.width of them), in single precision.
void readRowValues(const Rows& rows, std::size_t row, float* values);

// For spectra, turns the row's spectrum in `values` into X, Y, Z in its first three values;
// false, with the input fault in `fault`, where it gives none. Other rows pass as they are.
bool weighSpectrum(const RowSetup& setup, float* values, Outcome& fault);

// Converts every row on `jobs` threads (fewer for few rows), a block of rows at a time; once
// `stop` is set, each thread stops after its block and the rows left are not converted.
void convertRows(const clsConvCalculator& calc, const RowSetup& setup, const Rows& rows,
                 const Results& results, unsigned jobs, const std::atomic<bool>& stop);

// The CPUs this process may run on.
unsigned usableCpus();

// The rows as the command line writes them in its line format: the name and a tab where a row
// has one, then each end equation's line, or the outcome's message in their place.
std::vector<std::string> resultLines(const RowSetup& setup, const Results& results,
                                     std::size_t count, const std::vector<std::string>& names);

}  // namespace tintovar::python
