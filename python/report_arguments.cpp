/*
 * Turns the Python arguments of a conversion into settings and row descriptions, and refuses bad
 * ones with a TypeError or ValueError worded for Python callers. readReport gathers the settings,
 * valueArray and rowsOf describe the samples, and takeStandard comes last because it needs both.
 * The smaller readers, for texts, weights, names, ends, spectra and adaptation, each deal with one
 * argument and can serve other entry points. Ends are read after the observer, illuminant and
 * adaptation, and weights after the ends, because each check looks at what was read before.
 */
#include "python/report_arguments.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

#include "calculator/spectral_weights.h"
#include "conversion/adaptation_names.h"
#include "conversion/name_suggestions.h"
#include "conversion/outcome_text.h"
#include "conversion/report_choices.h"
#include "conversion/shown_text.h"
#include "spectra/bandpass_names.h"
#include "spectra/wavelength_labels.h"

namespace tintovar::python {

namespace {

// How refusals from the shared checks name the arguments, so that a Python caller reads "weights="
// and the like. The entries are matched by position, so their order must follow the fields of
// ChoiceSpelling.
constexpr ChoiceSpelling kArgumentSpelling{"standard=",
                                           "standard=(v1, v2, v3)",
                                           "standard=(X, Y, Z)",
                                           "standard_row=",
                                           "standard_row=name or index",
                                           "pairs=True",
                                           "tolerance=",
                                           "weights=",
                                           "start=\"spectrum\""};

std::string typeName(const py::handle& value) { return py::str(value.get_type().attr("__name__")); }

// Uses repr, so a text appears in quotes and the number 2 can be told from the text '2' in a
// message.
std::string shown(const py::handle& value) { return py::repr(value); }

// The observer as 2 or 10, given as a number or a text.
std::string observerText(const py::handle& observer) {
    // In Python a bool is also an int, so True must be ruled out by name.
    const bool number = py::isinstance<py::int_>(observer) && !py::isinstance<py::bool_>(observer);
    // Both 10 and "10" become the text "10". Whether such an observer exists is left to the lookup
    // in settingsFor.
    if (number || py::isinstance<py::str>(observer)) return py::str(observer);
    throw py::type_error("observer must be 2 or 10, not a " + typeName(observer));
}

// Accepts what can be read as a float, which includes NumPy scalars such as float32 that are not
// Python floats but have __float__. Booleans are ruled out first, since they would pass as ints.
bool isNumber(const py::handle& value) {
    if (py::isinstance<py::bool_>(value)) return false;
    return py::isinstance<py::int_>(value) || py::isinstance<py::float_>(value) ||
           py::hasattr(value, "__float__");
}

// A number as a typed value is read: rounded to the nearest single.
float singleOf(const py::handle& value) {
    const double number = value.cast<double>();
    // Casting a double beyond the range of float is undefined in C++, so such a number becomes
    // infinity by hand: 1e39 gives infinity and -1e39 negative infinity. NaN and infinity
    // themselves go through the plain cast.
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max())
        return number > 0 ? std::numeric_limits<float>::infinity()
                          : -std::numeric_limits<float>::infinity();
    return static_cast<float>(number);
}

// Numbers of a tuple or list, none of them a text; empty when `value` is no such sequence.
std::vector<float> numbersOf(const py::handle& value) {
    std::vector<float> numbers;
    // A text is a sequence too, so it has to be excluded before its characters are taken for
    // items.
    if (py::isinstance<py::str>(value) || !py::isinstance<py::sequence>(value)) return numbers;
    for (const py::handle item : py::reinterpret_borrow<py::sequence>(value)) {
        // One bad item empties the whole list, so callers need to check nothing but the length.
        if (!isNumber(item)) return {};
        numbers.push_back(singleOf(item));
    }
    return numbers;
}

void readEnds(const py::handle& end, Report& report) {
    for (const std::string& name : endNames(end)) {
        // Throws if the end is unknown or not offered, judged by the observer and white already in
        // the settings.
        const EndEquation& equation = offeredEnd(name, report.setup.report);
        report.ends.push_back(equation.code);
        // Checked after adding, so the list may reach the limit but the first entry beyond it is
        // refused.
        if (report.ends.size() > std::size_t(kMostEndEquations))
            throw py::value_error("end takes at most " + std::to_string(kMostEndEquations) +
                                  " end equations");
        // Adds up the values that one row yields over its ends, each layout giving its own count.
        report.setup.valueCount += resultLayout(equation.code).count;
    }
}

// weights=(kL, kC, kH) for de94 and de00, (l, c) for cmc, or a list of both kinds.
void readWeights(const py::handle& weights, Report& report) {
    if (weights.is_none()) return;
    for (const py::handle set : weightSets(weights)) {
        const std::vector<float> factors = weightFactors(set);
        const bool cmc = factors.size() == 2;
        // Needs report.ends to be complete, since it judges the weights against the ends asked
        // for. An empty text means no objection.
        const std::string problem = weightsRefusal(report.ends, cmc, shown(set), kArgumentSpelling);
        if (!problem.empty()) throw py::value_error(problem);
        // Two factors go to cmc and three to the other formulas. A later set of the same kind
        // replaces an earlier one.
        if (cmc)
            report.difference.cmc = {factors[0], factors[1]};
        else
            report.difference.factors = {factors[0], factors[1], factors[2]};
    }
}

void readTolerance(const py::handle& tolerance, Report& report) {
    // None leaves the tolerance at the report's default.
    if (!tolerance.is_none()) report.difference.tolerance = toleranceOf(tolerance);
}

// The weights of the wavelengths of a spectrum's columns.
void readSpectra(const ReportArguments& arguments, Report& report) {
    const ReportSettings& settings = report.setup.report;
    // A report has one illuminant, passed as a span of length one, so the reading holds exactly
    // one table and front() is valid.
    const SpectraReading reading =
        readSpectraUnder({arguments.wavelengths, arguments.reflectance, arguments.bandpass},
                         settings.observer, {&settings.illuminant, 1});
    report.setup.spectrum = reading.weights.front();
    report.setup.fullScale = reading.fullScale;
}

// Writes a shape as Python does, so one dimension keeps its trailing comma: "(5,)" but "(5, 3)".
std::string shapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t d = 0; d < array.ndim(); ++d)
        text += (d ? ", " : "") + std::to_string(array.shape(d));
    return text + (array.ndim() == 1 ? ",)" : ")");
}

