// tintovar-convert run as a shell runs it, in a folder of the test's own that holds its files.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tintovar::testing_support {

struct ProgramRun {
    int status;
    std::string out, err;
};

inline std::string contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ProgramFolderTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tintovar-program-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // The arguments go through the shell, which may also redirect the input.
    ProgramRun run(const std::string& arguments) const {
        const std::string command = std::string(TINTOVAR_CONVERT) + " " + arguments + " > " +
                                    path("out") + " 2> " + path("err");
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(folder_ / "out"),
                contents(folder_ / "err")};
    }

    std::filesystem::path folder_;
};

}  // namespace tintovar::testing_support
