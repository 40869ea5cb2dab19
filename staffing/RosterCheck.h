// A proposed roster put to the test: the staffed server replaced by one server per shift
// pattern used (that many agents, on duty in that pattern), replications run with the same
// seeds as the search (RunHourly), and every hour of the day judged against the targets from
// the jobs that arrived in it. Pure C++.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/StringTable.h"
#include "staffing/HourlyRuns.h"
#include "staffing/Roster.h"
#include "staffing/StaffingSearch.h"
#include "staffing/StudyRuns.h"

// The server table with the server whose number cell reads Number replaced by the roster: its
// lines once per shift of the roster, the first under its own number and the others under new
// numbers after the largest in the table, each with the shift's agents and pattern as shifts.
// An empty roster leaves the server out.
TStringTable RosterServers(const TStringTable& Servergrid, const std::string& Number,
                           const TRoster& Roster);

struct THourCheck {
    TMeanCI Level, Abandon, ArrivalsPerDay, OnDuty;
    bool NoJobs = false;  // no job arrived in the hour in any replication: nothing to judge
    TVerdict Verdict = TVerdict::Unclear;
};

// Each hour judged as the staffing search judges a count (each target's interval wholly on its
// side: meets; one wholly on the wrong side: fails). The mean wait target is not judged by hour.
std::array<THourCheck, 24> CheckHours(const TStaffingTargets& Targets, bool OfOffered,
                                      const std::vector<THourlyRun>& Runs);
