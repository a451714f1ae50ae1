// Many rows of three values converted at once, on several threads, for the Python module.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "conversion/conversion.h"
#include "conversion/equation_names.h"

namespace tintovar::python {

// The status of a row: the outcome's kind as a small number.
using Status = std::uint8_t;
inline constexpr Status kConverted = Status(OutcomeKind::Converted),
                        kOutOfBounds = Status(OutcomeKind::OutOfBounds),
                        kInputFault = Status(OutcomeKind::InputFault),
                        kOutputFault = Status(OutcomeKind::OutputFault);

// Rows of three numbers anywhere in memory: row r, column c at data + r * rowStride +
// c * columnStride bytes, in single or double precision.
struct Rows {
    const std::byte* data;
    std::size_t count;
    std::ptrdiff_t rowStride, columnStride;
    bool doublePrecision;
};

// Where the results go: `values` holds count × the layout's numbers per row (not a number where
// a row was not converted), `status` one status per row, and `complementary`, when not null, one
// flag per row that says a "Y Wd Pe" line names a complementary wavelength.
struct Results {
    float* values;
    Status* status;
    std::uint8_t* complementary;
};

// Converts every row on `jobs` threads (fewer for few rows), a block of rows at a time; once
// `stop` is set, each thread stops after its block and the rows left are not converted.
void convertRows(const clsConvCalculator& calc, const NamedConversion& settings, const Rows& rows,
                 const Results& results, unsigned jobs, const std::atomic<bool>& stop);

// The CPUs this process may run on.
unsigned usableCpus();

// The lines of converted rows as the window writes them, the outcome's message in place of the
// others.
std::vector<std::string> resultLines(const NamedConversion& settings, const float* values,
                                     const Status* status, const std::uint8_t* complementary,
                                     std::size_t count);

}  // namespace tintovar::python
