// What a run's charts and service levels need, gathered during the run by one engine monitor:
// the jobs waiting and in service over time, and per class and for all classes the waiting
// times and times in system of the served jobs (as quantile sketches), the longest wait, the
// jobs that waited at all, gave up, or waited at most a target known before the run. Nothing
// is kept per job, so the memory does not grow with the run.
#pragma once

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
    // The series of a population; with one class its series are those of all classes.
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
    // What the theory compares with; NaN where the run measured nothing.
    TSimulatedFigures Simulated() const;
    // The model's theory, found at the start of the run.
    const TTheoryCase& Theory() const { return FTheory; }

private:
    // The population of a job's class: the last one asked for, else an open-addressing table
    // over the few classes of the model.
    std::size_t ClassIndex(const TCustomerClass* Class) {
        if (Class == FLastClass) return FLastIndex;
        std::size_t Slot = SlotOf(Class);
        while (FClassTable[Slot].first != Class && FClassTable[Slot].first)
            Slot = (Slot + 1) & FClassMask;
        FLastClass = Class;
        FLastIndex = FClassTable[Slot].second;
        return FLastIndex;
    }
    std::size_t SlotOf(const TCustomerClass* Class) const {
        return static_cast<std::size_t>(
                   ((reinterpret_cast<std::uintptr_t>(Class) >> 4) * 0x9E3779B97F4A7C15ull) >> 40) &
               FClassMask;
    }
    // Changes the count of a population's series and, with several classes, that of all.
    void Change(std::size_t Population, TSeriesKind Kind, int Delta, double Time) {
        const auto K = static_cast<std::size_t>(Kind);
        const std::int64_t Bucket = FSeries.BucketOf(Time);
        FSeries.Step(K, Delta, Bucket, Time);
        // Only the time averages of all classes are read (by the theory).
        if (FSplit && Population > 0) FSeries.Step<false>(Population * 2 + K, Delta, Bucket, Time);
    }
    void FlushArrival() {
        if (!FArrival) return;
        FArrival = nullptr;
        Change(FArrivalClass, TSeriesKind::Waiting, +1, FArrivalTime);
    }
    void CountServed(TPopulationTally& Tally, double Wait, double System);

    std::optional<double> FTarget;
    double FWarmUp = 0;
    std::vector<TLetter> FLetters;
    std::vector<TPopulationTally> FTallies;
    std::vector<std::pair<const TCustomerClass*, std::size_t>> FClassTable;
    std::size_t FClassMask = 0;
    const TCustomerClass* FLastClass = nullptr;
    std::size_t FLastIndex = 0;
    bool FSplit = false;  // several classes: per-class tallies and series of their own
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
