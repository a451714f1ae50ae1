// The batch path in memory: text rows in, text rows out, in rows per second.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_chunk.h"
#include "cli/batch_run.h"
#include "cli/convert_command.h"

namespace tintovar::bench {
namespace {

using namespace equation;
using cli::BatchSettings;
using cli::ChunkConverter;
using cli::ChunkResult;

constexpr int kRows = 200000;

// Plausible X, Y, Z of reflecting samples, three decimals, comma-separated, seeded.
const std::string& rows() {
    static const std::string text = [] {
        std::string rows;
        std::uint64_t state = 7;
        const auto uniform = [&state](double low, double high) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            return low + (high - low) * static_cast<double>(state >> 11) / 9007199254740992.0;
        };
        char line[96];
        for (int i = 0; i < kRows; ++i) {
            const double Y = uniform(5, 95), x = uniform(0.25, 0.40), y = uniform(0.28, 0.40);
            char* end = line;
            for (const double value : {x / y * Y, Y, (1 - x - y) / y * Y}) {
                end =
                    std::to_chars(end, line + sizeof line, value, std::chars_format::fixed, 3).ptr;
                *end++ = ',';
            }
            end[-1] = '\n';
            rows.append(line, end);
        }
        return rows;
    }();
    return text;
}

// The rows cut into chunks at line ends, as the batch reads them.
std::vector<std::string_view> chunks() {
    std::vector<std::string_view> pieces;
    std::string_view rest = rows();
    while (!rest.empty()) {
        std::size_t cut =
            rest.size() <= cli::kChunkBytes ? rest.size() : rest.rfind('\n', cli::kChunkBytes) + 1;
        pieces.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    }
    return pieces;
}

// One thread converting chunk after chunk: parsing, both stages and formatting.
void convertChunks(benchmark::State& state, EquationCode end, cli::OutputFormat format) {
    BatchSettings settings;
    settings.end = end;
    settings.format = format;
    const ChunkConverter converter(cli::calculator(), settings);
    const std::vector<std::string_view> pieces = chunks();
    ChunkResult result;
    for (auto _ : state) {
        for (std::string_view piece : pieces) {
            converter.convert(piece, false, result);
            benchmark::DoNotOptimize(result.out.data());
        }
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

// The whole batch with its reading, chunking, threads and writing, from memory to /dev/null.
void runBatch(benchmark::State& state) {
    const std::string& text = rows();
    std::FILE* sink = std::fopen("/dev/null", "w");
    BatchSettings settings;
    settings.end = CIELab;
    for (auto _ : state) {
        std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
        const auto result = cli::runBatch(cli::calculator(), settings,
                                          static_cast<unsigned>(state.range(0)), {in, sink, sink});
        std::fclose(in);
        benchmark::DoNotOptimize(result.rows);
    }
    std::fclose(sink);
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(kRows),
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(convertChunks, X Y Z to L* a* b*, CIELab, cli::OutputFormat::Line)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertChunks, X Y Z to Y Wd Pe, YWdPe, cli::OutputFormat::Line)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertChunks, X Y Z to W(CIE) T(CIE), CIE, cli::OutputFormat::Line)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertChunks, X Y Z to L* a* b* as csv, CIELab, cli::OutputFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(runBatch)->ArgName("jobs")->Arg(1)->Arg(2)->Arg(4)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace tintovar::bench

BENCHMARK_MAIN();
