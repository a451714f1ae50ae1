// tintovar.convert's QC run: several illuminants, the metamerism index, limits per CIELAB
// component and the summary of the result, bound on the conversion's QC run.
#pragma once

#include <pybind11/pybind11.h>

#include "calculator/clsConvCalculator.h"

namespace tintovar::python {

// Adds qc_run and its result class to the module, converting with the module's calculator.
void registerQcRun(pybind11::module_& module, const clsConvCalculator& calc);

}  // namespace tintovar::python
