// Independent replications of one model, side by side on several threads, and the statistics
// across them. Each replication has its own engine object and its own seed, derived from the
// base seed and the replication's index only, and its figures are stored by index: the results
// are the same whatever the number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/SimUnit.h"
#include "results/RunStatistics.h"

// The seed of replication Index (counted from 0). Replication 0 uses the base seed itself, so
// it repeats a single run with that seed.
std::uint64_t ReplicationSeed(std::uint64_t BaseSeed, int Index);

// Builds the model into a fresh engine (called once per replication, on its worker thread).
using TModelBuilder = std::function<void(TSim& Sim)>;
// The figures wanted from a finished replication (called on its worker thread), read from the
// engine's finished-job records, which are kept for it.
using TMeasure = std::function<std::vector<double>(const TSim& Sim, int Index)>;
// The same from the figures gathered during the run; no finished-job record is kept, so a
// replication needs memory for its waiting line only.
using TStreamedMeasure =
    std::function<std::vector<double>(const TSim& Sim, TRunStatistics& Statistics, int Index)>;

// Stops replications from another thread: the ones running end after their current event and
// no new one starts. Stopped replications give no figures (an empty list).
class TReplicationStop {
public:
    void StopAll();
    bool Requested() const { return FRequested; }
    // The same when a replication was about to exhaust the memory; the stop then says why.
    void StopForMemory();
    bool MemoryExhausted() const { return FMemory; }
    // Used by the workers.
    void Enter(TSim& Sim);
    void Leave(TSim& Sim);

private:
    std::atomic<bool> FRequested = false;
    std::atomic<bool> FMemory = false;
    std::mutex FLock;
    std::vector<TSim*> FRunning;
};

struct TReplicationPlan {
    int First = 0;  // the index of the first replication to run
    int Count = 1;
    int Threads = 1;  // at most Count are used
    std::uint64_t BaseSeed = 0;
    double RunLength = 0;
    // Counts finished replications, for a progress line; may be null.
    std::atomic<int>* Finished = nullptr;
    // Replication 0 keeps a row per finished job for the detail list (streamed measures).
    bool DetailsOfFirst = false;
    // Figures from this time on (see TRunStatistics::SetWarmUp).
    double WarmUp = 0;
    // May be null.
    TReplicationStop* Stop = nullptr;
};

// Runs replications First to First + Count - 1 and returns their figures in index order. An
// exception raised by the builder or the measure of any replication is raised again here, after all
// threads ended. Every replication's memory is watched (see TMemoryWatch): near its end all
// stop, through Plan.Stop when there is one, else with an exception that says why.
std::vector<std::vector<double>> RunReplications(const TReplicationPlan& Plan,
                                                 const TModelBuilder& Build,
                                                 const TMeasure& Measure);
std::vector<std::vector<double>> RunReplications(const TReplicationPlan& Plan,
                                                 const TModelBuilder& Build,
                                                 const TStreamedMeasure& Measure);

// Mean and half-width of the two-sided 95% confidence interval (Student t with n - 1 degrees
// of freedom) of the values that are numbers; NaN values are left out. The half-width is NaN
// with fewer than two values, the mean with none.
struct TMeanCI {
    double Mean = 0;
    double HalfWidth = 0;
    int Count = 0;
};
TMeanCI MeanWithCI(const std::vector<double>& Values);

// The next batch of a precision study, from one figure's values over the replications so far
// (none at first): ten, then as many more as the half-width so far says are needed (with a
// tenth more, since that estimate is itself uncertain), at least ten, until the 95% half-width
// is at most Target times the mean (0 then), or Most have run. Only the figures decide, so the
// batches are the same however many threads or processes run them.
int NextPrecisionBatch(const std::vector<double>& Values, double Target, int Most);

// The 0.975 quantile of Student's t distribution with Df degrees of freedom (Df >= 1).
double StudentT975(int Df);
