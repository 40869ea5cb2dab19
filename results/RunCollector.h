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
    // cost per job: the collector then counts the jobs waiting and in service itself, to the
    // same peaks and time averages (the latter only for a case whose theory reads them).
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
    // Whether the last run this collector saw to its end is Sim's last run.
    bool Saw(const TSim& Sim) const {
        return FEnded && FSim == &Sim && FSimTime == Sim.SimTime && FSeed == Sim.LastSeed;
    }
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

    // A count of all classes over time and its time integral, summed change by change (the
    // theory's time averages). The count is a whole number kept as a double, which is what the
    // integral multiplies by.
    // (The time between the count and its integral keeps the compiler from updating the two
    // with one wide load and store: a wide load of a narrow store, made at the event before,
    // waits for the store to finish; it cost the batch runner's M/M/2 run about 2 ns a job.)
    struct TCount {
        double Value = 0;
        double LastTime = 0;
        double Area = 0;
        void Step(double Delta, double Time) {
            Area += Value * (Time - LastTime);
            LastTime = Time;
            Value += Delta;
        }
    };
    // A class's waiting jobs, with several classes: only their peak is read.
    struct TClassWaiting {
        std::int32_t Value = 0;
        std::int32_t Peak = 0;
    };
    // Without the series, the collector keeps the counts itself, and their integrals only for
    // a case whose theory reads them; with the series, the series hold all of it.
    template <bool Charted>
    void StepWaiting(double Delta, double Time) {
        if constexpr (Charted) return;
        if (FAveraged)
            FWaiting.Step(Delta, Time);
        else
            FWaiting.Value += Delta;
    }
    template <bool Charted>
    void StepInService(double Delta, double Time) {
        if constexpr (Charted) return;
        if (FAveraged) FInService.Step(Delta, Time);
    }
    template <bool Charted>
    void LeaveWaiting(std::size_t Class) {
        if constexpr (!Charted)
            if (FSplit) --FClassWaiting[Class].Value;
    }
    // The handlers stay small: a run of the batch runner calls them millions of times and
    // never needs the series, so each comes in two forms, and the one without the series has
    // no call in it but the rare one of a sketch that grows (each form is a function of its
    // own, so that the form with the series does not make the other save registers).
    template <bool Charted>
    void FlushArrival() {
        if (!FArrival) return;
        FArrival = nullptr;
        if constexpr (Charted) {
            StepSeries(FArrivalClass, TSeriesKind::Waiting, +1, FArrivalTime);
        } else {
            StepWaiting<false>(+1, FArrivalTime);
            FPeakWaiting = std::max(FPeakWaiting, FWaiting.Value);
            if (FSplit) {
                TClassWaiting& W = FClassWaiting[FArrivalClass];
                ++W.Value;
                W.Peak = std::max(W.Peak, W.Value);
            }
        }
    }
    template <bool Charted>
    [[gnu::noinline]] void ArrivedAs(const TCustQueueObj& Job, double Time);
    template <bool Charted>
    [[gnu::noinline]] void ServiceStartedAs(const TCustQueueObj& Job, double Time);
    template <bool Charted>
    [[gnu::noinline]] void DepartedAs(const TCustQueueObj& Job, double Time);
    template <bool Charted>
    [[gnu::noinline]] void GaveUpAs(const TCustQueueObj& Job, double Time);
    // A served job's wait and time in system into sketches whose buckets do not hold them yet.
    [[gnu::noinline]] static void AddGrowing(TPopulationTally& Tally, bool WaitAdded, double Wait,
                                             bool SystemAdded, double System);
    // Changes the count of a population's series and, with several classes, that of all.
    void StepSeries(std::size_t Class, TSeriesKind Kind, int Delta, double Time);
    // A job from the waiting line into service: both series of both populations in one bucket.
    void StepSeriesIntoService(std::size_t Class, double Time);

    std::optional<double> FTarget;
    double FWarmUp = 0;
    bool FSeriesKept = true;
    std::vector<TLetter> FLetters;
    std::vector<TPopulationTally> FTallies;
    std::size_t FClassCount = 0;
    bool FSplit = false;  // several classes: per-class tallies and series of their own
    TCount FWaiting;
    TCount FInService;
    double FPeakWaiting = 0;
    bool FAveraged = false;  // without the series: the integrals of the counts kept
    std::vector<TClassWaiting> FClassWaiting;  // by population, with several classes
    TJobsOverTime FSeries;
    // An arrival counts as waiting only once it is clear that no server took it at once.
    const TCustQueueObj* FArrival = nullptr;
    std::size_t FArrivalClass = 0;
    double FArrivalTime = 0;
    double FEndTime = 0;
    double FSimTime = 0;
    int FServers = 0;
    bool FEnded = false;
    const TSim* FSim = nullptr;
    std::uint64_t FSeed = 0;
    TTheoryCase FTheory;
};
