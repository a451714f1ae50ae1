#include "cli/batch_run.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/block_output.h"
#include "cli/chunk_reader.h"
#include "cli/early_writeback.h"
#include "cli/failure_report.h"
#include "cli/progress.h"
#include "drawing/plot_module.h"

namespace tintovar::cli {

namespace {

// The first chunk holds the header of spectra, which may be longer than a row.
std::size_t firstLineBytes(const BatchSettings& settings) {
    return settings.spectra ? kMaxHeaderBytes : kMaxLineBytes;
}

bool writeAll(std::FILE* out, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

struct Slot {
    enum class State { Free, Queued, Converted };
    TextBuffer input;
    bool mayStartWithHeader = false;
    ChunkResult result;
    State state = State::Free;
};

/*
 * The calling thread reads chunks into a ring of slots, the workers take queued slots and convert
 * them, and a writer thread of its own writes the converted ones in input order, so that reading,
 * converting and writing overlap. A slot is read again only once written: the ring bounds the
 * memory. With one job there are no threads and the calling thread reads, converts and writes
 * each chunk in turn; with more, the threads start only when the input turns out to be longer
 * than one chunk. Should the writer not start, the calling thread writes between its reads.
 */
class Batch {
public:
    Batch(const clsConvCalculator& calc, const BatchSettings& settings, unsigned jobs,
          const BatchStreams& streams, std::size_t chunkBytes)
        : converter_(calc, settings),
          streams_(streams),
          jobs_(jobs),
          reader_(streams.in, chunkBytes, firstLineBytes(settings)),
          report_(streams.err, settings),
          progress_(streams.err, streams.inputBytes),
          output_(streams.out),
          writeback_(streams.out),
          slots_(chunksInFlight(jobs, chunkBytes)) {
        if (settings.keepChromaticities)
            result_.plotted.emplace(
                drawing::DiagramGeometry(settings.observer, settings.illuminant, drawing::Chart::xy,
                                         drawing::kPlotWidth, drawing::kPlotHeight));
        if (settings.summary) result_.summary.emplace(qc::valueColumns(settings.plan));
    }

    ~Batch() { stopThreads(); }

    BatchResult run();

private:
    Slot* freeSlot();
    bool readInto(Slot& slot);
    void dispatch(Slot& slot);
    void startThreads();
    void writeOldest();
    void writeInOrder();
    bool write(Slot& slot);
    void finishWriting();
    void work();
    void stopThreads();

    ChunkConverter converter_;
    const BatchStreams streams_;
    const unsigned jobs_;
    ChunkReader reader_;
    FailureReport report_;
    ProgressLine progress_;
    BlockOutput output_;  // on the thread that writes
    EarlyWriteback writeback_;
    std::vector<Slot> slots_;
    bool noRowsYet_ = true;
    BatchResult result_;
    std::uint64_t linesWritten_ = 0, bytesWritten_ = 0;

    // Guarded by mutex_ once threads run. The slots from nextWrite_ to nextRead_ are in flight.
    std::uint64_t nextRead_ = 0, nextWrite_ = 0;
    bool readingDone_ = false;
    bool writeFailed_ = false;
    int writeError_ = 0;  // errno of the failed write, taken on the thread that wrote

    bool threadsStarted_ = false;
    std::vector<std::thread> workers_;
    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable queued_, converted_, freed_;
    std::deque<Slot*> queue_;
    bool stopping_ = false;
};

BatchResult Batch::run() {
    // The first chunk is read before the header is written: its first row says whether the
    // rows have names, and a batch of spectra takes its wavelengths from it.
    const bool anyInput = readInto(slots_[0]);
    if (anyInput) converter_.settle(slots_[0].input.text());
    converter_.requireStandard();
    const std::string warning = converter_.reflectanceWarning();
    std::fwrite(warning.data(), 1, warning.size(), streams_.err);
    TextBuffer header;
    if (streams_.report) {
        converter_.reportHeader(header);
        writeAll(streams_.report, header.text());
        header.clear();
    }
    converter_.header(header);
    if (!output_.write(header.text())) {
        writeFailed_ = true;
        writeError_ = errno;
    }
    if (anyInput && !writeFailed_) {
        dispatch(slots_[0]);
        while (Slot* slot = freeSlot()) {
            if (!readInto(*slot)) break;
            dispatch(*slot);
        }
    }
    finishWriting();
    stopThreads();
    progress_.clear();
    if (!writeFailed_ && !output_.finish()) {
        writeFailed_ = true;
        writeError_ = errno;
    }

    if (writeFailed_) {
        result_.end = BatchEnd::WriteFailed;
        result_.error = writeError_ != 0 ? writeError_ : EIO;
    } else if (std::fflush(streams_.out) != 0 || std::ferror(streams_.out)) {
        result_.end = BatchEnd::WriteFailed;
        result_.error = errno != 0 ? errno : EIO;
    } else if (reader_.failed()) {
        result_.end = BatchEnd::ReadFailed;
        result_.error = reader_.error();
    } else {
        result_.end = result_.failed > 0 ? BatchEnd::RowsFailed : BatchEnd::AllConverted;
    }
    result_.listed = report_.listed();
    return result_;
}

// The slot to read the next chunk into, once one is free; nullptr after a failed write.
Slot* Batch::freeSlot() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (writeFailed_) return nullptr;
        if (nextRead_ - nextWrite_ < slots_.size()) return &slots_[nextRead_ % slots_.size()];
        if (writer_.joinable()) {
            freed_.wait(lock);
        } else {
            lock.unlock();
            writeOldest();
            lock.lock();
        }
    }
}

bool Batch::readInto(Slot& slot) {
    if (!reader_.next(slot.input)) return false;
    // Only the input's first row can be a header, wherever the chunks cut it.
    slot.mayStartWithHeader = noRowsYet_;
    if (noRowsYet_ && holdsRows(slot.input.text())) noRowsYet_ = false;
    return true;
}

void Batch::dispatch(Slot& slot) {
    if (jobs_ > 1 && !threadsStarted_ && !reader_.exhausted()) startThreads();
    if (workers_.empty()) {
        converter_.convert(slot.input.text(), slot.mayStartWithHeader, slot.result);
        slot.state = Slot::State::Converted;
        ++nextRead_;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        slot.state = Slot::State::Queued;
        queue_.push_back(&slot);
        ++nextRead_;
    }
    queued_.notify_one();
}

// The workers, then the writer; the writer only with at least one worker, so that the calling
// thread, which reads, never converts while another thread writes.
void Batch::startThreads() {
    threadsStarted_ = true;
    const auto wanted = static_cast<unsigned>(std::min<std::size_t>(jobs_, slots_.size()));
    try {
        while (workers_.size() < wanted) workers_.emplace_back([this] { work(); });
    } catch (const std::system_error& error) {
        // With no worker at all, the calling thread converts every chunk itself.
        const auto started = static_cast<unsigned>(workers_.size());
        const std::string message =
            "tintovar-convert: only " + std::to_string(started) + " of " + std::to_string(wanted) +
            " converting threads could be started (" + error.code().message() +
            "); converting on " + std::to_string(std::max(started, 1u)) + "\n";
        progress_.clear();
        std::fwrite(message.data(), 1, message.size(), streams_.err);
    }
    if (workers_.empty()) return;
    try {
        writer_ = std::thread([this] { writeInOrder(); });
    } catch (const std::system_error&) {
        // The calling thread writes between its reads, as it does for one job.
    }
}

// On the calling thread: waits for the oldest chunk in flight and writes it.
void Batch::writeOldest() {
    Slot& slot = slots_[nextWrite_ % slots_.size()];
    {
        std::unique_lock lock(mutex_);
        converted_.wait(lock, [&] { return slot.state == Slot::State::Converted; });
    }
    const bool written = write(slot);
    std::lock_guard lock(mutex_);
    slot.state = Slot::State::Free;
    ++nextWrite_;
    writeFailed_ = !written;
}

// On the writer thread: every chunk in order, until reading is done and all are written, or a
// write fails.
void Batch::writeInOrder() {
    std::unique_lock lock(mutex_);
    for (;;) {
        Slot& slot = slots_[nextWrite_ % slots_.size()];
        converted_.wait(lock, [&] {
            return stopping_ || (nextWrite_ < nextRead_ && slot.state == Slot::State::Converted) ||
                   (readingDone_ && nextWrite_ == nextRead_);
        });
        if (stopping_ || nextWrite_ == nextRead_) return;
        lock.unlock();
        const bool written = write(slot);
        lock.lock();
        slot.state = Slot::State::Free;
        ++nextWrite_;
        writeFailed_ = !written;
        freed_.notify_one();
        if (!written) return;
    }
}

bool Batch::write(Slot& slot) {
    const ChunkResult& chunk = slot.result;
    if (chunk.failed > 0) progress_.clear();
    report_.add(chunk, linesWritten_ + 1);
    linesWritten_ += chunk.lines;
    bytesWritten_ += slot.input.size();
    result_.rows += chunk.rows;
    result_.failed += chunk.failed;
    result_.beyondTolerance += chunk.beyondTolerance;
    if (result_.plotted)
        for (const drawing::Chromaticity& c : chunk.chromaticities) result_.plotted->add(c);
    if (result_.summary) {
        result_.summary->addRows(chunk.summaryValues, chunk.passed, chunk.beyondTolerance);
        result_.summary->addNotConverted(chunk.failed);
    }
    if (!output_.write(chunk.out.text())) {
        writeError_ = errno;
        return false;
    }
    // A report that cannot keep its rows says so once the output is complete.
    if (streams_.report) writeAll(streams_.report, chunk.report.text());
    writeback_.written(chunk.out.size());
    progress_.update(result_.rows, bytesWritten_);
    return true;
}

// Writes what is still in flight, unless a write has failed.
void Batch::finishWriting() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            readingDone_ = true;
        }
        converted_.notify_all();
        writer_.join();
        return;
    }
    while (!writeFailed_ && nextWrite_ < nextRead_) writeOldest();
}

