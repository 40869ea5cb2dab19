// --compare: several cases run with the same replication seeds (common random numbers), so
// that replication r of every case meets the same stream of random numbers as far as the cases
// agree, and the differences between cases are measured with far less noise than two
// independent studies would give: each difference gets a paired confidence interval.
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "cli/BatchCase.h"
#include "cli/ReplicationFarm.h"
#include "results/GeneralSummary.h"

int RunComparison(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
                  std::ostream& Err) {
    const std::size_t CaseCount = Options.ComparedPaths.size();
    std::vector<TLoadedCase> Cases(CaseCount);
    TCompareReport Report;
    Report.Cases.resize(CaseCount);
    for (std::size_t C = 0; C < CaseCount; ++C)
        if (auto Code =
                PrepareCase(Options, Options.ComparedPaths[C], Cases[C], Report.Cases[C], Err))
            return *Code;

    Report.Seed = RunSeed(Options, Cases[0]);
    const TStudySettings& First = Cases[0].Study;
    Report.Replications = Options.ReplicationsGiven ? Options.Replications
                          : First.Precision > 0     ? 0
                                                    : First.Replications;
    if (Report.Replications < 2)
        return Fail(Err, ExitCode::Usage,
                    "--compare needs at least 2 replications to give confidence intervals; give "
                    "--replications R.");

    for (std::size_t C = 0; C < CaseCount; ++C)
        if (auto Code = GuardCase(Cases[C], Report.Cases[C], Report.Replications, Options, Err))
            return *Code;

    std::vector<TReplicationReport> Runs(CaseCount);
    const int Count = Report.Replications;
    const TNextBatch Once = [Count](const TReplicationReport& SoFar) {
        return SoFar.Runs.empty() ? Count : 0;
    };
    for (std::size_t C = 0; C < CaseCount; ++C) {
        TRunHeader& Header = Report.Cases[C];
        Header.Seed = Report.Seed;
        Header.Replications = Count;
        Header.Target = Options.Target;
        CollectReplications(Cases[C], Header, Options, Settings, true, Once, Runs[C], nullptr, Err);
    }

    // Per case, the figures compared and where a run holds each: the general summary, then the
    // class waits.
    std::vector<std::vector<std::pair<std::string, std::size_t>>> Places(CaseCount);
    std::unordered_map<std::string, TFigure> Kinds;
    for (std::size_t C = 0; C < CaseCount; ++C) {
        for (std::size_t F = 0; F < GeneralSummaryRowCount; ++F) {
            Places[C].emplace_back(Runs[C].FigureNames[F], F);
            Kinds.emplace(Runs[C].FigureNames[F], Runs[C].Figures[F]);
        }
        const std::size_t From = ClassWaitsFrom(Runs[C]);
        for (std::size_t K = 0; K < Runs[C].ClassWaitNames.size(); ++K) {
            Places[C].emplace_back(Runs[C].ClassWaitNames[K], From + K);
            Kinds.emplace(Runs[C].ClassWaitNames[K], Runs[C].ClassWaitFigures[K]);
        }
    }
    // The figures of every case in the order first met.
    std::unordered_map<std::string, std::size_t> Index;
    for (const auto& Case : Places)
        for (const auto& [Name, At] : Case)
            if (Index.emplace(Name, Report.FigureNames.size()).second) {
                Report.FigureNames.push_back(Name);
                Report.Figures.push_back(Kinds.at(Name));
            }

    // Per case and figure, the value of each replication (NaN where the case has no such figure).
    const std::size_t Figures = Report.FigureNames.size();
    auto Column = [&](std::size_t C, std::size_t Figure) {
        std::vector<double> Values(static_cast<std::size_t>(Count), std::nan(""));
        for (const auto& [Name, At] : Places[C])
            if (Name == Report.FigureNames[Figure])
                for (std::size_t R = 0; R < Values.size(); ++R) Values[R] = Runs[C].Runs[R][At];
        return Values;
    };
    std::vector<std::vector<std::vector<double>>> Values(CaseCount);
    for (std::size_t C = 0; C < CaseCount; ++C) {
        for (std::size_t F = 0; F < Figures; ++F) Values[C].push_back(Column(C, F));
        Report.Statistics.emplace_back();
        for (std::size_t F = 0; F < Figures; ++F)
            Report.Statistics[C].push_back(MeanWithCI(Values[C][F]));
    }
    for (std::size_t C = 1; C < CaseCount; ++C) {
        Report.Differences.emplace_back();
        for (std::size_t F = 0; F < Figures; ++F) {
            std::vector<double> Paired(Values[C][F].size());
            for (std::size_t R = 0; R < Paired.size(); ++R)
                Paired[R] = Values[C][F][R] - Values[0][F][R];
            Report.Differences.back().push_back(MeanWithCI(Paired));
        }
    }

    std::ostringstream Text;
    WriteReport(Text, Options.Format, Report, Settings);
    Out << Text.view();
    Out.flush();
    return ExitCode::Ok;
}
