// The vectorised kernels against the calculator on more values than the tests take: 2^30
// cube-root inputs (every single ratio from 2^-10 to 2^20 at a stride, and random doubles);
// 10^8 rows each of X, Y, Z to "L* a* b*", "Y x y", "Hunter Lab" and the colour ends ("R G B",
// "sR G B", "Rx Ry Rz", "L* u* v*", "Chroma Hue", "Y Wd Pe") and of "L* a* b*" to X, Y, Z
// under two whites; every whole R G B of both gammas, and 10^8 rows each of Y x y, Hunter Lab,
// Rx Ry Rz, Y Wd Pe, Y Wc Pe, Y W(CIE) T(CIE) and W(Ganz) T(Ganz-Griesser), to X, Y, Z under two
// whites, and of Y CCT Duv, light sources for the most part; 10^8 rows of L*, a*, b* to ΔE00, ΔE94
// and ΔE*ab against a standard and 10^8 pairs of each; 10^8 rows of Y x y to Uchida's whiteness;
// 10^8 result lines through the quick line writer, on every CPU; then the rows per second of the
// kernel and of the calculator, row by row, on one thread. Exits 1 on any disagreement.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calculator/calc_error.h"
#include "calculator/cube_root.h"
#include "conversion/conversion.h"
#include "conversion/difference.h"
#include "kernel/colour_end_rows.h"
#include "kernel/difference_rows.h"
#include "kernel/end_rows.h"
#include "kernel/line_text.h"
#include "kernel/row_kernel.h"
#include "kernel/start_rows.h"
#include "kernel/uchida_rows.h"

namespace {

using namespace tintovar;
using Clock = std::chrono::steady_clock;

const clsConvCalculator& calculator() {
    static const clsConvCalculator instance;
    return instance;
}

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs part(t, threads) on every CPU and adds up what each returns.
template <class Part>
std::uint64_t onEveryCpu(Part part) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> total{0};
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] { total += part(t, threads); });
    workers.clear();
    return total;
}

// Roots of `values` that the kernel keeps and the calculator does not give.
std::uint64_t rootMismatches(const double* values, std::size_t count, std::uint64_t& handedBack) {
    std::uint64_t mismatches = 0;
    float roots[kernel::kBlock];
    std::uint8_t scalar[kernel::kBlock];
    for (std::size_t first = 0; first < count; first += kernel::kBlock) {
        const std::size_t n = std::min(kernel::kBlock, count - first);
        kernel::cubeRoots(values + first, n, roots, scalar);
        for (std::size_t i = 0; i < n; ++i) {
            if (scalar[i]) {
                ++handedBack;
                continue;
            }
            std::optional<float> expected;
            try {
                expected = precision::singleCubeRoot(values[first + i]);
            } catch (const CalcError&) {
            }
            if (!expected ||
                std::bit_cast<std::uint32_t>(*expected) != std::bit_cast<std::uint32_t>(roots[i]))
                ++mismatches;
        }
    }
    return mismatches;
}

int cubeRootSweep() {
    constexpr std::uint64_t kValues = std::uint64_t{1} << 30;
    const auto start = Clock::now();
    std::atomic<std::uint64_t> handedBack{0};
    // Half the values are singles stepped evenly through the ratios' exponents -10 to 20, as
    // X / Xn of every single would be; half random doubles over the whole range of the quick root.
    const std::uint64_t mismatches = onEveryCpu([&](unsigned t, unsigned threads) {
        std::vector<double> block(1 << 16);
        std::mt19937_64 random(t);
        std::uniform_real_distribution<double> exponent(-125.0, 125.0);
        std::uint64_t bad = 0, back = 0;
        const std::uint32_t low = std::bit_cast<std::uint32_t>(std::ldexp(1.0f, -10));
        const std::uint32_t high = std::bit_cast<std::uint32_t>(std::ldexp(1.0f, 20));
        const std::uint64_t stride = (std::uint64_t(high - low) << 1) / kValues + 1;
        std::uint64_t step = t * block.size();
        for (std::uint64_t done = t * block.size(); done < kValues;
             done += std::uint64_t(threads) * block.size()) {
            for (std::size_t i = 0; i < block.size(); ++i, ++step)
                block[i] = i % 2 ? std::exp2(exponent(random))
                                 : double(std::bit_cast<float>(
                                       std::uint32_t(low + (step / 2 * stride) % (high - low))));
            bad += rootMismatches(block.data(), block.size(), back);
        }
        handedBack += back;
        return bad;
    });
    std::printf("cube root (%s): %llu values, %llu disagree, %.5f %% handed back, %.1f s\n",
                kernel::kernelTarget(), static_cast<unsigned long long>(kValues),
                static_cast<unsigned long long>(mismatches), 100.0 * double(handedBack) / kValues,
                seconds(start));
    return mismatches == 0 ? 0 : 1;
}

