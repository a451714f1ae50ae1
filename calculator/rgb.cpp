// 8-bit R G B with the ITU-R BT.709 primaries, balanced to the reference white of the chosen
// observer and illuminant (not to a fixed white), with a plain power-law transfer function:
// Gamma 1 is linear RGB, Gamma 2.2 the screen-like "sR G B".
#include <algorithm>
#include <array>
#include <cmath>

#include "calculator/clsConvCalculator.h"
#include "calculator/fraction_power.h"
#include "calculator/per_white.h"
#include "calculator/single_precision.h"

namespace tintovar {

using precision::FractionPower;
using precision::quotient;
using precision::single;

namespace {

using Vector3 = std::array<float, 3>;

// The primaries as chromaticity coordinates, one row per primary.
//                                           x      y      z
constexpr float kPrimaries[3][3] = {{0.64f, 0.33f, 0.03f},   // red
                                    {0.30f, 0.60f, 0.10f},   // green
                                    {0.15f, 0.06f, 0.79f}};  // blue

// The inverse of the matrix whose columns are the primaries, to three decimals. Row k holds the
// weights with which x, y and z enter the linear value of primary k.
//                                                   x        y        z
constexpr float kInversePrimaries[3][3] = {{2.088f, -0.991f, -0.321f},  // R
                                           {-1.155f, 2.236f, 0.05f},    // G
                                           {0.067f, -0.245f, 1.272f}};  // B

/*
 * The white the three primaries must add up to, from its chromaticity (xw, yw):
 *
 *      W = (xw / yw, 1, (1 - xw - yw) / yw)
 *      S_k = sum over j of inverse[k][j] W_j        the scale of primary k
 */
struct WhiteBalance {
    Vector3 W;
    Vector3 S;
};

WhiteBalance whiteBalance(float xw, float yw) {
    WhiteBalance balance{};
    balance.W = {single(double(xw) / yw), 1.0f, single((1.0 - xw - yw) / yw)};
    for (int k = 0; k < 3; ++k) {
        double s = 0.0;
        for (int j = 0; j < 3; ++j) s += double(kInversePrimaries[k][j]) * balance.W[j];
        balance.S[k] = single(s);
    }
    return balance;
}

// 8-bit components: 255 is full scale, and any value from 0 up to below 256 is accepted.
constexpr double kFullScale = 255.0;
constexpr float kComponentLimit = 256.0f;

bool isComponent(float value) { return value >= 0.0f && value < kComponentLimit; }

// A value from 0 to 255 rounded to the whole number nearest, halves to even, as std::nearbyint
// rounds in the default mode: adding 2^52 leaves no bits below the units, so the sum is rounded
// there, and taking 2^52 off again is exact. It costs an addition where nearbyint is a call. A
// zero keeps its sign, as nearbyint keeps it (a linear value clipped from just below 0 is -0).
double wholeOf(double value) {
    constexpr double kUnitsOnly = 0x1p52;
    return value > 0.0 ? (value + kUnitsOnly) - kUnitsOnly : value;
}

// The decoded value (R / 255)^Gamma of every whole component from 0 to 255, for the two gammas
// of the R G B scales, as the power rounds it; components are mostly whole, so most rows cost
// three lookups. Another gamma has no table.
constexpr int kWholeComponents = 256;
using WholeDecodings = std::array<float, kWholeComponents>;

WholeDecodings decodingsOf(float gamma) {
    const FractionPower decoding(gamma);
    WholeDecodings decoded{};
    for (int c = 0; c < kWholeComponents; ++c) decoded[c] = decoding.single(c / kFullScale);
    return decoded;
}

const WholeDecodings* wholeDecodings(float gamma) {
    if (gamma == 1.0f) {
        static const WholeDecodings linear = decodingsOf(1.0f);
        return &linear;
    }
    if (gamma == 2.2f) {
        static const WholeDecodings screen = decodingsOf(2.2f);
        return &screen;
    }
    return nullptr;
}

// The table's place of a component that is a whole number (a minus zero, whose power may keep
// its sign, is not), or -1.
int wholePlace(float component) {
    const int whole = static_cast<int>(component);
    return static_cast<float>(whole) == component && !std::signbit(component) ? whole : -1;
}

}  // namespace

// What the conversions need of one white: it depends on the observer and the illuminant alone.
struct clsConvCalculator::RGBWhite {
    Vector3 white;  // Xn, Yn, Zn
    WhiteBalance balance;
    float forward[3][3];  // F[c][k] = S_k primary_k[c], rounded
    float inverse[3][3];  // inverse[k][j] / S_k, rounded
};

const clsConvCalculator::RGBWhite& clsConvCalculator::rgbWhite(ObserverIndex o,
                                                               IlluminantIndex i) const {
    checkWhite(o, i);
    static const PerWhite<RGBWhite> all([this](ObserverIndex obs, IlluminantIndex ill) {
        RGBWhite w{};
        w.white = {whiteX(obs, ill), whiteY(obs, ill), whiteZ(obs, ill)};
        float xw = 0.0f, yw = 0.0f;
        Chromaticity(w.white[0], w.white[1], w.white[2], xw, yw);
        w.balance = whiteBalance(xw, yw);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                w.forward[c][k] = single(double(w.balance.S[k]) * kPrimaries[k][c]);
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                w.inverse[k][j] = single(quotient(kInversePrimaries[k][j], w.balance.S[k]));
        return w;
    });
    return all(o, i);
}

void clsConvCalculator::RGBInverse(ObserverIndex Observer, IlluminantIndex Illum, float (&white)[3],
                                   float (&balance)[3], float (&inverse)[3][3]) const {
    const RGBWhite& w = rgbWhite(Observer, Illum);
    for (int c = 0; c < 3; ++c) {
        white[c] = w.white[c];
        balance[c] = w.balance.W[c];
        for (int j = 0; j < 3; ++j) inverse[c][j] = w.inverse[c][j];
    }
}

/*
 * R G B (0 to 255) to tristimulus values, with the white (Xn, Yn, Zn) and its balance W, S:
 *
 *      r' = (R / 255)^Gamma, and likewise g', b'       (each rounded; the quick power's way)
 *      F[c][k] = S_k primary_k[c]                 column k of the forward matrix (rounded)
 *      X = (F[x] . (r', g', b')) Xn / Wx, and likewise Y, Z
 *
 * Each factor Xn / Wx, Yn / Wy, Zn / Wz is Yn, so R = G = B = 255 gives the white to the
 * precision of the three-decimal matrix, a Y slightly above 100. The colour is therefore not
 * put through the validity check: every in-range input is accepted.
 * Accepted: 0 <= R, G, B < 256.
 */
bool clsConvCalculator::RGB2XYZ(ObserverIndex Observer, IlluminantIndex Illum, float& Xx, float& Yy,
                                float& Zz, float R, float G, float B, float Gamma) const {
    if (!isComponent(R) || !isComponent(G) || !isComponent(B)) return false;

    const RGBWhite& w = rgbWhite(Observer, Illum);
    const Vector3 encoded = {R, G, B};
    const WholeDecodings* wholes = wholeDecodings(Gamma);
    const int places[3] = {wholePlace(R), wholePlace(G), wholePlace(B)};
    Vector3 linear{};
    if (wholes && places[0] >= 0 && places[1] >= 0 && places[2] >= 0) {
        for (int k = 0; k < 3; ++k) linear[k] = (*wholes)[places[k]];
    } else {
        const FractionPower decoding(Gamma);
        for (int k = 0; k < 3; ++k) linear[k] = decoding.single(double(encoded[k]) / kFullScale);
    }

    Vector3 XYZ{};
    for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) sum += double(linear[k]) * w.forward[c][k];
        XYZ[c] = single(sum * w.white[c] / w.balance.W[c]);
    }
    Xx = XYZ[0];
    Yy = XYZ[1];
    Zz = XYZ[2];
    return true;
}

