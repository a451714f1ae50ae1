// The main of a benchmark program whose benchmarks are registered at run time.
#pragma once

#include <benchmark/benchmark.h>

namespace tintovar::bench {

template <class Register>
int runRegistered(int argc, char** argv, Register registerAll) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tintovar::bench