// Random rows of X, Y, Z: every other one over the whole range, out of bounds and outside the
// locus included; the others reflecting samples, whose chromaticity lies near the white, where
// the kernels keep most rows themselves.
std::vector<float> randomRows(std::size_t rows, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> value(0.0f, 110.0f), luminance(0.0f, 100.0f),
        chromaticity(0.22f, 0.45f);
    std::vector<float> xyz(3 * rows);
    for (std::size_t r = 0; r < rows; ++r) {
        float* row = &xyz[3 * r];
        if (r % 2) {
            for (int v = 0; v < 3; ++v) row[v] = value(random);
            continue;
        }
        const float Y = luminance(random), x = chromaticity(random), y = chromaticity(random);
        row[0] = x / y * Y, row[1] = Y, row[2] = (1 - x - y) / y * Y;
    }
    return xyz;
}

// Random rows of "L* a* b*", a few beyond the locus, the white or the range.
std::vector<float> randomLabRows(std::size_t rows, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> lightness(0.0f, 112.0f), axis(-140.0f, 140.0f);
    std::vector<float> lab(3 * rows);
    for (std::size_t r = 0; r < rows; ++r)
        lab[3 * r] = lightness(random), lab[3 * r + 1] = axis(random),
                lab[3 * r + 2] = axis(random);
    return lab;
}

// Rows from `startEquation` (X, Y, Z or "L* a* b*") to `end` through their kernel, against one
// conversion each under two whites.
int rowSweep(EquationCode startEquation, kernel::KernelEnd end, const char* name) {
    constexpr std::uint64_t kRows = 100'000'000;
    const bool fromLab = startEquation == equation::CIELab;
    const EquationCode endEquation = fromLab ? equation::XYZ : kernel::endEquationOf(end);
    // An end of two layouts is swept on its kernel's own rows, which tell the layout; the rows
    // it hands back are the calculator's.
    const bool ownRows = !fromLab && kernel::hasOtherLayouts(end);
    const auto start = Clock::now();
    const std::uint64_t mismatches = onEveryCpu([&](unsigned t, unsigned threads) {
        constexpr std::size_t kChunk = 1 << 16;
        std::vector<float> out(3 * kChunk);
        std::vector<std::uint8_t> status(kChunk);
        std::uint64_t bad = 0;
        for (std::uint64_t done = t * kChunk; done < kRows;
             done += std::uint64_t(threads) * kChunk) {
            const std::vector<float> in =
                fromLab ? randomLabRows(kChunk, done) : randomRows(kChunk, done);
            const ObserverIndex o = done % 2 ? 2 : 1;
            const IlluminantIndex i = done % 3 ? 3 : 1;
            if (fromLab)
                kernel::labRowsToXYZ(calculator(), o, i, in.data(), kChunk, out.data(),
                                     status.data());
            else if (ownRows)
                kernel::colourEndRows(kernel::colourTerms(calculator(), o, i), end, in.data(),
                                      kChunk, out.data(), status.data());
            else
                kernel::xyzRowsToEnd(calculator(), o, i, end, in.data(), kChunk, out.data(),
                                     status.data());
            for (std::size_t r = 0; r < kChunk; ++r) {
                if (ownRows && status[r] == kernel::kScalar) continue;
                const Outcome e = convert(
                    calculator(),
                    {o, i, startEquation, endEquation, {in[3 * r], in[3 * r + 1], in[3 * r + 2]}});
                const bool converted = e.kind == OutcomeKind::Converted;
                const bool other = status[r] == kernel::kConvertedOtherLayout;
                const std::uint8_t kind = other ? std::uint8_t(OutcomeKind::Converted) : status[r];
                if (kind != std::uint8_t(e.kind) ||
                    (converted &&
                     (std::memcmp(e.line.values, &out[3 * r], 3 * sizeof(float)) != 0 ||
                      (ownRows && (e.line.layout == &resultLayout(endEquation, true)) != other))))
                    ++bad;
            }
        }
        return bad;
    });
    std::printf("%s (%s): %llu rows, %llu disagree, %.1f s\n", name, kernel::kernelTarget(),
                static_cast<unsigned long long>(kRows), static_cast<unsigned long long>(mismatches),
                seconds(start));
    return mismatches == 0 ? 0 : 1;
}

