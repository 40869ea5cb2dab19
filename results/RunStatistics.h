// The result tables' figures gathered as the run goes: an engine monitor that counts, sums and
// sweeps every finished job when it finishes, so that no finished-job record needs to be kept.
// It gives the very tables that the same computations over the stored records give.
//
// The "Prob of 0 ..." shares and the detail list follow the finished jobs in arrival order and
// leave out the jobs still in the system at the end. Which those are is known only at the end,
// so the arrivals, service starts and departures since the arrival of the oldest job still in
// the system are kept (a few per job in the system, in a stable case), in one list in the order
// the timeline walks them, and settled when that job leaves, or at the end without the jobs
// that never finished.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ring.h"
#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "results/ExactSum.h"
#include "results/GeneralSummary.h"
#include "results/JobCounts.h"
#include "results/JobDetails.h"
#include "results/ServerSummary.h"
#include "results/Timeline.h"

// A first-in, first-out list of (time, small kind) pairs in blocks of packed entries: 9 bytes
// an entry instead of the 16 of a padded pair, which counts when a job that stays for good keeps
// every entry after its arrival. Blocks of a fixed size rather than one ring that doubles: a
// list that only grows (an overloaded case) holds its entries and at most one part-filled block,
// where a doubling ring holds up to twice its entries and, while it moves them, three times.
class TTimeKindRing {
public:
    struct TEntry {
        double Time = 0;
        std::uint32_t Kind = 0;
    };
    TTimeKindRing() = default;
    TTimeKindRing(const TTimeKindRing&) = delete;
    TTimeKindRing& operator=(const TTimeKindRing&) = delete;
    ~TTimeKindRing() {
        Clear();
        for (TPacked* Block : FSpare) delete[] Block;
    }
    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    TEntry operator[](std::size_t I) const {
        const TPacked& Entry = At(I);
        return {Entry.Time, Entry.Kind};
    }
    double TimeAt(std::size_t I) const { return At(I).Time; }
    // The time of the last entry; not empty.
    double BackTime() const { return FTail != FTailStart ? FTail[-1].Time : At(FSize - 1).Time; }
    void PushBack(TEntry Entry) {
        if (FTail == FTailEnd) NewBackBlock();
        *FTail++ = Pack(Entry);
        ++FSize;
    }
    void Set(std::size_t I, TEntry Entry) { At(I) = Pack(Entry); }
    // Visit(Entry) from the front on while it returns true; the number of entries it took.
    template <typename F>
    std::size_t TakeWhile(F&& Visit) const {
        std::size_t Taken = 0;
        for (std::size_t B = FFirst; Taken < FSize; ++B) {
            const TPacked* Entry = FBlocks[B] + (B == FFirst ? FHead : 0);
            const TPacked* End = FBlocks[B] + BlockSize;
            for (; Entry != End && Taken < FSize; ++Entry, ++Taken)
                if (!Visit(TEntry{Entry->Time, Entry->Kind})) return Taken;
        }
        return Taken;
    }
    // Keeps the first Size entries.
    void Truncate(std::size_t Size) {
        FSize = Size;
        const std::size_t Needed = (FHead + FSize + BlockMask) >> BlockBits;
        while (FBlocks.size() - FFirst > Needed) {
            Recycle(FBlocks.back());
            FBlocks.pop_back();
        }
        SetTail();
    }
    void Swap(std::size_t I, std::size_t J) { std::swap(At(I), At(J)); }
    void PopFront(std::size_t Count) {
        FHead += Count;
        FSize -= Count;
        if (FHead < BlockSize) return;
        while (FHead >= BlockSize) {
            Recycle(FBlocks[FFirst]);
            FBlocks[FFirst++] = nullptr;
            FHead -= BlockSize;
        }
        SetTail();
        // The given-up front of the block list is dropped once it is as long as the rest.
        if (FFirst > 0 && FFirst >= FBlocks.size() - FFirst) {
            FBlocks.erase(FBlocks.begin(), FBlocks.begin() + static_cast<std::ptrdiff_t>(FFirst));
            FFirst = 0;
        }
    }
    void Clear() {
        for (std::size_t B = FFirst; B < FBlocks.size(); ++B) Recycle(FBlocks[B]);
        FBlocks.clear();
        FFirst = FHead = FSize = 0;
        SetTail();
    }

private:
    // Unaligned times cost nothing measurable on the machines the program runs on.
    struct [[gnu::packed]] TPacked {
        double Time;
        std::uint8_t Kind;
    };
    static_assert(sizeof(TPacked) == 9);
    static constexpr std::size_t BlockBits = 12;
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockBits;  // 36 KiB a block
    static constexpr std::size_t BlockMask = BlockSize - 1;
    // Blocks given back are kept for reuse up to this many: a stable case settles its entries
    // every few thousand and would otherwise ask for a block and give it back each time.
    static constexpr std::size_t SpareBlocks = 4;
    static TPacked Pack(TEntry Entry) {
        return {Entry.Time, static_cast<std::uint8_t>(Entry.Kind)};
    }
    TPacked& At(std::size_t I) {
        const std::size_t Pos = FHead + I;
        return FBlocks[FFirst + (Pos >> BlockBits)][Pos & BlockMask];
    }
    const TPacked& At(std::size_t I) const {
        const std::size_t Pos = FHead + I;
        return FBlocks[FFirst + (Pos >> BlockBits)][Pos & BlockMask];
    }
    TPacked* NewBlock() {
        if (FSpare.empty()) return new TPacked[BlockSize];
        TPacked* Block = FSpare.back();
        FSpare.pop_back();
        return Block;
    }
    void NewBackBlock() {
        FBlocks.push_back(NewBlock());
        FTailStart = FTail = FBlocks.back();
        FTailEnd = FTail + BlockSize;
    }
    // Points the back of the list at the place after its last entry.
    void SetTail() {
        if (FBlocks.size() == FFirst) {
            FTailStart = FTail = FTailEnd = nullptr;
            return;
        }
        const std::size_t Back = FBlocks.size() - 1;
        FTailStart = FBlocks[Back];
        FTail = FTailStart + (FHead + FSize - (Back - FFirst) * BlockSize);
        FTailEnd = FTailStart + BlockSize;
    }
    void Recycle(TPacked* Block) {
        if (FSpare.size() < SpareBlocks)
            FSpare.push_back(Block);
        else
            delete[] Block;
    }
    std::vector<TPacked*> FBlocks;  // from FFirst on, each BlockSize entries, owned
    std::vector<TPacked*> FSpare;   // owned
    std::size_t FFirst = 0;         // the first block in use
    std::size_t FHead = 0;          // the first entry's place in that block
    std::size_t FSize = 0;
    // The back block: its start, the place for the next entry and its end (all null with no
    // blocks); pushing needs no index arithmetic.
    TPacked* FTailStart = nullptr;
    TPacked* FTail = nullptr;
    TPacked* FTailEnd = nullptr;
};

