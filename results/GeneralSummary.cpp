/*
 * Turns the sums of a run into the thirteen summary figures, once as formatted text and once as
 * plain numbers. Totals of job time over the run length give average counts, and the same totals
 * over the finished jobs give average times. The labels, the texts and the numbers are separate
 * lists matched only by position, so a row added or moved in one must be changed in the others.
 * The text and number paths each compute the figures themselves, so a changed formula belongs in
 * both.
 */
#include "results/GeneralSummary.h"

#include <limits>

#include "platform/Messages.h"
#include "results/TextForms.h"

// English, as the batch runner's options and the figures name the rows; the table shows them
// translated.
const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryLabels = {
    TrNoop("Results", "Avg. # being processed"),
    TrNoop("Results", "Avg # waiting"),
    TrNoop("Results", "Avg # in system"),
    TrNoop("Results", "Avg process time"),
    TrNoop("Results", "Avg waiting time"),
    TrNoop("Results", "Avg time in system"),
    TrNoop("Results", "Prob of 0 customers being processed"),
    TrNoop("Results", "Prob of 0 customers waiting"),
    TrNoop("Results", "Total profit from processed jobs"),
    TrNoop("Results", "Total cost of give-ups"),
    TrNoop("Results", "Total cost of waiting for service"),
    TrNoop("Results", "Total server cost"),
    TrNoop("Results", "Total Profit/loss per unit time"),
};

std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TGeneralSums& Sums, const TFormatSettings& Settings) {
    // Rates need a length and averages need a finished job; without them there is no value to
    // show, rather than a division by zero.
    const bool HasLength = Sums.Length > 0;
    const bool HasJobs = Sums.Jobs > 0;
    const double Jobs = static_cast<double>(Sums.Jobs);
    // Ten units of waiting over a length of 8 mean 1.25 jobs waiting on average.
    auto Rate = [&](double Total) {
        return HasLength ? FormatNumber(Total / Sums.Length, 5, 2, Settings) : NoValueText;
    };
    auto Money = [&](double Total) { return FormatNumber(Total, 7, 2, Settings); };
    // The 0 used without jobs only avoids the division; Average below tests HasJobs again and
    // shows the no-value text instead.
    const double AvgProcess = HasJobs ? Sums.Process / Jobs : 0;
    const double AvgWait = HasJobs ? Sums.Wait / Jobs : 0;
    auto Average = [&](double Value) {
        return HasJobs ? FormatNumber(Value, 5, 2, Settings) : NoValueText;
    };
    // The three costs come in as positive amounts: a profit of 100 with costs of 10, 20 and 30
    // leaves 40, which over a length of 8 shows as 5 per unit time.
    const double Balance = Sums.Profit - Sums.GiveUp - Sums.WaitCost - Sums.ServerCost;

    // The order is that of GeneralSummaryLabels. The shares and the money totals are shown even
    // when no job finished or the length is 0.
    return {
        Rate(Sums.Process),
        Rate(Sums.Wait),
        Rate(Sums.Wait + Sums.Process),
        Average(AvgProcess),
        Average(AvgWait),
        // Same precision as the two averages it adds up.
        Average(AvgWait + AvgProcess),
        FormatNumber(Sums.Shares.NoService, 5, 1, Settings),
        FormatNumber(Sums.Shares.NoWait, 3, 1, Settings),
        Money(Sums.Profit),
        Money(Sums.GiveUp),
        Money(Sums.WaitCost),
        Money(Sums.ServerCost),
        HasLength ? FormatNumber(Balance / Sums.Length, 7, 2, Settings) : NoValueText,
    };
}

TTextRows GeneralSummaryRows(const TGeneralSums& Sums, const TFormatSettings& Settings) {
    const auto Values = GeneralSummaryValues(Sums, Settings);
    TTextRows Rows;
    // Labels are translated here, at each call, while the array itself keeps the English keys.
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row)
        Rows.push_back({Tr("Results", GeneralSummaryLabels[Row]), Values[Row]});
    return Rows;
}

// Unrounded counterpart of GeneralSummaryValues, in the same row order. A missing figure is NaN
// rather than 0, so it cannot pass for a real result.
std::array<double, GeneralSummaryRowCount> GeneralSummaryNumbers(const TGeneralSums& Sums) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Wait = Sums.Wait;
    const double Process = Sums.Process;
    const double Profit = Sums.Profit;
    const double GiveUp = Sums.GiveUp;
    const double WaitCost = Sums.WaitCost;
    const double ServerCost = Sums.ServerCost;
    const std::size_t Jobs = Sums.Jobs;
    const TTimelineShares Shares = Sums.Shares;
    const double Length = Sums.Length;
    auto Rate = [&](double Total) { return Length > 0 ? Total / Length : NaN; };
    const double N = static_cast<double>(Jobs);
    // With no finished job both averages are NaN, and their sum, the time in system, becomes NaN
    // without a test of its own.
    const double AvgProcess = Jobs > 0 ? Process / N : NaN;
    const double AvgWait = Jobs > 0 ? Wait / N : NaN;
    return {
        Rate(Process),
        Rate(Wait),
        Rate(Wait + Process),
        AvgProcess,
        AvgWait,
        AvgWait + AvgProcess,
        Shares.NoService,
        Shares.NoWait,
        Profit,
        GiveUp,
        WaitCost,
        ServerCost,
        Rate(Profit - GiveUp - WaitCost - ServerCost),
    };
}
