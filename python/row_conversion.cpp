#include "python/row_conversion.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>

#include "conversion/equations.h"
#include "conversion/outcome_text.h"
#include "kernel/colour_end_rows.h"
#include "kernel/difference_rows.h"
#include "kernel/end_rows.h"

namespace tintovar::python {

namespace {

// Rows per thread below which another thread costs more than it saves.
constexpr std::size_t kLeastRowsPerThread = 16384;

// The most numbers of a row: a spectrum sampled every nanometre from 360 to 830.
constexpr int kMostRowValues = 471;

// Rows converted between two looks at the stop flag: a fraction of a millisecond.
constexpr std::size_t kRowsPerBlock = 16384;

constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

// Copied out byte by byte, since an array's rows need not be aligned.
float valueAt(const Rows& rows, std::size_t row, int column) {
    const std::byte* at =
        rows.data + static_cast<std::ptrdiff_t>(row) * rows.rowStride + column * rows.columnStride;
    if (rows.doublePrecision) {
        double value;
        std::memcpy(&value, at, sizeof value);
        return kernel::singleOf(value);
    }
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// X, Y, Z to one end of the vectorised kernels alone ("L* a* b*", "Y x y", "Hunter Lab", the
// colour ends), the commonest conversions; an end of two layouts goes its own way.
std::optional<kernel::KernelEnd> kernelEnd(const RowSetup& setup) {
    const ReportSettings& report = setup.report;
    if (setup.spectrum || report.pairs || report.start != equation::XYZ ||
        report.ends.size() != 1 || report.adaptTo != ConversionRequest::kNoAdaptation)
        return std::nullopt;
    const std::optional<kernel::KernelEnd> end = kernel::kernelEndOf(report.ends.front());
    if (end && kernel::hasOtherLayouts(*end)) return std::nullopt;
    return end;
}

// Rows of three numbers through `kernel(rows, count, out, status)`, which takes rows of singles
// (and of doubles where `takesDoubles`) one after the other: in place where the rows lie so, else
// copied a block at a time.
template <bool takesDoubles, class Kernel>
void throughKernel(const Rows& rows, std::size_t begin, std::size_t finish, float* out,
                   Status* status, const Kernel& kernel) {
    const std::size_t size = rows.doublePrecision ? sizeof(double) : sizeof(float);
    const bool inPlace = rows.columnStride == std::ptrdiff_t(size) &&
                         rows.rowStride == 3 * std::ptrdiff_t(size) &&
                         reinterpret_cast<std::uintptr_t>(rows.data) % size == 0;
    if constexpr (takesDoubles)
        if (inPlace && rows.doublePrecision)
            return kernel(reinterpret_cast<const double*>(rows.data) + 3 * begin, finish - begin,
                          out, status);
    if (inPlace && !rows.doublePrecision)
        return kernel(reinterpret_cast<const float*>(rows.data) + 3 * begin, finish - begin, out,
                      status);
    constexpr std::size_t kCopied = 1024;
    float values[3 * kCopied];
    for (std::size_t first = begin; first < finish; first += kCopied) {
        const std::size_t count = std::min(kCopied, finish - first);
        for (std::size_t r = 0; r < count; ++r) readRowValues(rows, first + r, values + 3 * r);
        kernel(static_cast<const float*>(values), count, out + 3 * (first - begin),
               status + (first - begin));
    }
}

// Rows of X, Y, Z to the kernel's end, into `out` (three values a row) and `status`.
void kernelRows(const clsConvCalculator& calc, const RowSetup& setup, kernel::KernelEnd end,
                const Rows& rows, std::size_t begin, std::size_t finish, float* out,
                Status* status) {
    const ObserverIndex o = setup.report.observer;
    const IlluminantIndex i = setup.report.illuminant;
    throughKernel<true>(rows, begin, finish, out, status,
                        [&](const auto* xyz, std::size_t count, float* values, Status* states) {
                            kernel::xyzRowsToEnd(calc, o, i, end, xyz, count, values, states);
                        });
}

// "L* a* b*" to "X Y Z" alone, through its kernel.
bool labToXYZByKernel(const RowSetup& setup) {
    const ReportSettings& report = setup.report;
    return !setup.spectrum && !report.pairs && report.start == equation::CIELab &&
           report.ends.size() == 1 && report.ends.front() == equation::XYZ &&
           report.adaptTo == ConversionRequest::kNoAdaptation;
}

void labRows(const clsConvCalculator& calc, const RowSetup& setup, const Rows& rows,
             std::size_t begin, std::size_t finish, float* out, Status* status) {
    const ObserverIndex o = setup.report.observer;
    const IlluminantIndex i = setup.report.illuminant;
    throughKernel<false>(rows, begin, finish, out, status,
                         [&](const float* lab, std::size_t count, float* values, Status* states) {
                             kernel::labRowsToXYZ(calc, o, i, lab, count, values, states);
                         });
}

// A colour difference of X, Y, Z by a formula of the vectorised kernels, against a standard taken
// under the rows' own white or in pairs: the rows' "L* a* b*" and then their differences through
// the kernels.
std::optional<DifferenceFormula> kernelDifference(const RowSetup& setup) {
    const ReportSettings& report = setup.report;
    if (setup.spectrum || report.start != equation::XYZ || report.ends.size() != 1 ||
        report.adaptTo != ConversionRequest::kNoAdaptation || !report.difference)
        return std::nullopt;
    if (!report.pairs &&
        !sameWhite(report.difference->standard, report.observer, report.illuminant))
        return std::nullopt;
    const std::optional<DifferenceFormula> formula = differenceFormulaOf(report.ends.front());
    if (!formula || !kernel::kernelHas(*formula)) return std::nullopt;
    return formula;
}

// Three of a row's values, from column `first` on.
Rows columnsOf(const Rows& rows, int first) {
    return {rows.data + first * rows.columnStride,
            rows.count,
            rows.rowStride,
            rows.columnStride,
            rows.doublePrecision,
            3};
}

// The "L* a* b*" of each pair's standard beside its sample's, six values a row. A standard that
// is not converted fails its row first, as when it is taken alone: out of bounds, or an input
// fault.
std::vector<float> pairStandards(const clsConvCalculator& calc, const RowSetup& setup,
                                 const Rows& rows, std::size_t begin, std::size_t finish,
                                 const std::vector<float>& samples, Status* status) {
    const std::size_t count = finish - begin;
    std::vector<float> standards(3 * count), pairs(6 * count);
    std::vector<Status> standardStatus(count);
    kernelRows(calc, setup, kernel::KernelEnd::Lab, columnsOf(rows, 0), begin, finish,
               standards.data(), standardStatus.data());
    for (std::size_t r = 0; r < count; ++r) {
        if (standardStatus[r] != kConverted)
            status[r] = standardStatus[r] == kOutOfBounds ? kOutOfBounds : kInputFault;
        std::copy_n(&standards[3 * r], 3, &pairs[6 * r]);
        std::copy_n(&samples[3 * r], 3, &pairs[6 * r + 3]);
    }
    return pairs;
}

void convertDifferenceRange(const clsConvCalculator& calc, const RowSetup& setup,
                            DifferenceFormula formula, const Rows& rows, const Results& results,
                            std::size_t begin, std::size_t finish) {
    const DifferenceSettings& difference = *setup.report.difference;
    const bool pairs = setup.report.pairs;
    const std::size_t count = finish - begin;
    const std::size_t width = std::size_t(setup.valueCount);
    std::vector<float> lab(3 * count);
    Status* status = results.status + begin;
    kernelRows(calc, setup, kernel::KernelEnd::Lab, pairs ? columnsOf(rows, 3) : rows, begin,
               finish, lab.data(), status);
    if (pairs) lab = pairStandards(calc, setup, rows, begin, finish, lab, status);
    // A row without its colours is given any, for its difference is not kept.
    const std::size_t rowWidth = pairs ? 6 : 3;
    for (std::size_t r = 0; r < count; ++r)
        if (status[r] != kConverted) std::fill_n(&lab[rowWidth * r], rowWidth, 0.0f);
    float* values = results.values + width * begin;
    if (pairs)
        kernel::differencePairs(formula, difference.factors, lab.data(), count, values);
    else
        kernel::differenceRows(formula, difference.standard.lab, difference.factors, lab.data(),
                               count, values);
    for (std::size_t r = 0; r < count; ++r, values += width) {
        Verdict verdict = Verdict::None;
        if (status[r] == kConverted && std::isnan(values[0])) status[r] = kOutputFault;
        if (status[r] != kConverted)
            std::fill_n(values, width, kNotANumber);
        else
            verdict = verdictFor(values[0], difference.tolerance);
        if (results.marks && status[r] == kConverted)
            results.marks[begin + r] = std::uint8_t(int(verdict) << 1);
        if (results.verdict) results.verdict[begin + r] = std::uint8_t(verdict);
    }
}

void convertBlock(const clsConvCalculator& calc, const RowSetup& setup, const Rows& rows,
                  const Results& results, std::size_t begin, std::size_t end) {
    if (const auto kernelled = kernelEnd(setup))
        return kernelRows(calc, setup, *kernelled, rows, begin, end, results.values + 3 * begin,
                          results.status + begin);
    if (labToXYZByKernel(setup))
        return labRows(calc, setup, rows, begin, end, results.values + 3 * begin,
                       results.status + begin);
    if (const auto formula = kernelDifference(setup))
        return convertDifferenceRange(calc, setup, *formula, rows, results, begin, end);
    const std::span<const EquationCode> ends = setup.report.ends;
    ResultLine lines[kMostEndEquations];
    float values[kMostRowValues];
    for (std::size_t row = begin; row < end; ++row) {
        readRowValues(rows, row, values);
        Outcome outcome{};
        if (weighSpectrum(setup, values, outcome))
            outcome = convertReportRow(calc, setup.report, values, {lines, ends.size()});
        const bool converted = outcome.kind == OutcomeKind::Converted;
        float* out = results.values + row * std::size_t(setup.valueCount);
        Verdict verdict = Verdict::None;
        for (std::size_t e = 0; e < ends.size(); ++e) {
            const ResultLayout& usual = resultLayout(ends[e]);
            for (int v = 0; v < usual.count; ++v)
                *out++ = converted ? lines[e].values[v] : kNotANumber;
            if (!converted) continue;
            if (results.marks) results.marks[row * ends.size() + e] = lineMark(lines[e], usual);
            if (lines[e].verdict == Verdict::Fail || verdict == Verdict::None)
                verdict = lines[e].verdict;
        }
        results.status[row] = static_cast<Status>(outcome.kind);
        if (results.verdict) results.verdict[row] = std::uint8_t(verdict);
    }
}

std::string_view failureText(Status status) {
    switch (status) {
        case kOutOfBounds: return kOutOfBoundsText;
        case kInputFault: return kInputFaultText;
        default: return kOutputFaultText;
    }
}

}  // namespace

void readRowValues(const Rows& rows, std::size_t row, float* values) {
    for (int v = 0; v < rows.width; ++v) values[v] = valueAt(rows, row, v);
}

// A spectrum is weighted to X, Y, Z, which then go the way of a row of "X Y Z".
bool weighSpectrum(const RowSetup& setup, float* values, Outcome& fault) {
    if (!setup.spectrum) return true;
    const std::span<const float> spectrum{values, setup.spectrum->x.size()};
    try {
        Spectrum2XYZ(*setup.spectrum, spectrum, setup.fullScale, values[0], values[1], values[2]);
        return true;
    } catch (const CalcError& error) {
        fault = {OutcomeKind::InputFault, {}, {}, error.number(), error.what()};
        return false;
    }
}

void convertRows(const clsConvCalculator& calc, const RowSetup& setup, const Rows& rows,
                 const Results& results, unsigned jobs, const std::atomic<bool>& stop) {
    const std::size_t most = std::max<std::size_t>(1, rows.count / kLeastRowsPerThread);
    const std::size_t threads = std::clamp<std::size_t>(jobs, 1, most);
    // Blocks are handed out one at a time, not shares fixed beforehand: on a busy machine a
    // thread held back leaves its rows to the others rather than keeping them all waiting.
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        while (!stop.load(std::memory_order_relaxed)) {
            const std::size_t block = next.fetch_add(kRowsPerBlock, std::memory_order_relaxed);
            if (block >= rows.count) return;
            convertBlock(calc, setup, rows, results, block,
                         std::min(rows.count, block + kRowsPerBlock));
        }
    };
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
}

unsigned usableCpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<std::string> resultLines(const RowSetup& setup, const Results& results,
                                     std::size_t count, const std::vector<std::string>& names) {
    const std::span<const EquationCode> ends = setup.report.ends;
    std::vector<std::string> texts(count);
    ResultLine lines[kMostEndEquations];
    std::vector<char> text;
    for (std::size_t row = 0; row < count; ++row) {
        const std::string_view name = names.empty() ? std::string_view{} : names[row];
        text.resize(name.size() + 1 + ends.size() * (kMaxResultLineLength + 1));
        char* end = nullptr;
        if (results.status[row] == kConverted) {
            const float* values = results.values + row * std::size_t(setup.valueCount);
            for (std::size_t e = 0; e < ends.size(); ++e) {
                const std::uint8_t mark = results.marks ? results.marks[row * ends.size() + e] : 0;
                ResultLine& line = lines[e];
                line.layout = &resultLayout(ends[e], mark & kOtherLayout);
                line.verdict = Verdict(mark >> 1);
                std::copy_n(values, line.layout->count, line.values);
                values += line.layout->count;
            }
            end = writeRowLines(name, {lines, ends.size()}, '.', text.data());
        } else {
            end = writeFailedRow(name, failureText(results.status[row]), text.data());
        }
        texts[row].assign(text.data(), end);
    }
    return texts;
}

}  // namespace tintovar::python