// The width that the input must have. A spectrum is asked first and has one value per entry of its
// weight table; otherwise a row has three values, or twice that for pairs.
int rowWidth(const RowSetup& setup) {
    if (setup.spectrum) return int(setup.spectrum->x.size());
    return setup.report.pairs ? 6 : 3;
}

}  // namespace

// Returns the text of an argument or raises a TypeError; `what` is how the message names the
// argument. No conversion is tried, so a number is refused rather than turned into text.
std::string textArgument(const py::handle& value, const char* what) {
    if (!py::isinstance<py::str>(value))
        throw py::type_error(std::string(what) + " must be a text, not a " + typeName(value));
    return value.cast<std::string>();
}

// Tells one set from a list of sets by the first item: (1, 1, 1) is a single set, while [(1, 1,
// 1), (2, 1)] gives two because its first item is a sequence. The handles own nothing, so
// `weights` must stay alive while they are used. The sets themselves are checked later by
// weightFactors.
std::vector<py::handle> weightSets(const py::handle& weights) {
    std::vector<py::handle> sets{weights};
    if (py::isinstance<py::sequence>(weights) && !py::isinstance<py::str>(weights) &&
        py::len(weights) > 0 && py::isinstance<py::sequence>(weights[py::int_(0)]))
        sets.assign(py::reinterpret_borrow<py::sequence>(weights).begin(),
                    py::reinterpret_borrow<py::sequence>(weights).end());
    return sets;
}

std::vector<float> weightFactors(const py::handle& set) {
    const std::vector<float> factors = numbersOf(set);
    // NaN fails this comparison and is refused with the negatives. An empty list passes it, but is
    // caught by the length test. A positive number too small for a float has become 0 by now and
    // is refused as well.
    const bool positive = std::ranges::all_of(factors, [](float f) { return f > 0.0f; });
    if (factors.size() < 2 || factors.size() > 3 || !positive)
        throw py::value_error("weights needs kL:kC:kH or l:c, positive numbers, not " + shown(set));
    return factors;
}

float toleranceOf(const py::handle& tolerance) {
    // Something that is no number becomes -1, so one test refuses it together with the negatives.
    // The negated comparison also catches NaN, and isfinite catches infinity, including numbers
    // such as 1e39 that do not fit a float.
    const float value = isNumber(tolerance) ? singleOf(tolerance) : -1.0f;
    if (!(value >= 0.0f) || !std::isfinite(value))
        throw py::value_error("tolerance needs a number of at least 0, not " + shown(tolerance));
    return value;
}

