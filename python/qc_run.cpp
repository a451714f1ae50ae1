#include "python/qc_run.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "calculator/spectral_weights.h"
#include "conversion/equation_names.h"
#include "conversion/outcome_text.h"
#include "conversion/qc_run.h"
#include "conversion/qc_summary.h"
#include "conversion/result_line.h"

namespace py = pybind11;

namespace tintovar::python {

namespace {

constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

[[noreturn]] void refuse(const std::string& why) { throw py::value_error(why); }

// A name or a list of names, as texts.
std::vector<std::string> namesOf(const py::handle& names, const char* argument) {
    if (py::isinstance<py::str>(names)) return {names.cast<std::string>()};
    try {
        return names.cast<std::vector<std::string>>();
    } catch (const py::cast_error&) {
        throw py::type_error(std::string(argument) + " must be a name or a list of names");
    }
}

// limits="dL=-1:1,dC=0.8", or a dict such as {"dL": (-1, 1), "dC": 0.8}, read as the command line
// reads its text.
qc::Limits limitsOf(const py::handle& limits) {
    std::string text;
    if (py::isinstance<py::str>(limits)) {
        text = limits.cast<std::string>();
    } else if (py::isinstance<py::dict>(limits)) {
        for (const auto& [name, bound] : limits.cast<py::dict>()) {
            text += (text.empty() ? "" : ",") + py::str(name).cast<std::string>() + "=";
            if (py::isinstance<py::tuple>(bound) || py::isinstance<py::list>(bound)) {
                const auto pair = bound.cast<std::vector<double>>();
                if (pair.size() != 2) refuse("limits= takes (low, high) or one number per name");
                text += py::repr(py::float_(pair[0])).cast<std::string>() + ":" +
                        py::repr(py::float_(pair[1])).cast<std::string>();
            } else {
                text += py::repr(py::float_(bound.cast<double>())).cast<std::string>();
            }
        }
    } else {
        throw py::type_error("limits must be a text such as 'dL=-1:1' or a dict");
    }
    try {
        return qc::parseLimits(text, '.');
    } catch (const std::invalid_argument& error) {
        refuse(std::string(error.what()).replace(0, 8, "limits="));
    }
}

DifferenceFormula miFormulaOf(const std::string& name) {
    if (const auto formula = qc::findMiFormula(name)) return *formula;
    refuse("unknown mi_formula '" + name + "' (deab, de94, de00 or cmc)");
}

qc::MiCorrection miCorrectionOf(const std::string& name) {
    if (const auto correction = qc::findMiCorrection(name)) return *correction;
    refuse("unknown mi_correction '" + name + "' (additive or multiplicative)");
}

// Evenly spaced wavelengths in nm, whole numbers, as the weights are computed for.
SpectralSampling samplingOf(const py::handle& wavelengths) {
    std::vector<double> nm;
    try {
        nm = wavelengths.cast<std::vector<double>>();
    } catch (const py::cast_error&) {
        throw py::type_error("wavelengths must be a list of numbers in nm");
    }
    if (nm.size() < 2) refuse("wavelengths= needs at least three wavelengths");
    const double interval = nm[1] - nm[0];
    for (std::size_t i = 0; i < nm.size(); ++i)
        if (nm[i] != std::round(nm[i]) || nm[i] != nm[0] + interval * double(i))
            refuse("wavelengths= must be whole nanometres evenly spaced");
    return {int(nm[0]), int(interval), int(nm.size())};
}

// A run's settings, what its samples go through, and the names of what it gives.
struct Run {
    const clsConvCalculator* calc = nullptr;  // the module's
    qc::Plan plan;
    EquationCode start = equation::XYZ;
    bool spectra = false;
    float fullScale = 100;
    std::vector<const TristimulusWeights*> weights;  // per illuminant, for spectra
    std::vector<DifferenceSettings> standards;       // per illuminant
    std::vector<std::string> columns;
    std::size_t lineCount = 0;       // of a row
    int width = 3;                   // values per input row
    std::vector<std::string> names;  // one per row, or none
};

// What qc_run takes besides the equations, the observer, the illuminants and the threads.
constexpr const char* kOptions[] = {"standard",    "standard_row", "weights", "tolerance",
                                    "wavelengths", "reflectance",  "limits",  "mi_correction",
                                    "mi_formula",  "names"};

// A row's values in the start equation under each illuminant, from its numbers.
void samplesOf(const Run& run, const float* row, Tristimulus* under) {
    for (std::size_t place = 0; place < run.plan.illuminants.size(); ++place) {
        if (run.spectra)
            Spectrum2XYZ(*run.weights[place], {row, std::size_t(run.width)}, run.fullScale,
                         under[place].X, under[place].Y, under[place].Z);
        else
            under[place] = {row[0], row[1], row[2]};
    }
}

// The standard under each illuminant, from its values in the start equation.
void takeStandard(Run& run, const std::vector<float>& values) {
    Tristimulus under[qc::kMostIlluminants];
    try {
        samplesOf(run, values.data(), under);
        std::vector<Tristimulus> xyz;
        for (std::size_t place = 0; place < run.plan.illuminants.size(); ++place) {
            const Tristimulus& v = under[place];
            const Outcome o = convert(*run.calc, {run.plan.observer,
                                                  run.plan.illuminants[place],
                                                  run.start,
                                                  equation::XYZ,
                                                  {v.X, v.Y, v.Z}});
            if (o.kind != OutcomeKind::Converted) refuse("the standard cannot be converted");
            xyz.push_back(o.xyz);
        }
        run.standards = qc::standardsUnder(*run.calc, run.plan, xyz);
    } catch (const CalcError& error) {
        refuse(std::string("the standard cannot be converted: ") + error.what());
    }
}

class QcResult {
public:
    QcResult(std::shared_ptr<const Run> run, std::size_t rows)
        : run_(std::move(run)),
          values_({py::ssize_t(rows), py::ssize_t(run_->columns.size())}),
          status_(py::ssize_t(rows)),
          judgements_(rows * run_->plan.illuminants.size()),
          layouts_(rows * run_->lineCount) {}

