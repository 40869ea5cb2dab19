/*
 * Turns per-server tallies into the text table of the server summary. Five fixed captions come
 * first, then optional columns for on-duty time and agent count. The caption and row functions
 * decide on those columns separately, so both must be given the same tallies.
 */
#include "results/ServerSummary.h"

#include <algorithm>

#include "platform/Messages.h"
#include "results/TextForms.h"

TTextRow ServerSummaryCaptions() {
    return {Tr("Results", "Server #"), Tr("Results", "Class"), Tr("Results", "Jobs"),
            Tr("Results", "Busy Time"), Tr("Results", "Utilization")};
}

namespace {

bool AnyAgents(const std::vector<TServerTally>& Tallies) {
    return std::any_of(Tallies.begin(), Tallies.end(),
                       [](const TServerTally& Tally) { return Tally.Agents != 1; });
}

}  // namespace

TTextRow ServerSummaryCaptions(const std::vector<TServerTally>& Tallies) {
    TTextRow Captions = ServerSummaryCaptions();
    // The first tally speaks for all here, while the rows test each server: on-duty times must be
    // set for every tally or for none, or cells land under the wrong caption.
    if (!Tallies.empty() && Tallies.front().OnDutyTime >= 0)
        Captions.push_back(Tr("Results", OnDutyCaption));
    if (AnyAgents(Tallies)) Captions.push_back(Tr("Results", AgentsCaption));
    return Captions;
}

TTextRows ServerSummaryRows(const std::vector<TServerTally>& Tallies, double SimTime,
                            const TFormatSettings& Settings) {
    TTextRows Rows;
    const bool Agents = AnyAgents(Tallies);
    const std::string All = Tr("Results", "All");
    for (const TServerTally& Entry : Tallies) {
        const bool Shifts = Entry.OnDutyTime >= 0;
        // The on-duty time is that of all agents together already.
        const double Clock = Shifts ? Entry.OnDutyTime : SimTime * std::max(1, Entry.Agents);
        // For example, 30 busy over a clock of 100 with two agents is 30 / 200, so 15 percent. A
        // zero clock gives NoValueText, not a division.
        const std::string Utilization =
            Clock > 0 ? FormatNumber(Entry.BusyTime / Clock * 100, 6, 1, Settings) + "%"
                      : NoValueText;
        Rows.push_back({std::to_string(Entry.ServerNbr), All, std::to_string(Entry.Jobs),
                        FormatNumber(Entry.BusyTime, 6, 1, Settings), Utilization});
        if (Shifts) Rows.back().push_back(FormatNumber(Entry.OnDutyTime, 6, 1, Settings));
        if (Agents) Rows.back().push_back(std::to_string(Entry.Agents));
    }
    return Rows;
}
