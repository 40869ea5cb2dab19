/*
 * Runs replications of one version of a case and reduces each to a TStudyRun. RunStudy turns the
 * case into a plan and two callbacks, one that builds the model and one that attaches a TStudyPart
 * to the session. RunStudyReplications passes them to the installed runner or else to
 * RunReplications. The shares travel back in ServiceLevels by position, so Measure and RunStudy
 * must agree on their order.
 */
#include "staffing/StudyRuns.h"

#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "case/BuildModel.h"
#include "results/RunCollector.h"
#include "session/RunSession.h"
#include "session/SummaryNumbers.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};

// NaN keeps "nothing to count" apart from a true share of 0.
double Share(std::uint64_t Part, std::uint64_t Whole) {
    return Whole > 0 ? static_cast<double>(Part) / static_cast<double>(Whole)
                     : std::numeric_limits<double>::quiet_NaN();
}

// Installed once, before any study starts (at the program's start), and read only after.
TStudyRunner& InstalledRunner() {
    // Constructed at the first call, and empty until a runner is installed.
    static TStudyRunner Runner;
    return Runner;
}

}  // namespace

void InstallStudyRunner(TStudyRunner Runner) { InstalledRunner() = std::move(Runner); }

TReplicationResults RunStudyReplications(const TReplicationPlan& Plan, const TModelBuilder& Build,
                                         const TMonitorFactory& Parts) {
    // An empty std::function tests false, so installing one brings back RunReplications.
    if (const TStudyRunner& Runner = InstalledRunner()) return Runner(Plan, Build, Parts);
    return RunReplications(Plan, Build, Parts);
}

// Indexes past the general rows follow the order answered, offered, given up; any larger index
// also gives the last.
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

namespace {

// A replication's service figures of all classes, from a collector of its own.
class TStudyPart final : public TReplicationPart {
public:
    TStudyPart(TRunSession& Session, std::optional<double> Target, double WarmUp)
        : FCollector(Target) {
        FCollector.SetWarmUp(WarmUp);
        FCollector.SetSeriesKept(false);
        // Measure reads its tally from this same collector, so the part has to outlive the
        // session's run.
        Session.AddMonitor(FCollector);
    }
    // With 80 served, 60 of them within the target, and 20 given up, the shares are 60/80 = 0.75,
    // 60/100 = 0.6 and 20/100 = 0.2. Without a target the first two are NaN, while the share
    // giving up is still measured.
    void Measure(TRunSession&, int, TReplicationFigures& Figures) override {
        const TPopulationTally& All = FCollector.Tally(0);
        const std::uint64_t Finished = All.Served + All.GaveUp;
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        const bool Target = FCollector.Target().has_value();
        Figures.ServiceLevels = {Target ? Share(All.WithinTarget, All.Served) : NaN,
                                 Target ? Share(All.WithinTarget, Finished) : NaN,
                                 Share(All.GaveUp, Finished)};
    }

private:
    TRunCollector FCollector;
};

}  // namespace

std::vector<TStudyRun> RunStudy(const TStudyCase& Case, int First, int Count) {
    TReplicationPlan Plan;
    Plan.First = First;
    Plan.Count = Count;
    Plan.Threads = Case.Threads;
    Plan.BaseSeed = Case.Seed;
    Plan.RunLength = Case.RunLength;
    Plan.WarmUp = Case.WarmUp;
    Plan.Stop = Case.Stop;
    // Fills the model it is handed from the case's tables, which stay unchanged between
    // replications.
    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    };
    auto Parts = [&](TRunSession& Session, int) -> std::unique_ptr<TReplicationPart> {
        return std::make_unique<TStudyPart>(Session, Case.Target, Case.WarmUp);
    };
    std::vector<TStudyRun> Runs;
    for (const std::optional<TReplicationFigures>& Figures :
         RunStudyReplications(Plan, TModelBuilder(Build), TMonitorFactory(Parts))) {
        // Ends the list at the first gap instead of skipping it, so entry k is always replication
        // First + k. The size check also guards the three reads below.
        if (!Figures || Figures->ServiceLevels.size() != 3) break;  // stopped
        TStudyRun Run;
        Run.General = Figures->General;
        Run.WithinOfAnswered = Figures->ServiceLevels[0];
        Run.WithinOfOffered = Figures->ServiceLevels[1];
        Run.GaveUp = Figures->ServiceLevels[2];
        Runs.push_back(Run);
    }
    return Runs;
}
