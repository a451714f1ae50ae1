// Every public operation of the calculator, on valid input of D65 with the 10° observer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "run_registered.h"
#include "samples.h"

namespace tintovar::bench {
namespace {

const clsConvCalculator calc;
constexpr ObserverIndex o = kObserver;
constexpr IlluminantIndex i = kIlluminant;

// Runs `operation` on the samples in turn and keeps its results alive.
template <class Operation>
void registerOperation(const std::string& name, const std::vector<Triple>& inputs,
                       Operation operation) {
    benchmark::RegisterBenchmark(name.c_str(), [&inputs, operation](benchmark::State& state) {
        if (inputs.empty()) return state.SkipWithError("no sample is valid input");
        std::size_t n = 0;
        for (auto _ : state) {
            float r1 = 0, r2 = 0, r3 = 0;
            operation(inputs[n], r1, r2, r3);
            benchmark::DoNotOptimize(r1);
            benchmark::DoNotOptimize(r2);
            benchmark::DoNotOptimize(r3);
            if (++n == inputs.size()) n = 0;
        }
        state.SetItemsProcessed(state.iterations());
    });
}

void registerAll() {
    const Samples& s = samples(calc);
    using T = const Triple&;
    using F = float&;
    // Input operations: a verdict and X, Y, Z.
    const auto verdict = [](bool valid, F r) { r = valid ? 1.0f : 0.0f; };
    registerOperation("Yxy2XYZ", s.yxy, [&](T v, F x, F y, F z) {
        verdict(calc.Yxy2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("CIELab2XYZ", s.lab, [&](T v, F x, F y, F z) {
        verdict(calc.CIELab2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("HunterLab2XYZ", s.hunterLab, [&](T v, F x, F y, F z) {
        verdict(calc.HunterLab2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("RxRyRz2XYZ", s.rxRyRz, [&](T v, F x, F y, F z) {
        verdict(calc.RxRyRz2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("CIE2XYZ", s.cieWhiteness, [&](T v, F x, F y, F z) {
        verdict(calc.CIE2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("Ganz2XYZ", s.ganzWhiteness, [&](T v, F x, F y, F z) {
        verdict(calc.Ganz2XYZ(x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("XYZ2XYZ", s.xyz, [&](T v, F x, F y, F z) {
        verdict(calc.XYZ2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("YWdPe2XYZ", s.dominant, [&](T v, F x, F y, F z) {
        verdict(calc.YWdPe2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("YWcPe2XYZ", s.complementary, [&](T v, F x, F y, F z) {
        verdict(calc.YWcPe2XYZ(o, i, x, y, z, v.a, v.b, v.c), x);
    });
    registerOperation("RGB2XYZ", s.rgb, [&](T v, F x, F y, F z) {
        verdict(calc.RGB2XYZ(o, i, x, y, z, v.a, v.b, v.c, 1.0f), x);
    });
    registerOperation("RGB2XYZ/gamma 2.2", s.srgb, [&](T v, F x, F y, F z) {
        verdict(calc.RGB2XYZ(o, i, x, y, z, v.a, v.b, v.c, 2.2f), x);
    });

    // Output operations and indices, from tristimulus values.
    registerOperation("XYZ2CIELab", s.xyz,
                      [&](T v, F a, F b, F c) { calc.XYZ2CIELab(o, i, v.a, v.b, v.c, a, b, c); });
    registerOperation("ChromaHue", s.xyz,
                      [&](T v, F a, F b, F c) { calc.ChromaHue(o, i, v.a, v.b, v.c, a, b, c); });
    registerOperation("XYZ2HunterLab", s.xyz, [&](T v, F a, F b, F c) {
        calc.XYZ2HunterLab(o, i, v.a, v.b, v.c, a, b, c);
    });
    registerOperation("XYZ2Luv", s.xyz,
                      [&](T v, F a, F b, F c) { calc.XYZ2Luv(o, i, v.a, v.b, v.c, a, b, c); });
    registerOperation("XYZ2RxRyRz", s.xyz,
                      [&](T v, F a, F b, F c) { calc.XYZ2RxRyRz(o, i, v.a, v.b, v.c, a, b, c); });
    registerOperation("XYZ2Yxy", s.xyz,
                      [&](T v, F a, F b, F) { calc.XYZ2Yxy(v.a, v.b, v.c, a, b); });
    registerOperation("XYZ2RGB", s.xyz, [&](T v, F a, F b, F c) {
        calc.XYZ2RGB(o, i, v.a, v.b, v.c, a, b, c, 1.0f);
    });
    registerOperation("XYZ2RGB/gamma 2.2", s.xyz, [&](T v, F a, F b, F c) {
        calc.XYZ2RGB(o, i, v.a, v.b, v.c, a, b, c, 2.2f);
    });
    registerOperation("XYZ2PeWd", s.xyz, [&](T v, F a, F b, F c) {
        bool complementary = false;
        calc.XYZ2PeWd(o, i, v.a, v.b, v.c, a, b, c, complementary);
    });
    registerOperation("CheckXYZ", s.xyz, [&](T v, F a, F, F) {
        bool out = false;
        calc.CheckXYZ(o, i, v.a, v.b, v.c, out);
        a = out ? 1.0f : 0.0f;
    });
    registerOperation("XYZ2WCIE", s.nearWhite,
                      [&](T v, F a, F b, F c) { calc.XYZ2WCIE(o, i, v.a, v.b, v.c, a, b, c); });
    registerOperation("XYZ2WGanz", s.nearWhite,
                      [&](T v, F a, F b, F c) { calc.XYZ2WGanz(o, i, v.a, v.b, v.c, a, b, c); });
    registerOperation("XYZ2WUchida", s.nearWhite,
                      [&](T v, F a, F b, F c) { calc.XYZ2WUchida(o, i, v.a, v.b, v.c, a, b, c); });
    registerOperation("WeisseBerger", s.nearWhite, [&](T v, F a, F, F) {
        a = static_cast<float>(calc.WeisseBerger(o, i, v.a, v.b, v.c));
    });
    registerOperation("WeisseCroes", s.nearWhite,
                      [&](T v, F a, F, F) { a = calc.WeisseCroes(o, i, v.a, v.b, v.c); });
    registerOperation("WeisseTaube", s.nearWhite,
                      [&](T v, F a, F, F) { a = calc.WeisseTaube(o, i, v.a, v.b, v.c); });
    registerOperation("WeisseASTM", s.nearWhite, [&](T v, F a, F, F) {
        a = static_cast<float>(calc.WeisseASTM(o, i, v.b, v.c));
    });
    registerOperation("WeisseStephansen", s.nearWhite,
                      [&](T v, F a, F, F) { a = calc.WeisseStephansen(o, i, v.a, v.b, v.c); });
    registerOperation("WeisseHarrison", s.nearWhite,
                      [&](T v, F a, F, F) { a = calc.WeisseHarrison(o, i, v.a, v.b, v.c); });
    registerOperation("WeisseHunter", s.nearWhite,
                      [&](T v, F a, F, F) { a = calc.WeisseHunter(o, i, v.a, v.b, v.c); });
    registerOperation("WeisseStensby", s.nearWhite,
                      [&](T v, F a, F, F) { a = calc.WeisseStensby(o, i, v.a, v.b, v.c); });
    registerOperation("Yellowness", s.nearWhite,
                      [&](T v, F a, F, F) { a = calc.Yellowness(o, i, v.a, v.b, v.c); });
}

}  // namespace
}  // namespace tintovar::bench

int main(int argc, char** argv) {
    return tintovar::bench::runRegistered(argc, argv, tintovar::bench::registerAll);
}
