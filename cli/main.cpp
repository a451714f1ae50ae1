#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/convert_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return tintovar::cli::runConvertCommand(args, {stdin, stdout, stderr});
}
