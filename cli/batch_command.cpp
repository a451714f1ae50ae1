/*
 * Runs one batch from parsed options to exit code: it opens the input and output, has `runBatch`
 * convert the rows, then writes the optional picture, summary and report. Whatever can fail early
 * is set up before conversion starts: the drawing module, the report's spool, the input, then the
 * output. The spool is filled during the run and read back for the report afterwards. Files opened
 * here belong to smart pointers, while the raw `in` and `out` pointers only borrow them or the
 * caller's streams. File trouble becomes a message and a return code; bad spectra or CGATS input
 * leaves as `UsageError`.
 */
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

#include "cli/batch_report.h"
#include "cli/batch_run.h"
#include "cli/cgats_rows.h"
#include "cli/failure_report.h"
#include "cli/message_text.h"
#include "cli/output_file.h"
#include "cli/plot_module_loader.h"
#include "cli/report_spool.h"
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

// Takes an errno value. Callers whose arguments build strings copy errno into a local first, since
// an allocation on the way may change it.
void complain(std::FILE* err, std::string_view what, const std::string& name, int error) {
    complain(err, what, name, std::strerror(error));
}

// Bytes left to read, when the input is a plain file.
std::uint64_t bytesAhead(std::FILE* in) {
    // Gives 0 both for nothing left and for an input whose size can't be known, such as a pipe. A
    // file of 1000 bytes read up to 200 gives 800.
    struct stat status {};
    const int fd = fileno(in);
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    // Asks the descriptor for its offset, so bytes already sitting in the stream's buffer count as
    // read.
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
    // Cleared so that a `fill` that fails without setting errno isn't reported with a stale error;
    // the 0 becomes EIO below.
    errno = 0;
    const bool filled = fill(file->stream());
    int error = filled ? 0 : errno;
    // `commit` runs only after a complete fill, and puts its own error in `error`. A half-written
    // file is therefore never committed.
    if (!filled || !file->commit(error)) {
        complain(err, "cannot write", name, error != 0 ? error : EIO);
        return kInputOutputError;
    }
    return kConverted;
}

// The picture of the converted rows.
int writePlot(const PlotModule& plotter, const Options& options,
              const drawing::SampleCells& plotted, std::FILE* err) {
    // The path must be one that `pictureFormatFor` knows, since its result is dereferenced
    // unchecked.
    return writeBeside(options.plotPath, err, [&](std::FILE* stream) {
        return plotter.write({options.observer, options.illuminant,
                              *drawing::pictureFormatFor(options.plotPath),
                              plotted.samples().data(), plotted.samples().size(), stream});
    });
}

// The summary of the converted rows.
int writeSummary(const Options& options, qc::Summary& summary, const qc::Plan& plan,
                 std::FILE* err) {
    // The whole csv is built before the file is created, so the fill is a single write whose short
    // count means failure.
    const std::string csv = qc::summaryCsv(summary, qc::valueDecimals(plan, options.decimals));
    return writeBeside(options.summaryPath, err, [&](std::FILE* stream) {
        return std::fwrite(csv.data(), 1, csv.size(), stream) == csv.size();
    });
}

// The report of the batch from the rows its spool kept, written through its own output file once
// the rows and the picture are out.
int writeReport(const PlotModule& drawer, const Options& options, BatchResult& result,
                std::FILE* spool, std::FILE* err) {
    SpoolReader samples(spool, result.rows);
    const std::optional<SpoolHeader> header = samples.header();
    // A spool that yields no header, or whose stream has an error set, ends the report before its
    // file is created.
    if (!header || std::ferror(spool)) {
        complain(err, "cannot write", streamName(options.reportPath, {}),
                 "the rows could not be kept for the report");
        return kInputOutputError;
    }
    drawing::ReportRequest request = reportRequest(options, result, *header, samples);
    return writeBeside(options.reportPath, err, [&](std::FILE* stream) {
        // The stream exists only once `writeBeside` has created the file, so the request gets it
        // here, last.
        request.out = stream;
        return drawer.write(request);
    });
}

// Whether a plain file's first line announces CGATS data; the file is read from its start after.
bool startsAsCgats(std::FILE* in) {
    struct stat status {};
    const int fd = fileno(in);
    // Only a plain file can be rewound; a pipe would lose the bytes read here.
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    char first[64] = {};
    const bool read = std::fgets(first, sizeof first, in) != nullptr;
    // Rewinds even when nothing was read, which also clears the end-of-file mark an empty file
    // leaves.
    std::rewind(in);
    return read && spectra::isCgatsFirstLine(first);
}

}  // namespace

// Prefers the CPUs this process may run on to those of the machine: pinned to 2 of 8, it gives 2.
// The core count serves when the mask can't be read, and as that count may be 0 for unknown, the
// result is at least 1.
unsigned defaultJobs() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

