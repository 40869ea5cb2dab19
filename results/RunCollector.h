// What a run's charts and service levels need, gathered during the run by one engine monitor:
// the jobs waiting and in service over time, and per class and for all classes the waiting
// times and times in system of the served jobs (as quantile sketches), the longest wait, the
// jobs that waited at all, gave up, or waited at most a target known before the run. Nothing
// is kept per job, so the memory does not grow with the run.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/SimUnit.h"
#include "results/JobsOverTime.h"
#include "results/QuantileSketch.h"
#include "results/QueueTheory.h"

// Figures of one population: all classes, or one class.
struct TPopulationTally {
    std::uint64_t Served = 0;
    std::uint64_t GaveUp = 0;
    std::uint64_t Waited = 0;        // served jobs that waited longer than 0
    std::uint64_t WithinTarget = 0;  // served jobs that waited at most the target
    double WaitSum = 0;              // of the served jobs
    TQuantileSketch Wait;            // waiting times of the served jobs
    TQuantileSketch System;          // times in system (wait + process) of the served jobs
};

enum class TSeriesKind { Waiting = 0, InService = 1 };

class TRunCollector final : public TSimMonitor {
public:
    // With a target, the served jobs that waited at most that long are counted as they go.
    explicit TRunCollector(std::optional<double> Target = std::nullopt) : FTarget(Target) {}

    // The jobs-over-time buckets are drawn only by the Charts page. A caller that draws no
    // chart (the batch runner) leaves them out before the run and saves most of the collector's
    // cost per job: the collector then counts the jobs waiting itself, to the same peaks.
    void SetSeriesKept(bool Kept) { FSeriesKept = Kept; }
    bool SeriesKept() const { return FSeriesKept; }

    void RunStarted(const TSim& Sim) override;
    void Arrived(const TCustQueueObj& Job, double Time) override;
    void ServiceStarted(const TCustQueueObj& Job, double Time) override;
    void Departed(const TCustQueueObj& Job, double Time) override;
    void GaveUp(const TCustQueueObj& Job, double Time) override;
    void RunEnded(const TSim& Sim) override;

    // After a run. Population 0 is all classes, 1 to ClassCount() the classes in model order.
    std::size_t ClassCount() const { return FLetters.size(); }
    std::size_t PopulationCount() const { return FLetters.size() + 1; }
    const TLetter& Letter(std::size_t Population) const;  // "" for all classes
    const TPopulationTally& Tally(std::size_t Population) const;
    // The most jobs of a population that waited at once.
    std::int32_t PeakWaiting(std::size_t Population) const;
    // The series of a population; with one class its series are those of all classes. Empty
    // unless the series were kept.
    std::size_t SeriesOf(std::size_t Population, TSeriesKind Kind) const;
    const TJobsOverTime& Series() const { return FSeries; }
    std::optional<double> Target() const { return FTarget; }
    // Jobs that arrived before this time count in no tally (the series still show them).
    void SetWarmUp(double WarmUp) { FWarmUp = WarmUp; }

    double EndTime() const { return FEndTime; }  // the run length
    double SimTime() const { return FSimTime; }  // the final clock
    bool Ended() const { return FEnded; }
    // What the theory compares with; NaN where the run measured nothing. Without the series
    // the time averages are kept only for a case whose theory reads them (Erlang C).
    TSimulatedFigures Simulated() const;
    // The model's theory, found at the start of the run.
    const TTheoryCase& Theory() const { return FTheory; }

private:
    // The population of a job's class: the engine numbers the classes in model order before
    // the run starts (and before this collector hears of it).
    std::size_t ClassIndex(const TCustomerClass* Class) const {
        const std::size_t I = Class->EngineIndex;
        return I < FClassCount ? I + 1 : 0;
    }

    using TLevel = TJobsOverTime::TLevel;
    // A job leaves the waiting line (into service, Less 1 if a server took it the instant it
    // came, or giving up): the count before it is the most since the last one left.
    void LeaveWaiting(TLevel* L, std::size_t Class, std::int32_t Less) const {
        auto Leave = [Less](TLevel& Level) {
            Level.See(Less);
            Level.Down();
        };
        Leave(L[0]);
        if (FSplit) Leave(L[2 * Class]);
    }
    // Job is about to leave its line; Less is 1 when it never waited. Without the series, or
    // with a warm-up.
    void SeeLines(const TCustQueueObj& Job, std::int32_t Less);
    // A job that arrived before the warm-up came (+1) or left its line or was served (-1).
    void Early(const TCustQueueObj& Job, std::int32_t Change);
    [[gnu::noinline]] void ArrivedAs(const TCustQueueObj& Job, double Time);
    template <bool Charted>
    [[gnu::noinline]] void ServiceStartedAs(const TCustQueueObj& Job, double Time);
    template <bool Charted>
    [[gnu::noinline]] void DepartedAs(const TCustQueueObj& Job, double Time);
    template <bool Charted>
    [[gnu::noinline]] void GaveUpAs(const TCustQueueObj& Job, double Time);
    // A job that arrived before the warm-up leaves: the parts of its wait and service after it.
    void AddBeforeWarmUp(const TCustQueueObj& Job, double Time, bool Served);
    // A served job's wait and time in system into sketches whose buckets do not hold them yet.
    [[gnu::noinline]] static void AddGrowing(TPopulationTally& Tally, bool WaitAdded, double Wait,
                                             bool SystemAdded, double System);

    std::optional<double> FTarget;
    double FWarmUp = 0;
    bool FSeriesKept = true;
    std::vector<TLetter> FLetters;
    std::vector<TPopulationTally> FTallies;
    std::size_t FClassCount = 0;
    bool FSplit = false;  // several classes: per-class tallies and series of their own
    // The peaks waiting by population, read from the engine's lines: without the series, or
    // with a warm-up (see RunStarted).
    bool FPeaksFromLines = false;
    std::vector<std::int32_t> FPeaks;
    // Of the jobs that arrived before the warm-up, those in the lines (and one being served
    // at its arrival, for that moment), by population.
    std::vector<std::int32_t> FEarlyWaiting;
    TJobsOverTime FSeries;
    // The time averages of all classes (the theory's), summed job by job: the waits and the
    // process times of the jobs that left, and at the end those of the jobs still waiting or
    // in service, from the warm-up on. Kept with the series or when the theory reads them.
    bool FAveraged = false;
    double FWaitArea = 0;
    double FServiceArea = 0;
    // The last arrival, which may be served at the same instant and then never waited.
    const TCustQueueObj* FArrival = nullptr;
    double FArrivalTime = 0;
    double FEndTime = 0;
    double FSimTime = 0;
    int FServers = 0;
    bool FEnded = false;
    TSystemView FSystem;  // the jobs in the system of the run under way
    TTheoryCase FTheory;
};
