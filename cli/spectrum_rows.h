// Rows of a batch of spectra, as spreadsheets and instruments export them: a header row naming
// the wavelengths ("name,400,410,…,700", with or without "nm"), then one row per sample, its name
// first where the header has a column for names, then one value per wavelength.
//
// Cells are cut as spectra/csv_cells.h cuts them, by the decimal separator of the batch's locale.
// A line holding only blanks and tabs is blank; one whose first character after them is '#' is a
// comment.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/spectral_weights.h"
#include "cli/batch_rows.h"
#include "spectra/csv_cells.h"

namespace tintovar::cli {

// The most values a row may hold: every nanometre from 360 to 830.
inline constexpr int kMostSpectralValues = 471;

using spectra::cellText;

// Whether a line is a header of spectra naming more than `moreThan` wavelengths.
bool namesWavelengths(std::string_view line, char decimalSeparator, int moreThan);

class SpectrumRows {
public:
    // From the header row. SpectrumError, for the user, where it does not name wavelengths evenly
    // spaced at an interval the weights are computed for, within 360 to 830 nm, or where the
    // white has no published power. fullScale: 100 for percent, 1 for fractions; bandpass: the
    // correction the measured values are given before they are weighted.
    SpectrumRows(std::string_view header, char decimalSeparator, ObserverIndex observer,
                 IlluminantIndex illuminant, float fullScale, Bandpass bandpass = Bandpass::None);
    // The same with weights for each of several illuminants, the first the one of weigh().
    SpectrumRows(std::string_view header, char decimalSeparator, ObserverIndex observer,
                 std::span<const IlluminantIndex> illuminants, float fullScale,
                 Bandpass bandpass = Bandpass::None);

    bool hasNames() const { return named_; }
    int count() const { return count_; }
    // The first cell of the header as written, which heads the names where the rows have them.
    std::string_view nameHeader() const { return nameHeader_; }

    // What a row that is no spectrum of the header's wavelengths says instead: "Not 31 numbers".
    std::string_view notASpectrumText() const { return notASpectrum_; }

    // Reads a line: Blank, Comment, Numbers with the values in `spectrum` (room for
    // kMostSpectralValues) and the name, as written, in `name`; or NotThreeNumbers with the
    // fault, which counts the values alone and wants count() of them. A cell is everything
    // between two separators, so a name may hold blanks or read as a number ("Lot 5", "1234");
    // the first cell is the name where the header has a column for names, or where the row has
    // one cell more than the wavelengths.
    Row read(std::string_view line, float* spectrum, std::string_view& name) const;

    // X, Y, Z of a spectrum read; CalcError for a light source that gives no luminance.
    void weigh(const float* spectrum, float& X, float& Y, float& Z) const {
        weighUnder(0, spectrum, X, Y, Z);
    }
    // Under the illuminant of that place among the constructor's.
    void weighUnder(std::size_t place, const float* spectrum, float& X, float& Y, float& Z) const;

private:
    Row readCells(std::string_view line, float* spectrum, std::string_view& name,
                  bool nameFirst) const;

    char decimalSeparator_;
    float fullScale_;
    bool named_ = false;
    int count_ = 0;
    std::string nameHeader_;
    std::string notASpectrum_;
    std::vector<const TristimulusWeights*> weights_;
};

}  // namespace tintovar::cli
