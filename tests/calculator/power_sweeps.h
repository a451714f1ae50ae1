// The domains on which the calculator raises to a small whole power, a fractional one or takes a
// cube root in double, each with the check that the quick way gives what the general power gave:
// shared by the tests and by `make bench`, which runs the sweeps too long for the tests.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/arctangent.h"
#include "calculator/clsConvCalculator.h"
#include "calculator/fraction_power.h"
#include "calculator/single_precision.h"
#include "calculator/small_powers.h"
#include "calculator/tangent.h"

namespace tintovar::testing_support {

struct PowerSweep {
    std::string name;
    float low, high;                    // every single from low to high
    std::function<bool(float)> agrees;  // the quick way and the general power agree at a value
    std::int64_t testStride = 1;        // the tests check every testStride-th single of them
};

// The sanitizers watch memory and undefined behaviour, not the last bit of a product: their
// build, many times slower, checks one single in 97 times as many.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr std::int64_t kSanitizedStride = 97;
#else
constexpr std::int64_t kSanitizedStride = 1;
#endif

// Of the sweeps of some 10^9 singles, the tests take one in this many: a prime, so that the
// values checked fall on every pattern of the low bits.
constexpr std::int64_t kSampledStride = 61;

inline void PrintTo(const PowerSweep& sweep, std::ostream* os) { *os << sweep.name; }

// The same bits, or the same fault.
template <class Quick, class General>
bool sameResult(Quick quick, General general) {
    try {
        const auto q = quick();
        try {
            return std::bit_cast<decltype(q)>(general()) == std::bit_cast<decltype(q)>(q);
        } catch (const CalcError&) {
            return false;
        }
    } catch (const CalcError& fault) {
        try {
            general();
            return false;
        } catch (const CalcError& expected) {
            return expected.kind() == fault.kind();
        }
    }
}

// single(power(base, 3) * scale) through the quick cube.
inline bool cubeAgrees(double base, float scale) {
    return sameResult([&] { return precision::singleCubeTimes(base, scale); },
                      [&] { return precision::single(precision::power(base, 3.0) * scale); });
}

// fy = single(power(Y / Yn, 1/3)) from the Y of an L*, by the base of its cube.
inline bool rootOfCubeAgrees(double base, float white) {
    const float value = precision::singleCubeTimes(base, white);
    return sameResult(
        [&] { return precision::singleRootOfCube(value, white, base); },
        [&] { return precision::single(precision::power(double(value) / white, 1.0 / 3.0)); });
}

inline bool firstPowerAgrees(double base) {
    return sameResult([&] { return precision::powerOrBase(base, 1.0); },
                      [&] { return precision::power(base, 1.0); });
}

// The white of D65, 10° observer; fy = 1 is the white's own lightness, L* = 100.
constexpr float kWhiteX = 94.81f, kWhiteY = 100.0f, kWhiteZ = 107.33f;
// fy = ((L* + 16) / 116) for L* from 0 to 110: singles from 16/116 to 126/116.
constexpr float kLeastFy = 0.1379f, kGreatestFy = 1.0863f;

// Every L*, fy and R, G, B value reaching a power: about a minute of work on one core.
inline std::vector<PowerSweep> shortSweeps() {
    return {
        {"Y from every L*", 0.0f, 110.0f,
         [](float L) { return cubeAgrees((double(L) + 16.0) / 116.0, kWhiteY); }},
        {"X from every fy at a* = 0", kLeastFy, kGreatestFy,
         [](float fy) { return cubeAgrees(fy, kWhiteX); }},
        {"Z from every fy at b* = 0", kLeastFy, kGreatestFy,
         [](float fy) { return cubeAgrees(fy, kWhiteZ); }},
        {"linear R G B from every component", 0.0f, std::nextafter(256.0f, 0.0f),
         [](float R) { return firstPowerAgrees(double(R) / 255.0); }},
        {"R G B from every linear value", 0.0f, 1.0f,
         [](float linear) { return firstPowerAgrees(linear); }},
    };
}

// Every a* and b* at the white's lightness: several times longer.
inline std::vector<PowerSweep> longSweeps() {
    return {
        {"X from every a* at fy = 1", -500.0f, 500.0f,
         [](float a) { return cubeAgrees(double(a) / 500.0 + 1.0f, kWhiteX); }},
        {"Z from every b* at fy = 1", -200.0f, 200.0f,
         [](float b) { return cubeAgrees(1.0f - double(b) / 200.0, kWhiteZ); }},
    };
}

// The transfer functions of "sR G B", whose gamma is the single nearest 2.2, the quick way and
// through the general power, as the conversions to and from R G B take them.
constexpr float kScreenGamma = 2.2f;

inline bool decodingAgrees(float component, float gamma) {
    const precision::FractionPower decoding(gamma);
    const double base = double(component) / 255.0;
    return sameResult([&] { return decoding.single(base); },
                      [&] { return precision::single(precision::powerOrBase(base, gamma)); });
}

inline bool encodingAgrees(float linear, float gamma) {
    const double exponent = precision::quotient(1.0, gamma);
    const precision::FractionPower encoding(exponent);
    return sameResult(
        [&] { return encoding.wholeTimes(linear, 255.0); },
        [&] { return std::nearbyint(255.0 * precision::powerOrBase(linear, exponent)); });
}

// CIELUV's L* of a Y over the white's Y of 100, against single(pow(Y / Yn, 1/3) 116 - 16).
inline bool luvLightnessAgrees(float Y) {
    static const clsConvCalculator calc;
    return sameResult(
        [&] {
            float L = 0, u = 0, v = 0;
            calc.XYZ2Luv(2, 3, 1.0f, Y, 1.0f, L, u, v);  // D65 with the 10° observer
            return L;
        },
        [&] {
            return precision::single(precision::power(double(Y) / kWhiteY, 1.0 / 3.0) * 116.0 -
                                     16.0);
        });
}

// Uchida's A = p^0.82 (and B of q) beyond the limit line, as the calculator rounds it.
inline bool uchidaPowerAgrees(float p) {
    const precision::FractionPower uchida(0.82);
    return sameResult([&] { return uchida.single(p); },
                      [&] { return precision::single(precision::power(p, 0.82)); });
}

// Every sR G B component and linear value, every Y for L*: each some 10^9 singles, which the
// tests take one in many of.
inline std::vector<PowerSweep> fractionSweeps() {
    return {
        {"linear sR G B from every component", 0.0f, std::nextafter(256.0f, 0.0f),
         [](float R) { return decodingAgrees(R, kScreenGamma); }, kSampledStride},
        {"sR G B from every linear value", 0.0f, 1.0f,
         [](float linear) { return encodingAgrees(linear, kScreenGamma); }, kSampledStride},
        {"CIELUV L* from every Y", 0.0f, 110.0f, luvLightnessAgrees, kSampledStride},
        {"fy from every L*", 0.0f, 110.0f,
         [](float L) { return rootOfCubeAgrees((double(L) + 16.0) / 116.0, kWhiteY); },
         kSampledStride},
        {"fy from every L* over the Y of 94.81", 0.0f, 110.0f,
         [](float L) { return rootOfCubeAgrees((double(L) + 16.0) / 116.0, kWhiteX); },
         kSampledStride},
        {"Uchida's A and B from every p and q", 0.0f, 0.5f, uchidaPowerAgrees, kSampledStride},
    };
}

// A hue angle's arctangent of |dy / dx| in degrees, the quick way and the general one.
inline bool slopeAgrees(float dy, float dx) {
    return sameResult([&] { return precision::singleSlopeDegrees(dy, dx); },
                      [&] {
                          return precision::single(std::atan(std::fabs(double(dy) / dx)) *
                                                   precision::kDegreesPerRadian);
                      });
}

// The tables serve any exponent above 0 up to 3: gammas from 0.6 to 2.9 and their inverses, for
// the tests alone.
inline std::vector<PowerSweep> otherExponentSweeps() {
    std::vector<PowerSweep> sweeps;
    for (const float gamma : {1.1f, 1.8f, 2.4f, 2.9f, 0.6f}) {
        const std::string name = std::to_string(gamma).substr(0, 3);
        sweeps.push_back({"components at gamma " + name, 0.0f, 255.0f,
                          [gamma](float R) { return decodingAgrees(R, gamma); }, kSampledStride});
        sweeps.push_back({"linear values at gamma " + name, 0.0f, 1.0f,
                          [gamma](float linear) { return encodingAgrees(linear, gamma); },
                          kSampledStride});
    }
    return sweeps;
}

// Every b* over a few a*, both sides of the diagonal, and every dx under a steep dy.
inline std::vector<PowerSweep> arctangentSweeps() {
    return {
        {"hue from every b* at a* = 1", -1000.0f, 1000.0f,
         [](float b) { return slopeAgrees(b, 1.0f); }, kSampledStride},
        {"hue from every b* at a* = -37.3", -200.0f, 200.0f,
         [](float b) { return slopeAgrees(b, -37.3f); }, kSampledStride},
        {"hue from every a* at b* = 0.0123", -500.0f, 500.0f,
         [](float a) { return a == 0.0f || slopeAgrees(0.0123f, a); }, kSampledStride},
    };
}

// The slope of a ray from the white towards a wavelength, the quick way and the general one.
inline bool tangentAgrees(float h) {
    return sameResult([&] { return precision::singleTangentOfDegrees(h); },
                      [&] { return precision::single(std::tan(h * precision::kPi / 180.0)); });
}

// Every direction a dominant or complementary wavelength takes, to two full turns.
inline std::vector<PowerSweep> tangentSweeps() {
    return {
        {"tangent of every direction to two turns", 0.0f, 720.0f, tangentAgrees, kSampledStride}};
}

}  // namespace tintovar::testing_support
