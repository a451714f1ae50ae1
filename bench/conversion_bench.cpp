// One whole conversion through both stages, as the window and a single command carry it out:
// the input stage, the end equation and the result line's text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "conversion/conversion.h"
#include "run_registered.h"
#include "samples.h"

namespace tintovar::bench {
namespace {

using namespace equation;
const clsConvCalculator calc;

struct Pair {
    const char* name;
    EquationCode start, end;
    std::vector<Triple> Samples::*inputs;
};

// Through the wavelength scan: "Y Wd Pe" and "Y Wc Pe" as start, and "Y Wd Pe" as end.
const Pair kPairs[] = {
    {"X Y Z to L* a* b*", XYZ, CIELab, &Samples::xyz},
    {"X Y Z to W(CIE) T(CIE)", XYZ, CIE, &Samples::nearWhite},
    {"Y x y to L* u* v*", Yxy, CIELuv, &Samples::yxy},
    {"L* a* b* to X Y Z", CIELab, XYZ, &Samples::lab},
    {"Hunter Lab to Chroma Hue", HunterLab, ChromaHue, &Samples::hunterLab},
    {"sR G B to Y x y", sRGB, Yxy, &Samples::srgb},
    {"Rx Ry Rz to W(Berger)", RxRyRz, Berger, &Samples::rxRyRz},
    {"Y W(CIE) T(CIE) to W(Ganz) T(Ganz-Griesser)", CIE, Ganz, &Samples::cieWhiteness},
    {"X Y Z to Y Wd Pe (wavelength scan)", XYZ, YWdPe, &Samples::xyz},
    {"Y Wd Pe to L* a* b* (wavelength input)", YWdPe, CIELab, &Samples::dominant},
    {"Y Wc Pe to X Y Z (wavelength input)", YWcPe, XYZ, &Samples::complementary},
};

void registerAll() {
    for (const Pair& pair : kPairs) {
        benchmark::RegisterBenchmark(pair.name, [&pair](benchmark::State& state) {
            const std::vector<Triple>& inputs = samples(calc).*pair.inputs;
            if (inputs.empty()) return state.SkipWithError("no sample is valid input");
            std::string line;
            std::size_t n = 0, converted = 0;
            for (auto _ : state) {
                const Triple& v = inputs[n];
                const Outcome outcome =
                    convert(calc, {kObserver, kIlluminant, pair.start, pair.end, {v.a, v.b, v.c}});
                line.clear();
                if (outcome.kind == OutcomeKind::Converted) {
                    appendResultLine(outcome.line, '.', line);
                    ++converted;
                }
                benchmark::DoNotOptimize(line.data());
                if (++n == inputs.size()) n = 0;
            }
            if (static_cast<benchmark::IterationCount>(converted) != state.iterations())
                state.SkipWithError("a sample was not converted");
            state.SetItemsProcessed(state.iterations());
        });
    }
}

}  // namespace
}  // namespace tintovar::bench

int main(int argc, char** argv) {
    return tintovar::bench::runRegistered(argc, argv, tintovar::bench::registerAll);
}
