// Fuzzes the reading of a spectrum file as "Sp&ectrum…" opens it: any bytes give samples of the
// header's wavelengths or a reason for the user, never a crash, and never more than the file's
// bounds read.
//
// Input: the bytes of the file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calculator/spectral_weights.h"
#include "spectra/spectrum_file.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/spectrum_file_fuzzer." + std::to_string(getpid());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr);
    check(std::fwrite(data, 1, size, file) == size);
    check(std::fclose(file) == 0);
    tintovar::spectra::ReadProgress progress;
    try {
        const auto read = tintovar::spectra::readSpectrumFile(path, 100, &progress);
        check(!read.samples.empty());
        for (const auto& sample : read.samples)
            check(sample.values.size() == std::size_t(read.sampling.count));
    } catch (const tintovar::SpectrumError&) {
    }
    check(progress.bytesRead <= size);  // what the read of the whole file counts, no more
    return 0;
}
