// The detail job list: every finished job in order of arrival, then a "Total" and an
// "Average" row. A run may finish millions of jobs, so the list keeps one small record per job
// and writes a cell's text only when asked for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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

// The same rows as TJobDetailList::Fill makes for Sim's last run, without keeping a row per job.
TJobDetailSummary SummariseJobDetails(const TSim& Sim,
                                      const TFormatSettings& Settings = FormatSettings);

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

    static const TTextRow& Captions();

    // Starts as the caption row alone.
    TJobDetailList() = default;
    TJobDetailList(const TJobDetailList&) = delete;
    TJobDetailList& operator=(const TJobDetailList&) = delete;

    // Back to the caption row alone.
    void Clear();
    // Replaces the list with the finished jobs of Sim's last run. Clock columns show the model
    // time in seconds (t x UnitSeconds); numbers use Settings' separators.
    void Fill(const TSim& Sim, const TFormatSettings& Settings = FormatSettings);

    // Caption row, one row per job, then "Total" and "Average" (after a Fill).
    int RowCount() const;
    std::size_t JobCount() const { return FJobs.size(); }
    // Text of a cell; empty outside the list.
    std::string Cell(int Col, int Row) const;
    TTextRow Row(int Row) const;

    void SetListener(TListener* Listener) { FListener = Listener; }

    // The job rows as numbers, in list order, for figures that need every job (exact
    // percentiles): Visit(LetterIndex, Wait, Process, Processed), the letter being
    // Letters()[LetterIndex].
    template <typename F>
    void ForEachJob(F&& Visit) const {
        for (const TJobRow& Job : FJobs) Visit(Job.Letter, Job.Wait, Job.Process, Job.Processed);
    }
    const std::vector<TLetter>& Letters() const { return FLetters; }

private:
    struct TJobRow {
        double Arrival;
        double Wait;
        double Process;
        std::uint32_t Letter;  // index into FLetters
        bool Processed;
    };
    std::string JobCell(int Col, std::size_t Index) const;
    std::string Clock(double ModelTime) const;

    std::vector<TJobRow> FJobs;
    std::vector<TLetter> FLetters;
    bool FFilled = false;
    TTextRow FTotal;
    TTextRow FAverage;
    TFormatSettings FSettings;
    std::int32_t FUnitSeconds = 1;
    TListener* FListener = nullptr;
};