// Gives one name per row, or an empty list when names is None. Other code takes the empty list to
// mean that rows have no names.
std::vector<std::string> readNames(const py::handle& names, std::size_t rows) {
    std::vector<std::string> texts;
    if (names.is_none()) return texts;
    // A text has a length as well, and without this test its characters would be read as names.
    if (py::isinstance<py::str>(names) || !py::hasattr(names, "__len__"))
        throw py::type_error("names must be a list of texts, one per row");
    if (py::len(names) != rows)
        throw py::value_error("names has " + std::to_string(py::len(names)) + " entries for " +
                              std::to_string(rows) + " rows");
    texts.reserve(rows);
    for (const py::handle name : names) texts.push_back(textArgument(name, "each name"));
    return texts;
}

// Finds the row that serves as the standard, by name or by index, and sets `called` to the wording
// used if that row is later refused. The result is a valid row number from 0 to rows - 1.
std::size_t standardRowIndex(const py::handle& row, const std::vector<std::string>& names,
                             std::size_t rows, std::string& called) {
    if (py::isinstance<py::str>(row)) {
        const std::string name = row.cast<std::string>();
        if (names.empty())
            throw py::value_error("standard_row= names a row by its name, which needs names=");
        // If several rows share the name, the first one is taken.
        const auto found = std::ranges::find(names, name);
        if (found == names.end())
            throw py::value_error("No row named \"" + name + "\" is in the input.");
        called = "the standard \"" + name + "\"";
        return std::size_t(found - names.begin());
    }
    if (!py::isinstance<py::int_>(row) || py::isinstance<py::bool_>(row))
        throw py::type_error("standard_row must be a row's index or name, not a " + typeName(row));
    const long index = row.cast<long>();
    const long count = long(rows);
    // Negative indices count from the end as in Python. With 5 rows, -5 to 4 are accepted and -1
    // becomes 4. With no rows, each index is refused.
    if (index < -count || index >= count)
        throw py::value_error("standard_row " + std::to_string(index) + " is not a row of " +
                              std::to_string(rows));
    // Keeps the index as the caller wrote it, so -1 is reported as -1 and not as the row it stands
    // for.
    called = "the standard (row " + std::to_string(index) + ")";
    return std::size_t(index < 0 ? index + count : index);
}

std::vector<std::string> endNames(const py::handle& end) {
    std::vector<std::string> names;
    if (py::isinstance<py::str>(end)) {
        // A text names one end equation, or several separated by commas, as --to does.
        std::string_view rest = end.cast<std::string_view>();
        // Cuts at each comma: "lab,xyz" gives "lab" and "xyz". The last piece has no comma, so
        // substr takes the rest and the loop returns. Spaces are kept, and a trailing comma yields
        // an empty name, which is left for the lookup to judge.
        for (;;) {
            const auto comma = rest.find(',');
            names.emplace_back(rest.substr(0, comma));
            if (comma == std::string_view::npos) return names;
            rest.remove_prefix(comma + 1);
        }
    }
    if (!py::isinstance<py::sequence>(end))
        throw py::type_error("end must be a name or a list of names, not a " + typeName(end));
    for (const py::handle item : py::reinterpret_borrow<py::sequence>(end))
        names.push_back(textArgument(item, "each end"));
    // Only an empty sequence gets here without names, since a text has returned at least one piece
    // above.
    if (names.empty()) throw py::value_error("end names no end equation");
    return names;
}

// Looks up an end equation and makes sure it can be used with these settings. The reference leads
// to the entry that findEndEquation found and not to a copy, so its address may be kept for as
// long as that entry exists.
const EndEquation& offeredEnd(const std::string& name, const ReportSettings& settings) {
    const EndEquation* equation = findEndEquation(name);
    if (!equation) {
        // Close names are sought only once the lookup has failed; when there are none, the message
        // goes without a suggestion.
        const std::string nearest = didYouMean(nearestNames(name, NamedKind::EndEquation));
        // A name in a message shows its first 80 bytes, its control characters escaped.
        throw py::value_error("'" + escapedText(name, 80) + "' is not an end equation; " +
                              (nearest.empty() ? "" : nearest + " ") +
                              "tintovar.equations() lists them all");
    }
    // Under the adapted white, where the ends are computed.
    const std::string problem =
        refusal(equation->text, equation->offer, settings.observer,
                settings.adaptTo == ConversionRequest::kNoAdaptation ? settings.illuminant
                                                                     : settings.adaptTo);
    // An empty text means that the end is offered for this observer and white.
    if (!problem.empty()) throw py::value_error(problem);
    return *equation;
}

