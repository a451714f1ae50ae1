#include "conversion/conversion.h"

#include <cmath>

namespace tintovar {

Outcome convert(const clsConvCalculator& calc, const ConversionRequest& request) {
    const EquationCode end = request.end;
    ResultLine line{&resultLayout(end), {}};
    Outcome outcome = convertToEach(calc, request, {&end, 1}, {&line, 1});
    outcome.line = line;
    return outcome;
}

Outcome convertToEach(const clsConvCalculator& calc, const ConversionRequest& request,
                      std::span<const EquationCode> ends, std::span<ResultLine> lines) {
    Outcome outcome{OutcomeKind::OutOfBounds, {}, {&resultLayout(ends[0]), {}}, 0, {}};
    OutcomeKind stage = OutcomeKind::InputFault;
    try {
        const auto& v = request.values;
        // A value that is no finite number is no colour at all. The text readers never give
        // one; an array from a program may.
        if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return outcome;
        if (!convertInput(calc, request.start, request.observer, request.illuminant, v[0], v[1],
                          v[2], outcome.xyz))
            return outcome;
        const IlluminantIndex white = request.endWhite();
        if (white != request.illuminant)
            AdaptXYZ(calc, request.observer, request.illuminant, white, request.transform,
                     outcome.xyz.X, outcome.xyz.Y, outcome.xyz.Z);
        stage = OutcomeKind::OutputFault;
        for (std::size_t e = 0; e < ends.size(); ++e)
            lines[e] = evaluateEndEquation(calc, ends[e], request.observer, white, outcome.xyz,
                                           request.difference);
        outcome.line = lines[0];
        outcome.kind = OutcomeKind::Converted;
    } catch (const ResultOutOfBounds&) {
        outcome.kind = OutcomeKind::OutOfBounds;
    } catch (const CalcError& error) {
        outcome.kind = stage;
        outcome.errorNumber = error.number();
        outcome.errorMessage = error.what();
    }
    return outcome;
}

}  // namespace tintovar
