#include "staffing/StudyRuns.h"

#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "case/BuildModel.h"
#include "results/RunCollector.h"
#include "session/SummaryNumbers.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};

double Share(std::uint64_t Part, std::uint64_t Whole) {
    return Whole > 0 ? static_cast<double>(Part) / static_cast<double>(Whole)
                     : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

double StudyFigure(const TStudyRun& Run, std::size_t Figure) {
    if (Figure < GeneralSummaryRowCount) return Run.General[Figure];
    switch (Figure - GeneralSummaryRowCount) {
        case 0:
            return Run.WithinOfAnswered;
        case 1:
            return Run.WithinOfOffered;
        default:
            return Run.GaveUp;
    }
}

std::vector<TStudyRun> RunStudy(const TStudyCase& Case, int First, int Count) {
    TReplicationPlan Plan;
    Plan.First = First;
    Plan.Count = Count;
    Plan.Threads = Case.Threads;
    Plan.BaseSeed = Case.Seed;
    Plan.RunLength = Case.RunLength;
    Plan.WarmUp = Case.WarmUp;
    Plan.Stop = Case.Stop;
    // Each replication's collector, found again by its engine when the run is measured.
    std::mutex Lock;
    std::map<const TSim*, std::unique_ptr<TRunCollector>> Collectors;
    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
        auto Collector = std::make_unique<TRunCollector>(Case.Target);
        Collector->SetWarmUp(Case.WarmUp);
        Collector->SetSeriesKept(false);
        Sim.Subscribe(*Collector);
        const std::lock_guard<std::mutex> Guard(Lock);
        Collectors[&Sim] = std::move(Collector);
    };
    auto Measure = [&](const TSim& Sim, TRunStatistics& Statistics, int) {
        std::unique_ptr<TRunCollector> Collector;
        {
            const std::lock_guard<std::mutex> Guard(Lock);
            Collector = std::move(Collectors.extract(&Sim).mapped());
        }
        const auto General = GeneralSummaryNumbers(Statistics.GeneralSums());
        std::vector<double> Values(General.begin(), General.end());
        const TPopulationTally& All = Collector->Tally(0);
        const std::uint64_t Finished = All.Served + All.GaveUp;
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        Values.push_back(Case.Target ? Share(All.WithinTarget, All.Served) : NaN);
        Values.push_back(Case.Target ? Share(All.WithinTarget, Finished) : NaN);
        Values.push_back(Share(All.GaveUp, Finished));
        return Values;
    };
    std::vector<TStudyRun> Runs;
    for (const std::vector<double>& Values :
         RunReplications(Plan, TModelBuilder(Build), TStreamedMeasure(Measure))) {
        if (Values.size() != StudyFigureCount) break;  // stopped
        TStudyRun Run;
        for (std::size_t I = 0; I < GeneralSummaryRowCount; ++I) Run.General[I] = Values[I];
        Run.WithinOfAnswered = Values[GeneralSummaryRowCount];
        Run.WithinOfOffered = Values[GeneralSummaryRowCount + 1];
        Run.GaveUp = Values[GeneralSummaryRowCount + 2];
        Runs.push_back(Run);
    }
    return Runs;
}
