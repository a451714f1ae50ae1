// The series for the Planckian locus against Planck's law: on every single temperature of the
// range of use it stays within its stated errors, and on 10^8 random sources (and the edges of
// the range) each X and Z it decides is the single Planck's law gives. Prints the largest errors
// seen, the disagreements and the share left to Planck's law; exits 1 on any disagreement.
//
//   cct_sweep [SOURCES] [STRIDE]      (10^8 sources and every single unless told)
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "calculator/calc_error.h"
#include "calculator/correlated_colour_temperature.h"
#include "calculator/planckian_point.h"
#include "calculator/planckian_source.h"
#include "support/every_single.h"

namespace {

using namespace tintovar;

// The largest of the values offered, from any thread: non-negative doubles order as their bits.
struct Largest {
    std::atomic<std::uint64_t> bits{0};
    void offer(double v) {
        std::uint64_t seen = bits.load(), mine = std::bit_cast<std::uint64_t>(v);
        while (mine > seen && !bits.compare_exchange_weak(seen, mine)) {
        }
    }
    double value() const { return std::bit_cast<double>(bits.load()); }
};

struct SourceCount {
    std::atomic<std::int64_t> sources{0}, undecided{0}, disagree{0};
};

// The series decides nothing Planck's law gives otherwise, faults included.
void checkSource(float Y, float kelvin, float duv, SourceCount& count) {
    float X = 0, Z = 0;
    ++count.sources;
    if (!seriesSourceXZ(Y, kelvin, duv, X, Z)) {
        ++count.undecided;
        return;
    }
    float Xp = 0, Zp = 0;
    try {
        sourceXZ(Y, kelvin, duv, Xp, Zp);
    } catch (const CalcError&) {
        ++count.disagree;
        return;
    }
    if (std::bit_cast<std::uint32_t>(X) != std::bit_cast<std::uint32_t>(Xp) ||
        std::bit_cast<std::uint32_t>(Z) != std::bit_cast<std::uint32_t>(Zp)) {
        if (++count.disagree <= 5)
            std::printf("  disagree: Y %a, %a K, Duv %a: %a %a against %a %a\n", Y, kelvin, duv, X,
                        Z, Xp, Zp);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tintovar::testing_support;
    const std::int64_t sources = argc > 1 ? std::atoll(argv[1]) : 100'000'000;
    const std::int64_t stride = argc > 2 ? std::atoll(argv[2]) : 1;
    int status = 0;

    auto start = std::chrono::steady_clock::now();
    Largest locus, normal;
    const SweepResult every = sweepEverySingle(
        float(kLowestCct), float(kHighestCct),
        [&](float kelvin) {
            const LocusPoint p = locusPoint(kelvin);
            const LocusAndNormal s = seriesLocus(kelvin);
            const double length = std::hypot(p.du, p.dv);
            const double e = std::max(std::fabs(s.u - p.u), std::fabs(s.v - p.v));
            const double n =
                std::max(std::fabs(s.nu - p.dv / length), std::fabs(s.nv - p.du / length));
            locus.offer(e), normal.offer(n);
            return e <= kSeriesLocusError && n <= kSeriesNormalError;
        },
        stride);
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf(
        "locus on every single kelvin  %11lld singles, %lld beyond the bounds, largest "
        "%.2e (u, v) %.2e (normal), %.1f s\n",
        static_cast<long long>(every.values), static_cast<long long>(every.failures), locus.value(),
        normal.value(), seconds.count());
    if (every.failures != 0) status = 1;

    start = std::chrono::steady_clock::now();
    SourceCount count;
    // The edges: the ends of the range, the pieces' seams, Duv at its limits, the least and the
    // greatest luminance.
    const float kelvins[] = {1000.0f,    std::nextafter(1000.0f, 2e3f), 1e6f / 901, 1e6f / 109,
                             1e6f / 505, std::nextafter(1e5f, 0.0f),    1e5f,       6504.0f};
    const float duvs[] = {-0.05f, -0.0f, 0.0f, 1e-30f, 0.05f, std::nextafter(0.05f, 0.0f)};
    const float luminances[] = {1e-45f, 1e-38f, 1.0f, 100.0f, 1e37f, 3.4e38f};
    for (float kelvin : kelvins)
        for (float duv : duvs)
            for (float Y : luminances) checkSource(Y, kelvin, duv, count);
    const std::int64_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (std::int64_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::mt19937_64 random(t + 1);
            std::uniform_real_distribution<double> logKelvin(std::log(kLowestCct),
                                                             std::log(kHighestCct));
            std::uniform_real_distribution<double> logY(std::log(1e-30), std::log(1e30));
            std::uniform_real_distribution<double> duv(-kLargestDuv, kLargestDuv);
            for (std::int64_t i = t; i < sources; i += threads) {
                const float kelvin = std::clamp(float(std::exp(logKelvin(random))),
                                                float(kLowestCct), float(kHighestCct));
                checkSource(float(std::exp(logY(random))), kelvin, float(duv(random)), count);
            }
        });
    for (std::thread& worker : workers) worker.join();
    seconds = std::chrono::steady_clock::now() - start;
    std::printf(
        "sources by the series         %11lld sources, %lld disagree, %.2e left to "
        "Planck's law, %.1f s\n",
        static_cast<long long>(count.sources.load()), static_cast<long long>(count.disagree.load()),
        double(count.undecided.load()) / double(count.sources.load()), seconds.count());
    if (count.disagree != 0) status = 1;
    return status;
}
