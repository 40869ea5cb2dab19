#include "results/ServerSummary.h"

#include "results/TextForms.h"

const TTextRow& ServerSummaryCaptions() {
    static const TTextRow Captions = {"Server #", "Class", "Jobs", "Busy Time", "Utilization"};
    return Captions;
}

int FindServerEntry(const std::vector<TServerTally>& Entries, int InUse, std::int32_t ServerNbr) {
    for (int I = 0; I < InUse && I < static_cast<int>(Entries.size()); ++I)
        if (Entries[static_cast<std::size_t>(I)].ServerNbr == ServerNbr) return I;
    return -1;
}

std::vector<TServerTally> TallyServers(const TSim& Sim) {
    std::vector<TServerTally> Entries(Sim.Servers.size());
    int InUse = 0;
    auto Take = [&](std::int32_t ServerNbr) {
        int I = FindServerEntry(Entries, InUse, ServerNbr);
        if (I < 0) {
            // More numbers than model servers can only come from records the model does not
            // know; they still get an entry instead of writing past the table.
            if (InUse == static_cast<int>(Entries.size())) Entries.emplace_back();
            I = InUse++;
            Entries[static_cast<std::size_t>(I)].ServerNbr = ServerNbr;
        }
        return I;
    };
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
        Entry.BusyTime += Job->ProcessTime;
    }
    for (const auto& Server : Sim.Servers) Take(Server->ServerNbr);
    Entries.resize(static_cast<std::size_t>(InUse));
    return Entries;
}

TTextRows ServerSummaryRows(const TSim& Sim, const TFormatSettings& Settings) {
    TTextRows Rows;
    for (const TServerTally& Entry : TallyServers(Sim)) {
        const std::string Utilization =
            Sim.SimTime > 0 ? FormatNumber(Entry.BusyTime / Sim.SimTime * 100, 6, 1, Settings) + "%"
                            : NoValueText;
        Rows.push_back({std::to_string(Entry.ServerNbr), "All", std::to_string(Entry.Jobs),
                        FormatNumber(Entry.BusyTime, 6, 1, Settings), Utilization});
    }
    return Rows;
}
