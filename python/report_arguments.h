// The arguments of tintovar.convert read into a report: its equations, observer and white, its
// standard, factors and tolerance, spectra and names. Refusals say what the command line says,
// with each argument named as Python spells it.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <span>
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

// The readers of single arguments, which the QC run shares; each raises ValueError or TypeError
// in the words of convert's refusals.

// A text argument; TypeError naming `what` for anything else.
std::string textArgument(const py::handle& value, const char* what);
// jobs=: None for every CPU this process may use, else 1 to 1024 threads.
unsigned jobCount(const py::object& jobs);
// start="spectrum", in any case.
bool namesSpectra(std::string_view start);
// Why a standard's outcome is no standard, after what names it ("The standard", "the standard
// \"std\"").
[[noreturn]] void refuseStandard(const std::string& standard, const Outcome& outcome);

// end= as names: one, several separated by commas, or a list.
std::vector<std::string> endNames(const py::handle& end);
// The end equation of that name, offered for the observer and the white the ends are computed
// under.
const EndEquation& offeredEnd(const std::string& name, const ReportSettings& settings);
// weights= as its sets: one set, or a list of sets of both kinds.
std::vector<py::handle> weightSets(const py::handle& weights);
// One set of weights: (kL, kC, kH) or (l, c), positive numbers.
std::vector<float> weightFactors(const py::handle& set);
float toleranceOf(const py::handle& tolerance);
// adapt_to= and cat= into the white adapted to and the transform.
void readAdaptation(const py::handle& adaptTo, const py::handle& cat, IlluminantIndex& white,
                    AdaptationTransform& transform);

// Spectra: the weights of their wavelengths under each white, and the full scale of the values.
struct SpectraArguments {
    py::handle wavelengths, reflectance, bandpass;
};
struct SpectraReading {
    std::vector<const TristimulusWeights*> weights;  // one per white
    float fullScale = 100;
};
SpectraReading readSpectraUnder(const SpectraArguments& arguments, ObserverIndex observer,
                                std::span<const IlluminantIndex> whites);

// names=, one text per row, checked against the count of rows.
std::vector<std::string> readNames(const py::handle& names, std::size_t rows);
// The row that standard_row= names: its index, counted from the end when negative, or its name
// among `names`; `called` is what the messages name it.
std::size_t standardRowIndex(const py::handle& row, const std::vector<std::string>& names,
                             std::size_t rows, std::string& called);

// Reads every argument that does not need the rows; ValueError or TypeError.
std::shared_ptr<Report> readReport(const py::handle& start, const py::handle& end,
                                   const py::handle& observer, const py::handle& illuminant,
                                   const ReportArguments& arguments);

// The values as an array of shape (n, width) for the report (3, 6 for pairs, or one column per
// wavelength), in single or double precision: the caller's own array when it is one already,
// whatever its strides, else a double copy of numbers of another type.
py::array valueArray(const py::handle& values, const RowSetup& setup);
py::array valueArray(const py::handle& values, int width);
// The rows of such an array, where they lie.
Rows rowsOf(const py::array& array);

// The names, checked against the rows, and the standard of the differences, taken from its
// values or from a row; ValueError where it cannot be converted.
void takeStandard(const clsConvCalculator& calc, Report& report, const Rows& rows,
                  const ReportArguments& arguments);

}  // namespace tintovar::python
