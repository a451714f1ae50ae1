// The cube root of the CIE 1976 formulas, rounded to single precision the quick way.
#pragma once

namespace tintovar::precision {

// single(power(v, 1.0 / 3.0)) exactly, faults included, at a fraction of the cost of pow.
float singleCubeRoot(double v);

}  // namespace tintovar::precision
