#include "conversion/conversion.h"

#include <cmath>

namespace tintovar {

namespace {

// The input stage (and the adaptation to the end's white, where asked), then
// `evaluateEnds(outcome, white)` on its X, Y, Z, each end equation's line written in place; the
// outcome says which stage failed, if one did. Before every end equation is done the line holds no
// result, so a fault leaves the first end's empty line.
template <class EvaluateEnds>
Outcome convertThen(const clsConvCalculator& calc, const ConversionRequest& request,
                    EquationCode firstEnd, const EvaluateEnds& evaluateEnds) {
    Outcome outcome{OutcomeKind::OutOfBounds, {}, {&resultLayout(firstEnd), {}}, 0, {}};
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
        evaluateEnds(outcome, white);
        outcome.kind = OutcomeKind::Converted;
    } catch (const ResultOutOfBounds&) {
        outcome.kind = OutcomeKind::OutOfBounds;
    } catch (const CalcError& error) {
        outcome.kind = stage;
        outcome.line = {&resultLayout(firstEnd), {}};
        outcome.errorNumber = error.number();
        outcome.errorMessage = error.what();
    }
    return outcome;
}

}  // namespace

Outcome convert(const clsConvCalculator& calc, const ConversionRequest& request) {
    return convertThen(calc, request, request.end, [&](Outcome& outcome, IlluminantIndex white) {
        evaluateEndEquation(calc, request.end, request.observer, white, outcome.xyz,
                            request.difference, outcome.line);
    });
}

Outcome convertToEach(const clsConvCalculator& calc, const ConversionRequest& request,
                      std::span<const EquationCode> ends, std::span<ResultLine> lines) {
    return convertThen(calc, request, ends[0], [&](Outcome& outcome, IlluminantIndex white) {
        for (std::size_t e = 0; e < ends.size(); ++e)
            evaluateEndEquation(calc, ends[e], request.observer, white, outcome.xyz,
                                request.difference, lines[e]);
        outcome.line = lines[0];
    });
}

}  // namespace tintovar
