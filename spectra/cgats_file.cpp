#include "spectra/cgats_file.h"

#include <lcms2.h>
#include <locale.h>

#include <memory>
#include <mutex>
#include <vector>

#include "conversion/number_text.h"
#include "spectra/wavelength_labels.h"

namespace tintovar::spectra {

namespace {

// Little CMS reports a parse error through a process-wide handler; the reader keeps the last
// text of the current parse, under a lock since the handler is shared.
std::mutex parseGuard;
std::string parseError;

// The parser's text may end in a line end, which a message of one line cannot hold.
void keepError(cmsContext, cmsUInt32Number, const char* text) {
    parseError = text;
    while (!parseError.empty() && (parseError.back() == '\n' || parseError.back() == '\r'))
        parseError.pop_back();
}

struct FreeIt8 {
    void operator()(void* it8) const { cmsIT8Free(it8); }
};

bool isNameField(std::string_view field) { return field == "SAMPLE_NAME" || field == "SAMPLE_ID"; }

// Little CMS reads the file's numbers and writes the cells it hands back through the C library,
// in the process's numeric locale: under one with a decimal comma (which the window sets from the
// user's) a cell of 41.5 comes back as "41,5". CGATS numbers have a decimal point whatever the
// locale, so the reading thread alone reads them in the C locale, and the process's stays as it is.
class CNumbersOnThisThread {
public:
    CNumbersOnThisThread() {
        // A copy of the thread's locale with C numbers; newlocale takes the copy over.
        const locale_t current = duplocale(uselocale(nullptr));
        c_ = current ? newlocale(LC_NUMERIC_MASK, "C", current) : nullptr;
        if (current && !c_) freelocale(current);
        if (c_) previous_ = uselocale(c_);
    }
    ~CNumbersOnThisThread() {
        if (!c_) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumbersOnThisThread(const CNumbersOnThisThread&) = delete;
    CNumbersOnThisThread& operator=(const CNumbersOnThisThread&) = delete;

private:
    locale_t c_ = nullptr;
    locale_t previous_ = nullptr;
};

}  // namespace

SpectrumFile readCgatsFile(const std::string& path, float fullScale) {
    const std::lock_guard lock(parseGuard);
    const CNumbersOnThisThread cNumbers;
    parseError.clear();
    cmsSetLogErrorHandler(keepError);
    const std::unique_ptr<void, FreeIt8> it8(cmsIT8LoadFromFile(nullptr, path.c_str()));
    cmsSetLogErrorHandler(nullptr);
    if (!it8) throw SpectrumError("Not a readable CGATS file: " + parseError);

    char** fields = nullptr;
    const int fieldCount = cmsIT8EnumDataFormat(it8.get(), &fields);
    int nameField = -1;
    std::vector<int> columns, wavelengths;
    for (int f = 0; f < fieldCount; ++f) {
        const std::string_view field = fields[f];
        if (const auto nm = wavelengthOfLabel(field)) {
            columns.push_back(f);
            wavelengths.push_back(*nm);
            if (field.find("SPECTRAL_DEC") == 0) fullScale = kFraction;
        } else if (isNameField(field) && (nameField < 0 || field == "SAMPLE_NAME")) {
            nameField = f;
        }
    }
    if (columns.empty()) throw SpectrumError("The CGATS file holds no spectral fields.");
    SpectrumFile file{samplingOfWavelengths(wavelengths), fullScale, {}};

    const int sets = int(cmsIT8GetPropertyDbl(it8.get(), "NUMBER_OF_SETS"));
    for (int row = 0; row < sets; ++row) {
        MeasuredSpectrum sample;
        if (nameField >= 0)
            if (const char* name = cmsIT8GetDataRowCol(it8.get(), row, nameField))
                sample.name = name;
        for (int column : columns) {
            const char* text = cmsIT8GetDataRowCol(it8.get(), row, column);
            float value = 0;
            if (text == nullptr ||
                number_text::parseSingle(text, '.', value) != number_text::ParseStatus::Number)
                throw SpectrumError("Set " + std::to_string(row + 1) + " of the CGATS file has " +
                                    "a value that is not a number.");
            sample.values.push_back(value);
        }
        file.samples.push_back(std::move(sample));
    }
    if (file.samples.empty()) throw SpectrumError("The CGATS file holds no samples.");
    return file;
}

}  // namespace tintovar::spectra
