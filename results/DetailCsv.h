// The detail job list as data for other programs: one header, then one row per finished job in
// order of arrival, every time in the case's time unit as a number in full (never a clock text,
// never regional separators), and a column that says whether the job arrived in the warm-up.
// The totals and averages belong to the report, not to these rows.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "results/JobDetails.h"

// "job,class,arrival,wait,processed,start,process,end,warm_up"
extern const char* const DetailCsvHeader;
// About what a row takes in the file, for the guard against a file that cannot fit its disk
// (measured: 80-120 bytes with the times in full).
inline constexpr double DetailCsvBytesPerJob = 100;

// Formats rows and hands them on in large pieces, so that a list of millions of jobs can go to a
// file as the run makes it, without being held as text. Writing every time in full (the
// shortest text that reads back as the same number) costs several times what the run itself
// costs per job, so once a list is long, blocks of rows are formatted on worker threads while
// the run goes on; the blocks are handed on in their order, one at a time, and only a few are in
// flight, so the memory stays the same however long the list is. The bytes are those of one
// thread formatting row after row.
class TDetailCsv {
public:
    // Takes the next bytes; false when they could not be written (nothing more is handed on).
    // Called on one thread at a time, in order, but not always on the thread that gives the rows.
    using TOutput = std::function<bool(std::string_view)>;
    // Writes the header first. Workers: the formatting threads, 0 for all on the caller's
    // thread; by default a few where the machine has cores to spare.
    explicit TDetailCsv(TOutput Output, int Workers = -1);
    TDetailCsv(const TDetailCsv&) = delete;
    TDetailCsv& operator=(const TDetailCsv&) = delete;
    // Waits for the blocks already given and lets the workers go; rows given since the last
    // Flush are not written.
    ~TDetailCsv();
    // The next job's row; its number is its place in the list.
    void Row(std::string_view Letter, const TJobDetailRow& Job, bool WarmUp);
    // Hands on every row given so far and waits until they are written; call once the last row
    // is written.
    void Flush();
    std::size_t Rows() const { return FRows; }
    // The output refused bytes: the list is incomplete.
    bool Failed() const { return FFailed.load(std::memory_order_relaxed); }

private:
    struct TPending {
        const std::string* Letter;  // in FLetters
        TJobDetailRow Job;
        bool WarmUp;
    };
    struct TBlock {
        std::size_t Index = 0;     // order of handing on
        std::size_t FirstRow = 0;  // the number of its first row, less one
        std::vector<TPending> Rows;
    };
    void Submit();
    void Format(const TBlock& Block, std::string& Text) const;
    void Hand(std::string_view Text);
    void Work();

    TOutput FOutput;
    // The letters seen, each kept once: a row is formatted after its run may be gone. A deque
    // keeps each in its place while more are added.
    std::deque<std::string> FLetters;
    std::unordered_map<std::string_view, const std::string*> FLetterOf;
    const std::string* FLastLetter = nullptr;
    std::size_t FRows = 0;
    TBlock FBlock;
    std::string FText;  // the caller's own formatting, without workers

    // With workers: blocks wait in FQueue, are formatted by any worker, and handed on by the
    // worker whose block is next (FNextToHand); FInFlight counts those not yet handed on.
    std::vector<std::thread> FWorkers;
    int FWantedWorkers = 0;
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<TBlock> FQueue;
    std::size_t FNextIndex = 0;
    std::size_t FNextToHand = 0;
    std::size_t FInFlight = 0;
    bool FClosing = false;
    std::atomic<bool> FFailed{false};
};

// The whole list as rows of TDetailCsv.
void WriteDetailsCsv(std::ostream& Out, const TJobDetailList& Details);
