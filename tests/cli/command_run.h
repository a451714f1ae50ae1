// Runs tintovar-convert, or a part of it, in the test process: its input from a string, its
// output and error streams caught in strings.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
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

// Standard input from a string, standard output and error into memory, for one run.
class CaughtStreams {
public:
    explicit CaughtStreams(std::string_view input)
        : in_(inputFile(input)),
          out_(open_memstream(&outText_, &outSize_)),
          err_(open_memstream(&errText_, &errSize_)) {}
    CaughtStreams(const CaughtStreams&) = delete;
    CaughtStreams& operator=(const CaughtStreams&) = delete;
    ~CaughtStreams() {
        close();
        std::free(outText_);
        std::free(errText_);
    }

    cli::Streams streams() const { return {in_, out_, err_}; }

    // Closes the streams and gives what was written to standard output and error.
    std::string out() {
        close();
        return std::string(outText_, outSize_);
    }
    std::string err() {
        close();
        return std::string(errText_, errSize_);
    }

private:
    void close() {
        for (std::FILE** stream : {&in_, &out_, &err_}) {
            if (*stream) std::fclose(*stream);
            *stream = nullptr;
        }
    }

    char *outText_ = nullptr, *errText_ = nullptr;
    std::size_t outSize_ = 0, errSize_ = 0;
    std::FILE* in_;
    std::FILE* out_;
    std::FILE* err_;
};

inline CommandRun runCommand(const std::vector<std::string>& args, std::string_view input = {}) {
    CaughtStreams caught(input);
    const std::vector<std::string_view> views(args.begin(), args.end());
    const int status = cli::runConvertCommand(views, caught.streams());
    return {status, caught.out(), caught.err()};
}

// A row of a table of runs: the arguments, a batch's rows (none for a single conversion), and
// what the run must give: its status, its output and all of standard error.
struct CommandCase {
    std::string name;
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    std::string err;
};

inline void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

inline void expectRun(const CommandCase& c) {
    const CommandRun r = runCommand(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

// Arguments joined: a common beginning and a case's own.
inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace tintovar::testing_support
