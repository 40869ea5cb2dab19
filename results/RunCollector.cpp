#include "results/RunCollector.h"

#include <algorithm>
#include <limits>

void TRunCollector::RunStarted(const TSim& Sim) {
    FLetters.clear();
    FClassCount = Sim.Classes.size();
    for (const auto& Class : Sim.Classes) FLetters.push_back(Class->Letter);
    FSplit = FLetters.size() > 1;
    FTallies.assign(FSplit ? FLetters.size() + 1 : 1, TPopulationTally{});
    const std::size_t Series = FSplit ? 2 * (FLetters.size() + 1) : 2;
    // With a warm-up the peaks count the measured jobs only, which the series (they show every
    // job) cannot tell: the lines give them then, as they do without the series.
    FPeaksFromLines = !FSeriesKept || FWarmUp > 0;
    FPeaks.assign(FPeaksFromLines ? FTallies.size() : 0, 0);
    FEarlyWaiting.assign(FPeaksFromLines ? FTallies.size() : 0, 0);
    FSeries.Start(FSeriesKept ? Series : 0, Sim.EndTime);
    FSystem = Sim.System();
    FArrival = nullptr;
    FArrivalTime = 0;
    FEndTime = Sim.EndTime;
    FSimTime = 0;
    FServers = static_cast<int>(Sim.Servers.size());
    FEnded = false;
    FTheory = TheoryCaseOf(Sim, Sim.EndTime);
    // Only Erlang C compares the time averages, and only for it does the batch runner need them.
    FAveraged = FSeriesKept || FTheory.Kind == TTheoryKind::ErlangC;
    FWaitArea = 0;
    FServiceArea = 0;
}

void TRunCollector::Arrived(const TCustQueueObj& Job, double Time) {
    if (Job.ArrivalTime < FWarmUp) [[unlikely]]
        Early(Job, +1);
    if (FSeriesKept) {
        ArrivedAs(Job, Time);
        return;
    }
    FArrival = &Job;
    FArrivalTime = Time;
}

