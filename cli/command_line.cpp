/*
 * Turns the argument list into an Options value, or refuses it with a UsageError. One pass over
 * the arguments stores settings that stand alone at once and keeps the texts that depend on
 * others, such as equation names, weights, tolerance and limits, until the pass is over. Then the
 * equations are looked up, combinations that do not fit together are refused, and the equations
 * are checked against each illuminant of the run. The difference settings come next and the QC
 * settings last, because the metamerism index copies the factors the former have read. The Options
 * methods derive the run's plan and single requests from the same fields, and the parser itself
 * uses some of them for its checks.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "calculator/spectral_weights.h"
#include "cli/adaptation_options.h"
#include "cli/difference_options.h"
#include "cli/message_text.h"
#include "conversion/conversion.h"
#include "conversion/name_suggestions.h"
#include "conversion/report_choices.h"
#include "drawing/picture_format.h"
#include "platform/number_format.h"

namespace tintovar::cli {

namespace {

// Looks at the second character alone, so "-5", "-.5" and "-,5" count as values, the last for
// locales with a decimal comma. A lone "-" is too short to match. The rest of the text is checked
// when the value is read, not here.
bool looksLikeNumber(std::string_view arg) {
    return arg.size() > 1 && arg[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(arg[1])) || arg[1] == '.' || arg[1] == ',');
}

// Being noreturn, it can end a function that returns a value, as in the lookups below, with no
// return after it. seeHelp keeps its default of true.
[[noreturn]] void usage(std::string message) { throw UsageError{std::move(message)}; }

std::string quoted(std::string_view text) { return shownText(text); }

// An equation name that names none: the nearest names, and where to find them all.
[[noreturn]] void unknownEquation(std::string_view name, NamedKind kind) {
    // May be empty when no name is near enough; the message then goes straight on to the --list
    // hint. As that hint says where to look, seeHelp is false here, unlike in usage().
    const std::string nearest = didYouMean(nearestNames(name, kind));
    throw UsageError{quoted(name) + " is not " +
                         (kind == NamedKind::StartEquation ? "a start" : "an end") + " equation; " +
                         (nearest.empty() ? "" : nearest + " ") +
                         "tintovar-convert --list shows them all",
                     false};
}

constexpr unsigned kMostJobs = 1024;
constexpr int kMostDecimals = 9;  // a single has no more than nine significant digits

// A whole number from 0 to `most`, for an option's value.
unsigned wholeNumber(std::string_view option, std::string_view text, unsigned least,
                     unsigned most) {
    // from_chars takes no leading space or sign for an unsigned number, and reports an error on
    // empty text and on overflow. Comparing `end` with the end of the text refuses trailing
    // characters: "12x" stops after "12". The range is inclusive at both ends, so --jobs, read
    // with 1 to 1024, refuses 0 and 1025.
    unsigned number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most)
        usage(std::string(option) + " needs a whole number from " + std::to_string(least) + " to " +
              std::to_string(most) + ", not " + quoted(text));
    return number;
}

// "--from spectrum", in any case.
bool namesSpectra(std::string_view from) {
    // The form of std::equal with both ends also compares lengths, so "spec" and "spectrum2" do
    // not match. Only the argument's characters are lowered, so this constant has to stay in lower
    // case.
    constexpr std::string_view kSpectrum = "spectrum";
    return std::equal(
        from.begin(), from.end(), kSpectrum.begin(), kSpectrum.end(),
        [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == y; });
}

// The result is the reading of a perfect reflector on that scale, 100 or 1. Names are matched
// exactly, in lower case.
float fullScaleNamed(std::string_view name) {
    if (name == "percent") return 100;
    if (name == "fraction") return 1;
    usage("unknown reflectance " + quoted(name) + " (percent or fraction)");
}

drawing::PageSize pageSizeNamed(std::string_view name) {
    if (name == "a4") return drawing::PageSize::A4;
    if (name == "letter") return drawing::PageSize::Letter;
    usage("unknown page size " + quoted(name) + " (a4 or letter)");
}

Bandpass bandpassNamed(std::string_view name) {
    const auto bandpass = spectra::findBandpass(name);
    if (!bandpass)
        usage("unknown bandpass " + quoted(name) + " (" + std::string(spectra::kBandpassNames) +
              ")");
    return *bandpass;
}

OutputFormat formatNamed(std::string_view name) {
    if (name == "line") return OutputFormat::Line;
    if (name == "csv") return OutputFormat::Csv;
    if (name == "tsv") return OutputFormat::Tsv;
    usage("unknown format " + quoted(name) + " (line, csv or tsv)");
}

// A template because start and end equations are different types that both carry `text` and
// `offer`. An empty text from refusal() means the equation is offered under this observer and
// illuminant.
template <class Entry>
void requireOffered(const Entry& entry, ObserverIndex observer, IlluminantIndex illuminant) {
    std::string problem = refusal(entry.text, entry.offer, observer, illuminant);
    if (!problem.empty()) usage(std::move(problem));
}

IlluminantIndex illuminantNamed(std::string_view option, std::string_view text) {
    const auto illuminant = findIlluminant(text);
    if (!illuminant) usage("unknown illuminant " + quoted(text) + " for " + std::string(option));
    return *illuminant;
}

// Robertson's method gives the same line as the CCT's own, from its own row.
void useCctMethod(Options& options, CctMethod method) {
    // Other methods leave the list as it is, so an end equation already named as Robertson's stays
    // so.
    if (method != CctMethod::Robertson1968) return;
    const EndEquation* robertson = findEndEquation("cctrobertson");
    // The loop variable is a reference to the stored pointer, so the assignment changes the list
    // itself and keeps its order.
    for (const EndEquation*& end : options.ends)
        if (end->code == equation::CCT) end = robertson;
    // `end` is a copy of the first pointer and would still point to the plain CCT entry if that
    // one was replaced.
    options.end = options.ends.front();
}

// The end equations of a --to text: names separated by commas, none empty.
std::vector<const EndEquation*> endEquations(std::string_view text) {
    // The order and any repeats of the names are kept. The list returned has at least one entry,
    // since each pass adds one or throws, and callers take its front() without a check.
    std::vector<const EndEquation*> ends;
    for (;;) {
        const auto comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        // The metamerism index has its own entry in qc, so its names are tested before the usual
        // lookup. When no comma is left, substr(0, npos) gives the whole remaining text.
        const EndEquation* end =
            qc::namesMetamerismIndex(name) ? &qc::kMetamerismIndexEquation : findEndEquation(name);
        if (!end) unknownEquation(name, NamedKind::EndEquation);
        ends.push_back(end);
        // Tested after the push, so a list of exactly kMostEndEquations passes and the next name
        // is refused before the rest is read.
        if (ends.size() > kMostEndEquations)
            usage("--to takes at most " + std::to_string(kMostEndEquations) + " end equations");
        if (comma == std::string_view::npos) return ends;
        text.remove_prefix(comma + 1);
    }
}

// `test` is a plain function pointer, so a lambda passed here must capture nothing.
bool anyEnd(const Options& options, bool (*test)(EquationCode)) {
    return std::ranges::any_of(options.ends,
                               [test](const EndEquation* e) { return test(e->code); });
}

// The shared checks in conversion build their messages from these spellings, so that they speak of
// command-line options. The strings are matched to the fields of ChoiceSpelling by position:
// reordering either one would put the wrong option into a message.
constexpr ChoiceSpelling kOptionSpelling{
    "--standard",     "--standard V1 V2 V3", "--standard X Y Z",
    "--standard-row", "--standard-row NAME", "--pairs",
    "--tolerance",    "--weights ",          "--from spectrum"};

// Whether the metamerism index's formula takes the parametric factors, or those of CMC.
bool indexTakes(const Options& options, bool parametric) {
    // With a formula outside these three, the answer is false for both kinds of factors, as it is
    // when no metamerism index is asked for.
    const DifferenceFormula f = options.mi.formula;
    return options.hasMetamerismIndex() &&
           (parametric ? f == DifferenceFormula::CIE94 || f == DifferenceFormula::CIEDE2000
                       : f == DifferenceFormula::CMC);
}

// The illuminants of an --illuminant text: names separated by commas.
std::vector<IlluminantIndex> illuminantsNamed(std::string_view text) {
    // Like the end equations, the list keeps order and repeats and is never empty on return. The
    // order matters: the first entry becomes Options::illuminant.
    std::vector<IlluminantIndex> illuminants;
    for (;;) {
        const auto comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const auto illuminant = findIlluminant(name);
        if (!illuminant) {
            const std::string nearest = didYouMean(nearestNames(name, NamedKind::Illuminant));
            usage("unknown illuminant " + quoted(name) +
                  (nearest.empty() ? "" : " (" + nearest + ")"));
        }
        illuminants.push_back(*illuminant);
        if (comma == std::string_view::npos) return illuminants;
        text.remove_prefix(comma + 1);
    }
}

qc::MiCorrection correctionNamed(std::string_view name) {
    if (const auto correction = qc::findMiCorrection(name)) return *correction;
    usage("unknown --mi-correction " + quoted(name) + " (additive or multiplicative)");
}

DifferenceFormula miFormulaNamed(std::string_view name) {
    if (const auto formula = qc::findMiFormula(name)) return *formula;
    usage("unknown --mi-formula " + quoted(name) + " (deab, de94, de00 or cmc)");
}

// The QC options once the rest is read: the index's factors are the run's, and the checks of
// what a QC run needs.
void settleQc(Options& options, std::string_view limits, std::string_view miOption) {
    // Empty means that --limits was not given, since the option itself refuses an empty text. The
    // limits are read this late because their numbers use the decimal separator, which a --locale
    // further along the line may still change.
    if (!limits.empty()) {
        try {
            options.limits = qc::parseLimits(limits, options.decimalSeparator);
        } catch (const std::invalid_argument& error) {
            usage(error.what());
        }
    }
    const bool index = options.hasMetamerismIndex();
    if (!miOption.empty() && !index)
        usage(std::string(miOption) + " is for the metamerism index: --to ...,mi");
    // These are copies, so settleDifference() must have stored the --weights before this runs;
    // otherwise the index would be computed with the default factors.
    options.mi.factors = options.difference.factors;
    options.mi.cmc = options.difference.cmc;
    // X, Y, Z or other colour values hold for the one illuminant they were taken under, whereas a
    // spectrum can be weighted anew for each.
    if (options.illuminants.size() > 1 && !options.spectra)
        usage("several illuminants need --from spectrum: the values of " +
              quoted(options.start->text) + " belong to one illuminant");
    if (options.illuminants.size() > 1 && !options.standardValues.empty())
        usage(
            "with several illuminants the standard is a spectrum: --standard-row NAME, not "
            "--standard");
    // An ordinary conversion stops here; the plan's own requirements bind a QC run alone. Their
    // refusal arrives as std::invalid_argument and leaves as a UsageError, like the others.
    if (!options.isQcRun()) return;
    try {
        qc::requireCarriedOut(options.plan());
    } catch (const std::invalid_argument& error) {
        usage(error.what());
    }
}

// The colour-difference options, read once the decimal separator is known, and their checks.
void settleDifference(Options& options, const std::vector<std::string_view>& weights,
                      std::string_view tolerance) {
    const char separator = options.decimalSeparator;
    std::vector<EquationCode> ends;
    for (const EndEquation* end : options.ends) ends.push_back(end->code);
    // --weights may be given more than once. The texts are read in order and a later one replaces
    // an earlier one of the same kind, so one CMC and one parametric set can stand side by side.
    for (const std::string_view text : weights) {
        const Weights read = readWeights(text, separator);
        const bool cmc = read.kind == WeightsKind::Cmc;
        // The refusal is judged by the end equations alone, so it is dropped when the index can
        // use the factors. For example, CMC weights with --to mi and --mi-formula cmc are accepted
        // even if no CMC end equation is named.
        std::string problem = weightsRefusal(ends, cmc, text, kOptionSpelling);
        // The metamerism index's formula takes factors too.
        if (!problem.empty() && !indexTakes(options, !cmc)) usage(std::move(problem));
        if (cmc)
            options.difference.cmc = read.cmc;
        else
            options.difference.factors = read.parametric;
    }
    if (!tolerance.empty()) options.difference.tolerance = readTolerance(tolerance, separator);
    // `ends` and the flags describe what was asked for, not the values: whether the input is
    // spectra, whether the standard comes as values, as a named row or in pairs, and whether a
    // tolerance was given.
    std::string problem = reportRefusal(
        {ends, options.spectra, !options.standardValues.empty(), !options.standardRow.empty(),
         options.pairs, !tolerance.empty(), options.hasMetamerismIndex()},
        kOptionSpelling);
    if (!problem.empty()) usage(std::move(problem));
    // A standard taken from a row or from pairs has no separate white to adapt from here, so the
    // option is refused unless values were given.
    if (options.standardWhite != ConversionRequest::kNoAdaptation && options.standardValues.empty())
        usage("--adapt-standard goes with --standard V1 V2 V3");
}

}  // namespace

bool Options::hasDifference() const { return anyEnd(*this, isDifference) || hasMetamerismIndex(); }

bool Options::hasMetamerismIndex() const {
    return anyEnd(*this, [](EquationCode code) { return code == qc::kMetamerismIndex; });
}

// `illuminants` stays empty when --illuminant is not given and has one entry for a single name;
// neither makes a QC run by itself.
bool Options::isQcRun() const {
    return illuminants.size() > 1 || limits.any() || hasMetamerismIndex();
}

qc::Plan Options::plan() const {
    qc::Plan plan;
    plan.observer = observer;
    // Falls back to the single illuminant when no list was given, so a plan has at least one.
    // parseCommandLine() relies on this when it takes front().
    plan.illuminants = illuminants.empty() ? std::vector{illuminant} : illuminants;
    for (const EndEquation* e : ends) plan.ends.push_back(e->code);
    plan.difference = difference;
    plan.mi = mi;
    plan.limits = limits;
    plan.adaptTo = adaptTo;
    plan.transform = transform;
    return plan;
}

IlluminantIndex Options::endWhite() const {
    return adaptTo == ConversionRequest::kNoAdaptation ? illuminant : adaptTo;
}

// The request holds a pointer to this object's `difference`, not a copy. The Options must outlive
// the request and must not be moved or copied away from under it, and later changes to the
// settings show through.
ConversionRequest Options::request(EquationCode startCode, EquationCode endCode) const {
    ConversionRequest r{observer, illuminant, startCode, endCode, {}, &difference};
    r.adaptTo = adaptTo;
    r.transform = transform;
    return r;
}

// Many fields of the result are string_views into `args`, so the characters behind the arguments
// must live as long as the Options do. For options that take one setting, a repeat replaces the
// earlier value.
Options parseCommandLine(const std::vector<std::string_view>& args) {
    Options options;
    // The defaults go through the same lookup after the loop as names that were given. Each of the
    // other texts is empty until its option is seen, and the checks below read empty as "not
    // given".
    std::string_view from = "X Y Z", to = "X Y Z", tolerance, limits, miOption;
    std::vector<std::string_view> weights;
    bool optionsEnded = false;
    std::string_view batchOption;  // the first option that only a batch takes
    bool bandpassGiven = false;
    std::string_view reportOption;  // --page-size or --report-title, which need --report
    std::string_view cctMethod, cat;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The order counts: the test for an empty argument must precede arg[0]. A lone "-" and
        // negative numbers are kept as values, as is whatever follows "--".
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-" || looksLikeNumber(arg)) {
            options.values.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = arg, value;
        const bool inlineValue = arg.find('=') != std::string_view::npos;
        if (inlineValue) {
            // Cut at the first "=", so a value may hold more of them: "--limits=L=1:2" gives the
            // name "--limits" and the value "L=1:2".
            name = arg.substr(0, arg.find('='));
            value = arg.substr(arg.find('=') + 1);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) usage("option " + std::string(name) + " needs a value");
            // Steps the loop's own index past the value, so that it is not read again as an
            // argument. The value is taken whatever it looks like, even with a leading "-". Call
            // it once per option.
            return args[++i];
        };
        // An empty name, such as an unset shell variable, names no file; it must not quietly
        // stand for a standard stream, which only "-" does.
        const auto takeFileName = [&]() -> std::string_view {
            const std::string_view path = takeValue();
            if (path.empty())
                usage("option " + std::string(name) +
                      " needs a file name (- for the standard stream)");
            return path;
        };
        const auto forBatch = [&] {
            // Keeps the first one, which the message names if values are given as well.
            if (batchOption.empty()) batchOption = name;
        };

        if (name == "--help" || name == "-h") {
            // The loop goes on, so a wrong option further along is still refused, and the last of
            // --help, --version and --list decides the action.
            options.action = Action::Help;
        } else if (name == "--version") {
            options.action = Action::Version;
        } else if (name == "--list") {
            options.action = Action::List;
        } else if (name == "--observer") {
            const std::string_view text = takeValue();
            const auto observer = findObserver(text);
            if (!observer) usage("unknown observer " + quoted(text) + " (2 or 10)");
            options.observer = *observer;
        } else if (name == "--illuminant") {
            options.illuminants = illuminantsNamed(takeValue());
            options.illuminant = options.illuminants.front();
        } else if (name == "--from") {
            from = takeValue();
        } else if (name == "--to") {
            to = takeValue();
        } else if (name == "--locale") {
            const std::string_view text = takeValue();
            auto format = platform::numberFormatOf(text);
            if (!format) usage("unknown locale " + quoted(text));
            // Only stored here. Weights, tolerance and limits are read after the loop, so --locale
            // works in any position.
            options.decimalSeparator = format->decimalSeparator;
            options.grouping = std::move(format->grouping);
        } else if (name == "--input") {
            options.inputPath = takeFileName();
            forBatch();
        } else if (name == "--output") {
            options.outputPath = takeFileName();
            forBatch();
        } else if (name == "--format") {
            options.format = formatNamed(takeValue());
            forBatch();
        } else if (name == "--plot") {
            options.plotPath = takeValue();
            if (!drawing::pictureFormatFor(options.plotPath))
                usage("--plot needs a file name ending in .svg or .png, not " +
                      quoted(options.plotPath));
            forBatch();
        } else if (name == "--report") {
            options.reportPath = takeFileName();
            // The ending is matched in lower case. "-" passes takeFileName() but fails here, so a
            // report always goes to a named file.
            if (!options.reportPath.ends_with(".pdf"))
                usage("--report needs a file name ending in .pdf, not " +
                      quoted(options.reportPath));
            forBatch();
        } else if (name == "--page-size") {
            options.pageSize = pageSizeNamed(takeValue());
            reportOption = name;
            forBatch();
        } else if (name == "--report-title") {
            options.reportTitle = takeValue();
            reportOption = name;
            forBatch();
        } else if (name == "--jobs") {
            // An explicit 0 is refused; 0 remains the mark for "not given", meaning one thread per
            // core.
            options.jobs = wholeNumber(name, takeValue(), 1, kMostJobs);
            forBatch();
        } else if (name == "--decimals") {
            options.decimals = static_cast<int>(wholeNumber(name, takeValue(), 0, kMostDecimals));
            forBatch();
        } else if (name == "--reflectance") {
            options.fullScale = fullScaleNamed(takeValue());
            options.reflectanceGiven = true;
            forBatch();
        } else if (name == "--bandpass") {
            options.bandpass = bandpassNamed(takeValue());
            bandpassGiven = true;
            forBatch();
        } else if (name == "--standard") {
            // Three values: negative numbers among them are values too.
            if (inlineValue || i + 3 >= args.size()) usage("--standard needs three values");
            // The half-open range from i + 1 to i + 4 holds the three values. With --standard at
            // index 0, four arguments are just enough: 0 + 3 is less than 4.
            options.standardValues.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                          args.begin() + static_cast<std::ptrdiff_t>(i) + 4);
            i += 3;
        } else if (name == "--weights") {
            weights.push_back(takeValue());
        } else if (name == "--tolerance") {
            tolerance = takeValue();
            if (tolerance.empty()) usage("--tolerance needs a number");
        } else if (name == "--adapt-to") {
            options.adaptTo = illuminantNamed(name, takeValue());
        } else if (name == "--adapt-standard") {
            options.standardWhite = illuminantNamed(name, takeValue());
        } else if (name == "--cat") {
            cat = takeValue();
            options.transform = adaptationTransformNamed(cat);
        } else if (name == "--cct-method") {
            cctMethod = takeValue();
            // Called for its check alone. The text is kept and applied once the end equations are
            // known.
            cctMethodNamed(cctMethod);
        } else if (name == "--pairs") {
            options.pairs = true;
            forBatch();
        } else if (name == "--limits") {
            limits = takeValue();
            if (limits.empty()) usage("--limits needs NAME=low:high");
        } else if (name == "--mi-correction") {
            options.mi.correction = correctionNamed(takeValue());
            miOption = name;
        } else if (name == "--mi-formula") {
            options.mi.formula = miFormulaNamed(takeValue());
            miOption = name;
        } else if (name == "--summary") {
            options.summaryPath = takeFileName();
            if (options.summaryPath == "-")
                usage("--summary needs a file name: standard output carries the rows");
            forBatch();
        } else if (name == "--standard-row") {
            options.standardRow = takeValue();
            forBatch();
        } else {
            usage("unknown option " + quoted(arg));
        }
    }

    // Help, version and list need none of the checks below. `start` and `end` are still null in
    // what is returned here.
    if (options.action != Action::Convert) return options;
    // Spectra come in rows, each with a header row to name their wavelengths.
    if (namesSpectra(from)) {
        // The spectra are weighted to X, Y, Z first, so the conversion starts from that equation.
        // Setting batchOption makes the check further down refuse values even when no other batch
        // option was given.
        options.spectra = true;
        from = "X Y Z";
        if (batchOption.empty()) batchOption = "--from spectrum";
    }
    // A separate flag is needed because --reflectance percent sets the same 100 that fullScale has
    // by default.
    if (options.reflectanceGiven && !options.spectra)
        usage("--reflectance goes with --from spectrum");
    if (bandpassGiven && !options.spectra) usage("--bandpass goes with --from spectrum");
    if (!reportOption.empty() && options.reportPath.empty())
        usage(std::string(reportOption) + " goes with --report");
    if (options.decimals >= 0 && options.format == OutputFormat::Line)
        usage("--decimals is for --format csv or tsv");
    if (!batchOption.empty() && !options.values.empty())
        usage(std::string(batchOption) + " is for a batch: give no values with it");
    options.start = findStartEquation(from);
    if (!options.start) unknownEquation(from, NamedKind::StartEquation);
    options.ends = endEquations(to);
    options.end = options.ends.front();
    if (!cctMethod.empty()) {
        if (std::ranges::none_of(options.ends, [](const EndEquation* e) {
                return e->code == equation::CCT || e->code == equation::CCTRobertson;
            }))
            usage("--cct-method is for the end equation cct");
        useCctMethod(options, cctMethodNamed(cctMethod));
    }
    if (!cat.empty() && options.adaptTo == ConversionRequest::kNoAdaptation &&
        options.standardWhite == ConversionRequest::kNoAdaptation)
        usage("--cat goes with --adapt-to or --adapt-standard");
    // Every illuminant of a list must offer every equation; the end equations are computed
    // under the adapted white where there is one.
    const std::vector<IlluminantIndex> illuminants = options.plan().illuminants;
    if (illuminants.size() > 1 && (options.adaptTo != ConversionRequest::kNoAdaptation ||
                                   options.standardWhite != ConversionRequest::kNoAdaptation))
        usage("--adapt-to and --adapt-standard take one --illuminant, not a list");
    for (const IlluminantIndex illuminant : illuminants) {
        // endWhite() reads options.illuminant, so the field itself is changed for each round. With
        // a list there is no adaptation, and the end equations are then checked under the same
        // illuminant as the start.
        options.illuminant = illuminant;
        requireOffered(*options.start, options.observer, options.illuminant);
        for (const EndEquation* end : options.ends)
            requireOffered(*end, options.observer, options.endWhite());
        if (options.spectra) {
            try {
                requireSpectralPower(options.illuminant);
            } catch (const SpectrumError& error) {
                usage(shownClause(error.what()));
            }
        }
    }
    // The loop leaves the last illuminant in place; the rest of the program expects the first.
    options.illuminant = illuminants.front();
    if (options.hasMetamerismIndex() && options.standardRow.empty() &&
        options.standardValues.empty())
        usage("the metamerism index \"MI\" (mi) needs a standard: --standard-row NAME");
    // This must come before settleQc(), which copies the factors read here into the metamerism
    // index's settings.
    settleDifference(options, weights, tolerance);
    settleQc(options, limits, miOption);
    return options;
}

}  // namespace tintovar::cli
