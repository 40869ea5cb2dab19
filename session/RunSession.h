// One run of a case, prepared and carried out the same way for every caller: the desktop
// program's Run command, the batch runner and each replication. It builds the model, refuses
// what cannot run soundly (with the one message the user sees), seeds the random source, runs
// the engine with the result figures gathered as the run goes, and can be stopped from any
// thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "platform/StringTable.h"
#include "results/RunStatistics.h"
#include "session/MemoryWatch.h"

// The refusal for a model without a class or without a server.
extern const char* const NoClassOrServerText;

class TRunSession {
public:
    explicit TRunSession(TSim& Sim) : FSim(Sim) {}
    TRunSession(const TRunSession&) = delete;
    TRunSession& operator=(const TRunSession&) = delete;

    TSim& Sim() const { return FSim; }

    // Builds the model from the tables and checks that it can run: the message that refuses
    // it (one sentence naming the row at fault), or empty when it may run. A cell that does not
    // convert raises EConvertError with its message, and nothing more is checked.
    std::string Prepare(const TStringTable& Custgrid, const TStringTable& Servergrid,
                        int UnitsIndex, const TFormatSettings& Settings = FormatSettings);

    // The guard against a run of RunLength that would never end or not fit in memory, for what
    // this session keeps per finished job: the message that refuses it, or empty. Call it after
    // Prepare has accepted the case, with KeepDetails and KeepRecords set.
    // RunsAtOnce runs of this kind side by side (replications) share the memory.
    std::string CheckRunLength(const TStringTable& Custgrid, double RunLength,
                               const TFormatSettings& Settings = FormatSettings,
                               int RunsAtOnce = 1) const;
    // Bytes kept per finished job: a detail row, the engine's record where records are kept,
    // and what the caller keeps besides.
    double BytesPerFinishedJob() const;
    double CallerBytesPerFinishedJob = 0;

    // A fixed seed makes the run repeatable; without one the engine's own setting holds (the
    // clock, unless its FixedSeed is set).
    std::optional<std::uint64_t> Seed;
    // Keep a row per finished job for the detail list.
    bool KeepDetails = false;
    // Figures from this time on (see TRunStatistics::SetWarmUp); 0: from the start.
    double WarmUp = 0;
    // Keep the finished-job records in the engine as well (for callers that read them).
    bool KeepRecords = false;

    // Monitors of the caller, told of every event of the following runs after the session's
    // own statistics, in the order added. Not owned.
    void AddMonitor(TSimMonitor& Monitor);
    void RemoveMonitor(TSimMonitor& Monitor);
    // Called on the run's thread once a run has ended and its statistics are complete.
    std::function<void(TRunSession& Session)> OnRunFinished;

    // Runs the prepared model for RunLength on the calling thread and returns when the run is
    // over: at its length, or after the event in hand when Stop was asked for.
    void Run(double RunLength);
    // Ends a run in progress after its current event; callable from any thread.
    void Stop() {
        FStopRequested = true;
        FSim.Stopped = true;
    }
    // The engine clears its stop request when its loop begins; whoever watches a run calls
    // this now and then so that a stop asked for just before that moment is not lost.
    void KeepStopping() {
        if (FStopRequested) FSim.Stopped = true;
    }
    bool StopRequested() const { return FStopRequested; }
    bool Running() const { return FSim.Running(); }

    TRunStatistics& Statistics() { return FStatistics; }
    const TRunStatistics& Statistics() const { return FStatistics; }

private:
    TSim& FSim;
    TRunStatistics FStatistics;
    std::vector<TSimMonitor*> FMonitors;
    std::atomic<bool> FStopRequested = false;
    // Every run is watched: near the memory's end it stops as Stop does, and says why.
    TMemoryWatch FMemoryWatch{[this] { Stop(); }};
};
