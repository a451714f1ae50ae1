/*
 * Runs a batch of colour conversions for Python and hands back an object that answers for the
 * results. The bound function reads the arguments into a Run, checks the input array against the
 * row width that Run asks for, takes the standard and then lets several threads fill a QcResult.
 * The order matters: the width comes from the settings, the names must be read before a standard
 * row is looked up by name, and the calculator must be set before the standard is converted.
 * QcResult stores numbers, statuses, judgements and line layouts, and rebuilds texts, verdicts and
 * statistics from them on request.
 */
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
#include "python/report_arguments.h"
#include "python/row_conversion.h"

namespace py = pybind11;

namespace tintovar::python {

namespace {

// Fills the value columns of a row that did not convert, so a missing result cannot be taken for a
// number.
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

// Raises a ValueError in Python. Being [[noreturn]], it lets a function that returns a value end
// with a call to it.
[[noreturn]] void refuse(const std::string& why) { throw py::value_error(why); }

// A run's settings, what its samples go through, and the names of what it gives.
struct Run {
    // Not owned. qcRun sets it after readRun returns, and both takeStandard and QcResult::convert
    // dereference it, so it must be set before either runs.
    const clsConvCalculator* calc = nullptr;  // the module's
    qc::Plan plan;
    EquationCode start = equation::XYZ;
    // Borrowed pointers in the order of plan.illuminants, which samplesOf relies on. Whether this
    // list is empty is also what tells a spectral run from one with three values per row.
    std::vector<const TristimulusWeights*> weights;  // per illuminant, for spectra; else none
    float fullScale = 100;
    // Stays empty unless the plan holds a difference; takeStandard then fills it after the
    // settings are complete.
    std::vector<DifferenceSettings> standards;  // per illuminant
    std::vector<std::string> columns;
    // Sum of the plan's lines under each illuminant. QcResult uses it as the step from one row's
    // layouts to the next, so it must match the number of lines that a converted row yields.
    std::size_t lineCount = 0;       // of a row
    int width = 3;                   // values per input row
    std::vector<std::string> names;  // one per row, or none

