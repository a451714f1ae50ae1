#include "conversion/qc_run.h"

#include <algorithm>
#include <stdexcept>

#include "conversion/equation_names.h"
#include "conversion/result_line.h"

namespace tintovar::qc {

namespace {

constexpr ResultLayout metamerismRow() {
    ResultLayout layout{1, {{"MI: ", 2, 4}}, {}};
    joinLeads(layout);
    return layout;
}

constexpr ResultLayout kMetamerismLayout = metamerismRow();

std::string_view illuminantText(IlluminantIndex illuminant) {
    for (const Illuminant& entry : illuminantList())
        if (entry.index == illuminant) return entry.text;
    return "self";
}

}  // namespace

const EndEquation kMetamerismIndexEquation{"MI", kMetamerismIndex, Offer::Always};

bool namesMetamerismIndex(std::string_view name) { return name == "mi" || name == "MI"; }

const ResultLayout& metamerismLayout() { return kMetamerismLayout; }

bool Plan::hasMetamerismIndex() const {
    return std::ranges::find(ends, kMetamerismIndex) != ends.end();
}

bool Plan::hasDifference() const {
    return hasMetamerismIndex() || std::ranges::any_of(ends, isDifference);
}

IlluminantIndex Plan::endWhite(std::size_t place) const {
    return adaptTo == ConversionRequest::kNoAdaptation ? illuminants[place] : adaptTo;
}

int Plan::linesUnder(std::size_t place) const {
    const auto count = static_cast<int>(ends.size());
    return place == 0 && hasMetamerismIndex() ? count - 1 : count;
}

void requireCarriedOut(const Plan& plan) {
    for (std::size_t i = 0; i < plan.illuminants.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (plan.illuminants[i] == plan.illuminants[j])
                throw std::invalid_argument("--illuminant names " +
                                            std::string(illuminantText(plan.illuminants[i])) +
                                            " twice");
    if (plan.hasMetamerismIndex() && plan.illuminants.size() < 2)
        throw std::invalid_argument(
            "the metamerism index \"MI\" needs a reference and a test illuminant: --illuminant "
            "D65,A");
    if (plan.hasMetamerismIndex() && plan.mi.formula == DifferenceFormula::Hunter)
        throw std::invalid_argument("--mi-formula is deab, de94, de00 or cmc");
    if (plan.limits.any() && !std::ranges::any_of(plan.ends, isDifference))
        throw std::invalid_argument(
            "--limits judges a colour difference: give one with --to (deab, de94, de00, cmc, "
            "hunterde)");
}

std::vector<DifferenceSettings> standardsUnder(const clsConvCalculator& calc, const Plan& plan,
                                               std::span<const Tristimulus> standard) {
    std::vector<DifferenceSettings> settings;
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place) {
        settings.push_back(plan.difference);
        settings.back().standard =
            takeStandard(calc, plan.observer, plan.endWhite(place), standard[place]);
    }
    return settings;
}

bool RowResult::passed() const {
    return std::ranges::all_of(judgements, [](const Judgement& j) { return j.passed(); });
}

void evaluateRow(const clsConvCalculator& calc, const Plan& plan,
                 std::span<const DifferenceSettings> standards, std::span<const Tristimulus> sample,
                 RowResult& result) {
    result.lines.clear();
    result.judgements.assign(plan.illuminants.size(), {});
    const bool differs = plan.hasDifference();
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place) {
        const IlluminantIndex illuminant = plan.endWhite(place);
        const DifferenceSettings* standard = differs ? &standards[place] : nullptr;
        Judgement& judgement = result.judgements[place];
        for (const EquationCode end : plan.ends) {
            if (end == kMetamerismIndex) {
                if (place == 0) continue;
                const MetamericPair pair{standards[0].standard.xyz, sample[0],
                                         standards[place].standard.xyz, sample[place]};
                ResultLine line{&kMetamerismLayout, {}};
                line.values[0] = metamerismIndex(calc, plan.observer, plan.illuminants[0],
                                                 illuminant, pair, plan.mi);
                result.lines.push_back(line);
                continue;
            }
            ResultLine line =
                evaluateEndEquation(calc, end, plan.observer, illuminant, sample[place], standard);
            judgement.beyondTolerance = judgement.beyondTolerance || line.verdict == Verdict::Fail;
            if (plan.limits.any()) line.verdict = Verdict::None;
            result.lines.push_back(line);
        }
        if (plan.limits.any()) {
            const DifferenceValues d =
                evaluateDifference(calc, DifferenceFormula::CIELab, *standard, sample[place]);
            const CIELabDifference lab{d.values[0], d.values[1], d.values[2],
                                       d.values[3], d.values[4], d.values[5]};
            judgement.outside = componentsOutside(lab, plan.limits);
        }
    }
}

