// Independent replications of one model, side by side on several threads, and the statistics
// across them. Each replication is a run session of its own, with its own engine object and its
// own seed, derived from the base seed and the replication's index only, and its figures are
// stored by index: the results are the same whatever the number of threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/SimUnit.h"
#include "results/GeneralSummary.h"
#include "results/MeanCI.h"
#include "results/QueueTheory.h"
#include "results/ReplicationMeans.h"
#include "results/RunStatistics.h"

class TRunSession;

// The seed of replication Index (counted from 0). Replication 0 uses the base seed itself, so
// it repeats a single run with that seed.
std::uint64_t ReplicationSeed(std::uint64_t BaseSeed, int Index);

// A server's figures in one replication.
struct TServerFigures {
    std::int32_t ServerNbr = 0;
    double Utilisation = 0;  // percent of the time measured; NaN if that is 0
    double Jobs = 0;
    double BusyTime = 0;
};

// A class's job counts in one replication.
struct TClassFigures {
    TLetter Letter;
    double Entered = 0, Processed = 0, GaveUp = 0, Total = 0, Waiting = 0;
};

// What one replication measured. The session fills the summary figures; the caller's part of
// the replication (see TReplicationPart) adds the figures of the monitors it made for it.
struct TReplicationFigures {
    // Row by row as in the general summary; NaN where the table shows "-".
    std::array<double, GeneralSummaryRowCount> General{};
    std::vector<TServerFigures> Servers;  // in model order
    std::vector<TClassFigures> Classes;   // in model order
    std::uint64_t FinishedJobs = 0;
    // The caller's: the service levels (as ServiceLevelNumbers lists them), the simulated value
    // of each theory row, each class's average waiting time in model order.
    std::vector<double> ServiceLevels;
    std::vector<double> Theory;
    std::vector<double> ClassWaits;
    // The table by hour of day as HourOfDayNumbers gives it; empty without the table.
    std::vector<double> HourOfDay;
};

// The summary figures of a session's finished run, as a replication gives them (the caller's
// own figures left empty).
TReplicationFigures SummaryFigures(TRunSession& Session);

// The figures as plain numbers and back, for sending them between processes.
void PackFigures(const TReplicationFigures& Figures, std::vector<double>& Packed);
// Reads one replication's figures at At and moves At past them.
TReplicationFigures UnpackFigures(const std::vector<double>& Packed, std::size_t& At);

// Builds the model into a fresh engine (called once per replication, on its worker thread).
using TModelBuilder = std::function<void(TSim& Sim)>;

// The caller's share of one replication: made on the replication's thread once its model is
// built (adding its own monitors to the session then), and asked for its figures once the run
// is over.
class TReplicationPart {
public:
    virtual ~TReplicationPart() = default;
    virtual void Measure(TRunSession& Session, int Index, TReplicationFigures& Figures) = 0;
};
// Makes the part of replication Index for its session; may return null for none.
using TMonitorFactory =
    std::function<std::unique_ptr<TReplicationPart>(TRunSession& Session, int Index)>;

// The part of a caller that makes no monitor and only reads each finished run (its session,
// with the engine's records where the plan keeps them) on the replication's thread.
using TAfterRun =
    std::function<void(TRunSession& Session, int Index, TReplicationFigures& Figures)>;
TMonitorFactory AfterRun(TAfterRun Measure);

// Stops replications from another thread: the ones running end after their current event and
// no new one starts. Stopped replications give no figures.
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
    // Replication 0 keeps a row per finished job for the detail list.
    bool DetailsOfFirst = false;
    // Each replication's engine keeps its finished-job records, for parts that read them.
    bool KeepRecords = false;
    // Figures from this time on (see TRunStatistics::SetWarmUp).
    double WarmUp = 0;
    // May be null.
    TReplicationStop* Stop = nullptr;
};

// Runs replications First to First + Count - 1 and returns their figures in index order; a
// stopped replication has none. An exception raised by the builder, a part or a run of any
// replication is raised again here, after all threads ended. Every replication's memory is
// watched (see TMemoryWatch): near its end all stop, through Plan.Stop when there is one, else
// with an exception that says why.
using TReplicationResults = std::vector<std::optional<TReplicationFigures>>;
TReplicationResults RunReplications(const TReplicationPlan& Plan, const TModelBuilder& Build,
                                    const TMonitorFactory& Parts = {});

// Hands the threads of RunDealtReplications their replications one at a time: the next one's
// place in Plan (0 for Plan.First), or -1 when there are no more. Called from several threads
// at once, and may wait until the next one is known (another process may hand them out).
using TReplicationDealer = std::function<int()>;
// One replication that ran or was stopped (no figures), by its place in the plan.
struct TDealtReplication {
    int Place = 0;
    std::optional<TReplicationFigures> Figures;
};
// Runs the replications Deal hands out, on at most Plan.Threads threads (Plan.Count is the
// most there can be), the way RunReplications runs its own; returns those that were taken, in
// no particular order. No thread takes one more once a replication failed or a stop was asked.
std::vector<TDealtReplication> RunDealtReplications(const TReplicationPlan& Plan,
                                                    const TReplicationDealer& Deal,
                                                    const TModelBuilder& Build,
                                                    const TMonitorFactory& Parts = {});

// The summary tables' means over the replications' figures (the servers, classes and theory
// rows of the first).
TReplicationMeans ReplicationMeansOf(const std::vector<TReplicationFigures>& Runs);
// The relative half-width a precision study achieved for one figure (NaN when not known), and
// whether that is within Target.
struct TPrecisionReached {
    double Achieved = 0;
    bool Reached = false;
};
TPrecisionReached PrecisionReached(const TMeanCI& Figure, double Target);

// The next batch of a precision study, from one figure's values over the replications so far
// (none at first): ten, then as many more as the half-width so far says are needed (with a
// tenth more, since that estimate is itself uncertain), at least ten, until the 95% half-width
// is at most Target times the mean (0 then), or Most have run. Only the figures decide, so the
// batches are the same however many threads or processes run them.
int NextPrecisionBatch(const std::vector<double>& Values, double Target, int Most);
