// The search for the fewest agents of one server that meet every target with 95% confidence,
// by simulation: each count of agents tried is run with the same replication seeds, with more
// replications until its confidence interval lies wholly on one side of each target (or a cap
// is reached), and the counts tried walk from a first guess to the pair of neighbours where the
// targets start to be met. The runs themselves come from the caller, so the search can be tested
// on figures whose answer is known.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "session/Replications.h"

struct TStaffingTargets {
    // The share (0 to 1) of jobs that must wait at most LevelWait; none: no such target.
    std::optional<double> Level;
    double LevelWait = 0;
    bool OfOffered = false;             // the share of all offered jobs, else of the answered ones
    std::optional<double> MaxAbandon;   // the largest share that may give up
    std::optional<double> MaxWaitMean;  // the longest mean wait
};

// One replication's figures for a count of agents; NaN where the run had nothing to count.
struct TStaffSample {
    double Level = 0;  // as the targets count it (of offered or of answered)
    double Abandon = 0;
    double MeanWait = 0;
};

// Replications First to First + Count - 1 (the same seeds for every count) with Agents agents.
// Fewer samples than asked for means the runs were stopped.
using TStaffEvaluator = std::function<std::vector<TStaffSample>(int Agents, int First, int Count)>;

enum class TVerdict { Meets, Fails, Unclear };

// The verdict as the reports name it.
inline const char* VerdictText(TVerdict Verdict) {
    switch (Verdict) {
        case TVerdict::Meets:
            return "meets";
        case TVerdict::Fails:
            return "fails";
        default:
            return "unclear";
    }
}

struct TStaffingPlan {
    int FirstGuess = 1;
    int Most = 100000;              // the most agents tried
    int FirstBatch = 10;            // replications of a count at first
    int MaxReplications = 1280;     // of one count
    std::function<bool()> Stopped;  // may be empty
    // An indifference zone for the shares (the service level, the share giving up), as a
    // fraction: a count whose interval of such a share lies wholly within this of its target is
    // judged by its mean, since more replications would only tell apart figures closer than
    // the zone. 0: none, every count is run until its interval is clear or the cap is reached.
    double Indifference = 0;
};

struct TCountTrial {
    int Agents = 0;
    int Replications = 0;
    TMeanCI Level, Abandon, MeanWait;
    TVerdict Verdict = TVerdict::Unclear;  // Unclear: still not clear at the cap
    bool ByMean = false;  // judged by the mean of a share within the indifference zone
};

struct TStaffingResult {
    std::vector<TCountTrial> Trials;  // by count of agents
    std::optional<int> Answer;        // none: even Most agents did not meet every target
    bool Stopped = false;
};

// Whether figures with these intervals meet the targets: Meets when every interval lies wholly
// on the right side of its target, Fails when one lies wholly on the wrong side.
TVerdict VerdictOf(const TStaffingTargets& Targets, const TMeanCI& Level, const TMeanCI& Abandon,
                   const TMeanCI& MeanWait);

// How many replications a count should have in all after Done, so that an unclear verdict
// becomes clear: from the half-widths so far, at least a first batch more, at most four times
// as many, at most Plan.MaxReplications. Only the figures decide, so the batches are the same
// whatever the number of threads.
int NextReplications(const TStaffingTargets& Targets, const TStaffingPlan& Plan,
                     const TCountTrial& SoFar);

TStaffingResult SearchStaffing(const TStaffingTargets& Targets, const TStaffingPlan& Plan,
                               const TStaffEvaluator& Evaluate);
