// The choices of a colour report that go together, or not: a standard, pairs, a tolerance and
// factors for the end equations asked for. The command line reads them from its options and the
// bindings from their arguments; one rule checks them all, and its refusals name each choice as
// the caller spells it ("--standard" on the command line, "standard=" in Python).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "conversion/equations.h"

namespace tintovar {

struct ReportChoices {
    std::span<const EquationCode> ends;
    bool spectra = false;      // the rows are spectra, weighted to X, Y, Z
    bool standard = false;     // one standard, by its values
    bool standardRow = false;  // one standard, a row of the input
    bool pairs = false;        // each row brings its standard
    bool tolerance = false;
    bool metamerismIndex = false;  // an end beyond the table that compares with a standard too
};

// How the caller names each choice, with the values it takes where a refusal shows them.
struct ChoiceSpelling {
    std::string_view standard;             // "--standard"
    std::string_view standardValues;       // "--standard V1 V2 V3"
    std::string_view standardTristimulus;  // "--standard X Y Z"
    std::string_view standardRow;          // "--standard-row"
    std::string_view standardRowName;      // "--standard-row NAME"
    std::string_view pairs;                // "--pairs"
    std::string_view tolerance;            // "--tolerance"
    std::string_view weights;              // "--weights " (before the factors as shown)
    std::string_view spectra;              // "--from spectrum"
};

// Why the choices do not go together, in one line; empty when they do.
std::string reportRefusal(const ReportChoices& choices, const ChoiceSpelling& spelling);

// Why factors of this kind (kL:kC:kH, or l:c with `cmc`), shown as `shown`, are of no use for
// these end equations; empty when some end takes them.
std::string weightsRefusal(std::span<const EquationCode> ends, bool cmc, std::string_view shown,
                           const ChoiceSpelling& spelling);

}  // namespace tintovar
