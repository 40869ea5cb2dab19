#include "results/RunCollector.h"

#include <algorithm>
#include <limits>

void TRunCollector::RunStarted(const TSim& Sim) {
    FLetters.clear();
    FClassIndex.clear();
    for (std::size_t I = 0; I < Sim.Classes.size(); ++I) {
        FLetters.push_back(Sim.Classes[I]->Letter);
        FClassIndex.emplace_back(Sim.Classes[I].get(), I + 1);
    }
    std::sort(FClassIndex.begin(), FClassIndex.end());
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
    const std::size_t Class = ClassIndex(Job.JobClass);
    if (FArrival == &Job) {
        // Served on arrival: it never waited.
        FArrival = nullptr;
    } else {
        FlushArrival();
        Change(Class, TSeriesKind::Waiting, -1, Time);
    }
    Change(Class, TSeriesKind::InService, +1, Time);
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
    CountServed(FTallies[0], Wait, System);
    if (FSplit && Class > 0) CountServed(FTallies[Class], Wait, System);
}

void TRunCollector::GaveUp(const TCustQueueObj& Job, double Time) {
    FlushArrival();
    const std::size_t Class = ClassIndex(Job.JobClass);
    Change(Class, TSeriesKind::Waiting, -1, Time);
    if (Job.ArrivalTime < FWarmUp) return;
    ++FTallies[0].GaveUp;
    if (FSplit && Class > 0) ++FTallies[Class].GaveUp;
}

void TRunCollector::RunEnded(const TSim& Sim) {
    FlushArrival();
    FSimTime = Sim.SimTime;
    FSeries.Finish(Sim.SimTime);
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
