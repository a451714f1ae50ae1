// A QC run: every sample against one standard, under one or several illuminants, each end
// equation under each illuminant in turn, with the metamerism index for each change from the
// first illuminant, limits on the CIELAB components and a verdict over all of it.
//
// The caller brings the X, Y, Z of the standard and of each sample under every illuminant (a
// spectrum weighted once per illuminant, its reading shared); the run gives a row's result lines
// in the order of its columns, illuminant by illuminant, and its judgement. The command line, the
// Python module and the report take their columns, lines and verdicts from here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "conversion/conversion.h"
#include "conversion/difference.h"
#include "conversion/equations.h"
#include "conversion/qc_limits.h"
#include "conversion/qc_metamerism.h"
#include "conversion/stage_values.h"

namespace tintovar::qc {

// The metamerism index compares two illuminants, so it is no row of the equation table, whose
// operations see one white: its code lies outside the table's and is never stored in settings.
inline constexpr EquationCode kMetamerismIndex = 200;
extern const EndEquation kMetamerismIndexEquation;  // "MI"

// "mi" in any case, or "MI".
bool namesMetamerismIndex(std::string_view name);

// "MI: " with two decimals in the line and four in csv and tsv columns, as the differences.
const ResultLayout& metamerismLayout();

struct Plan {
    ObserverIndex observer = 2;
    std::vector<IlluminantIndex> illuminants;  // the first is the reference of the index
    std::vector<EquationCode> ends;            // in their order; may hold kMetamerismIndex
    DifferenceSettings difference;             // factors and tolerance; the standard is per white
    MiSettings mi;
    Limits limits;
    // With one illuminant, the samples and the standard may be adapted to another white, under
    // which the end equations are then computed (a corresponding colour, as for one conversion).
    IlluminantIndex adaptTo = ConversionRequest::kNoAdaptation;
    AdaptationTransform transform = AdaptationTransform::Bradford;

    bool hasMetamerismIndex() const;
    bool hasDifference() const;  // a colour difference or the index: a standard is needed
    bool judges() const { return difference.tolerance.has_value() || limits.any(); }
    // Several illuminants: columns and parts of a line are named after them.
    bool namesIlluminants() const { return illuminants.size() > 1; }
    // The lines under the illuminant of that place: every end, the index not under the reference.
    int linesUnder(std::size_t place) const;
    // The white the end equations of that place are computed under.
    IlluminantIndex endWhite(std::size_t place) const;
};

// Throws std::invalid_argument, in words for the user, where the plan cannot be carried out:
// the index with fewer than two illuminants or with Hunter ΔE, limits without a colour
// difference, an illuminant given twice.
void requireCarriedOut(const Plan& plan);

// The difference settings under each illuminant: the plan's factors and tolerance with the
// standard taken from its X, Y, Z under that illuminant (adapted, where the plan adapts). CalcError
// passes through.
std::vector<DifferenceSettings> standardsUnder(const clsConvCalculator& calc, const Plan& plan,
                                               std::span<const Tristimulus> standard);

// The judgement of one illuminant's part.
struct Judgement {
    unsigned outside = 0;          // components outside their limits, bit 1 << Component
    bool beyondTolerance = false;  // some difference's total above the tolerance
    bool passed() const { return outside == 0 && !beyondTolerance; }
};

struct RowResult {
    std::vector<ResultLine> lines;      // illuminant by illuminant, ends in order
    std::vector<Judgement> judgements;  // one per illuminant
    bool passed() const;
};

// One sample, given by its X, Y, Z under each illuminant of the plan, against the standards
// (standardsUnder). CalcError passes through; `result` is then incomplete. With limits, the
// difference lines carry no verdict of their own: the parts' verdicts say it all.
void evaluateRow(const clsConvCalculator& calc, const Plan& plan,
                 std::span<const DifferenceSettings> standards, std::span<const Tristimulus> sample,
                 RowResult& result);

// The most illuminants of one run: every one the calculator knows, and the self-luminous white.
inline constexpr std::size_t kMostIlluminants = 14;

// One sample given by its values in the start equation under each illuminant of the plan (a
// spectrum weighted under each, or one set of values under the one illuminant): the input stage
// under each and the plan's adaptation, then evaluateRow. The outcome says which stage failed and
// how, its line unused; its X, Y, Z are the sample's under the first illuminant.
Outcome convertSample(const clsConvCalculator& calc, const Plan& plan, EquationCode start,
                      std::span<const DifferenceSettings> standards,
                      std::span<const Tristimulus> values, RowResult& result);

// "Pass", or "Fail" with the failed items, limits first, each a component's name or "dE" for
// the tolerance, and with several illuminants the illuminant's text after an '@': "Fail dL dC",
// "Fail dE@A dC@F11".
std::string verdictText(const Plan& plan, const RowResult& row);

// One illuminant's part alone, without '@': "Pass", "Fail dL dE".
std::string partVerdictText(const Judgement& judgement);

// The row's line as the line format writes it, without a name: each illuminant's part led by
// its name where there are several, its lines joined by tabs, and with limits the part's
// verdict at its end ("\t Fail dL"). writeRunLine writes it at `out`, with room for
// longestRunLine(plan) characters, and returns its end.
std::size_t longestRunLine(const Plan& plan);
char* writeRunLine(const Plan& plan, const RowResult& row, char decimalSeparator, char* out);
std::string runLine(const Plan& plan, const RowResult& row, char decimalSeparator);

// The text that leads an illuminant's part of a line ("D65: "), and the column name of a label
// under it ("L*@D65"); the label alone under a single illuminant.
std::string partLead(IlluminantIndex illuminant);
std::string columnNameUnder(const Plan& plan, std::size_t place, std::string_view column);

// The csv and tsv column names of a row's values, illuminant by illuminant, and their decimals
// (the columns' own, or `decimals` for all where it is 0 or more).
std::vector<std::string> valueColumns(const Plan& plan);
std::vector<int> valueDecimals(const Plan& plan, int decimals);

}  // namespace tintovar::qc
