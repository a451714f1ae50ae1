// The C++ half of the Python module tintovar: conversion of whole arrays, the offered equations
// and the reference whites. The Python half (tintovar/__init__.py) documents the interface.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <stdexcept>
#include <string>

#include "conversion/equation_names.h"
#include "python/qc_run.h"
#include "python/row_conversion.h"

namespace py = pybind11;

namespace tintovar::python {

namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

// The observer as 2 or 10, given as a number or a text.
std::string observerText(const py::handle& observer) {
    const bool number = py::isinstance<py::int_>(observer) && !py::isinstance<py::bool_>(observer);
    if (number || py::isinstance<py::str>(observer)) return py::str(observer);
    throw py::type_error("observer must be 2 or 10, not a " +
                         std::string(py::str(observer.get_type().attr("__name__"))));
}

NamedConversion settingsFor(const std::string& start, const std::string& end,
                            const py::handle& observer, const std::string& illuminant) {
    try {
        return conversionNamed(start, end, observerText(observer), illuminant);
    } catch (const std::invalid_argument& error) {
        throw py::value_error(error.what());
    }
}

std::string shapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t d = 0; d < array.ndim(); ++d)
        text += (d ? ", " : "") + std::to_string(array.shape(d));
    return text + (array.ndim() == 1 ? ",)" : ")");
}

// The values as an array of shape (n, 3) in single or double precision: the caller's own array
// when it is one already, whatever its strides, else a double copy of numbers of another type.
py::array valueArray(const py::handle& values) {
    py::array array = py::array::ensure(values);
    if (!array) throw py::type_error("values must be an array of numbers of shape (n, 3)");
    const char kind = array.dtype().kind();
    if (kind != 'f' && kind != 'i' && kind != 'u')
        throw py::type_error("values must be numbers, not of dtype " +
                             std::string(py::str(array.dtype())));
    if (array.ndim() != 2 || array.shape(1) != 3)
        throw py::value_error("values must have shape (n, 3), not " + shapeText(array));
    const bool single = array.dtype().is(py::dtype::of<float>());
    if (single || array.dtype().is(py::dtype::of<double>())) return array;
    return py::array_t<double>::ensure(array);
}

unsigned jobCount(const py::object& jobs) {
    if (jobs.is_none()) return usableCpus();
    if (!py::isinstance<py::int_>(jobs) || py::isinstance<py::bool_>(jobs))
        throw py::type_error("jobs must be a whole number or None");
    const long count = jobs.cast<long>();
    if (count < 1) throw py::value_error("jobs must be at least 1, not " + std::to_string(count));
    return static_cast<unsigned>(std::min(count, 1024L));
}

// What convert returns: the numbers, the statuses and the lines, which are written only when
// asked for.
class Result {
public:
    Result(const NamedConversion& settings, py::ssize_t rows)
        : settings_(settings),
          values_({rows, py::ssize_t(resultLayout(settings.end->code).count)}),
          status_(rows),
          complementary_(settings.end->code == equation::YWdPe ? std::size_t(rows) : 0) {}

    Results places() {
        return {values_.mutable_data(), status_.mutable_data(),
                complementary_.empty() ? nullptr : complementary_.data()};
    }

    const py::array_t<float>& values() const { return values_; }
    const py::array_t<Status>& status() const { return status_; }
    py::ssize_t size() const { return status_.size(); }

    py::tuple columns() const {
        const ResultLayout& layout = resultLayout(settings_.end->code);
        py::tuple names(layout.count);
        for (int f = 0; f < layout.count; ++f)
            names[f] = py::str(std::string(columnName(layout.fields[f].label)));
        return names;
    }

    std::vector<std::string> lines() const {
        return resultLines(settings_, values_.data(), status_.data(),
                           complementary_.empty() ? nullptr : complementary_.data(),
                           std::size_t(size()));
    }