SpectraReading readSpectraUnder(const SpectraArguments& arguments, ObserverIndex observer,
                                std::span<const IlluminantIndex> whites) {
    if (arguments.wavelengths.is_none())
        throw py::value_error(
            "start=\"spectrum\" needs wavelengths=, the nanometres of the columns of values");
    std::vector<int> wavelengths;
    // operator.index accepts whole numbers of any kind, NumPy's included, and rejects floats, so
    // 400.0 is refused instead of being cut to an integer without notice.
    const py::object index = py::module_::import("operator").attr("index");
    for (const py::handle nm : arguments.wavelengths) {
        try {
            wavelengths.push_back(index(nm).cast<int>());
        } catch (const py::error_already_set&) {
            throw py::type_error("wavelengths must be whole numbers of nanometres, not " +
                                 shown(nm));
        }
    }
    SpectraReading reading;
    if (!arguments.reflectance.is_none()) {
        const std::string name = textArgument(arguments.reflectance, "reflectance");
        // "fraction" puts full reflectance at 1. "percent" and an argument left out both keep the
        // scale that the reading starts with.
        if (name == "fraction")
            reading.fullScale = 1;
        else if (name != "percent")
            throw py::value_error("unknown reflectance '" + name + "' (percent or fraction)");
    }
    Bandpass bandpass = Bandpass::None;
    if (!arguments.bandpass.is_none()) {
        const std::string name = textArgument(arguments.bandpass, "bandpass");
        const auto found = spectra::findBandpass(name);
        if (!found)
            throw py::value_error("unknown bandpass '" + name + "' (" +
                                  std::string(spectra::kBandpassNames) + ")");
        // Without bandpass= the weights are asked for with Bandpass::None.
        bandpass = *found;
    }
    try {
        // One table per white in the order given, which callers rely on to match tables to
        // illuminants. The white is checked for spectral data before its table is requested.
        // Addresses are kept, so the tables must outlast this call.
        for (const IlluminantIndex white : whites) {
            requireSpectralPower(white);
            reading.weights.push_back(&tristimulusWeights(
                observer, white, spectra::samplingOfWavelengths(wavelengths), bandpass));
        }
    } catch (const SpectrumError& error) {
        // A clause, as the command line shows it: without the sentence's full stop.
        std::string clause = error.what();
        if (clause.ends_with('.')) clause.pop_back();
        throw py::value_error(clause);
    }
    return reading;
}

// As many threads as the command line's --jobs takes at most.
constexpr long long kMostJobs = 1024;

unsigned jobCount(const py::object& jobs) {
    // None leaves the number of threads to the machine.
    if (jobs.is_none()) return usableCpus();
    // A bool is also an int in Python, so True would otherwise mean one thread.
    if (!py::isinstance<py::int_>(jobs) || py::isinstance<py::bool_>(jobs))
        throw py::type_error("jobs must be a whole number or None");
    int overflow = 0;
    // A Python int may exceed long long. The call then raises nothing but sets overflow to 1 or -1
    // and returns -1, so overflow has to be looked at before count. For 10**30 it is 1, the lower
    // test does not apply and the upper one refuses.
    const long long count = PyLong_AsLongLongAndOverflow(jobs.ptr(), &overflow);
    if (overflow < 0 || (overflow == 0 && count < 1))
        throw py::value_error("jobs must be at least 1" +
                              (overflow == 0 ? ", not " + std::to_string(count) : std::string{}));
    // The number is added to the message only without overflow, because count does not hold it
    // otherwise.
    if (overflow > 0 || count > kMostJobs)
        throw py::value_error("jobs must be at most " + std::to_string(kMostJobs) +
                              (overflow == 0 ? ", not " + std::to_string(count) : std::string{}));
    // The count lies between 1 and kMostJobs here, so the cast loses nothing.
    return static_cast<unsigned>(count);
}

bool namesSpectra(std::string_view start) {
    constexpr std::string_view kSpectrum = "spectrum";
    // Upper and lower case are treated alike, so "Spectrum" counts too; a text of another length
    // does not match. Only the input is folded, so kSpectrum must stay in lower case. The cast is
    // needed because tolower is undefined for negative char values.
    return std::ranges::equal(start, kSpectrum, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == y;
    });
}