Outcome convertSample(const clsConvCalculator& calc, const Plan& plan, EquationCode start,
                      std::span<const DifferenceSettings> standards,
                      std::span<const Tristimulus> values, RowResult& result) {
    Tristimulus xyz[kMostIlluminants];
    Outcome first{};
    for (std::size_t place = 0; place < values.size(); ++place) {
        const Tristimulus& v = values[place];
        ConversionRequest request{
            plan.observer, plan.illuminants[place], start, equation::XYZ, {v.X, v.Y, v.Z}};
        request.adaptTo = plan.adaptTo;
        request.transform = plan.transform;
        const Outcome outcome = convert(calc, request);
        if (outcome.kind != OutcomeKind::Converted) return outcome;
        xyz[place] = outcome.xyz;
        if (place == 0) first = outcome;
    }
    try {
        evaluateRow(calc, plan, standards, {xyz, values.size()}, result);
    } catch (const CalcError& error) {
        return {OutcomeKind::OutputFault, xyz[0], {}, error.number(), error.what()};
    }
    return first;
}

namespace {

void appendFailures(const Judgement& judgement, std::string_view where, std::string& text) {
    const auto add = [&](std::string_view item) {
        text += ' ';
        text += item;
        if (!where.empty()) text += '@' + std::string(where);
    };
    for (int c = 0; c < kComponentCount; ++c)
        if (judgement.outside & (1u << c)) add(componentName(static_cast<Component>(c)));
    if (judgement.beyondTolerance) add("dE");
}

}  // namespace

std::string verdictText(const Plan& plan, const RowResult& row) {
    if (row.passed()) return "Pass";
    std::string text = "Fail";
    for (std::size_t place = 0; place < row.judgements.size(); ++place)
        appendFailures(row.judgements[place],
                       plan.namesIlluminants() ? illuminantText(plan.illuminants[place]) : "",
                       text);
    return text;
}

std::string partVerdictText(const Judgement& judgement) {
    if (judgement.passed()) return "Pass";
    std::string text = "Fail";
    appendFailures(judgement, {}, text);
    return text;
}

namespace {

// A part's verdict names at most every component and the total: "\t Fail dL da db dC dH dE".
constexpr std::size_t kLongestPartVerdict = 24;
// "D65: ", "self: " and the tab before it.
constexpr std::size_t kLongestLead = 8;

char* copy(std::string_view text, char* out) { return std::copy(text.begin(), text.end(), out); }

}  // namespace

std::size_t longestRunLine(const Plan& plan) {
    std::size_t lines = 0;
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place)
        lines += static_cast<std::size_t>(plan.linesUnder(place));
    return lines * (kMaxResultLineLength + 1) +
           plan.illuminants.size() * (kLongestLead + kLongestPartVerdict);
}

char* writeRunLine(const Plan& plan, const RowResult& row, char decimalSeparator, char* out) {
    std::size_t next = 0;
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place) {
        if (place > 0) *out++ = '\t';
        if (plan.namesIlluminants()) out = copy(partLead(plan.illuminants[place]), out);
        for (int l = 0; l < plan.linesUnder(place); ++l) {
            if (l > 0) *out++ = '\t';
            out = writeResultLine(row.lines[next++], decimalSeparator, out);
        }
        if (plan.limits.any()) {
            out = copy("\t ", out);
            out = copy(partVerdictText(row.judgements[place]), out);
        }
    }
    return out;
}

std::string runLine(const Plan& plan, const RowResult& row, char decimalSeparator) {
    std::string text(longestRunLine(plan), '\0');
    text.resize(static_cast<std::size_t>(writeRunLine(plan, row, decimalSeparator, text.data()) -
                                         text.data()));
    return text;
}

std::string partLead(IlluminantIndex illuminant) {
    return std::string(illuminantText(illuminant)) + ": ";
}

std::string columnNameUnder(const Plan& plan, std::size_t place, std::string_view column) {
    if (!plan.namesIlluminants()) return std::string(column);
    return std::string(column) + '@' + std::string(illuminantText(plan.illuminants[place]));
}

namespace {

// Calls `field(place, field)` for every value column, illuminant by illuminant.
template <class Visit>
void forEachField(const Plan& plan, Visit visit) {
    for (std::size_t place = 0; place < plan.illuminants.size(); ++place)
        for (const EquationCode end : plan.ends) {
            if (end == kMetamerismIndex && place == 0) continue;
            const ResultLayout& layout =
                end == kMetamerismIndex ? kMetamerismLayout : resultLayout(end);
            for (int f = 0; f < layout.count; ++f) visit(place, layout.fields[f]);
        }
}

}  // namespace

std::vector<std::string> valueColumns(const Plan& plan) {
    std::vector<std::string> columns;
    forEachField(plan, [&](std::size_t place, const ResultField& field) {
        columns.push_back(columnNameUnder(plan, place, columnName(field.label)));
    });
    return columns;
}

std::vector<int> valueDecimals(const Plan& plan, int decimals) {
    std::vector<int> all;
    forEachField(plan, [&](std::size_t, const ResultField& field) {
        all.push_back(decimals >= 0               ? decimals
                      : field.columnDecimals >= 0 ? field.columnDecimals
                                                  : field.decimals);
    });
    return all;
}

}  // namespace tintovar::qc