// The rows of a start (its kernel, the calculator for what it hands back) to X, Y, Z against a
// conversion each, `rows` rows on every CPU in chunks that `fill(first, in)` makes, returning
// the chunk's start equation, observer and illuminant.
template <class Fill>
int startSweep(const char* name, std::uint64_t rows, const Fill& fill) {
    const auto start = Clock::now();
    const std::uint64_t mismatches = onEveryCpu([&](unsigned t, unsigned threads) {
        constexpr std::size_t kChunk = 1 << 12;
        std::vector<float> in(3 * kChunk), out(3 * kChunk);
        std::vector<std::uint8_t> status(kChunk);
        std::uint64_t bad = 0;
        for (std::uint64_t done = t * kChunk; done < rows;
             done += std::uint64_t(threads) * kChunk) {
            const auto [startEquation, o, i] = fill(done, in);
            kernel::startRowsToXYZ(calculator(), o, i, startEquation, in.data(), kChunk, out.data(),
                                   status.data());
            for (std::size_t r = 0; r < kChunk; ++r) {
                const Outcome e =
                    convert(calculator(), {o,
                                           i,
                                           startEquation,
                                           equation::XYZ,
                                           {in[3 * r], in[3 * r + 1], in[3 * r + 2]}});
                if (status[r] != std::uint8_t(e.kind) ||
                    (e.kind == OutcomeKind::Converted &&
                     std::memcmp(e.line.values, &out[3 * r], 3 * sizeof(float)) != 0))
                    ++bad;
            }
        }
        return bad;
    });
    std::printf("%s (%s): %llu rows, %llu disagree, %.1f s\n", name, kernel::kernelTarget(),
                static_cast<unsigned long long>(rows), static_cast<unsigned long long>(mismatches),
                seconds(start));
    return mismatches == 0 ? 0 : 1;
}

struct ChunkOf {
    EquationCode start;
    ObserverIndex observer;
    IlluminantIndex illuminant;
};

// Every whole R G B of both gammas under two whites, 4 * 2^24 rows.
int wholeRGBSweep() {
    constexpr std::uint64_t kWholes = 1 << 24;
    return startSweep("whole R G B and sR G B to X Y Z", 4 * kWholes,
                      [](std::uint64_t first, std::vector<float>& in) {
                          for (std::size_t r = 0; r < in.size() / 3; ++r) {
                              const std::uint64_t c = (first + r) % kWholes;
                              in[3 * r] = float(c >> 16);
                              in[3 * r + 1] = float((c >> 8) & 0xFF);
                              in[3 * r + 2] = float(c & 0xFF);
                          }
                          const bool oneWhite = first / kWholes < 2;
                          return ChunkOf{first / kWholes % 2 ? equation::sRGB : equation::RGB,
                                         ObserverIndex(oneWhite ? 2 : 1),
                                         IlluminantIndex(oneWhite ? 3 : 1)};
                      });
}

// 10^8 random rows of a start under two whites, each value from `low` to `high`.
int randomStartSweep(EquationCode startEquation, const char* name, std::array<float, 3> low,
                     std::array<float, 3> high) {
    return startSweep(name, 100'000'000, [&](std::uint64_t first, std::vector<float>& in) {
        std::mt19937_64 random(first);
        for (std::size_t v = 0; v < in.size(); ++v)
            in[v] = std::uniform_real_distribution<float>(low[v % 3], high[v % 3])(random);
        const std::uint64_t chunk = first / (in.size() / 3);
        return ChunkOf{startEquation, ObserverIndex(chunk % 2 ? 2 : 1),
                       IlluminantIndex(chunk % 3 ? 3 : 1)};
    });
}

