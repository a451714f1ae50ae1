#include "conversion/whiteness_validity.h"

namespace tintovar {

namespace cie15_whiteness_range {
inline constexpr double kLeastWhiteness = 40;
inline constexpr double kWhitenessPerY = 5, kWhitenessBelowFiveY = 280;
inline constexpr double kLeastTint = -4, kMostTint = 2;
}  // namespace cie15_whiteness_range

std::string whitenessValidity(float Y, float W, float T) {
    using namespace cie15_whiteness_range;
    std::string broken;
    const auto add = [&](const char* limit) {
        if (!broken.empty()) broken += "; ";
        broken += limit;
    };
    // 40 < W < 5Y − 280, −4 < T < 2
    if (W <= kLeastWhiteness) add("W below 40");
    if (W >= kWhitenessPerY * double(Y) - kWhitenessBelowFiveY) add("W above 5Y − 280");
    if (T <= kLeastTint) add("T below −4");
    if (T >= kMostTint) add("T above 2");
    return broken;
}

}  // namespace tintovar
