#include "results/GeneralSummary.h"

#include "results/Statsrec.h"
#include "results/TextForms.h"
#include "results/Timeline.h"

const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryLabels = {
    "Avg. # being processed",
    "Avg # waiting",
    "Avg # in system",
    "Avg process time",
    "Avg waiting time",
    "Avg time in system",
    "Prob of 0 customers being processed",
    "Prob of 0 customers waiting",
    "Total profit from processed jobs",
    "Total cost of give-ups",
    "Total cost of waiting for service",
    "Total server cost",
    "Total Profit/loss per unit time",
};

std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TSim& Sim, const TFormatSettings& Settings) {
    TStatsrec WaitStats;
    TStatsrec ProcessStats;
    TStatsrec ProfitStats;
    TStatsrec GiveUpStats;
    TStatsrec WaitCostStats;
    TStatsrec ServerCostStats;

    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        WaitStats.AddValue(Job->WaitTime);
        ProcessStats.AddValue(Job->ProcessTime);
        const TCustomerClass* Class = Job->JobClass;
        const double WaitCostRate = Class ? Class->WaitCostRate : 0;
        if (Job->EventKind == TEventKind::Departure) {
            ProfitStats.AddValue(Class ? Class->JobProfit : 0);
            WaitCostStats.AddValue(WaitCostRate * Job->WaitTime);
        } else if (Job->EventKind == TEventKind::MaxWaitExceeded) {
            GiveUpStats.AddValue(Class ? Class->GiveUpCost : 0);
            WaitCostStats.AddValue(WaitCostRate * Job->WaitTime);
        }
    }
    for (const auto& Server : Sim.Servers) ServerCostStats.AddValue(Server->CostRate * Sim.EndTime);

    const TTimelineShares Shares = TimelineShares(Sim.DoneQueue);

    // Rates need a run length and averages need a finished job; without them there is no
    // value to show, rather than a division by zero.
    const bool HasLength = Sim.EndTime > 0;
    const bool HasJobs = WaitStats.Count > 0;
    auto Rate = [&](double Total) {
        return HasLength ? FormatNumber(Total / Sim.EndTime, 5, 2, Settings) : NoValueText;
    };
    auto Money = [&](double Total) { return FormatNumber(Total, 7, 2, Settings); };
    const double AvgProcess = HasJobs ? ProcessStats.Sum / ProcessStats.Count : 0;
    const double AvgWait = HasJobs ? WaitStats.Sum / WaitStats.Count : 0;
    auto Average = [&](double Value) {
        return HasJobs ? FormatNumber(Value, 5, 2, Settings) : NoValueText;
    };
    const double Balance =
        ProfitStats.Sum - GiveUpStats.Sum - WaitCostStats.Sum - ServerCostStats.Sum;

    return {
        Rate(ProcessStats.Sum),
        Rate(WaitStats.Sum),
        Rate(WaitStats.Sum + ProcessStats.Sum),
        Average(AvgProcess),
        Average(AvgWait),
        // Same precision as the two averages it adds up.
        Average(AvgWait + AvgProcess),
        FormatNumber(Shares.NoService, 5, 1, Settings),
        FormatNumber(Shares.NoWait, 3, 1, Settings),
        Money(ProfitStats.Sum),
        Money(GiveUpStats.Sum),
        Money(WaitCostStats.Sum),
        Money(ServerCostStats.Sum),
        HasLength ? FormatNumber(Balance / Sim.EndTime, 7, 2, Settings) : NoValueText,
    };
}

TTextRows GeneralSummaryRows(const TSim& Sim, const TFormatSettings& Settings) {
    const auto Values = GeneralSummaryValues(Sim, Settings);
    TTextRows Rows;
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row)
        Rows.push_back({GeneralSummaryLabels[Row], Values[Row]});
    return Rows;
}
