// An output file that appears only when it is complete: the rows go to a new file beside it,
// which takes the file's name once everything is written, so that a run that fails or is
// interrupted leaves any earlier file as it was and no half-written one. A device or a pipe
// (/dev/null, a FIFO) is written directly.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace tintovar::cli {

class OutputFile {
public:
    // Creates the file to write into; nothing (with errno in `error`) when that fails. One
    // output file at a time: an interrupting signal removes it.
    static std::unique_ptr<OutputFile> create(const std::string& path, int& error);

    ~OutputFile();  // removes the written file unless it was committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* stream() const { return stream_; }

    // Closes the written file and gives it the path's name; false (with errno) when either fails,
    // and then the written file is gone.
    bool commit(int& error);

private:
    OutputFile(std::string path, std::string writtenPath, std::FILE* stream)
        : path_(std::move(path)), writtenPath_(std::move(writtenPath)), stream_(stream) {}

    std::string path_;
    std::string writtenPath_;  // empty when writing to the path itself
    std::FILE* stream_;
    bool committed_ = false;
};

}  // namespace tintovar::cli
