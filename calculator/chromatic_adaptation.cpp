#include "calculator/chromatic_adaptation.h"

#include <array>

#include "calculator/single_precision.h"

namespace tintovar {

namespace {

// The matrices as their authors published them, row by row.
// clang-format off
namespace identity {
constexpr AdaptationMatrix kM = {
    {1.0, 0.0, 0.0},
    {0.0, 1.0, 0.0},
    {0.0, 0.0, 1.0},
};
}  // namespace identity

namespace hunt_pointer_estevez {  // the cone responses of von Kries' own transform
constexpr AdaptationMatrix kM = {
    { 0.40024, 0.70760, -0.08081},
    {-0.22630, 1.16532,  0.04570},
    { 0.00000, 0.00000,  0.91822},
};
}  // namespace hunt_pointer_estevez

namespace lam_1985 {  // Bradford
constexpr AdaptationMatrix kM = {
    { 0.8951,  0.2664, -0.1614},
    {-0.7502,  1.7135,  0.0367},
    { 0.0389, -0.0685,  1.0296},
};
}  // namespace lam_1985

namespace cie_159 {  // CAT02
constexpr AdaptationMatrix kM = {
    { 0.7328, 0.4296, -0.1624},
    {-0.7036, 1.6975,  0.0061},
    { 0.0030, 0.0136,  0.9834},
};
}  // namespace cie_159

namespace li_2017 {  // CAT16
constexpr AdaptationMatrix kM = {
    { 0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414,  0.045854},
    {-0.002079, 0.048952,  0.953127},
};
}  // namespace li_2017
// clang-format on

constexpr int kTransforms = 5;
constexpr const AdaptationMatrix* kMatrices[kTransforms] = {
    &identity::kM, &hunt_pointer_estevez::kM, &lam_1985::kM, &cie_159::kM, &li_2017::kM};

struct Vector {
    double v[3];
};

Vector times(const AdaptationMatrix& m, const Vector& x) {
    Vector r{};
    for (int i = 0; i < 3; ++i) r.v[i] = m[i][0] * x.v[0] + m[i][1] * x.v[1] + m[i][2] * x.v[2];
    return r;
}

// M⁻¹ as the adjugate over the determinant, which no published matrix has near 0.
void invert(const AdaptationMatrix& m, AdaptationMatrix& inverse) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cofactor of m[j][i]: the minor without row j and column i, signed.
            const int r0 = j == 0 ? 1 : 0, r1 = j == 2 ? 1 : 2;
            const int c0 = i == 0 ? 1 : 0, c1 = i == 2 ? 1 : 2;
            const double minor = m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0];
            inverse[i][j] = ((i + j) % 2 == 0 ? minor : -minor) / det;
        }
}

// The whole transform from one white to another, M⁻¹ · D · M, in double precision.
struct Adaptation {
    AdaptationMatrix m;
};

Adaptation adaptation(const AdaptationMatrix& m, const Vector& source, const Vector& target) {
    const Vector rs = times(m, source), rt = times(m, target);
    AdaptationMatrix inverse;
    invert(m, inverse);
    Adaptation a{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                a.m[i][j] += inverse[i][k] * precision::quotient(rt.v[k], rs.v[k]) * m[k][j];
    return a;
}

Vector whiteOf(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex i) {
    float Xn = 0, Yn = 0, Zn = 0;
    calc.WhitePoint(observer, i, Xn, Yn, Zn);
    return {{Xn, Yn, Zn}};
}

}  // namespace

const AdaptationMatrix& adaptationMatrix(AdaptationTransform transform) {
    return *kMatrices[static_cast<int>(transform)];
}

void AdaptXYZ(const clsConvCalculator& calc, ObserverIndex observer, IlluminantIndex from,
              IlluminantIndex to, AdaptationTransform transform, float& X, float& Y, float& Z) {
    const Vector source = whiteOf(calc, observer, from), target = whiteOf(calc, observer, to);
    if (from == to) return;
    const int t = static_cast<int>(transform);
    if (t < 0 || t >= kTransforms) precision::fail(CalcErrorNumber::SubscriptOutOfRange);
    // The matrix of a pair of whites is worked out each time: nine products of three, a small
    // price beside the conversion it belongs to, and no table of every pair to keep.
    const Adaptation a = adaptation(*kMatrices[t], source, target);
    const Vector adapted = times(a.m, {{X, Y, Z}});
    X = precision::single(adapted.v[0]);
    Y = precision::single(adapted.v[1]);
    Z = precision::single(adapted.v[2]);
}

}  // namespace tintovar
