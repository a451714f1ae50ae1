#include "kernel/index_ends.h"

#include <algorithm>
#include <array>

#include "kernel/uchida_rows.h"

namespace tintovar::kernel {

namespace {

using Calc = clsConvCalculator;

// W and T after Y, from Y, x, y: the line of "W(CIE) T(CIE)" and its kin.
template <void (Calc::*whitenessAndTint)(ObserverIndex, IlluminantIndex, float, float, float,
                                         float&, float&) const>
void fromYxy(const Calc& calc, ObserverIndex o, IlluminantIndex i, const float* yxy, float* out) {
    out[0] = yxy[0];
    (calc.*whitenessAndTint)(o, i, yxy[0], yxy[1], yxy[2], out[1], out[2]);
}

// One number, from Hunter L, a, b.
template <float (Calc::*index)(float, float, float) const>
void fromHunterLab(const Calc& calc, ObserverIndex, IlluminantIndex, const float* hunter,
                   float* out) {
    out[0] = (calc.*index)(hunter[0], hunter[1], hunter[2]);
}

// clang-format off
constexpr std::array<IndexEnd, 5> kIndexEnds{{
    {equation::CIE,     IndexInput::Yxy,       fromYxy<&Calc::Yxy2WCIE>},
    {equation::Ganz,    IndexInput::Yxy,       fromYxy<&Calc::Yxy2WGanz>},
    {equation::Uchida,  IndexInput::Yxy,       fromYxy<&Calc::Yxy2WUchida>, uchidaRows},
    {equation::Hunter,  IndexInput::HunterLab, fromHunterLab<&Calc::HunterLab2WHunter>},
    {equation::Stensby, IndexInput::HunterLab, fromHunterLab<&Calc::HunterLab2WStensby>},
}};
// clang-format on

}  // namespace

const IndexEnd* indexEndOf(EquationCode end) {
    const auto found = std::find_if(kIndexEnds.begin(), kIndexEnds.end(),
                                    [end](const IndexEnd& entry) { return entry.end == end; });
    return found == kIndexEnds.end() ? nullptr : &*found;
}

}  // namespace tintovar::kernel