// Why a standard's outcome is no standard, after what names it.
void refuseStandard(const std::string& standard, const Outcome& outcome) {
    // An outcome out of bounds is reported without an error number, while the other kinds add
    // theirs with its text.
    if (outcome.kind == OutcomeKind::OutOfBounds)
        throw py::value_error(standard + ": " + std::string(kOutOfBoundsText));
    // Whatever is not an input fault is worded as an output fault here, so callers must not pass
    // an outcome that converted.
    throw py::value_error(
        standard + ": " +
        std::string(outcome.kind == OutcomeKind::InputFault ? kInputFaultText : kOutputFaultText) +
        " (" + std::to_string(outcome.errorNumber) + ": " + std::string(outcome.errorMessage) +
        ")");
}

NamedConversion settingsFor(const std::string& start, const std::string& end,
                            const py::handle& observer, const std::string& illuminant) {
    try {
        // A bad value is reported by an exception from the lookup. A TypeError from observerText
        // is of another kind and passes the handler unchanged.
        return conversionNamed(start, end, observerText(observer), illuminant);
    } catch (const std::invalid_argument& error) {
        throw py::value_error(error.what());
    }
}

void readAdaptation(const py::handle& adaptTo, const py::handle& cat, IlluminantIndex& white,
                    AdaptationTransform& transform) {
    // Without adapt_to= the white keeps what the caller put there, so the caller's default decides
    // that nothing is adapted.
    if (!adaptTo.is_none()) {
        const std::string name = textArgument(adaptTo, "adapt_to");
        const auto found = findIlluminant(name);
        if (!found)
            throw py::value_error("unknown illuminant '" + escapedText(name, 80) +
                                  "' for adapt_to=");
        white = *found;
    }
    if (cat.is_none()) return;
    // A transform alone would have no effect, so it is refused instead of being ignored.
    if (adaptTo.is_none()) throw py::value_error("cat= goes with adapt_to=");
    const std::string name = textArgument(cat, "cat");
    const auto found = findAdaptationTransform(name);
    if (!found)
        throw py::value_error("unknown cat '" + escapedText(name, 80) + "' (" +
                              std::string(kAdaptationTransformNames) + ")");
    transform = *found;
}

std::shared_ptr<Report> readReport(const py::handle& start, const py::handle& end,
                                   const py::handle& observer, const py::handle& illuminant,
                                   const ReportArguments& arguments) {
    auto report = std::make_shared<Report>();
    const std::string startName = textArgument(start, "start");
    const bool spectra = namesSpectra(startName);
    // Spectra are weighted to XYZ before conversion, so their settings are those of a start in
    // "xyz".
    const NamedConversion named = settingsFor(spectra ? "xyz" : startName, "xyz", observer,
                                              textArgument(illuminant, "illuminant"));
    ReportSettings& settings = report->setup.report;
    settings.observer = named.observer;
    settings.illuminant = named.illuminant;
    settings.start = named.start->code;
    // Points into the same Report, so the report must stay at its address; the shared pointer
    // passes it on without moving it.
    settings.difference = &report->difference;
    // Asks for a real bool, so that 1 or a text is not taken for a truth value.
    if (!py::isinstance<py::bool_>(arguments.pairs))
        throw py::type_error("pairs must be True or False, not a " + typeName(arguments.pairs));
    settings.pairs = arguments.pairs.cast<bool>();
    readAdaptation(arguments.adaptTo, arguments.cat, settings.adaptTo, settings.transform);
    // Must come after the observer, the illuminant and the adaptation, since each end is checked
    // against them.
    readEnds(end, *report);
    // Assigned after readEnds has filled the list, so the settings cover the complete list of
    // ends.
    settings.ends = report->ends;
    readWeights(arguments.weights, *report);
    readTolerance(arguments.tolerance, *report);
    if (spectra) {
        readSpectra(arguments, *report);
    } else {
        // The arguments for spectra are refused for other starts, so a forgotten start="spectrum"
        // is noticed.
        if (!arguments.wavelengths.is_none())
            throw py::value_error("wavelengths= goes with start=\"spectrum\"");
        if (!arguments.reflectance.is_none())
            throw py::value_error("reflectance= goes with start=\"spectrum\"");
        if (!arguments.bandpass.is_none())
            throw py::value_error("bandpass= goes with start=\"spectrum\"");
    }
    // Checks how the arguments go together, such as a difference and its standard, after each has
    // been read by itself.
    const std::string problem = reportRefusal(
        {report->ends, spectra, !arguments.standard.is_none(), !arguments.standardRow.is_none(),
         settings.pairs, !arguments.tolerance.is_none()},
        kArgumentSpelling);
    if (!problem.empty()) throw py::value_error(problem);
    return report;
}

