#include "cli/message_text.h"

#include "conversion/shown_text.h"

namespace tintovar::cli {

std::string shownText(std::string_view text, std::size_t limit) {
    return "'" + escapedText(text, limit) + "'";
}

std::string shownClause(std::string_view sentence) {
    if (sentence.ends_with('.')) sentence.remove_suffix(1);
    return escapedText(sentence, kShownSentenceLength);
}

}  // namespace tintovar::cli
