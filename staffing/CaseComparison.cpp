/*
 * Measures the replications of a case for a comparison and turns the figures of several cases into
 * means and paired differences. NameComparedFigures gives the labels and kinds a case offers,
 * RunComparedCase the numbers of each replication, and CompareCases joins the two by position:
 * name K of a list belongs to value K of the replication's list. Figures of different cases are
 * then matched by name alone. Names and runs must therefore come from the same case and the same
 * target, because both sides derive their service levels from them.
 */
#include "staffing/CaseComparison.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "case/BuildModel.h"
#include "results/GeneralSummary.h"
#include "results/RunCollector.h"
#include "results/ServiceLevels.h"
#include "session/RunSession.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};

}  // namespace

// Names and Runs share the case index. Runs[C] must hold at least Paired entries, since Column
// reads that many without checking.
TComparison CompareCases(const std::vector<TComparedNames>& Names,
                         const std::vector<std::vector<TReplicationFigures>>& Runs,
                         std::size_t Paired, bool WithLevels) {
    TComparison Result;
    const std::size_t CaseCount = Names.size();
    // Per case, the figures compared and how a replication's figures give each: the general
    // summary, the class waits, and with a target the service levels; beside each, what the
    // figure is for the data forms.
    using TValue = std::function<double(const TReplicationFigures&)>;
    std::vector<std::vector<std::pair<std::string, TValue>>> Places(CaseCount);
    std::unordered_map<std::string, TFigure> Kinds;
    for (std::size_t C = 0; C < CaseCount; ++C) {
        const TComparedNames& N = Names[C];
        for (std::size_t F = 0; F < GeneralSummaryRowCount; ++F) {
            Places[C].emplace_back(N.General[F],
                                   [F](const TReplicationFigures& Run) { return Run.General[F]; });
            // emplace keeps an entry that is already there, so a figure shared by several cases
            // has the kind given by the first of them.
            Kinds.emplace(N.General[F], N.GeneralKinds[F]);
        }
        for (std::size_t K = 0; K < N.ClassWaits.size(); ++K) {
            // K is captured by value because the function is called long after this loop. A
            // replication with a shorter list gives NaN here instead of a read past its end.
            Places[C].emplace_back(N.ClassWaits[K], [K](const TReplicationFigures& Run) {
                return K < Run.ClassWaits.size() ? Run.ClassWaits[K] : std::nan("");
            });
            Kinds.emplace(N.ClassWaits[K], N.ClassWaitKinds[K]);
        }
        // With a target the service levels are what the comparison is about; without one they
        // are left out, as they always were.
        if (WithLevels)
            for (std::size_t L = 0; L < N.Levels.size(); ++L) {
                Places[C].emplace_back(N.Levels[L], [L](const TReplicationFigures& Run) {
                    return L < Run.ServiceLevels.size() ? Run.ServiceLevels[L] : std::nan("");
                });
                Kinds.emplace(N.Levels[L], N.LevelKinds[L]);
            }
    }
    // The figures of every case in the order first met.
    std::unordered_map<std::string, std::size_t> Index;
    // Each name is listed once: if case 0 offers A and B and case 1 offers B and C, the order is
    // A, B, C.
    for (const auto& Case : Places)
        for (const auto& [Name, Value] : Case)
            if (Index.emplace(Name, Result.FigureNames.size()).second) {
                Result.FigureNames.push_back(Name);
                Result.Figures.push_back(Kinds.at(Name));
            }

    // Per case and figure, the value of each replication (NaN where the case has no such figure).
    const std::size_t Figures = Result.FigureNames.size();
    // The column starts as all NaN and is filled only if the case has a figure of this name, so
    // all columns have the length Paired and can be subtracted row by row.
    auto Column = [&](std::size_t C, std::size_t Figure) {
        std::vector<double> Values(Paired, std::nan(""));
        for (const auto& [Name, Value] : Places[C])
            if (Name == Result.FigureNames[Figure])
                for (std::size_t R = 0; R < Values.size(); ++R) Values[R] = Value(Runs[C][R]);
        return Values;
    };
    // Indexed as case, figure, replication.
    std::vector<std::vector<std::vector<double>>> Values(CaseCount);
    for (std::size_t C = 0; C < CaseCount; ++C) {
        for (std::size_t F = 0; F < Figures; ++F) Values[C].push_back(Column(C, F));
        Result.Statistics.emplace_back();
        for (std::size_t F = 0; F < Figures; ++F)
            Result.Statistics[C].push_back(MeanWithCI(Values[C][F]));
    }
    // Case 0 is the base and has no entry of its own, so Differences[0] is case 1 less case 0.
    for (std::size_t C = 1; C < CaseCount; ++C) {
        Result.Differences.emplace_back();
        for (std::size_t F = 0; F < Figures; ++F) {
            // The subtraction is made per replication before averaging: 10 and 12 against 9 and 10
            // give the pairs 1 and 2. A NaN on either side makes the pair NaN.
            std::vector<double> Pairs(Values[C][F].size());
            for (std::size_t R = 0; R < Pairs.size(); ++R)
                Pairs[R] = Values[C][F][R] - Values[0][F][R];
            Result.Differences.back().push_back(MeanWithCI(Pairs));
        }
    }
    return Result;
}

