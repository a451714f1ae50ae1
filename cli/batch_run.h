// A whole batch: rows from a stream, converted in chunks on one or more threads, written to a
// stream in input order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "calculator/clsConvCalculator.h"
#include "cli/batch_chunk.h"
#include "cli/chunk_reader.h"
#include "conversion/qc_summary.h"
#include "drawing/sample_cells.h"

namespace tintovar::cli {

// Large enough that a chunk's conversion dwarfs handing it to a thread, small enough that a few
// per thread stay in the caches and the threads finish together.
inline constexpr std::size_t kChunkBytes = 256 * 1024;

// The chunks a batch holds at once, read and not yet written, together with their converted rows,
// take at most this many bytes, whatever the number of threads.
inline constexpr std::size_t kMaxBytesInFlight = std::size_t{512} << 20;

// The memory one chunk may take in the worst case: its input (a line may make it larger, up to
// `lineBytes` + 1, the longest line read whole) and its output, where the shortest rows give the
// longest lines, both as buffers that grow by doubling.
std::size_t worstChunkBytes(std::size_t chunkBytes, std::size_t lineBytes = kMaxLineBytes);

// The worst case of `chunks` slots together: a slot keeps the largest buffers it ever held, and
// only the first, which the input's first chunk goes into, may hold a header of spectra.
std::size_t worstBytesInFlight(std::size_t chunks, std::size_t chunkBytes);

// The chunks in flight for `jobs` converting threads: two per thread and two more, so that every
// thread finds work while the writer waits on the oldest, or as many as kMaxBytesInFlight allows.
// One, read and converted in turn, for a single job.
std::size_t chunksInFlight(unsigned jobs, std::size_t chunkBytes);

// The chunk size for `jobs` threads: `chunkBytes`, or less where that many threads' chunks in
// flight would not fit within kMaxBytesInFlight, but no less than the longest line read whole,
// below which the worst case shrinks no more. Many threads on smaller chunks finish together as
// well.
std::size_t chunkBytesFor(unsigned jobs, std::size_t chunkBytes = kChunkBytes);

struct BatchStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;                // failed rows and the progress line
    std::uint64_t inputBytes = 0;  // for the progress line; 0 when not known
    std::FILE* report = nullptr;   // the printed report's records, when the settings keep them
};

enum class BatchEnd { AllConverted, RowsFailed, ReadFailed, WriteFailed };

struct BatchResult {
    BatchEnd end = BatchEnd::AllConverted;
    int error = 0;  // errno of a failed read or write
    std::uint64_t rows = 0;
    std::uint64_t failed = 0;
    std::uint64_t beyondTolerance = 0;  // converted rows with a difference above the tolerance
    // The converted rows' chromaticities, one per pixel of the picture, when the settings keep
    // them.
    std::optional<drawing::SampleCells> plotted;
    int listed = 0;  // failed rows listed on the error stream
    // Every converted row's values and the verdicts, when the settings ask for a summary.
    std::optional<qc::Summary> summary;
};

// Converts every row of `in` to `out` with `jobs` converting threads (1: all on the calling
// thread), or no more than there are chunks in flight. Threads that cannot be created are done
// without, down to the calling thread alone, and `err` says so. A batch of spectra throws the
// SpectrumError of its header before it writes anything. The first failed rows are listed on `err`
// as they are written; the closing count is the caller's (FailureReport::finish), once the output
// is safe. The standard of a batch of spectra given as a row's name (settings.standardRow), looked
// for through the whole of a seekable input, which is then left where it stood: the batch itself
// looks only at its first chunk before it converts. SpectrumError as the batch would throw it,
// or where no row has the name.
// The standard, and its X, Y, Z under each illuminant of a QC run.
struct RowStandard {
    DifferenceStandard standard;
    std::vector<Tristimulus> under;
    std::vector<float> reflectance;  // a row of spectra's values, as fractions
};

RowStandard standardOfRow(const clsConvCalculator& calc, const BatchSettings& settings,
                          std::FILE* in, std::size_t chunkBytes = kChunkBytes);

BatchResult runBatch(const clsConvCalculator& calc, const BatchSettings& settings, unsigned jobs,
                     const BatchStreams& streams, std::size_t chunkBytes = kChunkBytes);

}  // namespace tintovar::cli