int runBatchCommand(const Options& options, const Streams& streams) {
    // The module first, so that a picture or a report that cannot be drawn stops the run before
    // it starts.
    std::unique_ptr<PlotModule> drawer;
    const bool plots = !options.plotPath.empty(), reports = !options.reportPath.empty();
    if (plots || reports) {
        std::string why;
        drawer = PlotModule::load(why);
        if (!drawer) {
            // With both a picture and a report asked for, the message names the picture.
            complain(streams.err, "cannot draw",
                     streamName(plots ? options.plotPath : options.reportPath, {}), why);
            return kCannotCreate;
        }
    }
    std::unique_ptr<std::FILE, ClosesFile> spool;
    if (reports) {
        // The temporary file has no name to clean up: it vanishes when closed, on whichever return
        // comes first.
        spool.reset(std::tmpfile());
        if (!spool) {
            const int error = errno;
            complain(streams.err, "cannot create", streamName(options.reportPath, {}), error);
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
            // Set after the reset, because closing the folder's stream may change errno. The check
            // below then reports it like a failed open.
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
    settings.reflectanceGiven = options.reflectanceGiven;
    settings.bandpass = options.bandpass;
    settings.standardRow = options.standardRow;
    for (const EndEquation* end : options.ends) settings.ends.push_back(end->code);
    settings.difference = options.difference;
    settings.pairs = options.pairs;
    settings.keepChromaticities = plots;
    settings.keepReportRows = reports;
    settings.adaptTo = options.adaptTo;
    settings.transform = options.transform;
    settings.plan = options.plan();
    settings.qcRun = options.isQcRun();
    // A report needs the summary values too, so `result.summary` alone doesn't mean that a summary
    // file was asked for.
    settings.summary = !options.summaryPath.empty() || reports;
    // A CGATS file goes on as rows made from its sets while the batch reads them.
    CgatsRows cgats;
    // The order of the tests matters: the file is peeked at only for spectra from a named input,
    // never from standard input.
    if (options.spectra && inputFile && startsAsCgats(in)) {
        const std::string name = streamName(options.inputPath, {});
        try {
            cgats = openCgatsRows(std::string(options.inputPath));
        } catch (const SpectrumError& error) {
            throw UsageError{name + ": " + shownClause(error.what())};
        }
        if (!cgats.stream) {
            const int error = errno;
            complain(streams.err, "cannot read", name, error);
            return kNoInput;
        }
        if (const auto declared = cgats.declaredFullScale) {
            if (options.reflectanceGiven && *declared != options.fullScale) {
                const std::string warning = reflectanceWarning(name, *declared, options.fullScale);
                std::fwrite(warning.data(), 1, warning.size(), streams.err);
            }
            // The file's own scale wins over the option: with 100 declared and 1 given, the
            // warning is written and 100 is used.
            settings.fullScale = *declared;
        }
        settings.cgatsDataLine = cgats.dataLine;
        in = cgats.stream.get();
    }

    std::unique_ptr<OutputFile> outputFile;
    std::FILE* out = streams.out;
    if (!isStandardStream(options.outputPath)) {
        // Created after the input has opened, so a missing input returns without touching the
        // output path.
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
            // A position that can be told marks a file, so standard input redirected from one is
            // searched whole as well.
            const RowStandard found = standardOfRow(calculator(), settings, in);
            settings.difference.standard = found.standard;
            settings.standardUnder = found.under;
            settings.standardReflectance = found.reflectance;
            // The settings now hold the standard itself, so there is no name left to look up.
            settings.standardRow.clear();
        }
        // A job count of 0 stands for the default. The bytes ahead are measured here, after any
        // search for the standard has moved through the input.
        result = runBatch(calculator(), settings, options.jobs > 0 ? options.jobs : defaultJobs(),
                          {in, out, streams.err, bytesAhead(in), spool.get()});
    } catch (const SpectrumError& error) {
        throw UsageError{shownClause(error.what())};
    }
    const std::string outputName = streamName(options.outputPath, "standard output");
    const auto summary = [&] {
        FailureReport::finish(streams.err, result.failed, result.rows, result.listed,
                              options.difference.tolerance.has_value(), result.beyondTolerance);
    };
    switch (result.end) {
        // Both failures return before the commit, so a named output file is not put in place.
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
    // Standard output has nothing to commit and counts as committed.
    const bool committed = !outputFile || outputFile->commit(error);
    summary();
    if (!committed) {
        complain(streams.err, "cannot write", outputName, error);
        return kInputOutputError;
    }
    // From here the rows are already in place: a failure in one of these files returns its code
    // and skips those after it, but leaves the rows' output.
    if (plots) {
        const int plotted = writePlot(*drawer, options, *result.plotted, streams.err);
        if (plotted != kConverted) return plotted;
    }
    if (result.summary && !options.summaryPath.empty()) {
        const int summarised = writeSummary(options, *result.summary, settings.plan, streams.err);
        if (summarised != kConverted) return summarised;
    }
    if (reports) {
        const int reported = writeReport(*drawer, options, result, spool.get(), streams.err);
        if (reported != kConverted) return reported;
    }
    // Failed rows outrank the tolerance: 2 rows failed and 3 beyond tolerance give `kRowsFailed`.
    if (result.end == BatchEnd::RowsFailed) return kRowsFailed;
    return result.beyondTolerance > 0 ? kToleranceFailed : kConverted;
}

}  // namespace tintovar::cli
