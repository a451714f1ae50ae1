// The arctangent of a slope in degrees, rounded to single, to the last bit as the general
// arctangent rounded the same way, at a fraction of its cost: the hue angles of the diagram and
// of CIELAB.
#pragma once

namespace tintovar::precision {

// single(atan(|dy / dx|) · 180 / 3.14159) exactly, for dx not 0.
float singleSlopeDegrees(float dy, float dx);

// The quick way's table, shared with the vectorised kernels: atan(j / 256) for j = 0 to 256.
inline constexpr int kArctangentSteps = 256;
const double* arctangentSteps();

}  // namespace tintovar::precision
