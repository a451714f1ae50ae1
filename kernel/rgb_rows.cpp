// Compiled once per instruction set by Highway's foreach_target; the last pass adds the
// dispatch (kernel/dispatch.h). Built with -ffp-contract=off, as the calculator rounds.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernel/rgb_rows.cpp"
#include <hwy/foreach_target.h>  // must come before highway.h
#include <hwy/highway.h>
// clang-format off: after highway.h
#include "kernel/lanes-inl.h"
// clang-format on

#include "kernel/dispatch.h"
#include "kernel/rgb_rows.h"
#include "kernel/row_kernel.h"

HWY_BEFORE_NAMESPACE();
namespace tintovar::kernel {
namespace HWY_NAMESPACE {

/*
 * "R G B" to X, Y, Z lane by lane, as RGB2XYZ:
 *
 *   out of bounds   a component below 0, from 256 on, or not a number
 *   r', g', b'      the table's decoded value of each whole component; a lane with another
 *                   component goes to the calculator
 *   X = single((F[x] . (r', g', b')) Xn / Wx), summed from 0 in the order r', g', b', and
 *   likewise Y, Z; no colour check, as RGB2XYZ makes none
 *
 * The sums are at most three times the matrix's largest entry and the quotients near Yn, far
 * inside the single range: no lane faults.
 */
HWY_INLINE void RGBToXYZLanes(D d, const RGBKernelWhite& white, V R, V G, V B, float* xyz,
                              std::uint8_t* state) {
    const DF df;
    using DI = hn::RebindToSigned<D>;
    using DU = hn::RebindToUnsigned<D>;
    const DI di;
    const DU du;
    const V components[3] = {R, G, B};
    auto inRange = hn::Eq(R, R);
    auto whole = inRange;
    V linear[3];
    for (int k = 0; k < 3; ++k) {
        const V v = components[k];
        const auto component = hn::And(hn::Ge(v, hn::Zero(d)), hn::Lt(v, hn::Set(d, 256.0)));
        inRange = hn::And(inRange, component);
        const auto place = hn::ConvertTo(di, hn::IfThenElseZero(component, v));
        // A minus zero is no whole component: its power may keep the sign.
        const auto positive = hn::RebindMask(
            d,
            hn::Eq(hn::And(hn::BitCast(du, v), hn::Set(du, std::uint64_t{1} << 63)), hn::Zero(du)));
        whole = hn::And(whole, hn::And(hn::Eq(hn::ConvertTo(d, place), v), positive));
        linear[k] = hn::GatherIndex(d, white.decoded, place);
    }
    V XYZ[3];
    for (int c = 0; c < 3; ++c) {
        V sum = hn::Zero(d);
        for (int k = 0; k < 3; ++k)
            sum = hn::Add(sum, hn::Mul(linear[k], hn::Set(d, white.forward[c][k])));
        XYZ[c] = hn::Div(hn::Mul(sum, hn::Set(d, white.white[c])), hn::Set(d, white.balance[c]));
    }
    hn::StoreInterleaved3(hn::DemoteTo(df, XYZ[0]), hn::DemoteTo(df, XYZ[1]),
                          hn::DemoteTo(df, XYZ[2]), df, xyz);
    const auto converted = hn::And(inRange, whole);
    StoreBytes(d,
               hn::IfThenElse(inRange, hn::IfThenZeroElse(converted, hn::Set(d, kScalar)),
                              hn::Set(d, kOutOfBounds)),
               state);
}

void RGBRows(const RGBKernelWhite& white, const float* rgb, std::size_t count, float* xyz,
             std::uint8_t* state) {
    const D d;
    EachVector(rgb, count, xyz, state, [&](V R, V G, V B, float* values, std::uint8_t* states) {
        RGBToXYZLanes(d, white, R, G, B, values, states);
    });
}

}  // namespace HWY_NAMESPACE
}  // namespace tintovar::kernel
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace tintovar::kernel {

namespace {
constexpr auto kRGBRows = TINTOVAR_PER_TARGET(RGBRows);
}  // namespace

bool rgbKernelWhite(const clsConvCalculator& calc, ObserverIndex observer,
                    IlluminantIndex illuminant, float gamma, RGBKernelWhite& white) {
    const float* decoded = clsConvCalculator::RGBWholeDecodings(gamma);
    if (!decoded) return false;
    float forward[3][3], xyz[3], balance[3];
    calc.RGBForward(observer, illuminant, forward, xyz, balance);
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k) white.forward[c][k] = forward[c][k];
        white.white[c] = xyz[c];
        white.balance[c] = balance[c];
    }
    for (int c = 0; c < 256; ++c) white.decoded[c] = decoded[c];
    return true;
}

void rgbToXYZ(const RGBKernelWhite& white, const float* rgb, std::size_t count, float* xyz,
              std::uint8_t* state) {
    TINTOVAR_DISPATCH(kRGBRows)(white, rgb, count, xyz, state);
}

}  // namespace tintovar::kernel
#endif
