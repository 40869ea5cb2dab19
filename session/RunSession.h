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

#include "case/CaseFile.h"
#include "case/StudySettings.h"
#include "engine/SimUnit.h"
#include "platform/FormatSettings.h"
#include "platform/StringTable.h"
#include "results/RunStatistics.h"
#include "session/MemoryWatch.h"

// The refusal for a model without a class or without a server.
extern const char* const NoClassOrServerText;

// Everything a run is asked with, as either program has it: the case tables and time unit, the
// run length and study settings as typed (or as the case file holds them, with what the command
// line puts in their place), the target wait, what the run keeps and how many runs go at once.
struct TRunRequest {
    const TStringTable* Custgrid = nullptr;  // not owned; both must be set
    const TStringTable* Servergrid = nullptr;
    int UnitsIndex = -1;
    TFormatSettings Settings = FormatSettings;  // how the cells' numbers are read
    // Rows whose file value was too large for a number: refused until the row is changed.
    std::vector<TTooLargeValue> TooLarge;

    std::string RunLengthText;
    // A run length given besides the text, which is then not read (the batch runner's --runtime).
    std::optional<double> RunLength;
    // Said after a refusal of the text, where something else can give the length.
    std::string RunLengthAdvice;

    // The study settings' texts, and the places a refusal names them by.
    std::string SeedText, ReplicationsText, WarmUpText;
    TStudyTextPlaces StudyPlaces;
    // What takes the texts' place where given (the batch runner's options). A precision study
    // asked for here runs at most MostReplications (0: the default most).
    std::optional<std::uint64_t> Seed;
    std::optional<int> Replications;
    double Precision = 0;
    int MostReplications = 0;
    std::optional<double> WarmUp;
    std::string WarmUpPlace;  // where WarmUp came from, for its refusal

    std::optional<double> Target;  // the service level's target wait
    // What is kept per finished job: a detail row, the engine's record, and the caller's own.
    bool KeepDetails = false;
    bool KeepRecords = false;
    double CallerBytesPerFinishedJob = 0;
    // The table by hour of day keeps each served job's wait, for the cases that have it.
    bool KeepHourOfDay = false;
    // At most this many runs of a study go side by side and share the memory.
    int RunsAtOnce = 1;
};

// Why a request cannot run: the one message the user sees, and which part of the request it
// is about (a refused run length sends the desktop program's user to the box that holds it).
struct TRunRefusal {
    enum class TPart { None, Case, RunLength, Study, Guard };
    TPart Part = TPart::None;
    std::string Text;
    explicit operator bool() const { return Part != TPart::None; }
};

// A request the session accepted, with its settings resolved.
struct TAcceptedRun {
    double RunLength = 0;
    // The seed (none: the clock), the replications (with a precision, the most that may run),
    // the precision and the warm-up, the request's own before the texts'.
    TStudySettings Study;
    // The texts' own settings, before the request's took their place.
    TStudySettings Texts;
    std::optional<double> Target;
    // The replications planned (the most, for a precision study), and how many of them run
    // side by side.
    int RunsAtOnce = 1;
};

class TRunSession {
public:
    explicit TRunSession(TSim& Sim) : FSim(Sim) {}
    TRunSession(const TRunSession&) = delete;
    TRunSession& operator=(const TRunSession&) = delete;

    TSim& Sim() const { return FSim; }

    // The one door into a run: builds the model from the request's tables and checks the whole
    // request, returning the first refusal in this order, the same for every caller: the case
    // tables (the row at fault, then a missing class or server), values of the file too large
    // for a number, the run length, the study settings' texts, a warm-up that leaves nothing to
    // measure, and last the guard against a run that would never end or not fit in memory.
    // Once accepted, the session keeps what the request asked it to (details, records, warm-up)
    // and Accepted() has the resolved settings. A cell that does not convert raises
    // EConvertError with its message, and nothing more is checked.
    TRunRefusal Check(const TRunRequest& Request);
    const TAcceptedRun& Accepted() const { return FAccepted; }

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
    // Called on the run's thread when the memory watch stops the run, after the stop (the
    // replications of a study then stop too).
    std::function<void()> OnMemoryExhausted;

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
    TAcceptedRun FAccepted;
    std::vector<TSimMonitor*> FMonitors;
    std::atomic<bool> FStopRequested = false;
    // Every run is watched: near the memory's end it stops as Stop does, and says why.
    TMemoryWatch FMemoryWatch{[this] {
        Stop();
        if (OnMemoryExhausted) OnMemoryExhausted();
    }};
};
