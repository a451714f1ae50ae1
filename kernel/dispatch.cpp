#include "kernel/dispatch.h"

#include <cpuid.h>
#include <immintrin.h>

#include <algorithm>
#include <atomic>

namespace tintovar::kernel {
namespace {

/*
 * What each target's code may use: the instruction sets Highway compiles it with, and for the
 * wide registers the operating system's consent to save them across a switch of task.
 *
 *   SSSE3   sse2, ssse3
 *   SSE4    SSSE3's and sse4.1, sse4.2, pclmul, aes
 *   AVX2    SSE4's and avx, avx2, bmi, bmi2, fma, f16c, lzcnt, movbe; the YMM state saved
 *   AVX3    AVX2's and avx512f, avx512vl, avx512dq, avx512bw; the opmask and ZMM state saved
 */
namespace xcr0 {
constexpr std::uint64_t kSSE = 1u << 1, kAVX = 1u << 2;
constexpr std::uint64_t kOpmask = 1u << 5, kZMMHigh256 = 1u << 6, kHigh16ZMM = 1u << 7;
constexpr std::uint64_t kYMM = kSSE | kAVX;
constexpr std::uint64_t kZMM = kYMM | kOpmask | kZMMHigh256 | kHigh16ZMM;
}  // namespace xcr0

// The register state the operating system saves (XCR0), none where it has not enabled XSAVE.
std::uint64_t savedRegisterState() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0) return 0;
    std::uint32_t low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (std::uint64_t{high} << 32) | low;
}

bool saves(std::uint64_t state) { return (savedRegisterState() & state) == state; }

bool runsSSSE3() { return __builtin_cpu_supports("sse2") && __builtin_cpu_supports("ssse3"); }

bool runsSSE4() {
    return runsSSSE3() && __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("sse4.2") &&
           __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("aes");
}

bool runsAVX2() {
    return runsSSE4() && __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("fma") && __builtin_cpu_supports("f16c") &&
           __builtin_cpu_supports("lzcnt") && __builtin_cpu_supports("movbe") && saves(xcr0::kYMM);
}

bool runsAVX3() {
    return runsAVX2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw") &&
           saves(xcr0::kZMM);
}

bool runs(std::int64_t target) {
    __builtin_cpu_init();
    switch (target) {
        case HWY_AVX3: return runsAVX3();
        case HWY_AVX2: return runsAVX2();
        case HWY_SSE4: return runsSSE4();
        case HWY_SSSE3: return runsSSSE3();
        default: return target == HWY_BASELINE_SCALAR;
    }
}

std::size_t indexOf(std::int64_t target) {
    return static_cast<std::size_t>(std::find(kTargets.begin(), kTargets.end(), target) -
                                    kTargets.begin());
}

// Built for AVX alone, and called only where the chosen target has it.
[[gnu::target("avx")]] void zeroUpperHalves() { _mm256_zeroupper(); }

// The test's choice, as an index into kTargets; kTargets.size() for none.
std::atomic<std::size_t> chosenForTest{kTargets.size()};

}  // namespace

const char* instructionSetName(std::int64_t target) {
    switch (target) {
        case HWY_AVX3: return "AVX3";
        case HWY_AVX2: return "AVX2";
        case HWY_SSE4: return "SSE4";
        case HWY_SSSE3: return "SSSE3";
        case HWY_EMU128: return "EMU128";
        case HWY_SCALAR: return "SCALAR";
        default: return "?";
    }
}

std::vector<std::int64_t> supportedTargets() {
    std::vector<std::int64_t> supported;
    for (const std::int64_t target : kTargets)
        if ((HWY_TARGETS & target) != 0 && runs(target)) supported.push_back(target);
    return supported;
}

std::size_t chosenTarget() {
    static const std::size_t best = indexOf(supportedTargets().front());
    const std::size_t forced = chosenForTest.load(std::memory_order_relaxed);
    return forced < kTargets.size() ? forced : best;
}

void clearUpperHalves() {
    const std::int64_t target = kTargets[chosenTarget()];
    if (target == HWY_AVX3 || target == HWY_AVX2) zeroUpperHalves();
}

void chooseTargetForTest(std::int64_t target) {
    chosenForTest.store(target == 0 ? kTargets.size() : indexOf(target), std::memory_order_relaxed);
}

}  // namespace tintovar::kernel
