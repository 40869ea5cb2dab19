// The detail job list: every finished job in order of arrival, then a "Total" and an
// "Average" row. A run may finish millions of jobs, so the list keeps one small record per job
// and writes a cell's text only when asked for it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "results/ResultRows.h"

// The "Total" and "Average" rows of a run's detail list, for a reader who needs only those.
struct TJobDetailSummary {
    std::size_t Jobs = 0;
    TTextRow Total;
    TTextRow Average;
};

// The rows from the three totals over Jobs finished jobs: the interarrival total (the gaps
// between consecutive arrivals), the waiting times and the process times.
TJobDetailSummary SummariseJobDetails(std::size_t Jobs, double Interarrival, double Waiting,
                                      double Processing,
                                      const TFormatSettings& Settings = FormatSettings);

// One finished job as the list keeps it: 32 bytes, its texts written only when shown.
struct TJobDetailRow {
    double Arrival;
    double Wait;
    double Process;
    std::uint32_t Letter;  // index into the list's letters
    bool Processed;
};

// The rows of a long list in blocks of fixed size: growing never copies the rows already kept
// (a vector would hold the old and the new copy at once, three times the rows, while it grows).
class TDetailRows {
public:
    TDetailRows() = default;
    TDetailRows(TDetailRows&& Other) noexcept
        : FBlocks(std::move(Other.FBlocks)), FSize(std::exchange(Other.FSize, 0)) {}
    TDetailRows& operator=(TDetailRows&& Other) noexcept {
        FBlocks = std::move(Other.FBlocks);
        FSize = std::exchange(Other.FSize, 0);
        return *this;
    }
    void PushBack(const TJobDetailRow& Row) {
        if ((FSize & BlockMask) == 0)
            FBlocks.push_back(std::make_unique<TJobDetailRow[]>(BlockSize));
        FBlocks.back()[FSize & BlockMask] = Row;
        ++FSize;
    }
    const TJobDetailRow& operator[](std::size_t I) const {
        return FBlocks[I >> BlockBits][I & BlockMask];
    }
    std::size_t Size() const { return FSize; }
    void Clear() {
        FBlocks.clear();
        FBlocks.shrink_to_fit();
        FSize = 0;
    }

private:
    static constexpr std::size_t BlockBits = 15;
    static constexpr std::size_t BlockSize = std::size_t{1} << BlockBits;
    static constexpr std::size_t BlockMask = BlockSize - 1;
    std::vector<std::unique_ptr<TJobDetailRow[]>> FBlocks;
    std::size_t FSize = 0;
};

class TJobDetailList {
public:
    static constexpr int ColCount = 8;
    static constexpr int FixedRows = 1;

    // Told before and after the list changes as a whole, so that a view can follow.
    class TListener {
    public:
        virtual ~TListener() = default;
        virtual void ListAboutToChange() = 0;
        virtual void ListChanged() = 0;
    };

    // In the user's language, as every text the list shows.
    static TTextRow Captions();

    // Starts as the caption row alone.
    TJobDetailList() = default;
    TJobDetailList(const TJobDetailList&) = delete;
    TJobDetailList& operator=(const TJobDetailList&) = delete;

    // Back to the caption row alone.
    void Clear();
    // Replaces the list with rows gathered as the run went, in arrival order; Letter of a row
    // indexes Letters. Clock columns show the model time in seconds (t x UnitSeconds); numbers
    // use Settings' separators.
    // With a warm-up, its WarmUpRows first rows are the jobs that arrived before it, and a
    // separator row follows them: "Warm-up" and the time it ended in the Arrival column.
    void Fill(TDetailRows Rows, std::vector<TLetter> Letters, std::int32_t UnitSeconds,
              const TJobDetailSummary& Summary, const TFormatSettings& Settings = FormatSettings,
              double WarmUp = 0, std::size_t WarmUpRows = 0);

    // Caption row, one row per job, then "Total" and "Average" (after a Fill).
    int RowCount() const;
    std::size_t JobCount() const { return FJobs.Size(); }
    // Text of a cell; empty outside the list.
    std::string Cell(int Col, int Row) const;
    TTextRow Row(int Row) const;
    // The widest text of the clock columns: the latest departure's (the warm-up's end when no
    // job is listed).
    std::string LatestClock() const;
    // The columns that show a clock.
    static constexpr int ClockCols[] = {2, 5, 7};

    void SetListener(TListener* Listener) { FListener = Listener; }

    // The job rows as numbers, in list order, for figures that need every job (exact
    // percentiles), those before a warm-up left out: Visit(LetterIndex, Wait, Process,
    // Processed), the letter being
    // Letters()[LetterIndex].
    template <typename F>
    void ForEachJob(F&& Visit) const {
        for (std::size_t I = FWarmUpRows; I < FJobs.Size(); ++I) {
            const TJobDetailRow& Job = FJobs[I];
            Visit(Job.Letter, Job.Wait, Job.Process, Job.Processed);
        }
    }
    const std::vector<TLetter>& Letters() const { return FLetters; }
    // Every job row in list order: Visit(Letter, Row, WarmUp), WarmUp for the jobs that
    // arrived before the warm-up ended.
    template <typename F>
    void ForEachRow(F&& Visit) const {
        for (std::size_t I = 0; I < FJobs.Size(); ++I)
            Visit(std::string_view(FLetters[FJobs[I].Letter]), FJobs[I], I < FWarmUpRows);
    }

private:
    std::string JobCell(int Col, std::size_t Index) const;
    std::string Clock(double ModelTime) const;

    TDetailRows FJobs;
    std::vector<TLetter> FLetters;
    bool FFilled = false;
    TTextRow FTotal;
    TTextRow FAverage;
    std::string FYes = "Y";  // the Processed? column's texts
    std::string FNo = "N";
    TFormatSettings FSettings;
    std::int32_t FUnitSeconds = 1;
    double FWarmUp = 0;
    std::size_t FWarmUpRows = 0;  // job rows before the separator (with a warm-up)
    bool Separated() const { return FWarmUp > 0; }
    TListener* FListener = nullptr;
};
