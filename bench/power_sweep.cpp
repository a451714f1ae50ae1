// The quick cubes against the general power on every a* and b* at the white's lightness, and the
// quick fractional powers and L* on every sR G B component, linear value and Y, and the quick
// arctangent on every b* or a* of a few hue lines, the quick tangent on every direction to two
// turns: the sweeps too long for the tests. Prints each
// sweep's values, disagreements and time; exits 1 on any disagreement.
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "calculator/power_sweeps.h"
#include "support/every_single.h"

int main() {
    using namespace tintovar::testing_support;
    int status = 0;
    std::vector<PowerSweep> sweeps = longSweeps();
    for (PowerSweep& sweep : fractionSweeps()) sweeps.push_back(std::move(sweep));
    for (PowerSweep& sweep : arctangentSweeps()) sweeps.push_back(std::move(sweep));
    for (PowerSweep& sweep : tangentSweeps()) sweeps.push_back(std::move(sweep));
    for (const PowerSweep& sweep : sweeps) {
        const auto start = std::chrono::steady_clock::now();
        const SweepResult result = sweepEverySingle(sweep.low, sweep.high, sweep.agrees);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        std::printf("%-36s %11lld singles, %lld disagree, %.1f s\n", sweep.name.c_str(),
                    static_cast<long long>(result.values), static_cast<long long>(result.failures),
                    seconds.count());
        if (result.failures != 0) status = 1;
    }
    return status;
}
