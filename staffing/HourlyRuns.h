// What the studies by hour of the day share: replications of a case measured hour by hour (of
// the jobs that arrived in each hour), and a server laid out as groups of agents, each group
// with its own hours on duty. The search by hour lays its plan out this way, the roster check
// its shifts. Pure C++.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "platform/StringTable.h"
#include "staffing/StudyRuns.h"

// One replication's figures for each hour of the day, of the jobs that arrived in it. Shares
// are fractions; NaN where the hour had no job to count.
struct THourlyRun {
    std::array<double, 24> WithinOfAnswered{}, WithinOfOffered{}, GaveUp{};
    std::array<double, 24> MeanWait{};                  // of the served jobs
    std::array<double, 24> ArrivalsPerDay{}, OnDuty{};  // OnDuty: servers on duty on average
};

// Replications First to First + Count - 1 of the case (Case.Target the service level's wait),
// in index order; a stopped one gives no entry. Finished counts the replications done; may be
// null.
std::vector<THourlyRun> RunHourly(const TStudyCase& Case, int First, int Count,
                                  std::atomic<int>* Finished = nullptr);

// Agents on duty together: how many, and their hours as a server's shifts ("" for all day).
struct TAgentGroup {
    std::string Shifts;
    int Agents = 1;
};

// The server table with the server whose number cell reads Number replaced by Groups: its lines
// once per group, the first under its own number and the others under new numbers after the
// largest in the table, each with the group's agents and shifts, after the other servers' lines.
// No group leaves the server out.
TStringTable ServerInGroups(const TStringTable& Servergrid, const std::string& Number,
                            const std::vector<TAgentGroup>& Groups);
