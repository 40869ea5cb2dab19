/*
 * Turns a finished simulation into the plain numbers of the general summary and into a busy
 * percentage for each server. The job totals come from one pass over the done queue, the shares
 * from TimelineShares and the busy times from TallyServers; the simulation itself is only read. A
 * figure without a basis, such as an average over no jobs, comes out as NaN and not as zero.
 */
#include "cli/SummaryNumbers.h"

#include <limits>

#include "results/ServerSummary.h"
#include "results/Timeline.h"

std::array<double, GeneralSummaryRowCount> GeneralSummaryNumbers(const TSim& Sim) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    double Wait = 0;
    double Process = 0;
    double Profit = 0;
    double GiveUp = 0;
    double WaitCost = 0;
    std::size_t Jobs = 0;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        ++Jobs;
        Wait += Job->WaitTime;
        Process += Job->ProcessTime;
        const TCustomerClass* Class = Job->JobClass;
        // A job without a class still counts in the times and averages, but has no rates to
        // charge.
        if (!Class) continue;
        if (Job->EventKind == TEventKind::Departure) {
            Profit += Class->JobProfit;
            WaitCost += Class->WaitCostRate * Job->WaitTime;
        } else if (Job->EventKind == TEventKind::MaxWaitExceeded) {
            GiveUp += Class->GiveUpCost;
            WaitCost += Class->WaitCostRate * Job->WaitTime;
        }
    }
    double ServerCost = 0;
    for (const auto& Server : Sim.Servers) ServerCost += Server->CostRate * Sim.EndTime;
    const TTimelineShares Shares = TimelineShares(Sim.DoneQueue);

    const double Length = Sim.EndTime;
    auto Rate = [&](double Total) { return Length > 0 ? Total / Length : NaN; };
    const double N = static_cast<double>(Jobs);
    const double AvgProcess = Jobs > 0 ? Process / N : NaN;
    const double AvgWait = Jobs > 0 ? Wait / N : NaN;
    // A figure is known only by its position here, and a value too few would still compile,
    // leaving a zero at the end.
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

std::vector<TServerUtilisation> ServerUtilisations(const TSim& Sim) {
    const std::vector<TServerTally> Tallies = TallyServers(Sim);
    std::vector<TServerUtilisation> Result;
    for (const auto& Server : Sim.Servers) {
        // A server without a tally stays at 0%; 6 busy units in a SimTime of 8 give 75.
        double Busy = 0;
        for (const TServerTally& Tally : Tallies)
            if (Tally.ServerNbr == Server->ServerNbr) {
                Busy = Tally.BusyTime;
                break;
            }
        Result.push_back({Server->ServerNbr, Sim.SimTime > 0
                                                 ? Busy / Sim.SimTime * 100
                                                 : std::numeric_limits<double>::quiet_NaN()});
    }
    return Result;
}
