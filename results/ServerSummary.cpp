#include "results/ServerSummary.h"

#include <algorithm>
#include <unordered_map>

#include "results/ExactSum.h"
#include "results/TextForms.h"

const TTextRow& ServerSummaryCaptions() {
    static const TTextRow Captions = {"Server #", "Class", "Jobs", "Busy Time", "Utilization"};
    return Captions;
}

namespace {

bool AnyAgents(const std::vector<TServerTally>& Tallies) {
    return std::any_of(Tallies.begin(), Tallies.end(),
                       [](const TServerTally& Tally) { return Tally.Agents != 1; });
}

}  // namespace

TTextRow ServerSummaryCaptions(const std::vector<TServerTally>& Tallies) {
    TTextRow Captions = ServerSummaryCaptions();
    if (!Tallies.empty() && Tallies.front().OnDutyTime >= 0) Captions.push_back(OnDutyCaption);
    if (AnyAgents(Tallies)) Captions.push_back(AgentsCaption);
    return Captions;
}

double OvertimeOf(const TCustQueueObj& Job) {
    if (!Job.Server || !Job.Server->Shifts) return 0;
    const double Start = Job.ArrivalTime + Job.WaitTime;
    return Job.Server->Shifts->OffDutyTime(Start, Start + Job.ProcessTime);
}

std::unordered_map<const TServer*, TExactSum> OvertimeByServer(const TSim& Sim) {
    std::unordered_map<const TServer*, TExactSum> Overtime;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Records())
        if (const double Extra = OvertimeOf(*Job); Extra > 0) Overtime[Job->Server].Add(Extra);
    return Overtime;
}

std::vector<TServerTally> TallyServers(const TSim& Sim) {
    std::vector<TServerTally> Entries(Sim.Servers.size());
    int InUse = 0;
    // Entries by server number: a case may have as many servers as jobs.
    std::unordered_map<std::int32_t, int> EntryOf;
    EntryOf.reserve(Sim.Servers.size());
    auto Take = [&](std::int32_t ServerNbr) {
        const auto [Found, New] = EntryOf.try_emplace(ServerNbr, InUse);
        if (New) {
            // More numbers than model servers can only come from records the model does not
            // know; they still get an entry instead of writing past the table.
            if (InUse == static_cast<int>(Entries.size())) Entries.emplace_back();
            Entries[static_cast<std::size_t>(InUse++)].ServerNbr = ServerNbr;
        }
        return Found->second;
    };
    // Busy times are exact sums, equal whatever order the jobs come in.
    std::vector<TExactSum> Busy(Entries.size());
    const TServer* Last = nullptr;
    int LastEntry = -1;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        if (!Job->Server) continue;
        // Consecutive jobs often share a server; skip the search for them.
        if (Job->Server != Last) {
            Last = Job->Server;
            LastEntry = Take(Last->ServerNbr);
        }
        TServerTally& Entry = Entries[static_cast<std::size_t>(LastEntry)];
        ++Entry.Jobs;
        if (Busy.size() < Entries.size()) Busy.resize(Entries.size());
        Busy[static_cast<std::size_t>(LastEntry)].Add(Job->ProcessTime);
    }
    for (const auto& Server : Sim.Servers) Take(Server->ServerNbr);
    Entries.resize(static_cast<std::size_t>(InUse));
    for (TServerTally& Entry : Entries)
        if (const TServer* Server = Sim.FindServer(Entry.ServerNbr)) Entry.Agents = Server->Agents;
    for (std::size_t I = 0; I < Entries.size() && I < Busy.size(); ++I)
        Entries[I].BusyTime = Busy[I].Value();
    const bool AnyShifts =
        std::any_of(Sim.Servers.begin(), Sim.Servers.end(),
                    [](const auto& Server) { return Server->Shifts.has_value(); });
    if (AnyShifts) {
        const auto Overtime = OvertimeByServer(Sim);
        // The agents of a server are on duty side by side: their times add up.
        std::unordered_map<std::int32_t, double> OnDuty;
        for (const auto& Server : Sim.Servers) {
            double& Time = OnDuty[Server->ServerNbr];
            Time += Server->OnDutyTime(0, Sim.SimTime);
            if (const auto Found = Overtime.find(Server.get()); Found != Overtime.end())
                Time += Found->second.Value();
        }
        for (TServerTally& Entry : Entries)
            if (const auto Found = OnDuty.find(Entry.ServerNbr); Found != OnDuty.end())
                Entry.OnDutyTime = Found->second;
    }
    return Entries;
}

TTextRows ServerSummaryRows(const TSim& Sim, const TFormatSettings& Settings) {
    return ServerSummaryRows(TallyServers(Sim), Sim.SimTime, Settings);
}

TTextRows ServerSummaryRows(const std::vector<TServerTally>& Tallies, double SimTime,
                            const TFormatSettings& Settings) {
    TTextRows Rows;
    const bool Agents = AnyAgents(Tallies);
    for (const TServerTally& Entry : Tallies) {
        const bool Shifts = Entry.OnDutyTime >= 0;
        // The on-duty time is that of all agents together already.
        const double Clock = Shifts ? Entry.OnDutyTime : SimTime * std::max(1, Entry.Agents);
        const std::string Utilization =
            Clock > 0 ? FormatNumber(Entry.BusyTime / Clock * 100, 6, 1, Settings) + "%"
                      : NoValueText;
        Rows.push_back({std::to_string(Entry.ServerNbr), "All", std::to_string(Entry.Jobs),
                        FormatNumber(Entry.BusyTime, 6, 1, Settings), Utilization});
        if (Shifts) Rows.back().push_back(FormatNumber(Entry.OnDutyTime, 6, 1, Settings));
        if (Agents) Rows.back().push_back(std::to_string(Entry.Agents));
    }
    return Rows;
}