void Batch::work() {
    for (;;) {
        Slot* slot = nullptr;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            slot = queue_.front();
            queue_.pop_front();
        }
        converter_.convert(slot->input.text(), slot->mayStartWithHeader, slot->result);
        {
            std::lock_guard lock(mutex_);
            slot->state = Slot::State::Converted;
        }
        converted_.notify_all();
    }
}

// Ends the workers and the writer, whatever they still hold: after finishWriting, nothing.
void Batch::stopThreads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    converted_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    if (writer_.joinable()) writer_.join();
}

}  // namespace

RowStandard standardOfRow(const clsConvCalculator& calc, const BatchSettings& settings,
                          std::FILE* in, std::size_t chunkBytes) {
    const long start = std::ftell(in);
    ChunkConverter finder(calc, settings);
    ChunkReader reader(in, chunkBytes, firstLineBytes(settings));
    TextBuffer chunk;
    int line = 1;
    // Through to the end, for a second row of the standard's name.
    for (bool first = true; reader.next(chunk); first = false) {
        if (first)
            finder.settle(chunk.text());
        else
            finder.findStandard(chunk.text(), line);
        const std::string_view text = chunk.text();
        line += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    std::clearerr(in);
    std::fseek(in, start, SEEK_SET);
    finder.requireStandard();
    return {finder.standard(), finder.standardUnder(), finder.standardReflectance()};
}

std::size_t worstChunkBytes(std::size_t chunkBytes, std::size_t lineBytes) {
    const std::size_t input = std::max(chunkBytes, lineBytes + 1);
    // A converted row needs five characters and a line end ("1 1 1"); the last one may lack it.
    const std::size_t rows = input / 6 + 1;
    const std::size_t output = (rows + 1) * (kMaxResultLineLength + 1);
    return 2 * (input + output);
}

std::size_t worstBytesInFlight(std::size_t chunks, std::size_t chunkBytes) {
    if (chunks == 0) return 0;
    return worstChunkBytes(chunkBytes, kMaxHeaderBytes) +
           (chunks - 1) * worstChunkBytes(chunkBytes, kMaxLineBytes);
}

namespace {

std::size_t wantedInFlight(unsigned jobs) { return jobs <= 1 ? 1 : 2 * std::size_t{jobs} + 2; }

}  // namespace

std::size_t chunksInFlight(unsigned jobs, std::size_t chunkBytes) {
    if (jobs <= 1) return 1;
    const std::size_t first = worstChunkBytes(chunkBytes, kMaxHeaderBytes);
    const std::size_t others =
        first < kMaxBytesInFlight
            ? 1 + (kMaxBytesInFlight - first) / worstChunkBytes(chunkBytes, kMaxLineBytes)
            : 0;
    return std::clamp<std::size_t>(others, 2, wantedInFlight(jobs));
}

std::size_t chunkBytesFor(unsigned jobs, std::size_t chunkBytes) {
    // Below the longest line, a chunk's worst case is that of a line read whole.
    constexpr std::size_t kSmallest = kMaxLineBytes + 1;
    constexpr std::size_t kStep = 4096;
    const std::size_t wanted = wantedInFlight(jobs);
    while (chunkBytes > kSmallest && worstBytesInFlight(wanted, chunkBytes) > kMaxBytesInFlight)
        chunkBytes = std::max(kSmallest, chunkBytes > kStep ? chunkBytes - kStep : kSmallest);
    return chunkBytes;
}

BatchResult runBatch(const clsConvCalculator& calc, const BatchSettings& settings, unsigned jobs,
                     const BatchStreams& streams, std::size_t chunkBytes) {
    Batch batch(calc, settings, jobs, streams, chunkBytesFor(jobs, chunkBytes));
    return batch.run();
}

}  // namespace tintovar::cli
