// Staffing by hour of the day, by simulation: for a case whose arrivals vary over the day, the
// fewest agents on duty in each hour that meet the targets in that hour. The counts are found by
// iteration, since an hour's jobs depend on the hours before it (a queue left at 9:00 is served
// at 9:05): each round simulates the plan and the plan with one agent fewer in every hour, with
// the same replication seeds, and sets every hour's count from its own figures; the rounds go
// on until no count changes, or up to a cap. An hour whose figures lie about its target can
// swing between two counts by chance; when a plan comes back, the replications are doubled. An
// hour that more agents do not make better (its jobs wait for another server) is held. The
// runs come from the caller, so the search can be tested on figures whose answer is known. Pure
// C++.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/StringTable.h"
#include "staffing/StaffingCase.h"
#include "staffing/StaffingSearch.h"
#include "staffing/StudyRuns.h"

// Agents on duty in each hour of the day (0:00-1:00 first), the form a roster is made from.
using THourCounts = std::array<int, 24>;

// One replication's figures for each hour of the day, of the jobs that arrived in it; NaN where
// the hour had no job to count.
struct THourSamples {
    std::array<TStaffSample, 24> Hours;
};

// Replications First to First + Count - 1 (the same seeds for every plan) with Counts on duty.
// Fewer samples than asked for means the runs were stopped.
using THourlyEvaluator =
    std::function<std::vector<THourSamples>(const THourCounts& Counts, int First, int Count)>;

struct THourlyPlan {
    THourCounts FirstGuess{};
    int Most = 100000;              // the most agents in one hour
    int Replications = 40;          // of each plan simulated in a round, at first
    int MaxReplications = 640;      // of each plan: where a plan comes back, they are doubled
    int MaxRounds = 50;             // the cap: rounds after which the search stops unsettled
    std::function<bool()> Stopped;  // may be empty
};

struct THourFigures {
    TMeanCI Level, Abandon, MeanWait;
    bool NoJobs = false;  // no job arrived in the hour in any replication: nothing to fall short of
    TVerdict Verdict = TVerdict::Unclear;
};

struct THourlyRound {
    THourCounts Counts{};
    int Replications = 0;
    std::array<THourFigures, 24> Hours;  // with Counts
    std::array<THourFigures, 24> Fewer;  // with one agent fewer in every hour that has one
};

struct THourlyResult {
    std::vector<THourlyRound> Rounds;
    THourCounts Counts{};  // the last plan simulated: the answer when Settled
    std::array<THourFigures, 24> Hours;
    // Hours of the last plan not met whose last agent was seen to make them no better (their
    // figures short of a target no better than with that agent fewer, the same seeds): more
    // agents of this server do not bring them to their targets, so they are held at that count
    // instead of raised by one a round to the cap.
    std::array<bool, 24> NotReachable{};
    bool Settled = false;  // a round changed no count (the hours not reachable held)
    bool Stopped = false;
};

// Each hour's figures over the replications, judged as the staffing search judges a count.
std::array<THourFigures, 24> HourFigures(const TStaffingTargets& Targets,
                                         const std::vector<THourSamples>& Runs);

THourlyResult SearchHourlyStaffing(const TStaffingTargets& Targets, const THourlyPlan& Plan,
                                   const THourlyEvaluator& Evaluate);

// The server table with the server whose number cell reads Number staffed by Counts: agent k
// (from 1) is on duty in the hours that need at least k agents, and the agents with the same
// hours are one server of that many agents with those hours as its shifts; the first keeps the
// server's number, the others take new numbers after the largest in the table. Each keeps the
// server's lines, name and closing; the agents on duty all day have no shifts.
TStringTable HourlyServers(const TStringTable& Servergrid, const std::string& Number,
                           const THourCounts& Counts);

// Replications First to First + Count - 1 of the case, each hour's figures of the jobs that
// arrived in it (the level as OfOffered counts it), in index order; a stopped one gives none.
std::vector<THourSamples> RunByHour(const TStudyCase& Case, bool OfOffered, int First, int Count);

// The factor of a class's arrival profile averaged over each hour of the day.
std::array<double, 24> HourFactors(const TArrivalProfile& Profile);

// Each hour's count by the formulas, the hour taken as stationary with the arrival rate of the
// case's one class times the hour's factor (Erlang A where patience is exponential, else
// Erlang C); none where the formulas do not hold. 0 in an hour without arrivals.
std::optional<THourCounts> ErlangByHour(const TStaffingAnalysis& Analysis,
                                        const std::array<double, 24>& Factors,
                                        const TStaffingTargets& Targets, int Most);