void clsConvCalculator::RGBForward(ObserverIndex Observer, IlluminantIndex Illum,
                                   float (&forward)[3][3], float (&white)[3],
                                   float (&balance)[3]) const {
    const RGBWhite& w = rgbWhite(Observer, Illum);
    for (int c = 0; c < 3; ++c) {
        std::copy(w.forward[c], w.forward[c] + 3, forward[c]);
        white[c] = w.white[c];
        balance[c] = w.balance.W[c];
    }
}

const float* clsConvCalculator::RGBWholeDecodings(float Gamma) {
    const WholeDecodings* wholes = wholeDecodings(Gamma);
    return wholes ? wholes->data() : nullptr;
}

/*
 * Tristimulus values to R G B (0 to 255):
 *
 *      X' = Wx X / Xn, and likewise Y', Z'                          (each rounded)
 *      R_lin = (inverse[R] / S_R) . (X', Y', Z'), and likewise G, B  (rows and results rounded)
 *      R = round(255 R_lin^(1 / Gamma))     R_lin clipped to [0, 1] first; halves to even
 *                                           (the quick power's way)
 *
 * A colour outside the gamut has a linear component below 0 or above 1; clipping each one in
 * linear space keeps every output within 0 to 255.
 */
void clsConvCalculator::XYZ2RGB(ObserverIndex Observer, IlluminantIndex Illum, float Xx, float Yy,
                                float Zz, float& R, float& G, float& B, float Gamma) const {
    const RGBWhite& w = rgbWhite(Observer, Illum);
    const Vector3 XYZ = {Xx, Yy, Zz};
    Vector3 normalised{};
    for (int c = 0; c < 3; ++c)
        normalised[c] = single(double(w.balance.W[c]) * XYZ[c] / w.white[c]);

    Vector3 linear{};
    for (int k = 0; k < 3; ++k) {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) sum += double(w.inverse[k][j]) * normalised[j];
        linear[k] = std::clamp(single(sum), 0.0f, 1.0f);
    }
    Vector3 encoded{};
    if (Gamma == 1.0f) {
        // Linear R G B: the linear value scaled and rounded, as the power of 1 gives it.
        for (int k = 0; k < 3; ++k) encoded[k] = single(wholeOf(kFullScale * linear[k]));
    } else {
        const FractionPower encoding(quotient(1.0, Gamma));
        for (int k = 0; k < 3; ++k) encoded[k] = single(encoding.wholeTimes(linear[k], kFullScale));
    }
    R = encoded[0];
    G = encoded[1];
    B = encoded[2];
}

}  // namespace tintovar
