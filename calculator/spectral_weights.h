// Tristimulus values of a measured spectrum, by the weighting-factor method of ASTM E308 with
// weights computed per ASTM E2022 from the CIE's 1 nm tables.
//
// A spectrophotometer reports a reflectance (or transmittance) every 1, 5, 10 or 20 nm over part
// of the visible range. The weights fold the 1 nm colour-matching functions and the illuminant's
// power into one factor per measured wavelength, so that X = Σ Wx(λ) R(λ), and likewise Y and Z.
// A range shorter than 360 to 780 nm is weighted as E308 prescribes for data shorter than its
// tables: by the weights of the whole range, those of the wavelengths not measured added to the
// first and the last measured one.
#pragma once

#include <compare>
#include <span>
#include <stdexcept>
#include <vector>

#include "calculator/clsConvCalculator.h"

namespace tintovar {

// How a spectrum was sampled: count values, the first at first_nm, interval_nm apart.
struct SpectralSampling {
    int first_nm;
    int interval_nm;
    int count;

    int lastNm() const { return first_nm + (count - 1) * interval_nm; }
    auto operator<=>(const SpectralSampling&) const = default;
};

// A spectrum that cannot be converted as asked: a sampling the weights are not defined for, or a
// white whose spectral power is not published. Its text is meant for the user.
class SpectrumError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// How the measured values are corrected for the instrument's bandpass before they are weighted:
// not at all (data already corrected, or from an instrument with a narrow bandpass), or by
// Stearns & Stearns (1988), which ASTM E308 gives for a triangular bandpass as wide as the
// interval.
enum class Bandpass { None, Stearns };

struct TristimulusWeights {
    std::vector<double> x, y, z;  // one weight per measured wavelength
    // A light source's own spectrum: its X, Y, Z are scaled to Y = 100 one by one.
    bool selfLuminous;
};

// Throws the SpectrumError of a white whose spectral power is not published (G, P, Xe), naming
// the whites that have it; the self-luminous white and the others pass.
void requireSpectralPower(IlluminantIndex illuminant);

// The weights for one observer (1 = 2°, 2 = 10°), illuminant (0 = self-luminous), sampling and
// bandpass correction. They are computed on first use and kept for the life of the process; the
// reference stays valid and may be read by any number of threads.
const TristimulusWeights& tristimulusWeights(ObserverIndex observer, IlluminantIndex illuminant,
                                             SpectralSampling sampling,
                                             Bandpass bandpass = Bandpass::None);

// The relative spectral power the weights use, at every nanometre from 360 to 830: the CIE's 5 nm
// table interpolated linearly, as CIE 15 recommends (higher-order interpolation overshoots next to
// the lines of a fluorescent lamp), and A from Planck's law, by which CIE 15 defines it. Beyond a
// table's range its nearest value is held. SpectrumError for a white without published power;
// the self-luminous white is the equal-energy source, 1 throughout.
std::vector<double> illuminantPowerAt1nm(IlluminantIndex illuminant);

// Stearns & Stearns: values measured every interval through a triangular bandpass of that width,
// corrected with α = 0.083 from their uncorrected neighbours:
//   R'i = (1 + 2α) Ri − α (Ri−1 + Ri+1) within,   R'1 = (1 + α) R1 − α R2 at the ends.
// Every row sums to 1, so a constant spectrum stays as it is. At least two values.
std::vector<double> stearnsCorrected(std::span<const double> values);

// X, Y, Z of a spectrum given in units of fullScale (100 for percent, 1 for a fraction), one
// value per weight. A reflecting sample is relative to the perfect reflecting diffuser, which
// gives exactly the calculator's white point; a light source is scaled to Y = 100.
void Spectrum2XYZ(const TristimulusWeights& weights, std::span<const float> values, float fullScale,
                  float& Xx, float& Yy, float& Zz);

}  // namespace tintovar
