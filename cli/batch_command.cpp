#include "cli/batch_command.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "cli/batch_run.h"
#include "cli/failure_report.h"
#include "cli/message_text.h"
#include "cli/output_file.h"
#include "cli/plot_module_loader.h"
#include "conversion/number_text.h"
#include "spectra/spectrum_file.h"

namespace tintovar::cli {

namespace {

bool isStandardStream(std::string_view path) { return path.empty() || path == "-"; }

// "'rows.csv'", or the standard stream's name.
std::string streamName(std::string_view path, std::string_view standardName) {
    return isStandardStream(path) ? std::string(standardName) : shownText(path, kShownPathLength);
}

void complain(std::FILE* err, std::string_view what, const std::string& name,
              const std::string& why) {
    const std::string message =
        "tintovar-convert: " + std::string(what) + " " + name + ": " + why + "\n";
    std::fwrite(message.data(), 1, message.size(), err);
}

void complain(std::FILE* err, std::string_view what, const std::string& name, int error) {
    complain(err, what, name, std::strerror(error));
}

// Bytes left to read, when the input is a plain file.
std::uint64_t bytesAhead(std::FILE* in) {
    struct stat status {};
    const int fd = fileno(in);
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    return offset >= 0 && offset < status.st_size
               ? static_cast<std::uint64_t>(status.st_size - offset)
               : 0;
}

// A file besides the rows, written through its own output file once the rows are out: `fill`
// writes its contents and says whether it could.
template <class Fill>
int writeBeside(std::string_view path, std::FILE* err, Fill fill) {
    const std::string name = streamName(path, {});
    OutputError refused;
    const std::unique_ptr<OutputFile> file = OutputFile::create(std::string(path), refused);
    if (!file) {
        complain(err, "cannot create", name, refused.text());
        return kCannotCreate;
    }
    int error = 0;
    if (!fill(file->stream()) || !file->commit(error)) {
        complain(err, "cannot write", name, error != 0 ? error : EIO);
        return kInputOutputError;
    }
    return kConverted;
}

// The picture of the converted rows.
int writePlot(const PlotModule& plotter, const Options& options,
              const drawing::SampleCells& plotted, std::FILE* err) {
    return writeBeside(options.plotPath, err, [&](std::FILE* stream) {
        return plotter.write({options.observer, options.illuminant,
                              *drawing::pictureFormatFor(options.plotPath),
                              plotted.samples().data(), plotted.samples().size(), stream});
    });
}

// The summary of the converted rows.
int writeSummary(const Options& options, qc::Summary& summary, const qc::Plan& plan,
                 std::FILE* err) {
    const std::string csv = qc::summaryCsv(summary, qc::valueDecimals(plan, options.decimals));
    return writeBeside(options.summaryPath, err, [&](std::FILE* stream) {
        return std::fwrite(csv.data(), 1, csv.size(), stream) == csv.size();
    });
}

struct ClosesFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Whether a plain file's first line announces CGATS data; the file is read from its start after.
bool startsAsCgats(std::FILE* in) {
    struct stat status {};
    const int fd = fileno(in);
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    char first[64] = {};
    const bool read = std::fgets(first, sizeof first, in) != nullptr;
    std::rewind(in);
    return read && spectra::isCgatsFirstLine(first);
}

// A name as the cell of a row: quoted where it holds a separator or a quote, or could be read as
// a comment or lose its blanks.
std::string cellOf(const std::string& name) {
    const bool plain = !name.empty() && name.find_first_of(",;\t\"") == std::string::npos &&
                       name.front() != '#' && name.front() != ' ' && name.back() != ' ';
    if (plain) return name;
    std::string cell = "\"";
    for (const char ch : name) cell.append(ch == '"' ? 2 : 1, ch);
    return cell + '"';
}

// A CGATS file's samples as the rows of a batch of spectra: a header naming the wavelengths,
// then each sample's name, where the file names them, and its values, written so that they
// read back to the very singles the file holds.
std::string spectrumRowsOf(const spectra::SpectrumFile& file, char decimalSeparator) {
    const bool named = std::any_of(file.samples.begin(), file.samples.end(),
                                   [](const auto& sample) { return !sample.name.empty(); });
    std::string rows = named ? "name;" : "";
    for (int i = 0; i < file.sampling.count; ++i)
        rows += (i > 0 ? ";" : "") +
                std::to_string(file.sampling.first_nm + i * file.sampling.interval_nm);
    rows += '\n';
    for (const spectra::MeasuredSpectrum& sample : file.samples) {
        if (named) rows += cellOf(sample.name) + ';';
        for (std::size_t i = 0; i < sample.values.size(); ++i) {
            if (i > 0) rows += ';';
            rows += number_text::shortestText(sample.values[i], decimalSeparator);
        }
        rows += '\n';
    }
    return rows;
}

}  // namespace

unsigned defaultJobs() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

int runBatchCommand(const Options& options, const Streams& streams) {
    // The module first, so that a picture that cannot be drawn stops the run before it starts.
    std::unique_ptr<PlotModule> plotter;
    if (!options.plotPath.empty()) {
        std::string why;
        plotter = PlotModule::load(why);
        if (!plotter) {
            complain(streams.err, "cannot draw", streamName(options.plotPath, {}), why);
            return kCannotCreate;
        }
    }

    std::unique_ptr<std::FILE, ClosesFile> inputFile;
    std::FILE* in = streams.in;
    if (!isStandardStream(options.inputPath)) {
        inputFile.reset(std::fopen(std::string(options.inputPath).c_str(), "rb"));
        // A folder opens, and fails only at its first read: it is no input all the same.
        struct stat status {};
        if (inputFile && fstat(fileno(inputFile.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
            inputFile.reset();
            errno = EISDIR;
        }
        if (!inputFile) {
            const int error = errno;
            complain(streams.err, "cannot read", streamName(options.inputPath, {}), error);
            return kNoInput;
        }
        in = inputFile.get();
    }

    BatchSettings settings;
    settings.observer = options.observer;
    settings.illuminant = options.illuminant;
    settings.start = options.start->code;
    settings.end = options.end->code;
    settings.decimalSeparator = options.decimalSeparator;
    settings.format = options.format;
    settings.decimals = options.decimals;
    settings.spectra = options.spectra;
    settings.fullScale = options.fullScale;
    settings.bandpass = options.bandpass;
    settings.standardRow = options.standardRow;
    for (const EndEquation* end : options.ends) settings.ends.push_back(end->code);
    settings.difference = options.difference;
    settings.pairs = options.pairs;
    settings.keepChromaticities = plotter != nullptr;
    settings.adaptTo = options.adaptTo;
    settings.transform = options.transform;
    settings.plan = options.plan();
    settings.qcRun = options.isQcRun();
    settings.summary = !options.summaryPath.empty();
    // A CGATS file is read whole through Little CMS and handed on as rows.
    std::string cgatsRows;
    std::unique_ptr<std::FILE, ClosesFile> cgatsInput;
    if (options.spectra && inputFile && startsAsCgats(in)) {
        try {
            const spectra::SpectrumFile file =
                spectra::readSpectrumFile(std::string(options.inputPath), options.fullScale);
            cgatsRows = spectrumRowsOf(file, options.decimalSeparator);
            settings.fullScale = file.fullScale;
        } catch (const SpectrumError& error) {
            throw UsageError{streamName(options.inputPath, {}) + ": " + shownClause(error.what())};
        }
        cgatsInput.reset(fmemopen(cgatsRows.data(), cgatsRows.size(), "r"));
        if (!cgatsInput) {
            const int error = errno;
            complain(streams.err, "cannot read", streamName(options.inputPath, {}), error);
            return kNoInput;
        }
        in = cgatsInput.get();
    }

    std::unique_ptr<OutputFile> outputFile;
    std::FILE* out = streams.out;
    if (!isStandardStream(options.outputPath)) {
        OutputError error;
        outputFile = OutputFile::create(std::string(options.outputPath), error);
        if (!outputFile) {
            complain(streams.err, "cannot create", streamName(options.outputPath, {}),
                     error.text());
            return kCannotCreate;
        }
        out = outputFile->stream();
    }

    const std::string inputName = streamName(options.inputPath, "standard input");
    BatchResult result;
    try {
        // A file is searched whole for the standard's row, standard input at its start only.
        if (!settings.standardRow.empty() && std::ftell(in) >= 0) {
            const RowStandard found = standardOfRow(calculator(), settings, in);
            settings.difference.standard = found.standard;
            settings.standardUnder = found.under;
            settings.standardRow.clear();
        }
        result = runBatch(calculator(), settings, options.jobs > 0 ? options.jobs : defaultJobs(),
                          {in, out, streams.err, bytesAhead(in)});
    } catch (const SpectrumError& error) {
        throw UsageError{shownClause(error.what())};
    }
    const std::string outputName = streamName(options.outputPath, "standard output");
    const auto summary = [&] {
        FailureReport::finish(streams.err, result.failed, result.rows, result.listed,
                              options.difference.tolerance.has_value(), result.beyondTolerance);
    };
    switch (result.end) {
        case BatchEnd::ReadFailed:
            summary();
            complain(streams.err, "cannot read", inputName, result.error);
            return kInputOutputError;
        case BatchEnd::WriteFailed:
            summary();
            complain(streams.err, "cannot write", outputName, result.error);
            return kInputOutputError;
        case BatchEnd::AllConverted:
        case BatchEnd::RowsFailed: break;
    }
    // The closing count only once the output is in place, so that whatever becomes of standard
    // error cannot cost it.
    int error = 0;
    const bool committed = !outputFile || outputFile->commit(error);
    summary();
    if (!committed) {
        complain(streams.err, "cannot write", outputName, error);
        return kInputOutputError;
    }
    if (plotter) {
        const int plotted = writePlot(*plotter, options, *result.plotted, streams.err);
        if (plotted != kConverted) return plotted;
    }
    if (result.summary) {
        const int summarised = writeSummary(options, *result.summary, settings.plan, streams.err);
        if (summarised != kConverted) return summarised;
    }
    if (result.end == BatchEnd::RowsFailed) return kRowsFailed;
    return result.beyondTolerance > 0 ? kToleranceFailed : kConverted;
}

}  // namespace tintovar::cli
