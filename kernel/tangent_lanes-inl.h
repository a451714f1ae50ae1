// The quick tangent of tangent.cpp lane by lane, shared by the kernels that turn a direction in
// degrees into a slope. Compiled once per instruction set like the files that include it (after
// hwy/highway.h and kernel/lanes-inl.h), which are built with -ffp-contract=off.
#include "calculator/single_precision.h"
#include "calculator/tangent.h"
#include "kernel/xyz_lanes-inl.h"

#if defined(TINTOVAR_KERNEL_TANGENT_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef TINTOVAR_KERNEL_TANGENT_LANES_INL_H_
#undef TINTOVAR_KERNEL_TANGENT_LANES_INL_H_
#else
#define TINTOVAR_KERNEL_TANGENT_LANES_INL_H_
#endif

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

/*
 * singleTangentOfDegrees lane by lane, the same operations in the same order (tangent.cpp):
 * a = h 3.14159 / 180, k = floor(a 2/pi + 1/2), r = ((a - k P1) - k P2) - k P3, the sine and
 * cosine series of r, and their quotient, negated and turned over for an odd k. `decided` where
 * h lies from 0 to two turns and the quotient decides its single.
 */
HWY_INLINE V QuickTangent(D d, V h, hn::Mask<D>& decided) {
    using namespace precision::quick_tangent;
    const V a = hn::Div(hn::Mul(h, hn::Set(d, precision::kPi)), hn::Set(d, 180.0));
    const V k = hn::Floor(hn::Add(hn::Mul(a, hn::Set(d, kTwoOverPi)), hn::Set(d, 0.5)));
    const V r = hn::Sub(
        hn::Sub(hn::Sub(a, hn::Mul(k, hn::Set(d, kHalfPi1))), hn::Mul(k, hn::Set(d, kHalfPi2))),
        hn::Mul(k, hn::Set(d, kHalfPi3)));
    const V z = hn::Mul(r, r), z2 = hn::Mul(z, z), z4 = hn::Mul(z2, z2);
    const auto pair = [&](const double* terms) {  // terms[0] + terms[1] z
        return hn::Add(hn::Set(d, terms[0]), hn::Mul(hn::Set(d, terms[1]), z));
    };
    const V sineSeries =
        hn::Add(hn::Add(pair(kSine), hn::Mul(z2, pair(kSine + 2))),
                hn::Mul(z4, hn::Add(pair(kSine + 4), hn::Mul(z2, hn::Set(d, kSine[6])))));
    const V sine = hn::Add(r, hn::Mul(r, hn::Mul(z, sineSeries)));
    const V cosineSeries =
        hn::Add(hn::Add(pair(kCosine), hn::Mul(z2, pair(kCosine + 2))),
                hn::Mul(z4, hn::Add(pair(kCosine + 4), hn::Mul(z2, pair(kCosine + 6)))));
    const V cosine = hn::Add(hn::Set(d, 1.0), hn::Mul(z, cosineSeries));
    const auto odd = hn::Ne(
        hn::Sub(k, hn::Mul(hn::Set(d, 2.0), hn::Floor(hn::Mul(k, hn::Set(d, 0.5))))), hn::Zero(d));
    const V t = hn::IfThenElse(odd, hn::Div(hn::Neg(cosine), sine), hn::Div(sine, cosine));
    const auto inDomain = hn::And(hn::Ge(h, hn::Zero(d)), hn::Le(h, hn::Set(d, kMostDegrees)));
    decided = hn::And(inDomain, hn::And(WithinSingleRange(d, t), DecidesSingle(d, t)));
    return t;
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#endif