// The calculator's values of the formula bit for bit, or NaNs in place of them all where it
// throws.
// 10^8 random light sources to X, Y, Z: temperatures spread evenly in mired a little beyond the
// range of use, luminances over the whole single range as well as from 0 to 100, Duv a little
// beyond its limits; seen as light sources, and under two reflecting whites one chunk in four.
int sourceSweep() {
    return startSweep(
        "Y CCT Duv to X Y Z", 100'000'000, [](std::uint64_t first, std::vector<float>& in) {
            std::mt19937_64 random(first);
            std::uniform_real_distribution<double> mired(1e6 / 110'000, 1e6 / 900),
                duv(-0.06, 0.06), luminance(0, 100), logLuminance(-100, 88);
            for (std::size_t r = 0; r < in.size() / 3; ++r) {
                in[3 * r] = float(r % 2 ? luminance(random) : std::exp(logLuminance(random)));
                in[3 * r + 1] = float(1e6 / mired(random));
                in[3 * r + 2] = float(duv(random));
            }
            const std::uint64_t chunk = first / (in.size() / 3);
            return chunk % 4 ? ChunkOf{equation::CCT, 1, 0}
                             : ChunkOf{equation::CCT, ObserverIndex(chunk % 8 ? 2 : 1),
                                       IlluminantIndex(chunk % 8 ? 3 : 1)};
        });
}

int valueCount(DifferenceFormula formula) { return formula == DifferenceFormula::CIELab ? 6 : 4; }

// The factors kL:kC:kH, and kL:kC as l:c for ΔE CMC.
DifferenceSettings settingsOf(const ParametricFactors& k) {
    DifferenceSettings settings;
    settings.factors = k;
    settings.cmc = {k.kL, k.kC};
    return settings;
}

bool givesCalculators(DifferenceFormula formula, const LabColour& standard, const float* sample,
                      const ParametricFactors& k, const float* out) {
    const DifferenceSettings settings = settingsOf(k);
    const int count = valueCount(formula);
    try {
        const DifferenceValues d =
            differenceOfColours(formula, settings, standard, {sample[0], sample[1], sample[2]});
        return std::memcmp(d.values, out, count * sizeof(float)) == 0;
    } catch (const CalcError&) {
        return std::all_of(out, out + count, [](float v) { return std::isnan(v); });
    }
}

// Random L*, a*, b*; one row in sixteen grey and one the exact opposite of `of`, doubled.
std::vector<float> randomLab(std::size_t rows, std::uint64_t seed, const LabColour& of) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<float> lightness(0, 100), axis(-160, 160);
    std::vector<float> lab(3 * rows);
    for (std::size_t r = 0; r < rows; ++r) {
        float* row = &lab[3 * r];
        row[0] = lightness(random);
        row[1] = r % 16 == 0 ? 0 : r % 16 == 1 ? -2 * of.a : axis(random);
        row[2] = r % 16 == 0 ? 0 : r % 16 == 1 ? -2 * of.b : axis(random);
    }
    return lab;
}

// Against a standard drawn per chunk (a grey one now and then) and under three sets of factors;
// `pairs` gives each row the standard of the row before it instead.
int differenceSweep(DifferenceFormula formula, const char* name, bool pairs) {
    constexpr std::uint64_t kRows = 100'000'000;
    constexpr ParametricFactors kFactors[] = {{1, 1, 1}, {2, 1, 1}, {1, 1.5f, 0.75f}};
    const auto start = Clock::now();
    const std::uint64_t mismatches = onEveryCpu([&](unsigned t, unsigned threads) {
        constexpr std::size_t kChunk = 1 << 16;
        const int count = valueCount(formula);
        std::vector<float> out(std::size_t(count) * kChunk), six(6 * kChunk);
        std::uint64_t bad = 0;
        for (std::uint64_t done = t * kChunk; done < kRows;
             done += std::uint64_t(threads) * kChunk) {
            const std::vector<float> one = randomLab(1, done, {0, 0, 0});
            const LabColour standard = done / kChunk % 5 == 0 ? LabColour{one[0], 0, 0}
                                                              : LabColour{one[0], one[1], one[2]};
            const std::vector<float> lab = randomLab(kChunk, done + 1, standard);
            const ParametricFactors& k = kFactors[done / kChunk % 3];
            if (pairs) {
                for (std::size_t r = 0; r < kChunk; ++r) {
                    std::copy_n(&lab[3 * (r == 0 ? 0 : r - 1)], 3, &six[6 * r]);
                    std::copy_n(&lab[3 * r], 3, &six[6 * r + 3]);
                }
                kernel::differencePairs(formula, k, six.data(), kChunk, out.data());
            } else {
                kernel::differenceRows(formula, settingsOf(k), standard, lab.data(), kChunk,
                                       out.data());
            }
            for (std::size_t r = 0; r < kChunk; ++r) {
                const float* s = &six[6 * r];
                bad += !givesCalculators(formula, pairs ? LabColour{s[0], s[1], s[2]} : standard,
                                         &lab[3 * r], k, &out[count * r]);
            }
        }
        return bad;
    });
    std::printf("L* a* b* to %s %s (%s): %llu rows, %llu disagree, %.1f s\n", name,
                pairs ? "of pairs" : "against a standard", kernel::kernelTarget(),
                static_cast<unsigned long long>(kRows), static_cast<unsigned long long>(mismatches),
                seconds(start));
    return mismatches == 0 ? 0 : 1;
}

