// tintovar-convert: one conversion per call, or the equations on offer.
#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

#include "calculator/clsConvCalculator.h"

namespace tintovar::cli {

// The one calculator of the process.
const clsConvCalculator& calculator();

// Exit statuses.
inline constexpr int kConverted = 0;
inline constexpr int kOutOfBounds = 1;
inline constexpr int kArithmeticFault = 2;
inline constexpr int kUsageError = 64;

struct Streams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// Runs the command for the arguments after the program name; returns the exit status.
int runConvertCommand(const std::vector<std::string_view>& args, const Streams& streams);

}  // namespace tintovar::cli