// The test is strict: a mean of -3 with half-width 2 spans -5 to -1 and passes, while 2 with
// half-width 2 touches 0 and does not. A mean or half-width that is not finite gives false.
bool LeavesOutZero(const TMeanCI& Difference) {
    return std::isfinite(Difference.Mean) && std::isfinite(Difference.HalfWidth) &&
           std::abs(Difference.Mean) > Difference.HalfWidth;
}

// The pointers refer to the classes of this Sim, so they hold only while it keeps them. Sums start
// again at zero, but the warm-up set earlier stays.
void TClassWaitTally::RunStarted(const TSim& Sim) {
    FClasses.clear();
    for (const auto& Class : Sim.Classes) FClasses.push_back(Class.get());
    FWaits.assign(FClasses.size(), 0);
    FCounts.assign(FClasses.size(), 0);
}

// The order is that of Sim.Classes, which NameComparedFigures follows as well. A class without a
// counted job gives NaN, not a wait of 0.
std::vector<double> TClassWaitTally::Averages() const {
    std::vector<double> Result;
    for (std::size_t I = 0; I < FWaits.size(); ++I)
        Result.push_back(FCounts[I] > 0 ? FWaits[I] / static_cast<double>(FCounts[I])
                                        : std::nan(""));
    return Result;
}

// Served jobs and those that gave up both arrive here, so the average covers both. The arrival
// time decides: a job that came before the warm-up's end is left out even if it leaves later, one
// that came exactly at it counts.
void TClassWaitTally::Count(const TCustQueueObj& Job) {
    if (Job.ArrivalTime < FWarmUp) return;
    // A case has a handful of classes.
    for (std::size_t I = 0; I < FClasses.size(); ++I)
        if (FClasses[I] == Job.JobClass) {
            FWaits[I] += Job.WaitTime;
            ++FCounts[I];
            return;
        }
}

TComparedNames NameComparedFigures(const TComparedCase& Case, std::optional<double> Target) {
    TComparedNames Names;
    for (const char* Label : GeneralSummaryLabels) Names.General.emplace_back(Label);
    Names.GeneralKinds = GeneralFigures({});
    TSim Sim;
    BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    // The figures of a run that never started give the names of the service levels.
    Sim.EndTime = Case.RunLength;
    // No session drives this collector, so its start and end are called by hand, in the order of a
    // run.
    TRunCollector Empty(Target);
    Empty.RunStarted(Sim);
    Empty.RunEnded(Sim);
    const TServiceLevels Levels = ServiceLevelsOf(Empty, nullptr, Target);
    for (const TNamedFigure& Figure : ServiceLevelNumbers(Levels))
        Names.Levels.push_back(Figure.Name);
    Names.LevelKinds = ServiceLevelFigures(Levels);
    for (const auto& Class : Sim.Classes) {
        // The name is taken from the kind just added, which keeps the two lists in step.
        Names.ClassWaitKinds.push_back(ClassWaitFigure(Class->Letter));
        Names.ClassWaits.push_back(Names.ClassWaitKinds.back().Label);
    }
    return Names;
}

std::vector<TReplicationFigures> RunComparedCase(const TComparedCase& Case, std::uint64_t BaseSeed,
                                                 int First, int Count, std::optional<double> Target,
                                                 int Threads, TReplicationStop* Stop,
                                                 std::atomic<int>* Finished) {
    TReplicationPlan Plan;
    Plan.First = First;
    Plan.Count = Count;
    Plan.Threads = Threads;
    Plan.BaseSeed = BaseSeed;
    Plan.RunLength = Case.RunLength;
    Plan.WarmUp = Case.WarmUp;
    Plan.Finished = Finished;
    Plan.Stop = Stop;
    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    };
    // Each replication's service levels and class waits, measured as the batch runner's.
    class TPart final : public TReplicationPart {
    public:
        // The session has to feed these very members, as Measure reads them afterwards; the part
        // must therefore outlive the run it watches.
        TPart(TRunSession& Session, std::optional<double> Target, double WarmUp)
            : FCollector(Target), FTarget(Target) {
            FCollector.SetWarmUp(WarmUp);
            FCollector.SetSeriesKept(false);
            Session.AddMonitor(FCollector);
            FTally.SetWarmUp(WarmUp);
            Session.AddMonitor(FTally);
        }
        void Measure(TRunSession&, int, TReplicationFigures& Figures) override {
            // The same calls as in NameComparedFigures, so that the values line up with the names.
            for (const TNamedFigure& Figure :
                 ServiceLevelNumbers(ServiceLevelsOf(FCollector, nullptr, FTarget)))
                Figures.ServiceLevels.push_back(Figure.Value);
            Figures.ClassWaits = FTally.Averages();
        }

    private:
        TRunCollector FCollector;
        TClassWaitTally FTally;
        std::optional<double> FTarget;
    };
    const TMonitorFactory Parts = [&](TRunSession& Session, int) {
        return std::make_unique<TPart>(Session, Target, Case.WarmUp);
    };
    std::vector<TReplicationFigures> Runs;
    for (auto& Run : RunReplications(Plan, Build, Parts)) {
        // Leaving the loop also drops later replications that did finish. Thus Runs[R] is
        // replication First + R without gaps, which the pairing by index relies on.
        if (!Run) break;  // stopped
        Runs.push_back(std::move(*Run));
    }
    return Runs;
}