int sweepDifferences() {
    int status = 0;
    for (const auto& [formula, name] : {std::pair{DifferenceFormula::CIEDE2000, "dE00"},
                                        std::pair{DifferenceFormula::CIE94, "dE94"},
                                        std::pair{DifferenceFormula::CIELab, "dE*ab"}})
        status |= differenceSweep(formula, name, false) | differenceSweep(formula, name, true);
    // ΔE CMC's weights are the standard's: against one standard alone, l:c the first two factors.
    return status | differenceSweep(DifferenceFormula::CMC, "dE CMC", false);
}

// 10^8 rows of Y, x, y to Uchida's whiteness and tint, under the 2° observer and D65 and the 10°
// observer and A by turns: three rows in four near the white, where every branch of the formula
// serves; the kernel's rows against the calculator's Yxy2WUchida.
int uchidaSweep() {
    constexpr std::uint64_t kRows = 100'000'000;
    constexpr std::size_t kBlockRows = 4096;
    const auto start = Clock::now();
    std::atomic<std::uint64_t> kept{0}, swept{0};
    const std::uint64_t mismatches = onEveryCpu([&](unsigned t, unsigned threads) {
        std::mt19937_64 random(200 + t);
        std::uniform_real_distribution<float> Y(0.0f, 110.0f), near(0.28f, 0.34f), far(0.0f, 0.8f);
        std::vector<float> yxy(3 * kBlockRows), out(3 * kBlockRows);
        std::vector<std::uint8_t> state(kBlockRows);
        std::uint64_t bad = 0, keptHere = 0, block = 0, sweptHere = 0;
        for (std::uint64_t done = t * kBlockRows; done < kRows;
             done += std::uint64_t(threads) * kBlockRows, ++block) {
            const auto [o, i] = block % 2 ? std::pair<ObserverIndex, IlluminantIndex>{1, 1}
                                          : std::pair<ObserverIndex, IlluminantIndex>{2, 3};
            for (std::size_t r = 0; r < kBlockRows; ++r) {
                const bool nearWhite = r % 4 != 0;
                yxy[3 * r] = Y(random);
                yxy[3 * r + 1] = nearWhite ? near(random) : far(random);
                yxy[3 * r + 2] = nearWhite ? near(random) : far(random);
            }
            kernel::uchidaRows(calculator(), o, i, yxy.data(), kBlockRows, out.data(),
                               state.data());
            sweptHere += kBlockRows;
            for (std::size_t r = 0; r < kBlockRows; ++r) {
                if (state[r] != kernel::kConverted) continue;
                ++keptHere;
                float W = 0, T = 0;
                try {
                    calculator().Yxy2WUchida(o, i, yxy[3 * r], yxy[3 * r + 1], yxy[3 * r + 2], W,
                                             T);
                } catch (const CalcError&) {
                    ++bad;
                    continue;
                }
                if (std::bit_cast<std::uint32_t>(W) !=
                        std::bit_cast<std::uint32_t>(out[3 * r + 1]) ||
                    std::bit_cast<std::uint32_t>(T) != std::bit_cast<std::uint32_t>(out[3 * r + 2]))
                    ++bad;
            }
        }
        kept += keptHere;
        swept += sweptHere;
        return bad;
    });
    std::printf(
        "Y x y to Uchida's whiteness (%s): %llu rows, %llu disagree, %.5f %% handed back, "
        "%.1f s\n",
        kernel::kernelTarget(), static_cast<unsigned long long>(swept.load()),
        static_cast<unsigned long long>(mismatches),
        100.0 * double(swept - kept) / double(swept.load()), seconds(start));
    return mismatches == 0 ? 0 : 1;
}