void TRunCollector::Early(const TCustQueueObj& Job, std::int32_t Change) {
    if (!FPeaksFromLines) return;
    FEarlyWaiting[0] += Change;
    if (FSplit) FEarlyWaiting[ClassIndex(Job.JobClass)] += Change;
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

// With the series the handlers have no branch that depends on how the run goes, only on the
// case: every arrival rises in the waiting count, and one served on arrival falls again at the
// same instant, left out of the maximum.
void TRunCollector::ArrivedAs(const TCustQueueObj& Job, double Time) {
    TLevel* L = FSeries.Levels();
    FSeries.Enter(Time);
    const std::size_t Class = FSplit ? ClassIndex(Job.JobClass) : 0;
    L[0].Rise();
    if (FSplit) L[2 * Class].Rise();
    FArrival = &Job;
    FArrivalTime = Time;
}

// Without the series only the peaks are wanted, and the counts of jobs waiting give them: a job
// still counts as waiting while it is told to leave, and between two jobs leaving, the counts
// only grow. So the peak is the most that waited as a job left, or at the end. A job taken
// at the instant it came with nothing in between never waited, as with the series, though it
// passed through its line: Less leaves it out. (Left out of a count that never held it, for a
// job served on arrival, it only lowers a candidate the next leave or the end exceeds.) The
// jobs that arrived before the warm-up are left out as well; one of them leaving its line goes
// out of their count after this.
void TRunCollector::SeeLines(const TCustQueueObj& Job, std::int32_t Less) {
    const bool Measured = !(Job.ArrivalTime < FWarmUp);
    Less &= static_cast<std::int32_t>(Measured);
    FPeaks[0] =
        std::max(FPeaks[0], static_cast<std::int32_t>(FSystem.Waiting()) - FEarlyWaiting[0] - Less);
    if (FSplit) {
        const std::size_t Class = ClassIndex(Job.JobClass);
        if (Class > 0)
            FPeaks[Class] =
                std::max(FPeaks[Class], static_cast<std::int32_t>(FSystem.WaitingOf(Class - 1)) -
                                            FEarlyWaiting[Class] - Less);
    }
    if (!Measured) [[unlikely]]
        Early(Job, -1);
}

template <bool Charted>
void TRunCollector::ServiceStartedAs(const TCustQueueObj& Job, double Time) {
    const std::int32_t NeverWaited = (FArrival == &Job) & (Time == FArrivalTime);
    if (FPeaksFromLines) SeeLines(Job, NeverWaited);
    if constexpr (!Charted) return;
    TLevel* L = FSeries.Levels();
    FSeries.Enter(Time);
    const std::size_t Class = FSplit ? ClassIndex(Job.JobClass) : 0;
    // Taken at the instant it came with nothing in between: it never waited. (One taken later,
    // when a shift began with nothing else happening in between, did.)
    LeaveWaiting(L, Class, NeverWaited);
    L[1].Up();
    if (FSplit) L[2 * Class + 1].Up();
}

template <bool Charted>
void TRunCollector::DepartedAs(const TCustQueueObj& Job, double Time) {
    const std::size_t Class = FSplit ? ClassIndex(Job.JobClass) : 0;
    if constexpr (Charted) {
        TLevel* L = FSeries.Levels();
        FSeries.Enter(Time);
        L[1].Down();
        if (FSplit) L[2 * Class + 1].Down();
    }
    if (FAveraged) {
        if (Job.ArrivalTime >= FWarmUp) {
            FWaitArea += Job.WaitTime;
            FServiceArea += Job.ProcessTime;
        } else {
            AddBeforeWarmUp(Job, Time, true);
        }
    }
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
    const std::size_t Class = FSplit ? ClassIndex(Job.JobClass) : 0;
    if (FPeaksFromLines) SeeLines(Job, 0);
    if constexpr (Charted) {
        FSeries.Enter(Time);
        LeaveWaiting(FSeries.Levels(), Class, 0);
    }
    if (FAveraged) {
        if (Job.ArrivalTime >= FWarmUp)
            FWaitArea += Job.WaitTime;
        else
            AddBeforeWarmUp(Job, Time, false);
    }
    if (Job.ArrivalTime < FWarmUp) return;
    ++FTallies[FSplit ? Class : 0].GaveUp;
}

void TRunCollector::AddBeforeWarmUp(const TCustQueueObj& Job, double Time, bool Served) {
    // Only the part after the warm-up counts: the wait ends at the arrival plus the wait, the
    // service (of a job that was served) at Time.
    const double WaitEnd = Job.ArrivalTime + Job.WaitTime;
    FWaitArea += std::max(0.0, WaitEnd - FWarmUp);
    if (Served) FServiceArea += std::min(Job.ProcessTime, std::max(0.0, Time - FWarmUp));
}

void TRunCollector::AddGrowing(TPopulationTally& Tally, bool WaitAdded, double Wait,
                               bool SystemAdded, double System) {
    if (!WaitAdded) Tally.Wait.Add(Wait);
    if (!SystemAdded) Tally.System.Add(System);
}

void TRunCollector::RunEnded(const TSim& Sim) {
    // The jobs still waiting: the lines they make may never have been seen. (A collector told
    // of a run that never started finds nobody to look at.)
    const TSystemView System = Sim.System();
    const bool AnyWaiting = System.Waiting() > 0;
    if (FPeaksFromLines && AnyWaiting) {
        FPeaks[0] =
            std::max(FPeaks[0], static_cast<std::int32_t>(System.Waiting()) - FEarlyWaiting[0]);
        for (std::size_t P = 1; FSplit && P < FPeaks.size(); ++P)
            FPeaks[P] = std::max(
                FPeaks[P], static_cast<std::int32_t>(System.WaitingOf(P - 1)) - FEarlyWaiting[P]);
    }
    for (TPopulationTally& Tally : FTallies) {
        Tally.Served = Tally.Wait.Count();
        Tally.Waited = Tally.Wait.Count() - Tally.Wait.Zeros();
    }
    FSimTime = Sim.SimTime;
    if (FAveraged) {
        // The jobs still waiting waited until now; those in service waited all they will, and
        // are served until now only.
        for (std::size_t C = 0; AnyWaiting && C < Sim.Classes.size(); ++C)
            System.ForEachWaitingOf(C, [&](const TCustQueueObj& Job) {
                FWaitArea += Sim.SimTime - std::max(Job.ArrivalTime, FWarmUp);
            });
        System.ForEachInService([&](const TCustQueueObj& Job) {
            const double Start = Job.EventTime - Job.ProcessTime;
            if (Job.ArrivalTime >= FWarmUp)
                FWaitArea += Job.WaitTime;
            else
                FWaitArea += std::max(0.0, Start - FWarmUp);
            FServiceArea += Sim.SimTime - std::max(Start, FWarmUp);
        });
    }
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
}

const TLetter& TRunCollector::Letter(std::size_t Population) const {
    static const TLetter All;
    return Population == 0 ? All : FLetters.at(Population - 1);
}

const TPopulationTally& TRunCollector::Tally(std::size_t Population) const {
    return FSplit ? FTallies.at(Population) : FTallies.at(0);
}

std::int32_t TRunCollector::PeakWaiting(std::size_t Population) const {
    if (!FPeaksFromLines) return FSeries.Peak(SeriesOf(Population, TSeriesKind::Waiting));
    return FPeaks.at(FSplit ? Population : 0);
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
    // Measured from the warm-up on, like every other figure.
    const double Measured = FSimTime - FWarmUp;
    const bool Clock = Measured > 0 && FAveraged;
    Figures.MeanWaiting = Clock ? FWaitArea / Measured : NaN;
    Figures.Utilisation = Clock && FServers > 0 ? FServiceArea / (FServers * Measured) : NaN;
    return Figures;
}