    std::string repr() const {
        return "<tintovar.Result: " + std::to_string(size()) + " rows to '" +
               std::string(settings_.end->text) + "'>";
    }

private:
    NamedConversion settings_;
    py::array_t<float> values_;
    py::array_t<Status> status_;
    std::vector<std::uint8_t> complementary_;
};

Result convertValues(const py::handle& values, const std::string& start, const std::string& end,
                     const py::handle& observer, const std::string& illuminant,
                     const py::object& jobs) {
    const NamedConversion settings = settingsFor(start, end, observer, illuminant);
    const unsigned threads = jobCount(jobs);
    const py::array array = valueArray(values);
    const Rows rows{static_cast<const std::byte*>(array.data()), std::size_t(array.shape(0)),
                    array.strides(0), array.strides(1), array.itemsize() == sizeof(double)};
    Result result(settings, array.shape(0));
    const Results places = result.places();
    {
        py::gil_scoped_release unlocked;
        convertRows(calculator(), settings, rows, places, threads);
    }
    // Read-only, so that the lines always show the numbers that were computed.
    result.values().attr("setflags")(py::arg("write") = false);
    result.status().attr("setflags")(py::arg("write") = false);
    return result;
}

template <class Entry>
py::list offeredTexts(std::span<const Entry> list, const NamedConversion& settings) {
    py::list texts;
    for (const Entry& entry : list)
        if (refusal(entry.text, entry.offer, settings.observer, settings.illuminant).empty())
            texts.append(py::str(std::string(entry.text)));
    return texts;
}

py::dict equations(const py::handle& observer, const std::string& illuminant) {
    const NamedConversion settings = settingsFor("xyz", "xyz", observer, illuminant);
    py::dict lists;
    lists["start"] = offeredTexts(startEquationList(), settings);
    lists["color"] = offeredTexts(colorEquationList(), settings);
    lists["whiteness"] = offeredTexts(whiteEquationList(), settings);
    lists["difference"] = offeredTexts(differenceEquationList(), settings);
    return lists;
}

py::tuple white(const py::handle& observer, const std::string& illuminant) {
    const NamedConversion settings = settingsFor("xyz", "xyz", observer, illuminant);
    float X = 0, Y = 0, Z = 0;
    calculator().WhitePoint(settings.observer, settings.illuminant, X, Y, Z);
    return py::make_tuple(X, Y, Z);
}

}  // namespace

}  // namespace tintovar::python

PYBIND11_MODULE(_tintovar, module) {
    using namespace tintovar::python;
    module.doc() = "The C++ half of tintovar; see help(tintovar).";
    py::class_<Result>(module, "Result", "The numbers, statuses and lines of one convert call.")
        .def_property_readonly("values", &Result::values)
        .def_property_readonly("status", &Result::status)
        .def_property_readonly("columns", &Result::columns)
        .def("lines", &Result::lines)
        .def("__len__", &Result::size)
        .def("__repr__", &Result::repr);
    module.def("convert", &convertValues,
               "Converts every row of an (n, 3) array from the start to the end equation.",
               py::arg("values"), py::arg("start") = "xyz", py::arg("end") = "lab",
               py::arg("observer") = 10, py::arg("illuminant") = "D65",
               py::arg("jobs") = py::none());
    module.def("equations", &equations,
               "The list texts offered for the observer and illuminant: start, color, whiteness.",
               py::arg("observer") = 10, py::arg("illuminant") = "D65");
    module.def("white", &white, "The reference white X, Y, Z of the observer and illuminant.",
               py::arg("observer") = 10, py::arg("illuminant") = "D65");
    module.def("usable_cpus", &usableCpus, "The CPUs this process may run on.");
    registerQcRun(module, calculator());
    module.attr("CONVERTED") = kConverted;
    module.attr("OUT_OF_BOUNDS") = kOutOfBounds;
    module.attr("INPUT_FAULT") = kInputFault;
    module.attr("OUTPUT_FAULT") = kOutputFault;
}
