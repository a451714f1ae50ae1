#include "calculator/cube_root.h"

#include "calculator/rounding_margin.h"
#include "calculator/single_precision.h"

namespace tintovar::precision {

float singleCubeRoot(double v) {
    const double r = quickCubeRoot(v);
    // pow(v, 1/3) in double lies within a few 1e-16 of the true root, and r within 4e-14 (1/3 in
    // double is short of a third by 1.9e-17, which moves pow's value by less than
    // 1.9e-17 · |ln v| < 2e-15 here): far inside the margin of decidesSingle.
    if (r > 0.0 && decidesSingle(r)) return static_cast<float>(r);
    return single(power(v, 1.0 / 3.0));
}

}  // namespace tintovar::precision
