// The whiteness and tint ends that a batch of X, Y, Z works out from what the kernel gave each
// row: the CIE, Ganz-Griesser and Uchida formulas from its chromaticity (the kernel's "Y x y",
// which the validity check works out anyway), Hunter's and Stensby's from its "Hunter Lab". Each
// goes through the calculator's own formula from those values, so that the line is the one the
// end of X, Y, Z gives, faults thrown as CalcError as there; Uchida's, whose branches and powers
// cost most, is taken a block at a time by a kernel of its own (kernel/uchida_rows.h) first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calculator/clsConvCalculator.h"
#include "conversion/conversion.h"

namespace tintovar::kernel {

// The kernel's three numbers of a row that an index is worked out from.
enum class IndexInput : std::uint8_t { Yxy, HunterLab };

struct IndexEnd {
    EquationCode end;
    IndexInput input;
    // The end's line values from the row's three numbers of `input`.
    void (*values)(const clsConvCalculator& calc, ObserverIndex observer,
                   IlluminantIndex illuminant, const float* in, float* out);
    // The same for `count` rows at once, by a kernel, where the end has one: three values per
    // row, and kConverted in `state` for each row it keeps; the others take `values`.
    void (*rows)(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex illuminant,
                 const float* in, std::size_t count, float* out, std::uint8_t* state) = nullptr;
};

// The end's entry, or null for an end the calculator works out from X, Y, Z alone.
const IndexEnd* indexEndOf(EquationCode end);

}  // namespace tintovar::kernel
