#include "calculator/spectral_weights.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "calculator/cie_tables.h"
#include "calculator/reference_tables.h"
#include "calculator/single_precision.h"

namespace tintovar {

namespace {

using precision::quotient;
using precision::single;

constexpr std::array kIntervals{1, 5, 10, 20};
constexpr int kLeastCount = 3;  // the end intervals are interpolated through three values

// ASTM E308's tables of weights cover 360 to 780 nm; a measured range inside it is weighted by
// the weights of that whole range.
namespace astm_e308 {
constexpr int kTableFirstNm = 360;
constexpr int kTableLastNm = 780;
}  // namespace astm_e308

// CIE illuminant A, defined by Planck's law for a full radiator at 2848 K, relative to 100 at
// 560 nm:
//   S(λ) = 100 (560/λ)⁵ (exp(c2 / (2848 · 560)) − 1) / (exp(c2 / (2848 λ)) − 1),
// with the second radiation constant c2 = 1.435 × 10⁷ nm K of the temperature scale A was
// defined under (not today's 1.4388 × 10⁷).
namespace cie15 {
constexpr const char* kPlanckianIlluminant = "A";
constexpr double kSecondRadiationConstant = 1.435e7;  // nm K
constexpr double kTemperatureA = 2848;                // K
constexpr double kNormalisingNm = 560;
constexpr double kPowerAtNormalising = 100;
}  // namespace cie15

// Stearns & Stearns's α, for a triangular bandpass as wide as the measuring interval.
namespace stearns {
constexpr double kAlpha = 0.083;
}

double planckianPower(int nm) {
    using namespace cie15;
    const double c = kSecondRadiationConstant / kTemperatureA;
    return kPowerAtNormalising * std::pow(kNormalisingNm / nm, 5) * std::expm1(c / kNormalisingNm) /
           std::expm1(c / nm);
}

// Between the tabulated λj and λj + 5: v(λ) = v[j] + (v[j+1] − v[j]) (λ − λj) / 5; beyond the
// table the nearest value, as CIE 15 advises for data that do not cover the summation's range.
double linearPower(const cie::IlluminantPower& table, int nm) {
    const int last = table.first_nm + (int(table.values.size()) - 1) * cie::kPowerInterval;
    const int offset = std::clamp(nm, table.first_nm, last) - table.first_nm;
    const auto j = std::size_t(offset / cie::kPowerInterval);
    const int step = offset % cie::kPowerInterval;
    if (step == 0) return table.values[j];
    return table.values[j] + (table.values[j + 1] - table.values[j]) * step / cie::kPowerInterval;
}

const char* illuminantName(IlluminantIndex illuminant) {
    return reference::kWhitePoints[illuminant].illuminant;
}

const cie::IlluminantPower* publishedPower(IlluminantIndex illuminant) {
    for (const auto& table : cie::kPowerTables)
        if (std::strcmp(table.illuminant, illuminantName(illuminant)) == 0) return &table;
    return nullptr;
}

[[noreturn]] void noPublishedPower(IlluminantIndex illuminant) {
    std::string names;
    for (const auto& table : cie::kPowerTables) names += std::string(table.illuminant) + ", ";
    throw SpectrumError(std::string("No spectral power is published for illuminant ") +
                        illuminantName(illuminant) + "; spectra can be converted under " + names +
                        "or as self-luminous.");
}

std::vector<double> powerAt1nm(IlluminantIndex illuminant) {
    std::vector<double> power(cie::kWavelengths, 1.0);
    if (illuminant == 0) return power;
    const cie::IlluminantPower* table = publishedPower(illuminant);
    if (table == nullptr) noPublishedPower(illuminant);
    const bool planckian = std::strcmp(table->illuminant, cie15::kPlanckianIlluminant) == 0;
    for (int nm = cie::kFirstNm; nm <= cie::kLastNm; ++nm)
        power[std::size_t(nm - cie::kFirstNm)] =
            planckian ? planckianPower(nm) : linearPower(*table, nm);
    return power;
}

void checkSampling(ObserverIndex observer, IlluminantIndex illuminant, SpectralSampling s) {
    if ((observer != 1 && observer != 2) || illuminant < 0 ||
        illuminant >= int(reference::kWhitePoints.size()))
        precision::fail(CalcErrorNumber::SubscriptOutOfRange);
    if (std::find(kIntervals.begin(), kIntervals.end(), s.interval_nm) == kIntervals.end())
        throw SpectrumError("Spectra are converted at intervals of 1, 5, 10 or 20 nm, not " +
                            std::to_string(s.interval_nm) + " nm.");
    if (s.count < kLeastCount) throw SpectrumError("A spectrum needs at least three values.");
    if (s.first_nm < cie::kFirstNm || s.first_nm > cie::kLastNm ||
        (cie::kLastNm - s.first_nm) / s.interval_nm < s.count - 1)
        throw SpectrumError("A spectrum must lie within 360 to 830 nm.");
}

// The Lagrange coefficients through nodes 0, 1, ... (degree + 1 of them), at t.
template <int Nodes>
std::array<double, Nodes> lagrange(double t) {
    std::array<double, Nodes> c;
    for (int i = 0; i < Nodes; ++i) {
        double product = 1;
        for (int m = 0; m < Nodes; ++m)
            if (m != i) product *= (t - m) / (i - m);
        c[i] = product;
    }
    return c;
}

struct Shares {
    std::vector<double> x, y, z;
};

// ASTM E2022: the reflectance between two measured wavelengths is taken as the Lagrange
// polynomial through the four nearest measurements (cubic), or through three in the first and
// the last interval (quadratic); each 1 nm product S(λ) x̄(λ) is shared out among those
// measurements by the polynomial's coefficients at λ. Beyond the range the reflectance is taken
// as the nearest measurement, so those products fold into the end weights.
Shares e2022Shares(const cie::ColourMatchingTable& cmf, const std::vector<double>& power,
                   SpectralSampling s) {
    const auto n = std::size_t(s.count);
    Shares w{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
    auto share = [&](std::size_t sample, std::size_t row, double coefficient) {
        w.x[sample] += coefficient * power[row] * cmf[row].x;
        w.y[sample] += coefficient * power[row] * cmf[row].y;
        w.z[sample] += coefficient * power[row] * cmf[row].z;
    };
    for (std::size_t row = 0; row < std::size_t(cie::kWavelengths); ++row) {
        const int nm = cie::kFirstNm + int(row);
        if (nm <= s.first_nm) {
            share(0, row, 1.0);
            continue;
        }
        if (nm >= s.lastNm()) {
            share(n - 1, row, 1.0);
            continue;
        }
        const auto interval = std::size_t((nm - s.first_nm) / s.interval_nm);
        const double t = double(nm - s.first_nm - int(interval) * s.interval_nm) / s.interval_nm;
        if (t == 0.0) {
            share(interval, row, 1.0);
        } else if (interval == 0) {
            const auto c = lagrange<3>(t);
            for (std::size_t m = 0; m < 3; ++m) share(m, row, c[m]);
        } else if (interval == n - 2) {
            const auto c = lagrange<3>(t + 1);
            for (std::size_t m = 0; m < 3; ++m) share(n - 3 + m, row, c[m]);
        } else {
            const auto c = lagrange<4>(t + 1);
            for (std::size_t m = 0; m < 4; ++m) share(interval - 1 + m, row, c[m]);
        }
    }
    return w;
}

// The range whose weights a measurement is weighted by: its wavelengths continued at its
// interval down towards 360 nm and, where it ends short of 780 nm, up towards 780 nm. A range
// beyond 780 nm keeps its own end.
SpectralSampling wholeRange(SpectralSampling s) {
    const int below = (s.first_nm - astm_e308::kTableFirstNm) / s.interval_nm;
    const int above = s.lastNm() < astm_e308::kTableLastNm
                          ? (astm_e308::kTableLastNm - s.lastNm()) / s.interval_nm
                          : 0;
    return {s.first_nm - below * s.interval_nm, s.interval_nm, s.count + below + above};
}

// ASTM E308 for a measurement shorter than the whole range: the whole range's weights of the
// wavelengths below the first measured one are added to its weight, those above the last one to
// the last one's; the others are the whole range's own.
std::vector<double> folded(const std::vector<double>& whole, std::size_t below, std::size_t count) {
    std::vector<double> w(whole.begin() + std::ptrdiff_t(below),
                          whole.begin() + std::ptrdiff_t(below + count));
    for (std::size_t i = 0; i < below; ++i) w.front() += whole[i];
    for (std::size_t i = below + count; i < whole.size(); ++i) w.back() += whole[i];
    return w;
}

TristimulusWeights computeWeights(ObserverIndex observer, IlluminantIndex illuminant,
                                  SpectralSampling s, Bandpass bandpass) {
    const cie::ColourMatchingTable& cmf =
        observer == 1 ? cie::kObserver1931_2deg : cie::kObserver1964_10deg;
    const auto power = powerAt1nm(illuminant);
    const SpectralSampling whole = wholeRange(s);
    const Shares shares = e2022Shares(cmf, power, whole);
    const auto below = std::size_t((s.first_nm - whole.first_nm) / s.interval_nm);
    const auto n = std::size_t(s.count);
    TristimulusWeights w{folded(shares.x, below, n), folded(shares.y, below, n),
                         folded(shares.z, below, n), illuminant == 0};

    // The correction is linear, R' = B R, so X = Σ W R' = Σ (Bᵀ W) R; B is symmetric (each
    // neighbour is taken with the same −α both ways), so the weights are corrected as a spectrum
    // would be, once, and each spectrum costs no more than uncorrected.
    if (bandpass == Bandpass::Stearns) {
        w.x = stearnsCorrected(w.x);
        w.y = stearnsCorrected(w.y);
        w.z = stearnsCorrected(w.z);
    }

    // Normalised so that the perfect reflecting diffuser gives Y = 100, k = 100 / Σ S(λ) ȳ(λ);
    // then X and Z so that it gives exactly the calculator's white point. The white points this
    // calculator has always used differ from these sums by at most 0.05 % under A, B, C and the
    // D series, and by up to 0.16 % under F2, F7 and F11, whose published whites are sums at
    // 5 nm over the lamps' lines.
    double sumY = 0;
    for (std::size_t row = 0; row < std::size_t(cie::kWavelengths); ++row)
        sumY += power[row] * cmf[row].y;
    const double k = 100.0 / sumY;
    double sumX = 0, sumZ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        w.x[i] *= k, w.y[i] *= k, w.z[i] *= k;
        sumX += w.x[i], sumZ += w.z[i];
    }
    if (!w.selfLuminous) {
        const auto& white = reference::kWhitePoints[illuminant];
        const double scaleX = (observer == 1 ? white.x2 : white.x10) / sumX;
        const double scaleZ = (observer == 1 ? white.z2 : white.z10) / sumZ;
        for (std::size_t i = 0; i < n; ++i) w.x[i] *= scaleX, w.z[i] *= scaleZ;
    }
    return w;
}

struct WeightsKey {
    ObserverIndex observer;
    IlluminantIndex illuminant;
    SpectralSampling sampling;
    Bandpass bandpass;
    auto operator<=>(const WeightsKey&) const = default;
};

}  // namespace

void requireSpectralPower(IlluminantIndex illuminant) {
    if (illuminant < 0 || illuminant >= int(reference::kWhitePoints.size()))
        precision::fail(CalcErrorNumber::SubscriptOutOfRange);
    if (illuminant != 0 && publishedPower(illuminant) == nullptr) noPublishedPower(illuminant);
}

std::vector<double> illuminantPowerAt1nm(IlluminantIndex illuminant) {
    requireSpectralPower(illuminant);
    return powerAt1nm(illuminant);
}

std::vector<double> stearnsCorrected(std::span<const double> values) {
    using stearns::kAlpha;
    const std::size_t n = values.size();
    if (n < 2) throw SpectrumError("A bandpass correction needs at least two values.");
    std::vector<double> corrected(n);
    corrected[0] = (1 + kAlpha) * values[0] - kAlpha * values[1];
    for (std::size_t i = 1; i + 1 < n; ++i)
        corrected[i] = (1 + 2 * kAlpha) * values[i] - kAlpha * (values[i - 1] + values[i + 1]);
    corrected[n - 1] = (1 + kAlpha) * values[n - 1] - kAlpha * values[n - 2];
    return corrected;
}

const TristimulusWeights& tristimulusWeights(ObserverIndex observer, IlluminantIndex illuminant,
                                             SpectralSampling sampling, Bandpass bandpass) {
    checkSampling(observer, illuminant, sampling);
    // Entries are never removed, so a reference handed out stays valid; the lock guards only
    // the map itself.
    static std::mutex guard;
    static std::map<WeightsKey, std::unique_ptr<const TristimulusWeights>> cache;
    const std::lock_guard lock(guard);
    auto& slot = cache[WeightsKey{observer, illuminant, sampling, bandpass}];
    if (!slot)
        slot = std::make_unique<const TristimulusWeights>(
            computeWeights(observer, illuminant, sampling, bandpass));
    return *slot;
}

void Spectrum2XYZ(const TristimulusWeights& weights, std::span<const float> values, float fullScale,
                  float& Xx, float& Yy, float& Zz) {
    if (values.size() != weights.y.size())
        throw SpectrumError("The spectrum has " + std::to_string(values.size()) +
                            " values where its wavelengths call for " +
                            std::to_string(weights.y.size()) + ".");
    double x = 0, y = 0, z = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        x += weights.x[i] * values[i];
        y += weights.y[i] * values[i];
        z += weights.z[i] * values[i];
    }
    // X = Σ Wx R / full scale; a light source: X = 100 X / Y, and so for Z, with Y = 100.
    const double scale = weights.selfLuminous ? quotient(100.0, y) : quotient(1.0, fullScale);
    Xx = single(x * scale);
    Yy = single(y * scale);
    Zz = single(z * scale);
}

}  // namespace tintovar