py::array valueArray(const py::handle& values, int width) {
    const std::string wanted = "(n, " + std::to_string(width) + ")";
    // ensure gives an empty array instead of raising when the value cannot be converted, so the
    // test below supplies the message.
    py::array array = py::array::ensure(values);
    if (!array) throw py::type_error("values must be an array of numbers of shape " + wanted);
    // The kinds are float, signed and unsigned integer. Booleans, complex numbers, texts and
    // objects are refused even where NumPy could convert them.
    const char kind = array.dtype().kind();
    if (kind != 'f' && kind != 'i' && kind != 'u')
        throw py::type_error("values must be numbers, not of dtype " +
                             std::string(py::str(array.dtype())));
    if (array.ndim() != 2 || array.shape(1) != width)
        throw py::value_error("values must have shape " + wanted + ", not " + shapeText(array));
    // Native single and double arrays pass through without a copy. The rest, such as integers,
    // half precision or swapped byte order, become doubles, because rowsOf tells the two types
    // apart by item size alone.
    const bool single = array.dtype().is(py::dtype::of<float>());
    if (single || array.dtype().is(py::dtype::of<double>())) return array;
    return py::array_t<double>::ensure(array);
}

Rows rowsOf(const py::array& array) {
    // Borrows the memory of the array, which must outlive the Rows. The strides are passed on, so
    // slices and transposed arrays need no copy. The array must have come through valueArray,
    // which settles its type and its two dimensions.
    return {static_cast<const std::byte*>(array.data()),
            std::size_t(array.shape(0)),
            array.strides(0),
            array.strides(1),
            array.itemsize() == sizeof(double),
            int(array.shape(1))};
}

py::array valueArray(const py::handle& values, const RowSetup& setup) {
    return valueArray(values, rowWidth(setup));
}

namespace {

// A standard's values through the input stage and the adaptation of the samples.
ConversionRequest standardRequest(const ReportSettings& settings, const float* values) {
    // Ends in XYZ and uses the first three values, which must be in the start equation of the
    // settings.
    ConversionRequest request{settings.observer,
                              settings.illuminant,
                              settings.start,
                              equation::XYZ,
                              {values[0], values[1], values[2]}};
    // Without the same adaptation as the samples, the standard would be compared under another
    // white.
    request.adaptTo = settings.adaptTo;
    request.transform = settings.transform;
    return request;
}

}  // namespace

void takeStandard(const clsConvCalculator& calc, Report& report, const Rows& rows,
                  const ReportArguments& arguments) {
    // Read first because standard_row= may look for a row by name. The names are kept even when no
    // standard is given.
    report.names = readNames(arguments.names, rows.count);
    const ReportSettings& settings = report.setup.report;
    DifferenceStandard& standard = report.difference.standard;
    if (!arguments.standard.is_none()) {
        // Anything but a sequence of numbers comes back empty, so the length test covers it.
        const std::vector<float> values = numbersOf(arguments.standard);
        if (values.size() != 3) throw py::value_error("standard= needs three values");
        const Outcome outcome =
            takeStandardOf(calc, standardRequest(settings, values.data()), standard);
        if (outcome.kind != OutcomeKind::Converted) refuseStandard("The standard", outcome);
    }
    if (arguments.standardRow.is_none()) return;
    std::string called;
    const std::size_t row =
        standardRowIndex(arguments.standardRow, report.names, rows.count, called);
    // Sized by the input row and not by three, since a spectrum has one value per wavelength.
    std::vector<float> values(std::size_t(rows.width));
    readRowValues(rows, row, values.data());
    Outcome outcome{};
    // For a spectrum the start of the settings is XYZ and the request below reads three values, so
    // these must be X, Y, Z once this call returns. If weighing fails, its outcome gives the
    // reason for the refusal.
    if (!weighSpectrum(report.setup, values.data(), outcome)) refuseStandard(called, outcome);
    outcome = takeStandardOf(calc, standardRequest(settings, values.data()), standard);
    if (outcome.kind != OutcomeKind::Converted) refuseStandard(called, outcome);
}

}  // namespace tintovar::python
