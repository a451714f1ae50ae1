// One whole conversion: input stage, then result line, with the outcome of each.
#pragma once

#include <string_view>

#include "calculator/clsConvCalculator.h"
#include "conversion/equations.h"
#include "conversion/input_stage.h"
#include "conversion/result_line.h"

namespace tintovar {

enum class OutcomeKind {
    Converted,    // a result line
    OutOfBounds,  // the calculator rejected the input values
    InputFault,   // an arithmetic fault while turning the input into X, Y, Z
    OutputFault,  // an arithmetic fault while computing the end equation
};

struct ConversionRequest {
    ObserverIndex observer = 2;
    IlluminantIndex illuminant = 3;
    EquationCode start = equation::XYZ;
    EquationCode end = equation::XYZ;
    float values[3] = {0, 0, 0};
};

struct Outcome {
    OutcomeKind kind;
    Tristimulus xyz;        // as the input stage left it
    ResultLine line;        // valid when kind is Converted
    int errorNumber;        // for the two faults
    std::string_view errorMessage;
};

Outcome convert(const clsConvCalculator& calc, const ConversionRequest& request);

}  // namespace tintovar