    bool spectra() const { return !weights.empty(); }
};

// What qc_run takes besides the equations, the observer, the illuminants and the threads.
constexpr const char* kOptions[] = {
    "standard",    "standard_row", "weights", "tolerance",     "wavelengths",
    "reflectance", "bandpass",     "limits",  "mi_correction", "mi_formula",
    "names",       "adapt_to",     "cat"};

// The illuminants: one name or a list of names.
std::vector<std::string> illuminantNames(const py::handle& illuminant) {
    // A single name becomes a list of one, so readRun loops in the same way for both forms.
    if (py::isinstance<py::str>(illuminant)) return {illuminant.cast<std::string>()};
    // An empty list passes here and is refused by readRun.
    try {
        return illuminant.cast<std::vector<std::string>>();
    } catch (const py::cast_error&) {
        throw py::type_error("illuminant must be a name or a list of names");
    }
}

// limits="dL=-1:1,dC=0.8", or a dict such as {"dL": (-1, 1), "dC": 0.8}, read as the command line
// reads its text.
qc::Limits limitsOf(const py::handle& limits) {
    // Both forms end as one text, so a single parser judges them. The dict {"dL": (-1, 1), "dC":
    // 0.8} becomes "dL=-1.0:1.0,dC=0.8".
    std::string text;
    if (py::isinstance<py::str>(limits)) {
        text = limits.cast<std::string>();
    } else if (py::isinstance<py::dict>(limits)) {
        for (const auto& [name, bound] : limits.cast<py::dict>()) {
            text += (text.empty() ? "" : ",") + py::str(name).cast<std::string>() + "=";
            if (py::isinstance<py::tuple>(bound) || py::isinstance<py::list>(bound)) {
                const auto pair = bound.cast<std::vector<double>>();
                if (pair.size() != 2) refuse("limits= takes (low, high) or one number per name");
                // Python's repr of a float writes a decimal point whatever the locale and keeps
                // the full precision, which fits the '.' handed to parseLimits below.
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
        // The first eight characters of the parser's message give way to "limits=", so the message
        // names the Python argument. This depends on how parseLimits opens its messages: if that
        // opening changes length, this count must change with it.
        refuse(std::string(error.what()).replace(0, 8, "limits="));
    }
}

// Turns the name into the formula that the metamerism index uses. An unknown name raises a
// ValueError, so the caller needs no check of its own.
DifferenceFormula miFormulaOf(const std::string& name) {
    if (const auto formula = qc::findMiFormula(name)) return *formula;
    refuse("unknown mi_formula '" + name + "' (deab, de94, de00 or cmc)");
}

qc::MiCorrection miCorrectionOf(const std::string& name) {
    if (const auto correction = qc::findMiCorrection(name)) return *correction;
    refuse("unknown mi_correction '" + name + "' (additive or multiplicative)");
}

// weights=(kL, kC, kH) for de94, de00 and the index's formula, (l, c) for cmc, or a list of
// both kinds.
void readWeights(const py::handle& weights, qc::Plan& plan) {
    // Sets are taken in order, and a later set with the same number of factors replaces an earlier
    // one. The kind that is not given keeps the plan's values.
    for (const py::handle set : weightSets(weights)) {
        // weightFactors lets through two or three positive numbers and nothing else, so the else
        // branch can count on exactly two.
        const std::vector<float> k = weightFactors(set);
        if (k.size() == 3)
            plan.difference.factors = {k[0], k[1], k[2]};
        else
            plan.difference.cmc = {k[0], k[1]};
    }
}

// The values of a row under each illuminant of the run: a spectrum weighted under each, or the
// row's own values under the one illuminant.
void samplesOf(const Run& run, const float* row, Tristimulus* under) {
    // Without spectra the run has one illuminant, because readRun refuses more, so filling the
    // first place is enough.
    if (!run.spectra()) {
        under[0] = {row[0], row[1], row[2]};
        return;
    }
    // Writes one place per entry of run.weights, so the caller's array needs at least that many.
    // The row must hold run.width values, one for each wavelength of the tables.
    for (std::size_t place = 0; place < run.weights.size(); ++place)
        Spectrum2XYZ(*run.weights[place], {row, std::size_t(run.width)}, run.fullScale,
                     under[place].X, under[place].Y, under[place].Z);
}

// The standard under each illuminant, from a row's values in the start equation (a spectrum),
// or from X, Y, Z for spectra's standard= under one illuminant; adapted where the run adapts.
void takeStandard(Run& run, const float* values, bool spectrum, const std::string& called) {
    // samplesOf writes one entry per illuminant of a spectral run, so the plan must not name more
    // than qc::kMostIlluminants.
    Tristimulus under[qc::kMostIlluminants];
    std::vector<Tristimulus> xyz;
    // The block covers the weighting, the conversion and the making of the standards, so a
    // CalcError from any of them reaches Python as a ValueError that names the standard.
    try {
        // The flag is separate from run.spectra() because a spectral run can still be given its
        // standard as X, Y, Z through standard=.
        if (spectrum)
            samplesOf(run, values, under);
        else
            under[0] = {values[0], values[1], values[2]};
        for (std::size_t place = 0; place < run.plan.illuminants.size(); ++place) {
            const Tristimulus& v = under[place];
            // Brings the standard to XYZ. Weighted spectra are XYZ already, so the request starts
            // from there; other values start from the run's own start equation.
            ConversionRequest request{run.plan.observer,
                                      run.plan.illuminants[place],
                                      run.spectra() ? equation::XYZ : run.start,
                                      equation::XYZ,
                                      {v.X, v.Y, v.Z}};
            // The standard gets the same adaptation as the plan prescribes for the samples;
            // without it the two would be compared under different whites.
            request.adaptTo = run.plan.adaptTo;
            request.transform = run.plan.transform;
            const Outcome o = convert(*run.calc, request);
            // refuseStandard throws, so a failed standard never enters xyz and the list keeps one
            // entry per illuminant, in order.
            if (o.kind != OutcomeKind::Converted) refuseStandard(called, o);
            xyz.push_back(o.xyz);
        }
        run.standards = qc::standardsUnder(*run.calc, run.plan, xyz);
    } catch (const CalcError& error) {
        // A CalcError carries no outcome, so one is put together from its number and text to reach
        // the same message as a failed conversion.
        refuseStandard(called, {OutcomeKind::InputFault, {}, {}, error.number(), error.what()});
    }
}

// Holds a run's results in flat arrays sized in advance. Nothing grows while rows are converted,
// so threads can each write their own rows without a lock. The arrays for values and status are
// shown to Python; judgements and layouts serve to rebuild a row's lines later.
class QcResult {
public:
    // Members are set in the order of their declaration, and the sizes below are read through
    // run_, so run_ must remain declared before the arrays. The arrays are made by NumPy, so the
    // constructor needs the GIL.
    QcResult(std::shared_ptr<const Run> run, std::size_t rows)
        : run_(std::move(run)),
          values_({py::ssize_t(rows), py::ssize_t(run_->columns.size())}),
          status_(py::ssize_t(rows)),
          judgements_(rows * run_->plan.illuminants.size()),
          layouts_(rows * run_->lineCount) {}

    // Converts rows [begin, end).
    void convert(const Rows& rows, std::size_t begin, std::size_t end) {
        // These buffers belong to the call, so each thread has its own and reuses it from row to
        // row.
        qc::RowResult row;
        Tristimulus under[qc::kMostIlluminants];
        std::vector<float> values(std::size_t(rows.width));
        const std::size_t columns = run_->columns.size(), whites = run_->plan.illuminants.size();
        float* out = values_.mutable_data();
        for (std::size_t r = begin; r < end; ++r) {
            Outcome outcome{};
            // A CalcError costs just the row that raised it: the row is marked InputFault and the
            // loop goes on. Escaping from a worker thread, the exception would end the whole
            // process.
            try {
                readRowValues(rows, r, values.data());
                samplesOf(*run_, values.data(), under);
                outcome = qc::convertSample(*run_->calc, run_->plan, run_->start, run_->standards,
                                            {under, whites}, row);
            } catch (const CalcError& error) {
                outcome.kind = OutcomeKind::InputFault;
            }
            status_.mutable_data()[r] = std::uint8_t(outcome.kind);
            float* at = out + r * columns;
            if (outcome.kind != OutcomeKind::Converted) {
                // A failed row gets NaN in each column. Its judgements keep their initial state
                // and its layouts stay null, which is why rowAt must not be called for it.
                std::fill(at, at + columns, kNotANumber);
                continue;
            }
            // Lines are packed one after another: with layouts of 3 and 5 values, the second line
            // starts at value 3 of the row. The layout is stored beside them, since the numbers
            // alone do not tell where a line ends. With two lines per row, row 4 has its layouts
            // at 8 and 9.
            for (std::size_t l = 0; l < row.lines.size(); ++l) {
                const ResultLine& line = row.lines[l];
                at = std::copy(line.values, line.values + line.layout->count, at);
                layouts_[r * run_->lineCount + l] = line.layout;
            }
            // Judgements lie row by row with one per illuminant: with 3 illuminants, row 2 takes
            // places 6 to 8.
            std::copy(row.judgements.begin(), row.judgements.end(),
                      judgements_.begin() + std::ptrdiff_t(r * whites));
        }
    }

    // Python receives the array itself, not a copy, so qcRun clears its write flag before the
    // result is handed out.
    const py::array_t<float>& values() const { return values_; }
    const py::array_t<std::uint8_t>& status() const { return status_; }
    py::ssize_t size() const { return status_.size(); }
    py::tuple columns() const { return py::cast(run_->columns); }

    // "Pass" or "Fail …" per row where the run judges, None for a row not converted.
    py::object verdict() const {
        // None here stands for the whole property, not for a list of None, when the run has
        // nothing to judge.
        if (!run_->plan.judges()) return py::none();
        py::list verdicts;
        // converted(r) must be asked first, because rowAt follows layout pointers that are null
        // for a failed row.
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
            // A failed row still yields a line, with the text of its status, so the list keeps one
            // entry per row.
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
            // Failed rows are counted apart and their NaN values never reach the column
            // statistics.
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
            // A column without a single counted value gets None for these figures, so that an
            // empty run is not mistaken for one whose mean is zero.
            for (const auto& [name, value] : {std::pair{"mean", s.mean},
                                              {"sd", s.sd},
                                              {"min", s.min},
                                              {"median", s.median},
                                              {"p95", s.p95},
                                              {"max", s.max}})
                column[name] = s.count > 0 ? py::cast(value) : py::none();
            figures[py::str(run_->columns[c])] = column;
        }
        // The three counts share the dict with the columns, so a reader that walks the dict meets
        // plain numbers as well as dicts.
        figures["Pass"] = summary.passed();
        figures["Fail"] = summary.failed();
        figures["not converted"] = summary.notConverted();
        return figures;
    }

private:
    bool converted(py::ssize_t r) const {
        return status_.data()[r] == std::uint8_t(OutcomeKind::Converted);
    }

    // Meant for rows that failed: the caller has already dealt with Converted, which gives an
    // empty text here.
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
        // Undoes the packing done by convert, so both must agree on the order of values, layouts
        // and judgements. The row must have converted, since line.layout is followed without a
        // check.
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

    // Shared so that the settings live as long as the Python result, which may be kept long after
    // the call that made it.
    std::shared_ptr<const Run> run_;
    py::array_t<float> values_;
    py::array_t<std::uint8_t> status_;
    std::vector<qc::Judgement> judgements_;
    // Borrowed pointers to the layouts that the conversion reported, null for rows that failed.
    // What they point to must outlive this object.
    std::vector<const ResultLayout*> layouts_;
};

// Fills a Run from the arguments, apart from the calculator, the names and the standards, which
// need the caller or the rows. Steps that read the plan come after those that fill it, so new
// settings belong before the check by requireCarriedOut.
std::shared_ptr<Run> readRun(const py::handle& start, const py::handle& end,
                             const py::handle& observer, const py::handle& illuminant,
                             const py::dict& options) {
    // Keyword arguments arrive unchecked through kwargs, so a misspelt name would otherwise be
    // ignored without a word. A new option must be added to kOptions too.
    for (const auto& [key, value] : options) {
        const std::string name = py::str(key).cast<std::string>();
        if (std::find(std::begin(kOptions), std::end(kOptions), name) == std::end(kOptions))
            throw py::type_error("convert() got an unexpected keyword argument '" + name + "'");
    }
    // An option left out and one given as None mean the same.
    const auto option = [&](const char* name) {
        return options.contains(name) ? py::object(options[name]) : py::object(py::none());
    };
    auto run = std::make_shared<Run>();
    qc::Plan& plan = run->plan;
    const std::string startName = textArgument(start, "start");
    const bool spectra = namesSpectra(startName);
    std::string_view startText;
    for (const std::string& name : illuminantNames(illuminant)) {
        // A spectrum has no equation of its own here: it is weighted to XYZ first, so the settings
        // are looked up as for "xyz".
        const NamedConversion named =
            settingsFor(spectra ? "xyz" : startName, "xyz", observer, name);
        plan.observer = named.observer;
        plan.illuminants.push_back(named.illuminant);
        run->start = named.start->code;
        startText = named.start->text;
    }
    // An empty list must stop here, since the loop over the ends below would otherwise leave its
    // pointer null.
    if (plan.illuminants.empty()) refuse("illuminant names no illuminant");
    if (plan.illuminants.size() > 1 && !spectra)
        refuse("several illuminants need start='spectrum': the values of '" +
               std::string(startText) + "' belong to one illuminant");
    // Comes before the ends are read, because what is offered depends on the white adapted to.
    readAdaptation(option("adapt_to"), option("cat"), plan.adaptTo, plan.transform);
    if (plan.adaptTo != ConversionRequest::kNoAdaptation && plan.illuminants.size() > 1)
        refuse("adapt_to= takes one illuminant, not a list");
    for (const std::string& name : endNames(end)) {
        // The index is not looked up among the end equations; it goes into the plan under its own
        // code and skips the check of offers.
        if (qc::namesMetamerismIndex(name)) {
            plan.ends.push_back(qc::kMetamerismIndex);
            continue;
        }
        // Offered under every illuminant, or under the white adapted to.
        const EndEquation* found = nullptr;
        for (const IlluminantIndex white : plan.illuminants) {
            ReportSettings settings{plan.observer, white, run->start, {}, nullptr, false};
            settings.adaptTo = plan.adaptTo;
            // offeredEnd throws if the end is not available under this white, so reaching the end
            // of the loop means that each white allows it.
            found = &offeredEnd(name, settings);
        }
        plan.ends.push_back(found->code);
    }
    if (!option("limits").is_none()) plan.limits = limitsOf(option("limits"));
    if (!option("tolerance").is_none())
        plan.difference.tolerance = toleranceOf(option("tolerance"));
    if (!option("weights").is_none()) readWeights(option("weights"), plan);
    if (!option("mi_correction").is_none())
        plan.mi.correction = miCorrectionOf(textArgument(option("mi_correction"), "mi_correction"));
    if (!option("mi_formula").is_none())
        plan.mi.formula = miFormulaOf(textArgument(option("mi_formula"), "mi_formula"));
    // The index weighs with the same factors as the differences. This copy must follow
    // readWeights, or the index would keep the defaults.
    plan.mi.factors = plan.difference.factors;
    plan.mi.cmc = plan.difference.cmc;
    try {
        // Checks the plan as a whole, so it must come after the last setting has been read.
        qc::requireCarriedOut(plan);
    } catch (const std::invalid_argument& error) {
        refuse(error.what());
    }
    if (spectra) {
        const SpectraReading reading =
            readSpectraUnder({option("wavelengths"), option("reflectance"), option("bandpass")},
                             plan.observer, plan.illuminants);
        run->weights = reading.weights;
        run->fullScale = reading.fullScale;
        // One input value per entry of the weight table: a table of 31 entries makes valueArray
        // demand the shape (n, 31).
        run->width = int(reading.weights.front()->x.size());
    } else {
        // Refused instead of ignored, so a caller who forgot start="spectrum" learns of it.
        for (const char* name : {"wavelengths", "reflectance", "bandpass"})
            if (!option(name).is_none())
                refuse(std::string(name) + "= goes with start=\"spectrum\"");
    }
    run->columns = qc::valueColumns(plan);
    // Added up place by place, because the number of lines may depend on the illuminant.
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place)
        run->lineCount += std::size_t(plan.linesUnder(place));
    return run;
}

// The standard, from standard_row= or standard=, where the run compares.
void takeStandardOf(Run& run, const Rows& rows, const py::dict& options) {
    const auto option = [&](const char* name) {
        return options.contains(name) ? py::object(options[name]) : py::object(py::none());
    };
    const py::object row = option("standard_row"), values = option("standard");
    // A run that compares nothing returns before the standard arguments are examined.
    if (!run.plan.hasDifference()) return;
    if (!row.is_none() && !values.is_none())
        refuse("give the standard once: standard= or standard_row=");
    if (!row.is_none()) {
        std::string called;
        // Reads run.names, so the names must have been taken already. `called` receives the
        // wording by which a refusal names this row.
        const std::size_t index = standardRowIndex(row, run.names, rows.count, called);
        std::vector<float> standard(std::size_t(rows.width));
        readRowValues(rows, index, standard.data());
        return takeStandard(run, standard.data(), run.spectra(), called);
    }
    if (values.is_none())
        refuse("a colour difference or the metamerism index needs standard= or standard_row=");
    // X, Y, Z hold under one illuminant and cannot tell how the standard looks under another,
    // while a spectrum can be weighted under each.
    if (run.plan.illuminants.size() > 1)
        refuse("with several illuminants the standard is a spectrum: standard_row=, not standard=");
    std::vector<float> standard;
    try {
        standard = values.cast<std::vector<float>>();
    } catch (const py::cast_error&) {
        // A value that is no list of numbers is left with the wrong length, so it meets the same
        // message as a wrong count.
        standard.clear();
    }
    if (standard.size() != 3) refuse("standard= needs three values");
    takeStandard(run, standard.data(), false, "The standard");
}

QcResult qcRun(const clsConvCalculator& calc, const py::handle& values, const py::handle& start,
               const py::handle& end, const py::handle& observer, const py::handle& illuminant,
               const py::object& jobs, const py::kwargs& options) {
    const std::shared_ptr<Run> run = readRun(start, end, observer, illuminant, options);
    run->calc = &calc;
    const unsigned threads = jobCount(jobs);
    // Rows holds bare pointers into this array, which may be a converted copy, so the array must
    // stay in scope until the threads have finished.
    const py::array array = valueArray(values, run->width);
    const Rows rows = rowsOf(array);
    if (options.contains("names")) run->names = readNames(options["names"], rows.count);
    takeStandardOf(*run, rows, options);
    QcResult result(run, rows.count);
    {
        // The workers read and write raw memory and create no Python objects, so other Python
        // threads may run meanwhile. Code that needs the interpreter must stay outside this block.
        py::gil_scoped_release unlocked;
        // Small inputs do not start more threads than they can use. With 8 threads and 10000 rows,
        // 10000 / 4096 + 1 gives 3 parts: rows 0 to 3333, 3333 to 6666 and 6666 to 10000, each end
        // excluded. An empty input gets one part with nothing to do.
        const std::size_t parts =
            std::max<std::size_t>(1, std::min<std::size_t>(threads, rows.count / 4096 + 1));
        std::vector<std::thread> workers;
        for (std::size_t p = 0; p < parts; ++p)
            workers.emplace_back([&, p] {
                result.convert(rows, rows.count * p / parts, rows.count * (p + 1) / parts);
            });
        // Joining must come before the vector goes out of scope, since destroying a running
        // std::thread ends the process.
        for (std::thread& worker : workers) worker.join();
    }
    // lines() and summary() read these arrays again later, so a write from Python would change
    // them. The flag is cleared after the workers are done, because mutable_data refuses an array
    // that is not writeable.
    result.values().attr("setflags")(py::arg("write") = false);
    result.status().attr("setflags")(py::arg("write") = false);
    return result;
}

}  // namespace

void registerQcRun(py::module_& module, const clsConvCalculator& calc) {
    // No constructor is bound, so Python code gets a QcResult from qc_run and cannot make one
    // itself.
    py::class_<QcResult>(module, "QcResult",
                         "The numbers, statuses, verdicts and lines of a QC run.")
        .def_property_readonly("values", &QcResult::values)
        .def_property_readonly("status", &QcResult::status)
        .def_property_readonly("verdict", &QcResult::verdict)
        .def_property_readonly("columns", &QcResult::columns)
        .def("lines", &QcResult::lines)
        .def("summary", &QcResult::summary)
        .def("__len__", &QcResult::size);
    // The function keeps a reference to the calculator, which must therefore live as long as the
    // module can be called.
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
