// The general summary: thirteen labelled values describing the whole run.
#pragma once

#include <array>
#include <string>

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

// Column 1 of the table, row by row, from the sums.
std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TGeneralSums& Sums, const TFormatSettings& Settings = FormatSettings);

// The values as numbers, row by row; NaN where the table shows "-" (an average over no
// finished job, a rate over a run length of 0).
std::array<double, GeneralSummaryRowCount> GeneralSummaryNumbers(const TGeneralSums& Sums);

// Label and value per row, as the batch runner prints them.
TTextRows GeneralSummaryRows(const TGeneralSums& Sums,
                             const TFormatSettings& Settings = FormatSettings);
