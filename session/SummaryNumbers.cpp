#include "session/SummaryNumbers.h"

#include <limits>

#include "results/ServerSummary.h"
#include "results/Timeline.h"

std::array<double, GeneralSummaryRowCount> GeneralSummaryNumbers(const TSim& Sim) {
    return GeneralSummaryNumbers(GeneralSumsOf(Sim));
}

std::vector<TServerUtilisation> ServerUtilisations(const TSim& Sim) {
    return ServerUtilisations(Sim, TallyServers(Sim));
}

std::vector<TServerUtilisation> ServerUtilisations(const TSim& Sim,
                                                   const std::vector<TServerTally>& Tallies,
                                                   double WarmUp) {
    const double Clock = Sim.SimTime - WarmUp;
    std::vector<TServerUtilisation> Result;
    for (const auto& Server : Sim.Servers) {
        double Busy = 0;
        double Tallied = -1;
        for (const TServerTally& Tally : Tallies)
            if (Tally.ServerNbr == Server->ServerNbr) {
                Busy = Tally.BusyTime;
                Tallied = Tally.OnDutyTime;
                break;
            }
        // Over the time on duty, overtime included as the tally counts it: the whole measured
        // clock for a server without shifts.
        const double OnDuty = !Server->Shifts ? Clock
                              : Tallied >= 0  ? Tallied
                                              : Server->OnDutyTime(WarmUp, Sim.SimTime);
        Result.push_back({Server->ServerNbr, OnDuty > 0
                                                 ? Busy / OnDuty * 100
                                                 : std::numeric_limits<double>::quiet_NaN()});
    }
    return Result;
}
