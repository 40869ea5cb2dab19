#include "session/SummaryNumbers.h"

#include <limits>
#include <unordered_map>

std::vector<TServerUtilisation> ServerUtilisations(const TSim& Sim,
                                                   const std::vector<TServerTally>& Tallies,
                                                   double WarmUp) {
    const double Clock = Sim.SimTime - WarmUp;
    // The tallies by server number (the first of a number counts): a case may have as many
    // servers as jobs.
    std::unordered_map<std::int32_t, const TServerTally*> TallyOf;
    TallyOf.reserve(Tallies.size());
    for (const TServerTally& Tally : Tallies) TallyOf.try_emplace(Tally.ServerNbr, &Tally);
    std::vector<TServerUtilisation> Result;
    Result.reserve(Sim.Servers.size());
    for (const auto& Server : Sim.Servers) {
        // A server of several agents is one figure, per agent.
        if (!Server->IsFirstAgent()) continue;
        const auto Found = TallyOf.find(Server->ServerNbr);
        const TServerTally* Tally = Found == TallyOf.end() ? nullptr : Found->second;
        const double Busy = Tally ? Tally->BusyTime : 0;
        const double Tallied = Tally ? Tally->OnDutyTime : -1;
        // Over the time on duty, overtime included as the tally counts it (of all its agents
        // together): the whole measured clock of each agent for a server without shifts.
        const double OnDuty = !Server->Shifts ? Clock * Server->Agents
                              : Tallied >= 0
                                  ? Tallied
                                  : Server->OnDutyTime(WarmUp, Sim.SimTime) * Server->Agents;
        Result.push_back(
            {Server->ServerNbr,
             OnDuty > 0 ? Busy / OnDuty * 100 : std::numeric_limits<double>::quiet_NaN(),
             Tally ? static_cast<double>(Tally->Jobs) : 0, Busy});
    }
    return Result;
}
