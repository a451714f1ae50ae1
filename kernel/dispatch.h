// The kernels' run-time dispatch, our own: each kernel is compiled once per instruction set by
// Highway's foreach_target.h, and every call goes to the best version this processor runs,
// found once by its own feature check. Highway's vector operations are headers alone; its
// dispatcher lives in a shared library whose start-up timing loops would cost every process
// that links the kernels several milliseconds, so the kernels use none of it.
#pragma once

#include <hwy/detect_targets.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tintovar::kernel {

// The instruction sets a kernel may be compiled for, best first; the last, plain C++ lanes, runs
// everywhere.
inline constexpr std::array<std::int64_t, 5> kTargets = {HWY_AVX3, HWY_AVX2, HWY_SSE4, HWY_SSSE3,
                                                         HWY_BASELINE_SCALAR};
static_assert((HWY_TARGETS & ~(HWY_AVX3 | HWY_AVX2 | HWY_SSE4 | HWY_SSSE3 | HWY_BASELINE_SCALAR)) ==
                  0,
              "an instruction set is compiled in that the dispatch does not choose among");
static_assert(HWY_TARGETS & HWY_BASELINE_SCALAR, "no version that runs everywhere");

// Its name, such as "AVX2".
const char* instructionSetName(std::int64_t target);

// The targets compiled in that this processor and its operating system run, best first.
std::vector<std::int64_t> supportedTargets();

// Where the kernels' calls go, as an index into kTargets: the best supported target, or the one
// a test chose.
std::size_t chosenTarget();

// For tests: sends every call to `target`, one of supportedTargets(); 0 gives the best back.
void chooseTargetForTest(std::int64_t target);

// After a kernel's AVX2 or AVX-512 version: the upper halves of the vector registers zeroed
// (vzeroupper), as the code around the kernels, built for SSE alone, wants them. The compiler
// zeroes them as a function returns, but not after calling a function that takes whole vectors,
// and each kernel's loop ends in such a call to its lanes; left in use, they make every SSE
// instruction that follows (the calculator's arithmetic, libm's, the writer's) wait on them.
void clearUpperHalves();

// A kernel's version for this processor, and the registers cleared once it returns.
template <class Result, class... Args>
struct Dispatched {
    Result (*version)(Args...);

    template <class... Given>
    Result operator()(Given&&... given) const {
        struct ClearAfter {
            ~ClearAfter() { clearUpperHalves(); }
        } clear;
        return version(std::forward<Given>(given)...);
    }
};
template <class Result, class... Args>
Dispatched(Result (*)(Args...)) -> Dispatched<Result, Args...>;

}  // namespace tintovar::kernel

// A kernel's versions in the order of kTargets, nullptr where one is not compiled (after
// hwy/highway.h, in the pass where HWY_ONCE holds), and a call through them.
#define TINTOVAR_PER_TARGET(NAME)                                                          \
    std::array<decltype(HWY_CHOOSE_FALLBACK(NAME)), ::tintovar::kernel::kTargets.size()> { \
        HWY_CHOOSE_AVX3(NAME), HWY_CHOOSE_AVX2(NAME), HWY_CHOOSE_SSE4(NAME),               \
            HWY_CHOOSE_SSSE3(NAME), HWY_CHOOSE_FALLBACK(NAME)                              \
    }
#define TINTOVAR_DISPATCH(TABLE) \
    (::tintovar::kernel::Dispatched{(TABLE)[::tintovar::kernel::chosenTarget()]})
