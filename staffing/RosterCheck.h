// A proposed roster put to the test: the staffed server replaced by one server per shift
// pattern used (that many agents, on duty in that pattern), replications run with the same
// seeds as the search, and every hour of the day judged against the targets from the jobs that
// arrived in it. Pure C++.
#pragma once

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "platform/StringTable.h"
#include "staffing/Roster.h"
#include "staffing/StaffingSearch.h"
#include "staffing/StudyRuns.h"

// The server table with the server whose number cell reads Number replaced by the roster: its
// lines once per shift of the roster, the first under its own number and the others under new
// numbers after the largest in the table, each with the shift's agents and pattern as shifts.
// An empty roster leaves the server out.
TStringTable RosterServers(const TStringTable& Servergrid, const std::string& Number,
                           const TRoster& Roster);

// One replication's figures for each hour of the day, of the jobs that arrived in it. Shares
// are fractions; NaN where the hour had no job to count.
struct THourlyRun {
    std::array<double, 24> WithinOfAnswered{}, WithinOfOffered{}, GaveUp{};
    std::array<double, 24> ArrivalsPerDay{}, OnDuty{};  // OnDuty: servers on duty on average
};

// Replications First to First + Count - 1 of the case (Case.Target the service level's wait),
// in index order; a stopped one gives no entry. Finished counts the replications done; may be
// null.
std::vector<THourlyRun> RunHourly(const TStudyCase& Case, int First, int Count,
                                  std::atomic<int>* Finished = nullptr);

struct THourCheck {
    TMeanCI Level, Abandon, ArrivalsPerDay, OnDuty;
    bool NoJobs = false;  // no job arrived in the hour in any replication: nothing to judge
    TVerdict Verdict = TVerdict::Unclear;
};

// Each hour judged as the staffing search judges a count (each target's interval wholly on its
// side: meets; one wholly on the wrong side: fails). The mean wait target is not judged by hour.
std::array<THourCheck, 24> CheckHours(const TStaffingTargets& Targets, bool OfOffered,
                                      const std::vector<THourlyRun>& Runs);
