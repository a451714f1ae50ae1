// The colour temperature of X, Y, Z on its quick steps against the plain ones: on 10^8 random
// sources, half of them X, Y, Z of any colour and half near the locus within twice the range of
// use, the search along the locus table finds the index std::partition_point finds, each distance
// quickHypot gives is the C library's hypot to the bit, and Robertson's lines skipped are all on
// the first line's side. Prints the disagreements; exits 1 on any.
//
//   cct_end_sweep [SOURCES]      (10^8 unless told)
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <thread>
#include <vector>

#include "calculator/correlated_colour_temperature.h"
#include "calculator/locus_search.h"
#include "calculator/quick_hypot.h"
#include "calculator/robertson_lines.h"

namespace {

using namespace tintovar;

struct Count {
    std::atomic<std::int64_t> sources{0}, searches{0}, distances{0}, lines{0};
};

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void check(double u, double v, Count& count) {
    const std::span<const LocusPoint> table = cctLocusTable();
    ++count.sources;
    const auto ahead = [u, v](const LocusPoint& p) { return aheadOf(p, u, v); };
    const std::size_t expected = static_cast<std::size_t>(
        std::partition_point(table.begin(), table.end(), ahead) - table.begin());
    const std::size_t start = firstLineThatMayTurn(u, v);
    const bool below = acrossLine(robertson_1968::kLines[0], u, v) < 0;
    for (std::size_t line = 1; line < start; ++line)
        if ((acrossLine(robertson_1968::kLines[line], u, v) < 0) != below && ++count.lines <= 5)
            std::printf("  robertson: u %a, v %a: line %zu before %zu\n", u, v, line, start);
    const std::size_t found = firstPointNotAhead(u, v);
    if (found != expected && ++count.searches <= 5)
        std::printf("  search: u %a, v %a: %zu against %zu\n", u, v, found, expected);
    // The three distances the method takes, around the point found.
    const std::size_t i = std::clamp<std::size_t>(expected, 2, table.size() - 3);
    for (std::size_t j = i - 2; j <= i + 1; ++j) {
        const double du = u - table[j].u, dv = v - table[j].v;
        if (!sameBits(quickHypot(du, dv), std::hypot(du, dv)) && ++count.distances <= 5)
            std::printf("  hypot: %a, %a\n", du, dv);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::int64_t sources = argc > 1 ? std::atoll(argv[1]) : 100'000'000;
    const auto start = std::chrono::steady_clock::now();
    Count count;
    // A few threads: the machine is shared.
    const std::int64_t threads =
        std::clamp<std::int64_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> workers;
    for (std::int64_t t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::mt19937_64 random(t + 1);
            std::uniform_real_distribution<double> tristimulus(0, 100);
            const std::span<const LocusPoint> table = cctLocusTable();
            std::uniform_int_distribution<std::size_t> point(0, table.size() - 2);
            std::uniform_real_distribution<double> along(0, 1);
            std::uniform_real_distribution<double> duv(-2 * kLargestDuv, 2 * kLargestDuv);
            for (std::int64_t i = t; i < sources; i += threads) {
                double u, v;
                if (i % 2) {
                    // As XYZ2CctDuv takes single X, Y, Z.
                    const float X = float(tristimulus(random)), Y = float(tristimulus(random)),
                                Z = float(tristimulus(random));
                    const double s = double{X} + 15.0 * Y + 3.0 * Z;
                    if (!(s > 0)) continue;
                    u = 4 * X / s, v = 6 * Y / s;
                } else {
                    // Between two points of the table, off the locus along the first's normal.
                    const std::size_t j = point(random);
                    const LocusPoint &p = table[j], &next = table[j + 1];
                    const double f = along(random), d = duv(random) / std::hypot(p.du, p.dv);
                    u = p.u + f * (next.u - p.u) + d * p.dv;
                    v = p.v + f * (next.v - p.v) - d * p.du;
                }
                check(u, v, count);
            }
        });
    for (std::thread& worker : workers) worker.join();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf(
        "cct end on random sources     %11lld sources, %lld searches, %lld distances and %lld "
        "robertson starts disagree, %.1f s\n",
        static_cast<long long>(count.sources.load()), static_cast<long long>(count.searches.load()),
        static_cast<long long>(count.distances.load()), static_cast<long long>(count.lines.load()),
        seconds.count());
    return count.searches == 0 && count.distances == 0 && count.lines == 0 ? 0 : 1;
}
