// Runs tintovar-convert in the test process, with its input from a string and its output and
// error streams caught in strings.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/convert_command.h"

namespace tintovar::testing_support {

struct CommandRun {
    int status;
    std::string out, err;
};

// A temporary file holding `text`, read from its start.
inline std::FILE* inputFile(std::string_view text) {
    std::FILE* in = std::tmpfile();
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), in);
    std::rewind(in);
    return in;
}

inline CommandRun runCommand(const std::vector<std::string>& args, std::string_view input = {}) {
    char *outText = nullptr, *errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* in = inputFile(input);
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    const std::vector<std::string_view> views(args.begin(), args.end());
    const int status = cli::runConvertCommand(views, {in, out, err});
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    CommandRun result{status, std::string(outText, outSize), std::string(errText, errSize)};
    std::free(outText);
    std::free(errText);
    return result;
}

}  // namespace tintovar::testing_support
