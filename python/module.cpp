// The C++ half of the Python module tintovar: conversion of whole arrays, the offered equations
// and the reference whites. The Python half (tintovar/__init__.py) documents the interface.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include "conversion/equation_names.h"
#include "python/qc_run.h"
#include "python/report_arguments.h"
#include "python/row_conversion.h"

namespace py = pybind11;

namespace tintovar::python {

namespace {

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

// How often a conversion without the interpreter lock looks for Ctrl+C, and the rows below which
// it ends too soon for that to matter (a few milliseconds) and spares the watch's thread.
constexpr std::chrono::milliseconds kSignalLook{50};
constexpr std::size_t kRowsWithoutWatch = 16384;

// Converts on worker threads while the calling thread looks for signals: a KeyboardInterrupt (or
// whatever a signal handler raises) stops the workers after their block and is raised here,
// within kSignalLook of the signal, the result then freed by the caller's unwinding. A signal
// that comes as the conversion ends is raised too.
void convertInterruptibly(const RowSetup& setup, const Rows& rows, const Results& places,
                          unsigned threads) {
    std::atomic<bool> stop{false};
    if (rows.count <= kRowsWithoutWatch) {
        py::gil_scoped_release unlocked;
        return convertRows(calculator(), setup, rows, places, threads, stop);
    }
    bool interrupted = false;
    {
        py::gil_scoped_release unlocked;
        auto converting = std::async(std::launch::async, [&] {
            convertRows(calculator(), setup, rows, places, threads, stop);
        });
        for (bool done = false; !done && !interrupted;) {
            done = converting.wait_for(kSignalLook) == std::future_status::ready;
            const py::gil_scoped_acquire locked;
            interrupted = PyErr_CheckSignals() != 0;
        }
        stop = true;
        converting.get();
    }
    if (interrupted) throw py::error_already_set();
}

// Whether some line may take another layout or a verdict, which each row's marks then record.
bool needsMarks(const std::vector<EquationCode>& ends) {
    return std::ranges::any_of(ends, [](EquationCode end) {
        return isDifference(end) || &resultLayout(end, true) != &resultLayout(end);
    });
}

// What convert returns: the numbers, the statuses, the verdicts and the lines, which are written
// only when asked for.
class Result {
public:
    Result(std::shared_ptr<const Report> report, py::ssize_t rows)
        : report_(std::move(report)),
          values_({rows, py::ssize_t(report_->setup.valueCount)}),
          status_(rows),
          marks_(needsMarks(report_->ends) ? std::size_t(rows) * report_->ends.size() : 0),
          verdict_(report_->difference.tolerance ? std::size_t(rows) : 0) {}

    Results places() {
        return {values_.mutable_data(), status_.mutable_data(),
                marks_.empty() ? nullptr : marks_.data(),
                report_->difference.tolerance ? verdict_.data() : nullptr};
    }

    const py::array_t<float>& values() const { return values_; }
    const py::array_t<Status>& status() const { return status_; }
    py::ssize_t size() const { return status_.size(); }

    // "Pass" or "Fail" per row, "" where a row was not converted; None without a tolerance.
    py::object verdict() const {
        if (!report_->difference.tolerance) return py::none();
        py::array_t<std::uint8_t> codes(py::ssize_t(verdict_.size()), verdict_.data());
        const py::object numpy = py::module_::import("numpy");
        const py::object texts = numpy.attr("array")(py::make_tuple("", "Pass", "Fail"));
        py::object verdicts = texts[codes];
        verdicts.attr("setflags")(py::arg("write") = false);
        return verdicts;
    }

    py::tuple columns() const {
        py::list names;
        for (const EquationCode end : report_->ends) {
            const ResultLayout& layout = resultLayout(end);
            for (int f = 0; f < layout.count; ++f)
                names.append(py::str(std::string(columnName(layout.fields[f].label))));
        }
        return py::tuple(names);
    }

    py::object names() const {
        if (report_->names.empty()) return py::none();
        return py::cast(report_->names);
    }

    std::vector<std::string> lines() const {
        // Only read here: the arrays are read-only once converted.
        const Results converted{
            const_cast<float*>(values_.data()), const_cast<Status*>(status_.data()),
            marks_.empty() ? nullptr : const_cast<std::uint8_t*>(marks_.data()), nullptr};
        return resultLines(report_->setup, converted, std::size_t(size()), report_->names);
    }

    std::string repr() const {
        std::string ends;
        for (const EquationCode end : report_->ends)
            ends +=
                (ends.empty() ? "'" : ", '") + std::string(equationForCode(end)->end.text) + "'";
        return "<tintovar.Result: " + std::to_string(size()) + " rows to " + ends + ">";
    }

private:
    std::shared_ptr<const Report> report_;
    py::array_t<float> values_;
    py::array_t<Status> status_;
    std::vector<std::uint8_t> marks_;
    std::vector<std::uint8_t> verdict_;
};

Result convertValues(const py::handle& values, const py::handle& start, const py::handle& end,
                     const py::handle& observer, const py::handle& illuminant,
                     const py::object& jobs, const ReportArguments& arguments) {
    const std::shared_ptr<Report> report = readReport(start, end, observer, illuminant, arguments);
    const unsigned threads = jobCount(jobs);
    const py::array array = valueArray(values, report->setup);
    const Rows rows = rowsOf(array);
    takeStandard(calculator(), *report, rows, arguments);
    Result result(report, array.shape(0));
    convertInterruptibly(report->setup, rows, result.places(), threads);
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
        .def_property_readonly("verdict", &Result::verdict)
        .def_property_readonly("columns", &Result::columns)
        .def_property_readonly("names", &Result::names)
        .def("lines", &Result::lines)
        .def("__len__", &Result::size)
        .def("__repr__", &Result::repr);
    module.def(
        "convert",
        [](const py::handle& values, const py::handle& start, const py::handle& end,
           const py::handle& observer, const py::handle& illuminant, const py::object& jobs,
           const py::object& standard, const py::object& standard_row, const py::object& pairs,
           const py::object& weights, const py::object& tolerance, const py::object& wavelengths,
           const py::object& reflectance, const py::object& bandpass, const py::object& names,
           const py::object& adapt_to, const py::object& cat) {
            return convertValues(values, start, end, observer, illuminant, jobs,
                                 {standard, standard_row, pairs, weights, tolerance, wavelengths,
                                  reflectance, bandpass, names, adapt_to, cat});
        },
        "Converts every row of an array from the start to the end equations.", py::arg("values"),
        py::arg("start") = "xyz", py::arg("end") = "lab", py::arg("observer") = 10,
        py::arg("illuminant") = "D65", py::arg("jobs") = py::none(), py::kw_only(),
        py::arg("standard") = py::none(), py::arg("standard_row") = py::none(),
        py::arg("pairs") = false, py::arg("weights") = py::none(),
        py::arg("tolerance") = py::none(), py::arg("wavelengths") = py::none(),
        py::arg("reflectance") = py::none(), py::arg("bandpass") = py::none(),
        py::arg("names") = py::none(), py::arg("adapt_to") = py::none(),
        py::arg("cat") = py::none());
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
