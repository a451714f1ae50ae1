// The arguments of tintovar.convert read into a report: its equations, observer and white, its
// standard, factors and tolerance, spectra and names. Refusals say what the command line says,
// with each argument named as Python spells it.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion/difference.h"
#include "conversion/equation_names.h"
#include "python/row_conversion.h"

namespace tintovar::python {

namespace py = pybind11;

// The keyword arguments beyond the equations, observer, illuminant and threads.
struct ReportArguments {
    py::object standard, standardRow, pairs, weights, tolerance, wavelengths, reflectance, bandpass,
        names, adaptTo, cat;
};

// Everything a conversion's rows go through, and the names that go with them. The setup points
// into the report's own ends and difference, so a report stays where it was made.
struct Report {
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    std::vector<EquationCode> ends;
    DifferenceSettings difference;
    RowSetup setup;
    std::vector<std::string> names;  // one per row, or none
};

// The observer, the illuminant and the start looked up as the command line does, for the lists
// and the white; ValueError or TypeError naming what is wrong.
NamedConversion settingsFor(const std::string& start, const std::string& end,
                            const py::handle& observer, const std::string& illuminant);

// Reads every argument that does not need the rows; ValueError or TypeError.
std::shared_ptr<Report> readReport(const py::handle& start, const py::handle& end,
                                   const py::handle& observer, const py::handle& illuminant,
                                   const ReportArguments& arguments);

// The values as an array of shape (n, width) for the report (3, 6 for pairs, or one column per
// wavelength), in single or double precision: the caller's own array when it is one already,
// whatever its strides, else a double copy of numbers of another type.
py::array valueArray(const py::handle& values, const RowSetup& setup);

// The names, checked against the rows, and the standard of the differences, taken from its
// values or from a row; ValueError where it cannot be converted.
void takeStandard(const clsConvCalculator& calc, Report& report, const Rows& rows,
                  const ReportArguments& arguments);

}  // namespace tintovar::python
