// What the kernels share lane by lane, compiled once per instruction set like the files that
// include it (after hwy/highway.h).
#if defined(TINTOVAR_KERNEL_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef TINTOVAR_KERNEL_LANES_INL_H_
#undef TINTOVAR_KERNEL_LANES_INL_H_
#else
#define TINTOVAR_KERNEL_LANES_INL_H_
#endif

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Lanes of doubles, as wide as the vector unit allows; as many singles beside them.
using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;
using DF = hn::Rebind<float, D>;

// Rows of three singles, one after the other, as three vectors of doubles.
HWY_INLINE void LoadRows(D d, const float* rows, V& first, V& second, V& third) {
    const DF df;
    hn::Vec<DF> v1, v2, v3;
    hn::LoadInterleaved3(df, rows, v1, v2, v3);
    first = hn::PromoteTo(d, v1);
    second = hn::PromoteTo(d, v2);
    third = hn::PromoteTo(d, v3);
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#endif
