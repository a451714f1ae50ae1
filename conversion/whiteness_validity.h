// Whether a CIE whiteness and tint lie within the range the CIE recommends them for: the formulas
// rank near-white samples of similar tint, and outside 40 < W < 5Y − 280 and −4 < T < 2 their
// numbers still come out but no longer rank whiteness as observers see it.
#pragma once

#include <string>

namespace tintovar {

// Empty inside the range; otherwise each limit broken, joined by "; ": "W below 40",
// "W above 5Y − 280", "T below −4", "T above 2". A value at a limit breaks it.
std::string whitenessValidity(float Y, float W, float T);

}  // namespace tintovar