class TRunStatistics final : public TSimMonitor {
public:
    // With KeepDetails a 32-byte row per finished job is kept for the detail list.
    explicit TRunStatistics(bool KeepDetails = false) : FKeepDetails(KeepDetails) {}
    // For the following runs.
    void SetKeepDetails(bool KeepDetails) { FKeepDetails = KeepDetails; }
    // With KeepDetails, each detail row is handed to Sink as soon as every job that arrived
    // before it has finished (so in the list's order) instead of being kept: Sink(Row, WarmUp),
    // the row's letter being Letters()[Row.Letter]. Empty: the rows are kept.
    using TDetailSink = std::function<void(const TJobDetailRow&, bool WarmUp)>;
    void SetDetailSink(TDetailSink Sink) { FDetailSink = std::move(Sink); }
    // Figures from this time on (for the following runs): jobs that arrived before it count in
    // no average, count or cost, the time-weighted figures run over (WarmUp, end] and the money
    // per unit time divides by that span. The detail rows still hold every job, the measured
    // ones after the WarmUpRows() first.
    void SetWarmUp(double WarmUp) { FWarmUp = WarmUp; }
    double WarmUp() const { return FWarmUp; }

    void RunStarted(const TSim& Sim) override;
    void Arrived(const TCustQueueObj& Job, double Time) override;
    void ServiceStarted(const TCustQueueObj& Job, double Time) override;
    void Departed(const TCustQueueObj& Job, double Time) override;
    void GaveUp(const TCustQueueObj& Job, double Time) override;
    void RunEnded(const TSim& Sim) override;