// 10^8 result lines through the quick line writer, in groups of 100: 70 lines of six numbers
// then 30 of four, each group's fields with 0 to 6 decimals, against the result line's own
// writer. Half the numbers are any single, its bits drawn at random (infinities and NaNs among
// them), half magnitudes from 2^-12 to 2^24 of either sign.
int lineTextSweep() {
    constexpr std::uint64_t kGroups = 1'000'000;
    constexpr std::size_t kGroup = 100, kSixes = 70;
    const auto start = Clock::now();
    const std::uint64_t mismatches = onEveryCpu([&](unsigned t, unsigned threads) {
        std::mt19937_64 random(100 + t);
        std::uniform_real_distribution<float> exponent(-12.0f, 24.0f);
        ResultLayout layouts[2]{};
        for (int l = 0; l < 2; ++l) {
            layouts[l].count = l == 0 ? 6 : 4;
            for (int f = 0; f < layouts[l].count; ++f) {
                layouts[l].fields[f] = {"dE:", 0};
                if (f > 0) layouts[l].separators[f - 1] = "\t ";
            }
        }
        std::uint64_t bad = 0;
        std::vector<ResultLine> lines(kGroup);
        std::vector<char> quick(kGroup * (kMaxResultLineLength + 1));
        std::string writer;
        for (std::uint64_t group = t; group < kGroups; group += threads) {
            for (ResultLayout& layout : layouts) {
                for (int f = 0; f < layout.count; ++f)
                    layout.fields[f].decimals = static_cast<int>((group + f) % 7);
                joinLeads(layout);
            }
            writer.clear();
            for (std::size_t r = 0; r < kGroup; ++r) {
                ResultLine& line = lines[r];
                line = {&layouts[r < kSixes ? 0 : 1], {}};
                for (int f = 0; f < line.layout->count; ++f) {
                    const std::uint64_t bits = random();
                    line.values[f] = bits & 1 ? std::bit_cast<float>(std::uint32_t(bits >> 32))
                                              : std::copysign(std::exp2(exponent(random)),
                                                              bits & 2 ? -1.0f : 1.0f);
                }
                char text[kMaxResultLineLength];
                writer.append(text, writeResultLine(line, '.', text));
                writer += '\n';
            }
            const char* end = kernel::writeLineTexts(lines.data(), kGroup, '.', quick.data());
            if (std::string_view(quick.data(), static_cast<std::size_t>(end - quick.data())) !=
                writer)
                ++bad;
        }
        return bad;
    });
    std::printf(
        "result lines of 6 and 4 numbers (%s): %llu groups of 100 lines, %llu disagree, "
        "%.1f s\n",
        kernel::kernelTarget(), static_cast<unsigned long long>(kGroups),
        static_cast<unsigned long long>(mismatches), seconds(start));
    return mismatches == 0 ? 0 : 1;
}

// 10^7 rows of L*, a*, b* against one standard on one thread, the kernel and the calculator.
void differenceRate() {
    constexpr std::size_t kRows = 10'000'000;
    const LabColour standard{52.3f, 8.1f, -4.6f};
    const std::vector<float> lab = randomLab(kRows, 41, standard);
    std::vector<float> out(4 * kRows);
    double kernelTime = 1e9, scalarTime = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto start = Clock::now();
        kernel::deltaE00Rows(standard, {}, lab.data(), kRows, out.data());
        kernelTime = std::min(kernelTime, seconds(start));
        start = Clock::now();
        for (std::size_t r = 0; r < kRows; ++r) {
            const WeightedDifference d =
                DeltaE00(standard, {lab[3 * r], lab[3 * r + 1], lab[3 * r + 2]}, {});
            out[4 * r] = d.dE;
        }
        scalarTime = std::min(scalarTime, seconds(start));
    }
    std::printf(
        "L* a* b* to dE00 against a standard, 10,000,000 rows on one thread: kernel %.3f s, "
        "calculator row by row %.3f s: %.1f x\n",
        kernelTime, scalarTime, scalarTime / kernelTime);
}

