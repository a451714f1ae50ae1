// One whole conversion: input stage, then result line, with the outcome of each.
#pragma once

#include <span>
#include <string_view>

#include "calculator/chromatic_adaptation.h"
#include "calculator/clsConvCalculator.h"
#include "conversion/equations.h"
#include "conversion/input_stage.h"
#include "conversion/result_line.h"

namespace tintovar {

// The numbers are the statuses that the Python module and the SQL function report.
enum class OutcomeKind {
    Converted = 0,    // a result line
    OutOfBounds = 1,  // the calculator rejected the input values, or one is not a finite number
    InputFault = 2,   // an arithmetic fault while turning the input into X, Y, Z
    OutputFault = 3,  // an arithmetic fault while computing the end equation
};

struct ConversionRequest {
    ObserverIndex observer = 2;
    IlluminantIndex illuminant = 3;
    EquationCode start = equation::XYZ;
    EquationCode end = equation::XYZ;
    float values[3] = {0, 0, 0};
    const DifferenceSettings* difference = nullptr;  // the standard of a colour difference
    // The end equation under another white: the values are taken under `illuminant` and their
    // corresponding colour under `adaptTo` converted, by `transform`. Negative: no adaptation.
    IlluminantIndex adaptTo = kNoAdaptation;
    AdaptationTransform transform = AdaptationTransform::Bradford;

    static constexpr IlluminantIndex kNoAdaptation = -1;
    // The white the end equation is computed under.
    IlluminantIndex endWhite() const { return adaptTo == kNoAdaptation ? illuminant : adaptTo; }
};

struct Outcome {
    OutcomeKind kind;
    Tristimulus xyz;  // as the input stage left it, adapted to the end's white where asked
    ResultLine line;  // valid when kind is Converted
    int errorNumber;  // for the two faults
    std::string_view errorMessage;
};

Outcome convert(const clsConvCalculator& calc, const ConversionRequest& request);

// Most end equations of one conversion.
inline constexpr int kMostEndEquations = 32;

// The input stage once, then every end equation of `ends` in turn into `lines` (as many); the
// request's own end is not used. The outcome's line is the first; the first fault ends it all.
Outcome convertToEach(const clsConvCalculator& calc, const ConversionRequest& request,
                      std::span<const EquationCode> ends, std::span<ResultLine> lines);

}  // namespace tintovar
