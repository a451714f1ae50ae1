#include "cli/message_text.h"

#include "conversion/shown_text.h"
#include "spectra/spectrum_file.h"

namespace tintovar::cli {

std::string shownText(std::string_view text, std::size_t limit) {
    return "'" + escapedText(text, limit) + "'";
}

std::string shownClause(std::string_view sentence) {
    if (sentence.ends_with('.')) sentence.remove_suffix(1);
    return escapedText(sentence, kShownSentenceLength);
}

std::string reflectanceWarning(std::string_view source, float declared, float given) {
    const bool fractions = declared == spectra::kFraction;
    return "tintovar-convert: warning: " + std::string(source) + " declares its values in " +
           (fractions ? "fractions (SPECTRAL_DEC)" : "percent (SPECTRAL_PCT)") +
           " and is read so, not as --reflectance " +
           (given == spectra::kFraction ? "fraction" : "percent") + " says\n";
}

}  // namespace tintovar::cli