// Rows of reflecting samples near D65, as the Python benchmark makes them.
void labRate() {
    constexpr std::size_t kRows = 10'000'000;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> Y(5, 95), x(0.25, 0.40), y(0.28, 0.40);
    std::vector<double> xyz(3 * kRows);
    for (std::size_t r = 0; r < kRows; ++r) {
        const double Yr = Y(random), xr = x(random), yr = y(random);
        xyz[3 * r] = xr / yr * Yr;
        xyz[3 * r + 1] = Yr;
        xyz[3 * r + 2] = (1 - xr - yr) / yr * Yr;
    }
    std::vector<float> lab(3 * kRows);
    std::vector<std::uint8_t> status(kRows);
    double kernelTime = 1e9, scalarTime = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto start = Clock::now();
        kernel::xyzRowsToEnd(calculator(), 2, 3, kernel::KernelEnd::Lab, xyz.data(), kRows,
                             lab.data(), status.data());
        kernelTime = std::min(kernelTime, seconds(start));
        start = Clock::now();
        for (std::size_t r = 0; r < kRows; ++r) {
            const Outcome e = convert(
                calculator(), {2,
                               3,
                               equation::XYZ,
                               equation::CIELab,
                               {kernel::singleOf(xyz[3 * r]), kernel::singleOf(xyz[3 * r + 1]),
                                kernel::singleOf(xyz[3 * r + 2])}});
            std::memcpy(&lab[3 * r], e.line.values, 3 * sizeof(float));
        }
        scalarTime = std::min(scalarTime, seconds(start));
    }
    std::printf(
        "X Y Z to L* a* b*, 10,000,000 rows near D65 on one thread: kernel %.3f s, "
        "calculator row by row %.3f s: %.1f x\n",
        kernelTime, scalarTime, scalarTime / kernelTime);
}

}  // namespace

int main() {
    const int status =
        cubeRootSweep() | rowSweep(equation::XYZ, kernel::KernelEnd::Lab, "X Y Z to L* a* b*") |
        rowSweep(equation::XYZ, kernel::KernelEnd::Yxy, "X Y Z to Y x y") |
        rowSweep(equation::XYZ, kernel::KernelEnd::HunterLab, "X Y Z to Hunter Lab") |
        rowSweep(equation::XYZ, kernel::KernelEnd::RGB, "X Y Z to R G B") |
        rowSweep(equation::XYZ, kernel::KernelEnd::sRGB, "X Y Z to sR G B") |
        rowSweep(equation::XYZ, kernel::KernelEnd::RxRyRz, "X Y Z to Rx Ry Rz") |
        rowSweep(equation::XYZ, kernel::KernelEnd::Luv, "X Y Z to L* u* v*") |
        rowSweep(equation::XYZ, kernel::KernelEnd::ChromaHue, "X Y Z to Chroma Hue") |
        rowSweep(equation::XYZ, kernel::KernelEnd::YWdPe, "X Y Z to Y Wd Pe") |
        rowSweep(equation::CIELab, kernel::KernelEnd::Lab, "L* a* b* to X Y Z") | wholeRGBSweep() |
        randomStartSweep(equation::Yxy, "Y x y to X Y Z", {-1, -0.05f, -0.05f},
                         {101, 1.05f, 1.05f}) |
        randomStartSweep(equation::HunterLab, "Hunter Lab to X Y Z", {-1, -810, -810},
                         {121, 810, 810}) |
        randomStartSweep(equation::RxRyRz, "Rx Ry Rz to X Y Z", {-1, -1, -1}, {121, 121, 121}) |
        randomStartSweep(equation::YWdPe, "Y Wd Pe to X Y Z", {-1, 375, -0.05f},
                         {106, 745, 1.05f}) |
        randomStartSweep(equation::YWcPe, "Y Wc Pe to X Y Z", {-1, 375, -0.05f},
                         {106, 745, 1.05f}) |
        randomStartSweep(equation::CIE, "Y W(CIE) T(CIE) to X Y Z", {-1, -10, -10.5f},
                         {101, 310, 10.5f}) |
        randomStartSweep(equation::Ganz, "W(Ganz) T(Ganz-Griesser) to X Y Z", {-1, -510, -10.5f},
                         {101, 310, 10.5f}) |
        sourceSweep() | sweepDifferences() | uchidaSweep() | lineTextSweep();
    labRate();
    differenceRate();
    return status;
}
