// tintovar-convert with no values: a batch from a file or standard input.
#pragma once

#include "cli/command_line.h"
#include "cli/convert_command.h"

namespace tintovar::cli {

// Opens the input and output the options name, converts every row and returns the exit status.
int runBatchCommand(const Options& options, const Streams& streams);

}  // namespace tintovar::cli
