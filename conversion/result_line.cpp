#include "conversion/result_line.h"

#include <algorithm>
#include <cstring>

#include "conversion/number_text.h"

namespace tintovar {

namespace {

constexpr std::string_view kVerdictTexts[] = {"", "\t Pass", "\t Fail"};
static_assert(kVerdictTexts[2].size() <= kLongestVerdictText);

}  // namespace

const ResultLayout& resultLayout(EquationCode end, bool other) {
    const EndSide& side = endSideForCode(end);
    return other && side.otherLayout.count > 0 ? side.otherLayout : side.layout;
}

ResultLine evaluateEndEquation(const clsConvCalculator& calc, EquationCode end,
                               ObserverIndex observer, IlluminantIndex illuminant,
                               const Tristimulus& xyz, const DifferenceSettings* difference) {
    ResultLine line;
    evaluateEndEquation(calc, end, observer, illuminant, xyz, difference, line);
    return line;
}

void evaluateEndEquation(const clsConvCalculator& calc, EquationCode end, ObserverIndex observer,
                         IlluminantIndex illuminant, const Tristimulus& xyz,
                         const DifferenceSettings* difference, ResultLine& line) {
    const EndSide& side = endSideForCode(end);
    line = {&side.layout, {}};
    side.fromXYZ(calc, observer, illuminant, xyz, line, difference);
}

std::optional<CalcErrorNumber> faultOnEveryColour(const clsConvCalculator& calc, EquationCode end,
                                                  ObserverIndex observer,
                                                  IlluminantIndex illuminant) {
    double Cx = 0, Cz = 0;
    if (end == equation::YIE313 && !calc.E313Coefficients(observer, illuminant, Cx, Cz))
        return CalcErrorNumber::SubscriptOutOfRange;
    return std::nullopt;
}

char* writeResultLine(const ResultLine& line, char decimalSeparator, char* out) {
    const ResultLayout& layout = *line.layout;
    for (int f = 0; f < layout.count; ++f) {
        const ResultLead& lead = layout.leads[f];
        std::memcpy(out, lead.text, ResultLead::kWidth);
        out = number_text::writeFixed(line.values[f], layout.fields[f].decimals, decimalSeparator,
                                      out + lead.length);
    }
    const std::string_view verdict = kVerdictTexts[static_cast<int>(line.verdict)];
    return std::copy(verdict.begin(), verdict.end(), out);
}

void appendResultLine(const ResultLine& line, char decimalSeparator, std::string& out) {
    char text[kMaxResultLineLength];
    out.append(text, writeResultLine(line, decimalSeparator, text));
}

}  // namespace tintovar
