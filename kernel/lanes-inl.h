// What the kernels share lane by lane, compiled once per instruction set like the files that
// include it (after hwy/highway.h).
#if defined(TINTOVAR_KERNEL_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef TINTOVAR_KERNEL_LANES_INL_H_
#undef TINTOVAR_KERNEL_LANES_INL_H_
#else
#define TINTOVAR_KERNEL_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Lanes of doubles, as wide as the vector unit allows; as many singles beside them.
using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;
using DF = hn::Rebind<float, D>;

// A double rounded to single and back, as the calculator stores a value; beyond the single range
// an infinity.
HWY_INLINE V Stored(D d, V v) { return hn::PromoteTo(d, hn::DemoteTo(DF(), v)); }

// Small whole numbers, one per lane, stored as bytes.
HWY_INLINE void StoreBytes(D d, V values, std::uint8_t* out) {
    const hn::Rebind<std::int32_t, D> d32;
    const hn::Rebind<std::uint8_t, D> d8;
    hn::StoreU(hn::DemoteTo(d8, hn::DemoteTo(d32, values)), d8, out);
}

// Rows of three singles, one after the other, as three vectors of doubles.
HWY_INLINE void LoadRows(D d, const float* rows, V& first, V& second, V& third) {
    const DF df;
    hn::Vec<DF> v1, v2, v3;
    hn::LoadInterleaved3(df, rows, v1, v2, v3);
    first = hn::PromoteTo(d, v1);
    second = hn::PromoteTo(d, v2);
    third = hn::PromoteTo(d, v3);
}

// Rows of doubles, rounded to singles first as a typed value is.
HWY_INLINE void LoadRows(D d, const double* xyz, V& x, V& y, V& z) {
    hn::LoadInterleaved3(d, xyz, x, y, z);
    x = Stored(d, x);
    y = Stored(d, y);
    z = Stored(d, z);
}

// Rows of three numbers through `lanes(v1, v2, v3, values, states)` a vector at a time.
template <class T, class Lanes>
void EachVector(const T* rows, std::size_t count, float* out, std::uint8_t* state,
                const Lanes& lanes) {
    const D d;
    const std::size_t step = hn::Lanes(d);
    std::size_t r = 0;
    V v1, v2, v3;
    for (; r + step <= count; r += step) {
        LoadRows(d, rows + 3 * r, v1, v2, v3);
        lanes(v1, v2, v3, out + 3 * r, state + r);
    }
    if (r == count) return;
    // The last rows through whole vectors of their own, the lanes past them zero.
    HWY_ALIGN T in[3 * HWY_MAX_BYTES / sizeof(double)] = {};
    HWY_ALIGN float values[3 * HWY_MAX_BYTES / sizeof(double)];
    std::uint8_t states[HWY_MAX_BYTES / sizeof(double)];
    const std::size_t rest = count - r;
    std::copy_n(rows + 3 * r, 3 * rest, in);
    LoadRows(d, in, v1, v2, v3);
    lanes(v1, v2, v3, values, states);
    std::copy_n(values, 3 * rest, out + 3 * r);
    std::copy_n(states, rest, state + r);
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#endif
