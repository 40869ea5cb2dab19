#include "results/RunCollector.h"

#include <algorithm>
#include <limits>

void TRunCollector::RunStarted(const TSim& Sim) {
    FLetters.clear();
    std::size_t Size = 4;
    while (Size < 4 * Sim.Classes.size()) Size *= 2;
    FClassTable.assign(Size, {nullptr, 0});
    FClassMask = Size - 1;
    for (std::size_t I = 0; I < Sim.Classes.size(); ++I) {
        FLetters.push_back(Sim.Classes[I]->Letter);
        std::size_t Slot = SlotOf(Sim.Classes[I].get());
        while (FClassTable[Slot].first) Slot = (Slot + 1) & FClassMask;
        FClassTable[Slot] = {Sim.Classes[I].get(), I + 1};
    }
    FLastClass = nullptr;
    FLastIndex = 0;
    FSplit = FLetters.size() > 1;
    FTallies.assign(FSplit ? FLetters.size() + 1 : 1, TPopulationTally{});
    FSeries.Start(FSplit ? 2 * (FLetters.size() + 1) : 2, Sim.EndTime);
    FArrival = nullptr;
    FEndTime = Sim.EndTime;
    FSimTime = 0;
    FServers = static_cast<int>(Sim.Servers.size());
    FEnded = false;
    FTheory = TheoryCaseOf(Sim, Sim.EndTime);
}

void TRunCollector::Arrived(const TCustQueueObj& Job, double Time) {
    FlushArrival();
    FArrival = &Job;
    FArrivalClass = ClassIndex(Job.JobClass);
    FArrivalTime = Time;
}

void TRunCollector::ServiceStarted(const TCustQueueObj& Job, double Time) {
    if (FArrival == &Job) {
        // Served on arrival: it never waited.
        FArrival = nullptr;
        Change(FArrivalClass, TSeriesKind::InService, +1, Time);
        return;
    }
    FlushArrival();
    // From the waiting line into service: both counts of both populations in one bucket.
    const std::size_t Class = ClassIndex(Job.JobClass);
    const std::int64_t Bucket = FSeries.BucketOf(Time);
    FSeries.Step(0, -1, Bucket, Time);
    FSeries.Step(1, +1, Bucket, Time);
    if (FSplit && Class > 0) {
        FSeries.Step<false>(Class * 2, -1, Bucket, Time);
        FSeries.Step<false>(Class * 2 + 1, +1, Bucket, Time);
    }
}

void TRunCollector::CountServed(TPopulationTally& Tally, double Wait, double System) {
    ++Tally.Served;
    Tally.Waited += Wait > 0;
    Tally.WaitSum += Wait;
    if (FTarget) Tally.WithinTarget += Wait <= *FTarget;
    Tally.Wait.Add(Wait);
    Tally.System.Add(System);
}

void TRunCollector::Departed(const TCustQueueObj& Job, double Time) {
    FlushArrival();
    const std::size_t Class = ClassIndex(Job.JobClass);
    Change(Class, TSeriesKind::InService, -1, Time);
    if (Job.ArrivalTime < FWarmUp) return;
    const double Wait = Job.WaitTime;
    const double System = Job.WaitTime + Job.ProcessTime;
    // With several classes only the class counts; all classes are the sum, made at the end.
    CountServed(FTallies[FSplit ? Class : 0], Wait, System);
}

void TRunCollector::GaveUp(const TCustQueueObj& Job, double Time) {
    FlushArrival();
    const std::size_t Class = ClassIndex(Job.JobClass);
    Change(Class, TSeriesKind::Waiting, -1, Time);
    if (Job.ArrivalTime < FWarmUp) return;
    ++FTallies[FSplit ? Class : 0].GaveUp;
}

void TRunCollector::RunEnded(const TSim& Sim) {
    FlushArrival();
    FSimTime = Sim.SimTime;
    FSeries.Finish(Sim.SimTime);
    if (FSplit) {
        TPopulationTally All;
        for (std::size_t P = 1; P < FTallies.size(); ++P) {
            const TPopulationTally& Class = FTallies[P];
            All.Served += Class.Served;
            All.GaveUp += Class.GaveUp;
            All.Waited += Class.Waited;
            All.WithinTarget += Class.WithinTarget;
            All.WaitSum += Class.WaitSum;
            All.Wait.Merge(Class.Wait);
            All.System.Merge(Class.System);
        }
        FTallies[0] = std::move(All);
    }
    FEnded = true;
    FSim = &Sim;
    FSeed = Sim.LastSeed;
}

const TLetter& TRunCollector::Letter(std::size_t Population) const {
    static const TLetter All;
    return Population == 0 ? All : FLetters.at(Population - 1);
}

const TPopulationTally& TRunCollector::Tally(std::size_t Population) const {
    return FSplit ? FTallies.at(Population) : FTallies.at(0);
}

std::size_t TRunCollector::SeriesOf(std::size_t Population, TSeriesKind Kind) const {
    return (FSplit ? Population * 2 : 0) + static_cast<std::size_t>(Kind);
}

TSimulatedFigures TRunCollector::Simulated() const {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const TPopulationTally& All = Tally(0);
    const double Served = static_cast<double>(All.Served);
    TSimulatedFigures Figures;
    Figures.WaitProbability = All.Served ? static_cast<double>(All.Waited) / Served : NaN;
    Figures.MeanWait = All.Served ? All.WaitSum / Served : NaN;
    const bool Clock = FSimTime > 0;
    Figures.MeanWaiting = Clock ? FSeries.Area(SeriesOf(0, TSeriesKind::Waiting)) / FSimTime : NaN;
    Figures.Utilisation =
        Clock && FServers > 0
            ? FSeries.Area(SeriesOf(0, TSeriesKind::InService)) / (FServers * FSimTime)
            : NaN;
    return Figures;
}