    // After the run.
    std::vector<TJobCount> JobCounts() const;
    TGeneralSums GeneralSums() const;
    std::vector<TServerTally> ServerTallies() const;
    TJobDetailSummary DetailSummary(const TFormatSettings& Settings = FormatSettings) const;
    // The rows of the finished jobs in arrival order (empty without KeepDetails); taken once.
    TDetailRows TakeDetailRows() { return std::move(FRows); }
    const std::vector<TLetter>& Letters() const { return FLetters; }
    bool KeepsDetails() const { return FKeepDetails; }

    std::size_t FinishedJobs() const { return static_cast<std::size_t>(FFinished); }
    double SimTime() const { return FSimTime; }
    double EndTime() const { return FEndTime; }
    // The run ended on a stop request before its run length.
    bool Stopped() const { return FStopped; }
    // Why a stopped run was stopped, when not by the user ("" for Stop); set by whoever stopped
    // it, after the run.
    const std::string& StopReason() const { return FStopReason; }
    void SetStopReason(std::string Reason) { FStopReason = std::move(Reason); }
    // The time the rates are over: the run length, or the final clock of a stopped run.
    double CoveredLength() const { return FStopped ? FSimTime : FEndTime; }
    // The span the utilisation is over: the final clock less the warm-up.
    double MeasuredClock() const { return FSimTime - FWarmUp; }
    // Detail rows of jobs that arrived before the warm-up (they come first).
    std::size_t WarmUpRows() const { return FWarmUpRows; }
    std::int32_t UnitSeconds() const { return FUnitSeconds; }