    // Converts rows [begin, end) of `values` (rows × width).
    void convert(const float* values, std::size_t begin, std::size_t end) {
        qc::RowResult row;
        Tristimulus under[qc::kMostIlluminants];
        const std::size_t columns = run_->columns.size(), whites = run_->plan.illuminants.size();
        float* out = values_.mutable_data();
        for (std::size_t r = begin; r < end; ++r) {
            Outcome outcome{};
            try {
                samplesOf(*run_, values + r * std::size_t(run_->width), under);
                outcome = qc::convertSample(*run_->calc, run_->plan, run_->start, run_->standards,
                                            {under, whites}, row);
            } catch (const CalcError& error) {
                outcome.kind = OutcomeKind::InputFault;
            }
            status_.mutable_data()[r] = std::uint8_t(outcome.kind);
            float* at = out + r * columns;
            if (outcome.kind != OutcomeKind::Converted) {
                std::fill(at, at + columns, kNotANumber);
                continue;
            }
            for (std::size_t l = 0; l < row.lines.size(); ++l) {
                const ResultLine& line = row.lines[l];
                at = std::copy(line.values, line.values + line.layout->count, at);
                layouts_[r * run_->lineCount + l] = line.layout;
            }
            std::copy(row.judgements.begin(), row.judgements.end(),
                      judgements_.begin() + std::ptrdiff_t(r * whites));
        }
    }

    const py::array_t<float>& values() const { return values_; }
    const py::array_t<std::uint8_t>& status() const { return status_; }
    py::ssize_t size() const { return status_.size(); }
    py::tuple columns() const { return py::cast(run_->columns); }

