#include "cli/failure_report.h"

#include <string_view>

#include "cli/chunk_reader.h"
#include "cli/message_text.h"

namespace tintovar::cli {

namespace {

constexpr std::string_view kProgram = "tintovar-convert: ";
std::string quoted(std::string_view text) {
    return text.empty() ? "an empty value" : shownText(text);
}

std::string countText(int count) {
    return count == 3 ? "three" : count == 6 ? "six" : std::to_string(count);
}

std::string withNumber(std::string_view reason, const RowFailure& failure) {
    return std::string(reason) + " (" + std::to_string(failure.errorNumber) + ": " +
           std::string(failure.errorMessage) + ")";
}

std::string notNumbersText(const RowFault& fault) {
    if (fault.badField < 0)
        return "expected " + countText(fault.valuesWanted) + " values, got " +
               std::to_string(fault.fieldCount);
    if (fault.status == number_text::ParseStatus::OutOfRange)
        return quoted(fault.badText) + " is beyond the single-precision range";
    return quoted(fault.badText) + " is not a number";
}

}  // namespace

std::string failureText(const RowFailure& failure) {
    switch (failure.kind) {
        case RowFailureKind::NotThreeNumbers:
            if (failure.readsWithDecimalComma)
                return notNumbersText(failure.fault) +
                       "; with a decimal comma the row reads, which --locale gives (such as "
                       "--locale de_DE)";
            return notNumbersText(failure.fault);
        case RowFailureKind::TooLong:
            return "longer than " + std::to_string(kMaxLineBytes) + " bytes";
        case RowFailureKind::OutOfBounds: return std::string(kOutOfBoundsText);
        case RowFailureKind::InputFault: return withNumber(kInputFaultText, failure);
        case RowFailureKind::OutputFault: return withNumber(kOutputFaultText, failure);
    }
    return {};
}

void FailureReport::add(const ChunkResult& chunk, std::uint64_t firstLine) {
    failed_ += chunk.failed;
    for (int i = 0; i < chunk.detailed && listed_ < kDetailedFailures; ++i, ++listed_) {
        const RowFailure& failure = chunk.failures[i];
        const std::string message = std::string(kProgram) + "line " +
                                    std::to_string(firstLine + failure.line) + ": " +
                                    failureText(failure) + "\n";
        std::fwrite(message.data(), 1, message.size(), err_);
    }
}

void FailureReport::finish(std::FILE* err, std::uint64_t failed, std::uint64_t rows, int listed,
                           bool tolerance, std::uint64_t beyondTolerance) {
    if (failed == 0 && !tolerance) return;
    std::string message = std::string(kProgram);
    if (tolerance)
        message += std::to_string(rows) +
                   " rows: " + std::to_string(rows - failed - beyondTolerance) + " passed, " +
                   std::to_string(beyondTolerance) + " failed the tolerance, " +
                   std::to_string(failed) + " not converted";
    else
        message += std::to_string(failed) + " of " + std::to_string(rows) + " rows not converted";
    if (failed > static_cast<std::uint64_t>(listed))
        message += " (the first " + std::to_string(listed) + " listed above)";
    message += "\n";
    std::fwrite(message.data(), 1, message.size(), err);
}

}  // namespace tintovar::cli
