// The decimal separator of the user's regional settings, or of a named locale.
#pragma once

#include <optional>
#include <string_view>

namespace tintovar::platform {

// The separator of the user's regional settings (LC_ALL, LC_NUMERIC, LANG).
char systemDecimalSeparator();

// The separator of a locale named like "de_DE", "fr_CH.UTF-8" or "system"; nothing for a name
// that is no known locale. A separator outside ASCII is taken as a point.
std::optional<char> decimalSeparatorOf(std::string_view localeName);

}  // namespace tintovar::platform
