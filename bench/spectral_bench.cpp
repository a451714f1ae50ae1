// Spectra to X, Y, Z: computing the weights of a new sampling, one spectrum of 31 values (400 to
// 700 nm every 10 nm) weighted beside one X, Y, Z to L*a*b* as the peer, a batch of a million
// such spectra to L*a*b* on one thread beside a batch of a million rows of X, Y, Z, and the QC
// run of a million spectra to L*a*b* and ΔE00 under three illuminants beside one.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "calculator/spectral_weights.h"
#include "cli/batch_run.h"
#include "cli/convert_command.h"

namespace tintovar::bench {
namespace {

constexpr ObserverIndex kObserver = 2;
constexpr IlluminantIndex kD65 = 3;

// Every iteration asks for a sampling not asked for before (another start and length), so each
// one computes its weights rather than finding them kept.
void WeightsOfANewSampling(benchmark::State& state) {
    const int interval = int(state.range(0));
    int first = 360, count = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&tristimulusWeights(kObserver, kD65, {first, interval, count}));
        if (first + (count + 1) * interval > 830) {
            count = 3;
            if (++first > 500) state.SkipWithError("ran out of new samplings");
        } else {
            ++count;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WeightsOfANewSampling)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Iterations(2000);

std::vector<float> paperLikeSpectrum() {
    std::vector<float> values(31);
    for (int i = 0; i < 31; ++i) values[i] = 60.0f + float(i);
    return values;
}

void SpectrumOf31ValuesToXYZ(benchmark::State& state) {
    const auto& weights = tristimulusWeights(kObserver, kD65, {400, 10, 31});
    const std::vector<float> values = paperLikeSpectrum();
    for (auto _ : state) {
        float X, Y, Z;
        Spectrum2XYZ(weights, values, 100.0f, X, Y, Z);
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(Y);
        benchmark::DoNotOptimize(Z);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SpectrumOf31ValuesToXYZ);

void PeerXYZToLab(benchmark::State& state) {
    const clsConvCalculator calculator;
    float X = 80, Y = 84, Z = 90;
    for (auto _ : state) {
        float L, a, b;
        calculator.XYZ2CIELab(kObserver, kD65, X, Y, Z, L, a, b);
        benchmark::DoNotOptimize(L);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PeerXYZToLab);

constexpr int kBatchRows = 1000000;

// Seeded values in [low, high), written with `decimals` decimals and a separator after each.
class SeededText {
public:
    double uniform(double low, double high) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

    void append(std::string& text, double low, double high, int decimals, char separator) {
        write(text, uniform(low, high), decimals, separator);
    }

    static void write(std::string& text, double value, int decimals, char separator) {
        char cell[32];
        char* end =
            std::to_chars(cell, cell + sizeof cell - 1, value, std::chars_format::fixed, decimals)
                .ptr;
        *end++ = separator;
        text.append(cell, end);
    }

private:
    std::uint64_t state_ = 7;
};

// Reflectances in percent with two decimals, as instruments export them, under a header.
std::string spectrumRows() {
    std::string text = "name";
    for (int nm = 400; nm <= 700; nm += 10) text += "," + std::to_string(nm);
    text += '\n';
    SeededText values;
    for (int row = 0; row < kBatchRows; ++row) {
        text += "S" + std::to_string(row) + ",";
        for (int i = 0; i < 31; ++i) values.append(text, 2, 95, 2, i < 30 ? ',' : '\n');
    }
    return text;
}

// X, Y, Z of plausible reflecting samples with three decimals, all within the white's.
std::string tristimulusRows() {
    std::string text;
    SeededText values;
    for (int row = 0; row < kBatchRows; ++row) {
        const double Y = values.uniform(5, 60), x = values.uniform(0.25, 0.40),
                     y = values.uniform(0.28, 0.40);
        SeededText::write(text, x / y * Y, 3, ',');
        SeededText::write(text, Y, 3, ',');
        SeededText::write(text, (1 - x - y) / y * Y, 3, '\n');
    }
    return text;
}

// Seconds for one whole batch on one thread, from memory to /dev/null.
double batchSeconds(const std::string& rows, const cli::BatchSettings& settings) {
    std::FILE* in = fmemopen(const_cast<char*>(rows.data()), rows.size(), "r");
    std::FILE* sink = std::fopen("/dev/null", "w");
    const auto start = std::chrono::steady_clock::now();
    const auto result = cli::runBatch(cli::calculator(), settings, 1, {in, sink, sink});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::fclose(in);
    std::fclose(sink);
    if (result.rows != kBatchRows || result.failed != 0) std::abort();  // every row converts
    return took.count();
}

// A batch and its peer in every iteration, so that the ratio compares runs on the same machine at
// the same time: rows per second of each and the batch's time per the peer's, under the names
// given.
struct Pair {
    const std::string& rows;
    cli::BatchSettings settings;
    const char* rate;
};

void runBeside(benchmark::State& state, const Pair& batch, const Pair& peer, const char* ratio) {
    double seconds = 0, peerSeconds = 0;
    for (auto _ : state) {
        peerSeconds += batchSeconds(peer.rows, peer.settings);
        seconds += batchSeconds(batch.rows, batch.settings);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters[batch.rate] = kBatchRows * iterations / seconds;
    state.counters[peer.rate] = kBatchRows * iterations / peerSeconds;
    state.counters[ratio] = seconds / peerSeconds;
}

// A spectrum carries ten times the numbers of an X, Y, Z row: the target is 1/12. Argument 1:
// the spectra with the Stearns bandpass correction, which lives in the weights and so costs a
// row nothing.
void SpectrumBatchBesideXYZBatch(benchmark::State& state) {
    static const std::string spectra = spectrumRows(), tristimulus = tristimulusRows();
    cli::BatchSettings toLab;
    toLab.observer = kObserver;
    toLab.end = 2;  // "L* a* b*"
    cli::BatchSettings spectraToLab = toLab;
    spectraToLab.spectra = true;
    spectraToLab.bandpass = state.range(0) == 1 ? Bandpass::Stearns : Bandpass::None;
    runBeside(state, {spectra, spectraToLab, "spectra/s"}, {tristimulus, toLab, "XYZ rows/s"},
              "XYZ rows per spectrum");
}
BENCHMARK(SpectrumBatchBesideXYZBatch)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond);

// The standard's X, Y, Z under an illuminant: a flat grey of 50 %.
Tristimulus greyUnder(IlluminantIndex illuminant) {
    const std::vector<float> grey(31, 50.0f);
    Tristimulus xyz;
    Spectrum2XYZ(tristimulusWeights(kObserver, illuminant, {400, 10, 31}), grey, 100.0f, xyz.X,
                 xyz.Y, xyz.Z);
    return xyz;
}

// A QC run weighs each spectrum it reads once per illuminant, with weights kept from the first
// row on, and converts and writes three times the lines: the target is at most 3.5 times the
// time of the same batch under D65 alone.
void ThreeIlluminantsBesideOne(benchmark::State& state) {
    static const std::string spectra = spectrumRows();
    constexpr IlluminantIndex kA = 1, kF11 = 13;
    cli::BatchSettings one;
    one.observer = kObserver;
    one.spectra = true;
    one.ends = {equation::CIELab, equation::DE00};
    one.end = equation::CIELab;
    one.difference.standard = takeStandard(cli::calculator(), kObserver, kD65, greyUnder(kD65));
    one.plan.observer = kObserver;
    one.plan.illuminants = {kD65};
    one.plan.ends = one.ends;
    cli::BatchSettings three = one;
    three.qcRun = true;
    three.plan.illuminants = {kD65, kA, kF11};
    three.standardUnder = {greyUnder(kD65), greyUnder(kA), greyUnder(kF11)};
    runBeside(state, {spectra, three, "spectra/s, three"}, {spectra, one, "spectra/s, one"},
              "three per one (at most 3.5)");
}
BENCHMARK(ThreeIlluminantsBesideOne)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tintovar::bench

BENCHMARK_MAIN();
