// A CGATS file given with --input, read as the rows of a batch of spectra: a header naming the
// wavelengths (and "name" first where the sets have names), then each line between BEGIN_DATA
// and END_DATA, a set as a row, a blank or comment line as it is; so that the rows after the
// header are the file's lines after BEGIN_DATA. The rows hold the values as the file writes them,
// with a decimal point and semicolons between, and are made as the batch reads them: the file is
// never held whole.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace tintovar::cli {

struct ClosesFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct CgatsRows {
    std::unique_ptr<std::FILE, ClosesFile> stream;  // read-only; it seeks back to its start
    std::optional<float> declaredFullScale;         // kPercent or kFraction, as the fields say
    std::uint64_t dataLine = 0;                     // of BEGIN_DATA, the line before the rows
};

// Reads the file through once to check its layout: SpectrumError, for the user, where it is no
// readable CGATS file; errno where it cannot be opened (no stream).
CgatsRows openCgatsRows(const std::string& path);

}  // namespace tintovar::cli
