#include "results/RunCollector.h"

#include <algorithm>
#include <limits>

void TRunCollector::RunStarted(const TSim& Sim) {
    FLetters.clear();
    FClassCount = Sim.Classes.size();
    for (const auto& Class : Sim.Classes) FLetters.push_back(Class->Letter);
    FSplit = FLetters.size() > 1;
    FTallies.assign(FSplit ? FLetters.size() + 1 : 1, TPopulationTally{});
    FWaiting = {};
    FInService = {};
    FPeakWaiting = 0;
    FClassWaiting.assign(FSplit ? FLetters.size() + 1 : 0, TClassWaiting{});
    FSeries.Start(FSeriesKept ? (FSplit ? 2 * (FLetters.size() + 1) : 2) : 0, Sim.EndTime);
    FArrival = nullptr;
    FArrivalClass = 0;
    FEndTime = Sim.EndTime;
    FSimTime = 0;
    FServers = static_cast<int>(Sim.Servers.size());
    FEnded = false;
    FTheory = TheoryCaseOf(Sim, Sim.EndTime);
    // Only Erlang C compares the time averages, and only for it does the batch runner need them.
    FAveraged = !FSeriesKept && FTheory.Kind == TTheoryKind::ErlangC;
}

inline void TRunCollector::StepSeries(std::size_t Class, TSeriesKind Kind, int Delta, double Time) {
    const auto K = static_cast<std::size_t>(Kind);
    const std::int64_t Bucket = FSeries.BucketOf(Time);
    // Only the time averages of all classes are read (by the theory).
    FSeries.Step(K, Delta, Bucket, Time);
    if (FSplit && Class > 0) FSeries.Step<false>(Class * 2 + K, Delta, Bucket, Time);
}

inline void TRunCollector::StepSeriesIntoService(std::size_t Class, double Time) {
    const std::int64_t Bucket = FSeries.BucketOf(Time);
    FSeries.Step(0, -1, Bucket, Time);
    FSeries.Step(1, +1, Bucket, Time);
    if (FSplit && Class > 0) {
        FSeries.Step<false>(Class * 2, -1, Bucket, Time);
        FSeries.Step<false>(Class * 2 + 1, +1, Bucket, Time);
    }
}

void TRunCollector::Arrived(const TCustQueueObj& Job, double Time) {
    FSeriesKept ? ArrivedAs<true>(Job, Time) : ArrivedAs<false>(Job, Time);
}
void TRunCollector::ServiceStarted(const TCustQueueObj& Job, double Time) {
    FSeriesKept ? ServiceStartedAs<true>(Job, Time) : ServiceStartedAs<false>(Job, Time);
}
void TRunCollector::Departed(const TCustQueueObj& Job, double Time) {
    FSeriesKept ? DepartedAs<true>(Job, Time) : DepartedAs<false>(Job, Time);
}
void TRunCollector::GaveUp(const TCustQueueObj& Job, double Time) {
    FSeriesKept ? GaveUpAs<true>(Job, Time) : GaveUpAs<false>(Job, Time);
}

template <bool Charted>
void TRunCollector::ArrivedAs(const TCustQueueObj& Job, double Time) {
    FlushArrival<Charted>();
    FArrival = &Job;
    FArrivalClass = FSplit ? ClassIndex(Job.JobClass) : 0;
    FArrivalTime = Time;
}

template <bool Charted>
void TRunCollector::ServiceStartedAs(const TCustQueueObj& Job, double Time) {
    if (FArrival == &Job) {
        // Served on arrival: it never waited.
        FArrival = nullptr;
        StepInService<Charted>(+1, Time);
        if constexpr (Charted) StepSeries(FArrivalClass, TSeriesKind::InService, +1, Time);
        return;
    }
    FlushArrival<Charted>();
    const std::size_t Class = FSplit ? ClassIndex(Job.JobClass) : 0;
    StepWaiting<Charted>(-1, Time);
    StepInService<Charted>(+1, Time);
    LeaveWaiting<Charted>(Class);
    if constexpr (Charted) StepSeriesIntoService(Class, Time);
}

template <bool Charted>
void TRunCollector::DepartedAs(const TCustQueueObj& Job, double Time) {
    FlushArrival<Charted>();
    const std::size_t Class = FSplit ? ClassIndex(Job.JobClass) : 0;
    StepInService<Charted>(-1, Time);
    if constexpr (Charted) StepSeries(Class, TSeriesKind::InService, -1, Time);
    if (Job.ArrivalTime < FWarmUp) return;
    const double Wait = Job.WaitTime;
    const double System = Job.WaitTime + Job.ProcessTime;
    // With several classes only the class counts; all classes are the sum, made at the end.
    TPopulationTally& Tally = FTallies[FSplit ? Class : 0];
    // The served jobs and those that waited at all are the wait sketch's counts, read at the end.
    Tally.WaitSum += Wait;
    if (FTarget) Tally.WithinTarget += Wait <= *FTarget;
    const bool WaitAdded = Tally.Wait.TryAdd(Wait);
    const bool SystemAdded = Tally.System.TryAdd(System);
    if (!(WaitAdded && SystemAdded)) [[unlikely]]
        AddGrowing(Tally, WaitAdded, Wait, SystemAdded, System);
}

template <bool Charted>
void TRunCollector::GaveUpAs(const TCustQueueObj& Job, double Time) {
    FlushArrival<Charted>();
    const std::size_t Class = FSplit ? ClassIndex(Job.JobClass) : 0;
    StepWaiting<Charted>(-1, Time);
    LeaveWaiting<Charted>(Class);
    if constexpr (Charted) StepSeries(Class, TSeriesKind::Waiting, -1, Time);
    if (Job.ArrivalTime < FWarmUp) return;
    ++FTallies[FSplit ? Class : 0].GaveUp;
}

void TRunCollector::AddGrowing(TPopulationTally& Tally, bool WaitAdded, double Wait,
                               bool SystemAdded, double System) {
    if (!WaitAdded) Tally.Wait.Add(Wait);
    if (!SystemAdded) Tally.System.Add(System);
}

void TRunCollector::RunEnded(const TSim& Sim) {
    FSeriesKept ? FlushArrival<true>() : FlushArrival<false>();
    for (TPopulationTally& Tally : FTallies) {
        Tally.Served = Tally.Wait.Count();
        Tally.Waited = Tally.Wait.Count() - Tally.Wait.Zeros();
    }
    FSimTime = Sim.SimTime;
    StepWaiting<false>(0, Sim.SimTime);
    StepInService<false>(0, Sim.SimTime);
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

std::int32_t TRunCollector::PeakWaiting(std::size_t Population) const {
    if (FSeriesKept) return FSeries.Peak(SeriesOf(Population, TSeriesKind::Waiting));
    return FSplit && Population > 0 ? FClassWaiting.at(Population).Peak
                                    : static_cast<std::int32_t>(FPeakWaiting);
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
    const bool Clock = FSimTime > 0 && (FSeriesKept || FAveraged);
    const double Waiting =
        FSeriesKept ? FSeries.Area(SeriesOf(0, TSeriesKind::Waiting)) : FWaiting.Area;
    const double InService =
        FSeriesKept ? FSeries.Area(SeriesOf(0, TSeriesKind::InService)) : FInService.Area;
    Figures.MeanWaiting = Clock ? Waiting / FSimTime : NaN;
    Figures.Utilisation = Clock && FServers > 0 ? InService / (FServers * FSimTime) : NaN;
    return Figures;
}
