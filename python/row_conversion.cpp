#include "python/row_conversion.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

#include "conversion/outcome_text.h"

namespace tintovar::python {

namespace {

// Rows per thread below which another thread costs more than it saves.
constexpr std::size_t kLeastRowsPerThread = 16384;

// Rows converted between two looks at the stop flag: a fraction of a millisecond.
constexpr std::size_t kRowsPerBlock = 4096;

constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

// A double as the nearest single; beyond the single range it becomes an infinity, which the
// calculator refuses like any value outside its bounds.
float single(double value) {
    if (std::fabs(value) <= std::numeric_limits<float>::max()) return static_cast<float>(value);
    if (std::isnan(value)) return kNotANumber;
    constexpr float infinity = std::numeric_limits<float>::infinity();
    return value > 0 ? infinity : -infinity;
}

// Copied out byte by byte, since an array's rows need not be aligned.
float valueAt(const Rows& rows, std::size_t row, int column) {
    const std::byte* at =
        rows.data + static_cast<std::ptrdiff_t>(row) * rows.rowStride + column * rows.columnStride;
    if (rows.doublePrecision) {
        double value;
        std::memcpy(&value, at, sizeof value);
        return single(value);
    }
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void convertBlock(const clsConvCalculator& calc, const NamedConversion& settings, const Rows& rows,
                  const Results& results, std::size_t begin, std::size_t end) {
    const int count = resultLayout(settings.end->code).count;
    const ResultLayout& complementaryLayout = resultLayout(equation::YWdPe, true);
    ConversionRequest request{
        settings.observer, settings.illuminant, settings.start->code, settings.end->code, {}};
    for (std::size_t row = begin; row < end; ++row) {
        for (int v = 0; v < 3; ++v) request.values[v] = valueAt(rows, row, v);
        const Outcome outcome = convert(calc, request);
        float* values = results.values + row * count;
        const bool converted = outcome.kind == OutcomeKind::Converted;
        for (int v = 0; v < count; ++v)
            values[v] = converted ? outcome.line.values[v] : kNotANumber;
        results.status[row] = static_cast<Status>(outcome.kind);
        if (results.complementary)
            results.complementary[row] = converted && outcome.line.layout == &complementaryLayout;
    }
}

void convertRange(const clsConvCalculator& calc, const NamedConversion& settings, const Rows& rows,
                  const Results& results, std::size_t begin, std::size_t end,
                  const std::atomic<bool>& stop) {
    for (std::size_t block = begin; block < end && !stop.load(std::memory_order_relaxed);
         block += kRowsPerBlock)
        convertBlock(calc, settings, rows, results, block, std::min(end, block + kRowsPerBlock));
}

}  // namespace

void convertRows(const clsConvCalculator& calc, const NamedConversion& settings, const Rows& rows,
                 const Results& results, unsigned jobs, const std::atomic<bool>& stop) {
    const std::size_t most = std::max<std::size_t>(1, rows.count / kLeastRowsPerThread);
    const std::size_t threads = std::clamp<std::size_t>(jobs, 1, most);
    const std::size_t share = (rows.count + threads - 1) / threads;
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back([&, t] {
            convertRange(calc, settings, rows, results, t * share,
                         std::min(rows.count, (t + 1) * share), stop);
        });
    convertRange(calc, settings, rows, results, 0, std::min(rows.count, share), stop);
}

unsigned usableCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<std::string> resultLines(const NamedConversion& settings, const float* values,
                                     const Status* status, const std::uint8_t* complementary,
                                     std::size_t count) {
    const EquationCode end = settings.end->code;
    const int numbers = resultLayout(end).count;
    std::vector<std::string> lines(count);
    for (std::size_t row = 0; row < count; ++row) {
        switch (status[row]) {
            case kConverted: {
                ResultLine line{&resultLayout(end, complementary && complementary[row]), {}};
                std::copy_n(values + row * numbers, numbers, line.values);
                appendResultLine(line, '.', lines[row]);
                break;
            }
            case kOutOfBounds: lines[row] = kOutOfBoundsText; break;
            case kInputFault: lines[row] = kInputFaultText; break;
            default: lines[row] = kOutputFaultText; break;
        }
    }
    return lines;
}

}  // namespace tintovar::python
