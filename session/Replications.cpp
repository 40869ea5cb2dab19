/*
 * Runs a model several times with different seeds, on one or more threads, and condenses the runs
 * into means with confidence intervals. Each worker of RunDealtReplications asks the dealer for a
 * place, builds its own simulation, runs it in a session and files the figures, or nothing if it
 * was stopped. A shared TReplicationStop reaches the simulations in progress; the first exception
 * ends the dealing and is rethrown to the caller. PackFigures and UnpackFigures carry figures as a
 * flat list of numbers.
 */
#include "session/Replications.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/Messages.h"
#include "session/MemoryWatch.h"
#include "session/RunSession.h"
#include "session/SummaryNumbers.h"

namespace {

// Every step can be undone (adding, xor with a shifted copy, multiplying by an odd number, all
// modulo 2^64), so two different inputs never give the same output.
std::uint64_t Mix(std::uint64_t Z) {
    Z += 0x9E3779B97F4A7C15ull;
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

}  // namespace

std::uint64_t ReplicationSeed(std::uint64_t BaseSeed, int Index) {
    if (Index == 0) return BaseSeed;
    // Hashing the index before combining keeps seeds of neighbouring indexes (and of
    // neighbouring base seeds) far apart.
    return Mix(BaseSeed ^ Mix(static_cast<std::uint64_t>(Index)));
}

void TReplicationStop::StopAll() {
    // Set before the lock is taken: a replication that enters after the loop below finds the
    // request in its last check before Session.Run.
    FRequested = true;
    const std::lock_guard<std::mutex> Guard(FLock);
    for (TSim* Sim : FRunning) Sim->Stopped = true;
}

void TReplicationStop::StopForMemory() {
    FMemory = true;
    StopAll();
}

void TReplicationStop::Enter(TSim& Sim) {
    const std::lock_guard<std::mutex> Guard(FLock);
    FRunning.push_back(&Sim);
}

void TReplicationStop::Leave(TSim& Sim) {
    const std::lock_guard<std::mutex> Guard(FLock);
    FRunning.erase(std::remove(FRunning.begin(), FRunning.end(), &Sim), FRunning.end());
}

TReplicationFigures SummaryFigures(TRunSession& Session) {
    const TSim& Sim = Session.Sim();
    TRunStatistics& Statistics = Session.Statistics();
    TReplicationFigures Figures;
    Figures.General = GeneralSummaryNumbers(Statistics.GeneralSums());
    for (const TServerUtilisation& Server :
         ServerUtilisations(Sim, Statistics.ServerTallies(), Statistics.WarmUp()))
        Figures.Servers.push_back({Server.ServerNbr, Server.Percent, Server.Jobs, Server.BusyTime});
    const std::vector<TJobCount> Counts = Statistics.JobCounts();
    // The model's classes lead, not the counts: a class that saw no job still gets an entry, so a
    // class sits at the same position in every replication of one model, which ReplicationMeansOf
    // relies on.
    for (const auto& Class : Sim.Classes) {
        TClassFigures Entry{Class->Letter};
        for (const TJobCount& Count : Counts)
            if (Count.Letter == Class->Letter) {
                Entry.Entered = double(Count.Entered);
                Entry.Processed = double(Count.Processed);
                Entry.GaveUp = double(Count.GaveUp);
                Entry.Total = double(Count.Total);
                Entry.Waiting = double(Count.Waiting);
            }
        Figures.Classes.push_back(std::move(Entry));
    }
    Figures.FinishedJobs = Statistics.FinishedJobs();
    return Figures;
}

TMonitorFactory AfterRun(TAfterRun Measure) {
    class TPart final : public TReplicationPart {
    public:
        explicit TPart(const TAfterRun& Measure) : FMeasure(Measure) {}
        void Measure(TRunSession& Session, int Index, TReplicationFigures& Figures) override {
            FMeasure(Session, Index, Figures);
        }

    private:
        // Refers to the copy held by the factory below, so the factory has to outlive the parts it
        // makes. RunDealtReplications keeps Parts for the whole call and each part for one round
        // of its loop.
        const TAfterRun& FMeasure;
    };
    return [Measure = std::move(Measure)](TRunSession&, int) {
        return std::make_unique<TPart>(Measure);
    };
}

// Done is filled in the order the replications end, so callers sort them by Place. A worker leaves
// when the dealer gives a negative place, a stop is asked for or a replication fails. A place
// dealt but stopped is listed without figures; one never dealt is not listed.
std::vector<TDealtReplication> RunDealtReplications(const TReplicationPlan& Plan,
                                                    const TReplicationDealer& Deal,
                                                    const TModelBuilder& Build,
                                                    const TMonitorFactory& Parts) {
    const int Count = std::max(Plan.Count, 0);
    std::mutex Lock;  // guards Done and Failure
    std::vector<TDealtReplication> Done;
    std::exception_ptr Failure;
    std::atomic<bool> Failed = false;
    auto Stopped = [&] { return Plan.Stop && Plan.Stop->Requested(); };

    auto Worker = [&] {
        for (;;) {
            if (Failed || Stopped()) return;
            // Called by several threads at once without a lock, so the dealer must do its own
            // synchronising. The stop is checked again afterwards because it can come while Deal
            // is at work.
            const int Place = Deal();
            if (Place < 0) return;
            // Place counts from 0 within this plan; Index adds the plan's start and picks the
            // seed: First 20 and Place 3 give replication 23.
            const int Index = Plan.First + Place;
            std::optional<TReplicationFigures> Result;
            try {
                // Taken but not begun: the replication counts as stopped.
                if (Failed || Stopped()) {
                    const std::lock_guard<std::mutex> Guard(Lock);
                    Done.push_back({Place, std::nullopt});
                    return;
                }
                TSim Sim;
                Build(Sim);
                TRunSession Session(Sim);
                Session.KeepDetails = Plan.DetailsOfFirst && Index == 0;
                Session.WarmUp = Plan.WarmUp;
                Session.Seed = ReplicationSeed(Plan.BaseSeed, Index);
                // The session's memory watch stops this replication; the others stop with it.
                std::atomic<bool> OutOfMemory = false;
                Session.OnMemoryExhausted = [&] {
                    OutOfMemory = true;
                    if (Plan.Stop) Plan.Stop->StopForMemory();
                };
                // Without the records a replication needs memory for its waiting line only.
                Session.KeepRecords = Plan.KeepRecords;
                const std::unique_ptr<TReplicationPart> Part =
                    Parts ? Parts(Session, Index) : nullptr;
                if (Plan.Stop) Plan.Stop->Enter(Sim);
                // A destructor, so that Leave also runs when Session.Run or Measure throws.
                // Declared after Sim, it runs before Sim is destroyed, and StopAll cannot meet a
                // dangling pointer.
                struct TLeave {
                    TReplicationStop* Stop;
                    TSim& Sim;
                    ~TLeave() {
                        if (Stop) Stop->Leave(Sim);
                    }
                } Leave{Plan.Stop, Sim};
                // A stop asked for while this one was being set up reaches it here.
                if (!Stopped()) Session.Run(Plan.RunLength);
                // Checked again after the run: a stop that came meanwhile leaves Result empty,
                // even if this run had just reached its end.
                if (!Stopped()) {
                    // Figures of a part of a run would pass for those of a whole one.
                    if (OutOfMemory)
                        throw std::runtime_error(
                            TrArgs(Tr("Session", "Stopped: %1."), {Tr("Session", MemoryStopText)}));
                    TReplicationFigures Figures = SummaryFigures(Session);
                    if (Part) Part->Measure(Session, Index, Figures);
                    Result = std::move(Figures);
                }
            } catch (...) {
                // An exception leaving a thread's function would end the program, so it is kept
                // for the caller; later ones are dropped in favour of the first.
                const std::lock_guard<std::mutex> Guard(Lock);
                if (!Failure) Failure = std::current_exception();
                Failed = true;  // no new replications once one failed
                return;
            }
            const bool Finished = Result.has_value();
            {
                const std::lock_guard<std::mutex> Guard(Lock);
                Done.push_back({Place, std::move(Result)});
            }
            if (!Finished) return;  // stopped
            if (Plan.Finished) ++*Plan.Finished;
        }
    };

    // At least one thread and no more than there are replications: 8 threads for 3 replications
    // become 3. The inner max keeps the bounds valid when Count is 0.
    const int Threads = std::clamp(Plan.Threads, 1, std::max(Count, 1));
    if (Threads == 1) {
        Worker();
    } else {
        // The jthreads join when Pool goes out of scope, so Failure and Done are read below
        // without the lock.
        std::vector<std::jthread> Pool;
        for (int I = 0; I < Threads; ++I) Pool.emplace_back(Worker);
    }
    if (Failure) std::rethrow_exception(Failure);
    return Done;
}

TReplicationResults RunReplications(const TReplicationPlan& Plan, const TModelBuilder& Build,
                                    const TMonitorFactory& Parts) {
    const int Count = std::max(Plan.Count, 0);
    // The threads of this process take the replications in index order, each the next one
    // free as soon as it is done with its own.
    std::atomic<int> Next{0};
    const TReplicationDealer Deal = [&] {
        // Next runs past Count as each worker asks once more: with 3 replications and 2 threads it
        // can reach 3 and 4, and both become -1.
        const int Place = Next.fetch_add(1);
        return Place < Count ? Place : -1;
    };
    TReplicationResults Results(static_cast<std::size_t>(Count));
    for (TDealtReplication& Run : RunDealtReplications(Plan, Deal, Build, Parts))
        Results[static_cast<std::size_t>(Run.Place)] = std::move(Run.Figures);
    return Results;
}

// The layout carries no marks, so UnpackFigures must read in exactly this order. The general
// figures have a fixed number; every list is led by its length, so the class letter "A" becomes 1,
// 65.
void PackFigures(const TReplicationFigures& Figures, std::vector<double>& Packed) {
    auto List = [&](const std::vector<double>& Values) {
        Packed.push_back(static_cast<double>(Values.size()));
        Packed.insert(Packed.end(), Values.begin(), Values.end());
    };
    Packed.insert(Packed.end(), Figures.General.begin(), Figures.General.end());
    Packed.push_back(static_cast<double>(Figures.Servers.size()));
    for (const TServerFigures& Server : Figures.Servers)
        Packed.insert(Packed.end(), {static_cast<double>(Server.ServerNbr), Server.Utilisation,
                                     Server.Jobs, Server.BusyTime});
    Packed.push_back(static_cast<double>(Figures.Classes.size()));
    for (const TClassFigures& Class : Figures.Classes) {
        Packed.push_back(static_cast<double>(Class.Letter.size()));
        for (const char C : Class.Letter) Packed.push_back(static_cast<unsigned char>(C));
        Packed.insert(Packed.end(),
                      {Class.Entered, Class.Processed, Class.GaveUp, Class.Total, Class.Waiting});
    }
    Packed.push_back(static_cast<double>(Figures.FinishedJobs));
    List(Figures.ServiceLevels);
    List(Figures.Theory);
    List(Figures.ClassWaits);
    List(Figures.HourOfDay);
}

TReplicationFigures UnpackFigures(const std::vector<double>& Packed, std::size_t& At) {
    // at() throws std::out_of_range when the numbers end too early. At is the caller's position
    // and ends up just after these figures, so several sets packed one after another can be read
    // in turn.
    auto Take = [&] { return Packed.at(At++); };
    auto Size = [&] { return static_cast<std::size_t>(Take()); };
    auto List = [&](std::vector<double>& Values) {
        for (std::size_t N = Size(); N > 0; --N) Values.push_back(Take());
    };
    TReplicationFigures Figures;
    for (double& Value : Figures.General) Value = Take();
    for (std::size_t N = Size(); N > 0; --N) {
        TServerFigures Server;
        Server.ServerNbr = static_cast<std::int32_t>(Take());
        Server.Utilisation = Take();
        Server.Jobs = Take();
        Server.BusyTime = Take();
        Figures.Servers.push_back(Server);
    }
    for (std::size_t N = Size(); N > 0; --N) {
        TClassFigures Class;
        for (std::size_t L = Size(); L > 0; --L)
            Class.Letter.push_back(static_cast<char>(static_cast<unsigned char>(Take())));
        for (double* Field :
             {&Class.Entered, &Class.Processed, &Class.GaveUp, &Class.Total, &Class.Waiting})
            *Field = Take();
        Figures.Classes.push_back(std::move(Class));
    }
    Figures.FinishedJobs = static_cast<std::uint64_t>(Take());
    List(Figures.ServiceLevels);
    List(Figures.Theory);
    List(Figures.ClassWaits);
    List(Figures.HourOfDay);
    return Figures;
}

TReplicationMeans ReplicationMeansOf(const std::vector<TReplicationFigures>& Runs) {
    auto Statistic = [&](auto Value) {
        std::vector<double> Column;
        Column.reserve(Runs.size());
        for (const TReplicationFigures& Run : Runs) Column.push_back(Value(Run));
        return MeanWithCI(Column);
    };
    // Null for a position a run does not have; NaN then enters the column in its place, which
    // keeps one value per run.
    auto At = [](const auto& List, std::size_t I) { return I < List.size() ? &List[I] : nullptr; };
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    TReplicationMeans Means;
    Means.Replications = static_cast<int>(Runs.size());
    for (std::size_t Row = 0; Row < GeneralSummaryRowCount; ++Row)
        Means.General[Row] =
            Statistic([&](const TReplicationFigures& Run) { return Run.General[Row]; });
    if (Runs.empty()) return Means;
    // Servers are matched across runs by position, not by number, so the runs must list them in
    // the same order; the first run supplies the number and the length of the list.
    for (std::size_t S = 0; S < Runs[0].Servers.size(); ++S) {
        auto Field = [&](double TServerFigures::*Member) {
            return Statistic([&](const TReplicationFigures& Run) {
                const TServerFigures* Server = At(Run.Servers, S);
                return Server ? Server->*Member : NaN;
            });
        };
        TReplicationMeans::TServer Entry;
        Entry.ServerNbr = Runs[0].Servers[S].ServerNbr;
        Entry.Utilisation = Field(&TServerFigures::Utilisation);
        Entry.Jobs = Field(&TServerFigures::Jobs).Mean;
        Entry.BusyTime = Field(&TServerFigures::BusyTime).Mean;
        Means.Servers.push_back(Entry);
    }
    for (std::size_t C = 0; C < Runs[0].Classes.size(); ++C) {
        auto Field = [&](double TClassFigures::*Member) {
            return Statistic([&](const TReplicationFigures& Run) {
                       const TClassFigures* Class = At(Run.Classes, C);
                       return Class ? Class->*Member : NaN;
                   })
                .Mean;
        };
        TReplicationMeans::TClass Entry;
        Entry.Letter = Runs[0].Classes[C].Letter;
        Entry.Entered = Field(&TClassFigures::Entered);
        Entry.Processed = Field(&TClassFigures::Processed);
        Entry.GaveUp = Field(&TClassFigures::GaveUp);
        Entry.Total = Field(&TClassFigures::Total);
        Entry.Waiting = Field(&TClassFigures::Waiting);
        Means.Classes.push_back(Entry);
    }
    for (std::size_t T = 0; T < Runs[0].Theory.size(); ++T)
        Means.Theory.push_back(Statistic([&](const TReplicationFigures& Run) {
            const double* Value = At(Run.Theory, T);
            return Value ? *Value : NaN;
        }));
    for (std::size_t F = 0; F < Runs[0].HourOfDay.size(); ++F)
        Means.HourOfDay.push_back(Statistic([&](const TReplicationFigures& Run) {
            const double* Value = At(Run.HourOfDay, F);
            return Value ? *Value : NaN;
        }));
    return Means;
}

// The half-width as a fraction of the mean: 2 around a mean of 50 is 0.04, which meets a target of
// 0.05. A mean of 0 gives infinity or NaN, and neither meets a finite target.
TPrecisionReached PrecisionReached(const TMeanCI& Figure, double Target) {
    const double Achieved = Figure.HalfWidth / std::fabs(Figure.Mean);
    return {Achieved, Achieved <= Target};
}

int NextPrecisionBatch(const std::vector<double>& Values, double Target, int Most) {
    constexpr int Least = 10;
    const int Done = static_cast<int>(Values.size());
    if (Done == 0) return std::min(Least, Most);
    const TMeanCI Stat = MeanWithCI(Values);
    const double Allowed = Target * std::fabs(Stat.Mean);
    if (Stat.HalfWidth <= Allowed || Done >= Most) return 0;
    // Without a usable estimate (a mean or target of 0, a half-width that is not finite) all the
    // runs still allowed are asked for.
    double Wanted = Most;
    if (Allowed > 0 && std::isfinite(Stat.HalfWidth)) {
        // The half-width shrinks with the square root of the number of runs, hence the squared
        // ratio, with a tenth on top. With 12 runs, a half-width of 6 and 4 allowed, the ratio is
        // 1.5 and 29.7 rounds up to 30 runs in all, 18 more.
        const double Ratio = Stat.HalfWidth / Allowed;
        Wanted = std::ceil(1.1 * Done * Ratio * Ratio);
    }
    const double More = std::max<double>(Least, Wanted - Done);
    // Limited as doubles before the cast, since Wanted can exceed what an int holds. With Most at
    // 25 the 18 above become 13.
    return static_cast<int>(std::min<double>(More, Most - Done));
}