    // Readable from any thread while the run goes on, for a progress display.
    std::uint64_t FinishedSoFar() const {
        return FFinishedProgress.load(std::memory_order_relaxed);
    }
    double ClockSoFar() const { return FClockProgress.load(std::memory_order_relaxed); }

private:
    struct TClassState {
        const TCustomerClass* Class = nullptr;
        TLetter Letter;
        std::int32_t Processed = 0;
        std::int32_t GaveUp = 0;
        double WaitCostRate = 0;
        std::int32_t WaitingAtEnd = 0;  // measured jobs still waiting when the run ended
    };
    struct TServerState {
        const TServer* Server = nullptr;
        std::int32_t ServerNbr = 0;
        double CostRate = 0;
        std::optional<TDutyRoster> Shifts;
        std::int32_t Jobs = 0;
        TExactSum Busy;
        // The part of Busy after a shift had ended: time on duty too, as overtime.
        TExactSum Overtime;
        // The earliest finished job in arrival order (ties: the one that finished last).
        double FirstArrival = 0;
        std::uint64_t FirstSeq = 0;
        // The job in service.
        bool Serving = false;
        double ServingArrival = 0;
        double ServingStart = 0;
    };
    // An instant of the timeline not settled yet. At equal times the timeline walks arrivals,
    // then starts, then departures: the kinds are numbered in that order.
    enum TEntryKind : std::uint32_t { EntryArrival = 0, EntryStart = 1, EntryEnd = 2 };
    using TEntry = TTimeKindRing::TEntry;
    struct TSlot {  // a detail row waiting for the jobs that arrived before it to finish
        double Arrival = 0;
        double Wait = 0;
        double Process = 0;
        std::uint64_t Seq = 0;  // finish order: among equal arrival times the last goes first
        std::uint32_t Letter = 0;
        bool Processed = false;
        bool Filled = false;
    };
    // The engine numbers its classes and servers when a run starts.
    static std::size_t ClassOf(const TCustQueueObj& Job) { return Job.JobClass->EngineIndex; }
    static std::size_t ServerOf(const TCustQueueObj& Job) { return Job.Server->EngineIndex; }
    void Finish(const TCustQueueObj& Job, bool Served, double Time);
    void FillSlot(const TCustQueueObj& Job, bool Served);
    // Adds an entry in timeline order; it nearly always goes at the back.
    void Log(double Time, std::uint32_t Kind) {
        // Starts and ends are recomputed from the job's times as the stored-record timeline
        // does, which may put one a rounding step before the entry logged just before it.
        const bool InOrder = FEntries.Empty() || FEntries.BackTime() < Time;  // the usual case
        FEntries.PushBack({Time, Kind});
        if (InOrder) return;
        const std::size_t Last = FEntries.Size() - 1;
        for (std::size_t I = Last; I > 0; --I) {
            const TEntry Before = FEntries[I - 1];
            if (!(Before.Time > Time || (Before.Time == Time && Before.Kind > Kind))) break;
            FEntries.Swap(I - 1, I);
        }
    }
    // Settles the kept entries that lie before every job still in the system.
    void Settle(double Now);
    void SettleBefore(double Limit);
    void SettleSlotsBefore(double Limit);
    void SettleEnd();
    // The process times: the servers' busy times together.
    TExactSum ProcessSum() const;
    // A server's time on duty within [From, To], its overtime included.
    static double DutyTime(const TServerState& Server, double From, double To);
    TExactSum InterarrivalSum() const;

    bool Measured(double Arrival) const { return !(Arrival < FWarmUp); }

    bool FKeepDetails;
    bool FAnyShifts = false;  // some server has shifts: tallies carry on-duty times
    double FWarmUp = 0;
    std::uint64_t FWarmUpRows = 0;
    std::uint64_t FSeq = 0;  // finished jobs, measured or not: their order
    std::vector<TClassState> FClasses;
    std::vector<TServerState> FServers;
    // The engine of the run: its waiting lines tell the oldest job still waiting.
    TSystemView FSystem;  // the jobs in the system, from the start of the run on

    TExactSum FWait;
    TExactSum FWaitCost;
    std::uint64_t FFinished = 0;

    // Entries of the timeline not settled yet, in timeline order: every arrival, start and end
    // since the oldest job in the system arrived.
    TTimeKindRing FEntries;
    TRing<TSlot> FSlots;  // one per arrival among them, with KeepDetails
    std::size_t FSettleMinimum = 0;
    std::size_t FSettleAt = 0;
    TShareSweep FSweep;
    // The gaps between consecutive measured arrivals, taken as they come: at the end those of
    // the jobs still in the system are taken out again. A gap between two times within a factor
    // of two of each other is exact, so a run of such gaps sums to its last time less its first
    // (FChainStart), which is added when the sum is read.
    TExactSum FInterarrival;
    double FLastArrival = 0;
    double FChainStart = 0;
    bool FAnyArrival = false;
    double FLastSettledArrival = 0;
    bool FAnySettledArrival = false;

    TDetailRows FRows;
    TDetailSink FDetailSink;
    std::vector<TLetter> FLetters;

    double FSimTime = 0;
    double FEndTime = 0;
    bool FStopped = false;
    std::string FStopReason;
    std::int32_t FUnitSeconds = 1;
    std::atomic<std::uint64_t> FFinishedProgress{0};
    std::atomic<double> FClockProgress{0};
};
