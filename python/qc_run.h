// tintovar.convert's QC run: several illuminants, the metamerism index, limits per CIELAB
// component and the summary of the result, bound on the conversion's QC run.
#pragma once

#include <pybind11/pybind11.h>

namespace tintovar::python {

// Adds qc_run and its result class to the module.
void registerQcRun(pybind11::module_& module);

}  // namespace tintovar::python
