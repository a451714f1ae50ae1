// Fuzzes the CGATS reader with files from anywhere: it refuses a file with a SpectrumError or
// reads it, and what it reads holds together. Every set has one value per wavelength of the
// sampling, the sets stand on rising lines after BEGIN_DATA, and the window's reading of the same
// text, values and all, gives as many samples or refuses the file.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "spectra/cgats_file.h"

namespace {

using namespace tintovar;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t sets = 0;
    try {
        std::istringstream in(text);
        spectra::CgatsReader reader(in);
        check(reader.sampling().count >= 3);
        std::uint64_t line = reader.dataLine();
        for (spectra::CgatsSet set; reader.next(set); ++sets) {
            check(set.line > line);
            check(set.values.size() == std::size_t(reader.sampling().count));
            check(reader.hasNames() || set.name.empty());
            line = set.line;
        }
    } catch (const SpectrumError&) {
        return 0;
    }
    try {
        std::istringstream in(text);
        check(spectra::readCgatsFile(in, spectra::kPercent).samples.size() == sets);
    } catch (const SpectrumError&) {
    }
    return 0;
}
