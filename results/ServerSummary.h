// The server summary: per server the jobs it finished, its busy time and its utilisation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "results/ResultRows.h"

constexpr int ServerSummaryColCount = 5;

// The caption row.
TTextRow ServerSummaryCaptions();

struct TServerTally {
    std::int32_t ServerNbr = 0;
    std::int32_t Jobs = 0;
    double BusyTime = 0;  // process time of the finished jobs it served
    // The time it was on duty over the measured clock when some server of the model has
    // shifts; negative otherwise (every server on duty the whole clock).
    double OnDutyTime = -1;
    // How many identical agents the server stands for: its busy time and its on-duty time are
    // theirs together, its utilisation that of one agent.
    std::int32_t Agents = 1;
};

// The caption of the column the summary gains after "Utilization" when some server has shifts.
inline constexpr const char* OnDutyCaption = TrNoop("Results", "On duty");
// The caption of the last column, which the summary gains when some server stands for several
// agents.
inline constexpr const char* AgentsCaption = TrNoop("Results", "Agents");

// The caption row for these tallies: the described one, with the columns the rows carry.
TTextRow ServerSummaryCaptions(const std::vector<TServerTally>& Tallies);

// The body rows below the caption, one per server. Utilisation is busy time over the final
// clock SimTime; "-" when that clock never moved. When the tallies have on-duty times it is
// busy time over on-duty time instead, and each row ends with the on-duty time (of all its
// agents together). When some server has several agents, each row ends with their count.
TTextRows ServerSummaryRows(const std::vector<TServerTally>& Tallies, double SimTime,
                            const TFormatSettings& Settings = FormatSettings);
