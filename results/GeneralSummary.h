// The general summary: thirteen labelled values describing the whole run.
#pragma once

#include <array>
#include <string>

#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "results/ResultRows.h"
#include "results/Timeline.h"

constexpr int GeneralSummaryRowCount = 13;

extern const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryLabels;

// What the thirteen values are computed from.
struct TGeneralSums {
    std::size_t Jobs = 0;  // finished jobs
    double Wait = 0;       // their waiting times
    double Process = 0;    // their process times
    double Profit = 0;     // profit of the served jobs
    double GiveUp = 0;     // cost of the give-ups
    double WaitCost = 0;   // cost of waiting, served jobs and give-ups
    double ServerCost = 0;
    TTimelineShares Shares;
    // The time the rates and the server cost are over: the run length, or the time actually
    // simulated when the run was stopped before its end.
    double Length = 0;
};

// The length a run covered: its run length, or the final clock if it was stopped short of it.
double CoveredLength(const TSim& Sim);

// The sums from the finished-job records of Sim's last run. Sums are exact until rounded once,
// so they do not depend on the order of the jobs.
TGeneralSums GeneralSumsOf(const TSim& Sim);

// Column 1 of the table, row by row, from the sums.
std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TGeneralSums& Sums, const TFormatSettings& Settings = FormatSettings);

// Column 1 of the table, row by row. Rates are over the run length EndTime; averages over the
// finished jobs ("-" when none finished).
std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TSim& Sim, const TFormatSettings& Settings = FormatSettings);

// The values as numbers, row by row; NaN where the table shows "-" (an average over no
// finished job, a rate over a run length of 0).
std::array<double, GeneralSummaryRowCount> GeneralSummaryNumbers(const TGeneralSums& Sums);

// Label and value per row, as the batch runner prints them.
TTextRows GeneralSummaryRows(const TSim& Sim, const TFormatSettings& Settings = FormatSettings);
TTextRows GeneralSummaryRows(const TGeneralSums& Sums,
                             const TFormatSettings& Settings = FormatSettings);