    // "Pass" or "Fail …" per row where the run judges, None for a row not converted.
    py::object verdict() const {
        if (!run_->plan.judges()) return py::none();
        py::list verdicts;
        for (py::ssize_t r = 0; r < size(); ++r)
            verdicts.append(converted(r) ? py::cast(qc::verdictText(run_->plan, rowAt(r)))
                                         : py::none());
        return verdicts;
    }

    // As the command line writes them, a row's name and a tab first where it has one.
    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        for (py::ssize_t r = 0; r < size(); ++r) {
            std::string line = run_->names.empty() ? "" : run_->names[std::size_t(r)] + '\t';
            line += converted(r) ? qc::runLine(run_->plan, rowAt(r), '.')
                                 : std::string(outcomeText(status_.data()[r]));
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // Per value column its count, mean, sd, min, median, p95 and max; then the rows that passed,
    // failed and were not converted, as the summary file of the command line gives them.
    py::dict summary() const {
        qc::Summary summary(run_->columns);
        for (py::ssize_t r = 0; r < size(); ++r) {
            if (!converted(r)) {
                summary.addNotConverted();
                continue;
            }
            summary.addConverted(values_.data() + r * py::ssize_t(run_->columns.size()),
                                 run_->plan.judges(), rowAt(r).passed());
        }
        py::dict figures;
        for (std::size_t c = 0; c < run_->columns.size(); ++c) {
            const qc::ColumnStatistics s = summary.statistics(c);
            py::dict column;
            column["count"] = s.count;
            for (const auto& [name, value] : {std::pair{"mean", s.mean},
                                              {"sd", s.sd},
                                              {"min", s.min},
                                              {"median", s.median},
                                              {"p95", s.p95},
                                              {"max", s.max}})
                column[name] = s.count > 0 ? py::cast(value) : py::none();
            figures[py::str(run_->columns[c])] = column;
        }
        figures["Pass"] = summary.passed();
        figures["Fail"] = summary.failed();
        figures["not converted"] = summary.notConverted();
        return figures;
    }

private:
    bool converted(py::ssize_t r) const {
        return status_.data()[r] == std::uint8_t(OutcomeKind::Converted);
    }

    static std::string_view outcomeText(std::uint8_t status) {
        switch (OutcomeKind(status)) {
            case OutcomeKind::OutOfBounds: return kOutOfBoundsText;
            case OutcomeKind::InputFault: return kInputFaultText;
            case OutcomeKind::OutputFault: return kOutputFaultText;
            case OutcomeKind::Converted: break;
        }
        return {};
    }

    // The row's lines and judgements again, from its values and layouts.
    qc::RowResult rowAt(py::ssize_t r) const {
        qc::RowResult row;
        const float* at = values_.data() + r * py::ssize_t(run_->columns.size());
        for (std::size_t l = 0; l < run_->lineCount; ++l) {
            ResultLine line{layouts_[std::size_t(r) * run_->lineCount + l], {}};
            std::copy(at, at + line.layout->count, line.values);
            at += line.layout->count;
            row.lines.push_back(line);
        }
        const std::size_t whites = run_->plan.illuminants.size();
        row.judgements.assign(judgements_.begin() + std::ptrdiff_t(std::size_t(r) * whites),
                              judgements_.begin() + std::ptrdiff_t(std::size_t(r + 1) * whites));
        return row;
    }

    std::shared_ptr<const Run> run_;
    py::array_t<float> values_;
    py::array_t<std::uint8_t> status_;
    std::vector<qc::Judgement> judgements_;
    std::vector<const ResultLayout*> layouts_;
};

std::shared_ptr<Run> readRun(const py::handle& start, const py::handle& end,
                             const py::handle& observer, const py::handle& illuminant,
                             const py::dict& options) {
    for (const auto& [key, value] : options) {
        const std::string name = py::str(key).cast<std::string>();
        if (std::find(std::begin(kOptions), std::end(kOptions), name) == std::end(kOptions))
            throw py::type_error("convert() got an unexpected keyword argument '" + name + "'");
    }
    auto run = std::make_shared<Run>();
    qc::Plan& plan = run->plan;
    const auto observerIndex = findObserver(py::str(observer).cast<std::string>());
    if (!observerIndex) refuse("observer must be 2 or 10");
    plan.observer = *observerIndex;
    for (const std::string& name : namesOf(illuminant, "illuminant")) {
        const auto index = findIlluminant(name);
        if (!index) refuse("unknown illuminant '" + name + "'");
        plan.illuminants.push_back(*index);
    }
    for (const std::string& name : namesOf(end, "end")) {
        if (qc::namesMetamerismIndex(name)) {
            plan.ends.push_back(qc::kMetamerismIndex);
            continue;
        }
        const EndEquation* found = findEndEquation(name);
        if (!found) refuse("'" + name + "' is not an end equation");
        plan.ends.push_back(found->code);
    }
    const std::string startName = py::str(start).cast<std::string>();
    run->spectra = startName == "spectrum";
    if (!run->spectra) {
        const StartEquation* found = findStartEquation(startName);
        if (!found) refuse("'" + startName + "' is not a start equation");
        run->start = found->code;
        if (plan.illuminants.size() > 1)
            refuse("several illuminants need start='spectrum': the values of '" +
                   std::string(found->text) + "' belong to one illuminant");
    }
    const auto option = [&](const char* name) {
        return options.contains(name) ? py::object(options[name]) : py::object(py::none());
    };
    if (!option("limits").is_none()) plan.limits = limitsOf(option("limits"));
    if (!option("tolerance").is_none())
        plan.difference.tolerance = option("tolerance").cast<float>();
    if (!option("weights").is_none()) {
        const auto k = option("weights").cast<std::vector<float>>();
        if (k.size() == 3)
            plan.difference.factors = {k[0], k[1], k[2]};
        else if (k.size() == 2)
            plan.difference.cmc = {k[0], k[1]};
        else
            refuse("weights= takes (kL, kC, kH) or (l, c)");
    }
    if (!option("mi_correction").is_none())
        plan.mi.correction = miCorrectionOf(option("mi_correction").cast<std::string>());
    if (!option("mi_formula").is_none())
        plan.mi.formula = miFormulaOf(option("mi_formula").cast<std::string>());
    plan.mi.factors = plan.difference.factors;
    plan.mi.cmc = plan.difference.cmc;
    try {
        qc::requireCarriedOut(plan);
    } catch (const std::invalid_argument& error) {
        refuse(error.what());
    }
    if (run->spectra) {
        if (option("wavelengths").is_none()) refuse("start='spectrum' needs wavelengths=");
        const SpectralSampling sampling = samplingOf(option("wavelengths"));
        const py::object reflectance = option("reflectance");
        const std::string scale =
            reflectance.is_none() ? "percent" : reflectance.cast<std::string>();
        if (scale != "percent" && scale != "fraction")
            refuse("reflectance must be 'percent' or 'fraction'");
        run->fullScale = scale == "percent" ? 100 : 1;
        try {
            for (const IlluminantIndex white : plan.illuminants)
                run->weights.push_back(&tristimulusWeights(plan.observer, white, sampling));
        } catch (const SpectrumError& error) {
            refuse(error.what());
        }
        run->width = sampling.count;
    }
    run->columns = qc::valueColumns(plan);
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place)
        run->lineCount += std::size_t(plan.linesUnder(place));
    return run;
}

// The rows as single-precision numbers, row after row, `width` per row.
std::vector<float> rowsOf(const py::handle& values, int width) {
    const auto array =
        py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
    if (!array) throw py::type_error("values must be an array of numbers");
    if (array.ndim() != 2 || array.shape(1) != width)
        refuse("values must have shape (n, " + std::to_string(width) + ")");
    std::vector<float> rows(std::size_t(array.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = float(array.data()[i]);
    return rows;
}

QcResult qcRun(const clsConvCalculator& calc, const py::handle& values, const py::handle& start,
               const py::handle& end, const py::handle& observer, const py::handle& illuminant,
               const py::object& jobs, const py::kwargs& options) {
    const std::shared_ptr<Run> run = readRun(start, end, observer, illuminant, options);
    run->calc = &calc;
    const std::vector<float> rows = rowsOf(values, run->width);
    const std::size_t count = rows.size() / std::size_t(run->width);
    if (options.contains("names") && !options["names"].is_none()) {
        run->names = options["names"].cast<std::vector<std::string>>();
        if (run->names.size() != count) refuse("names= needs one name per row");
    }
    if (run->plan.hasDifference()) {
        std::vector<float> standard;
        if (options.contains("standard_row") && !options["standard_row"].is_none()) {
            const py::object row = options["standard_row"];
            std::size_t index = count;
            if (py::isinstance<py::str>(row)) {
                const auto named =
                    std::find(run->names.begin(), run->names.end(), row.cast<std::string>());
                index = std::size_t(named - run->names.begin());
            } else {
                index = row.cast<std::size_t>();
            }
            if (index >= count) refuse("standard_row= names no row");
            standard.assign(rows.begin() + std::ptrdiff_t(index * std::size_t(run->width)),
                            rows.begin() + std::ptrdiff_t((index + 1) * std::size_t(run->width)));
        } else if (options.contains("standard") && !options["standard"].is_none()) {
            if (run->plan.illuminants.size() > 1)
                refuse("with several illuminants the standard is a row: standard_row=");
            standard = options["standard"].cast<std::vector<float>>();
            if (int(standard.size()) != run->width)
                refuse("standard= takes " + std::to_string(run->width) + " values");
        } else {
            refuse("a colour difference or the metamerism index needs standard= or standard_row=");
        }
        takeStandard(*run, standard);
    }
    QcResult result(run, count);
    const unsigned threads =
        jobs.is_none() ? std::max(1u, std::thread::hardware_concurrency()) : jobs.cast<unsigned>();
    {
        py::gil_scoped_release unlocked;
        const std::size_t parts =
            std::max<std::size_t>(1, std::min<std::size_t>(threads, count / 4096 + 1));
        std::vector<std::thread> workers;
        for (std::size_t p = 0; p < parts; ++p)
            workers.emplace_back([&, p] {
                result.convert(rows.data(), count * p / parts, count * (p + 1) / parts);
            });
        for (std::thread& worker : workers) worker.join();
    }
    result.values().attr("setflags")(py::arg("write") = false);
    result.status().attr("setflags")(py::arg("write") = false);
    return result;
}

}  // namespace

void registerQcRun(py::module_& module, const clsConvCalculator& calc) {
    py::class_<QcResult>(module, "QcResult",
                         "The numbers, statuses, verdicts and lines of a QC run.")
        .def_property_readonly("values", &QcResult::values)
        .def_property_readonly("status", &QcResult::status)
        .def_property_readonly("verdict", &QcResult::verdict)
        .def_property_readonly("columns", &QcResult::columns)
        .def("lines", &QcResult::lines)
        .def("summary", &QcResult::summary)
        .def("__len__", &QcResult::size);
    module.def(
        "qc_run",
        [&calc](const py::handle& values, const py::handle& start, const py::handle& end,
                const py::handle& observer, const py::handle& illuminant, const py::object& jobs,
                const py::kwargs& options) {
            return qcRun(calc, values, start, end, observer, illuminant, jobs, options);
        },
        "A QC run: see help(tintovar.convert).", py::arg("values"), py::arg("start") = "xyz",
        py::arg("end") = "lab", py::arg("observer") = 10, py::arg("illuminant") = "D65",
        py::arg("jobs") = py::none());
}

}  // namespace tintovar::python
