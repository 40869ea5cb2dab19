// --compare: several cases run with the same replication seeds (common random numbers), so
// that replication r of every case meets the same stream of random numbers as far as the cases
// agree, and the differences between cases are measured with far less noise than two
// independent studies would give: each difference gets a paired confidence interval.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <sstream>

#include "cli/BatchCase.h"
#include "cli/ReplicationFarm.h"
#include "cli/StopSignals.h"
#include "results/GeneralSummary.h"
#include "staffing/CaseComparison.h"

namespace {

std::string LengthText(double Value) {
    char Buffer[64];
    const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    return std::string(Buffer, End);
}

// Cases whose figures mean different things are refused rather than differenced: a case's times
// are numbers in its own time unit, and its totals (counts, costs, profit) grow with the time
// it is measured over, the run length less the warm-up. Rates per unit time would make the
// totals comparable but not the times, and would leave the table's labels saying "Total";
// running every case over the same time (--runtime, --warmup) makes the whole table comparable.
std::optional<int> RefuseIncomparable(const std::vector<TRunHeader>& Cases, std::ostream& Err) {
    const TRunHeader& Base = Cases.front();
    for (std::size_t C = 1; C < Cases.size(); ++C) {
        const TRunHeader& Case = Cases[C];
        if (Case.Units != Base.Units)
            return Fail(Err, ExitCode::Usage,
                        "the cases measure time in different units (" +
                            (Base.Units.empty() ? std::string("none") : Base.Units) + " in '" +
                            Base.CasePath + "', " +
                            (Case.Units.empty() ? std::string("none") : Case.Units) + " in '" +
                            Case.CasePath +
                            "'), so their times and totals cannot be compared; compare cases "
                            "that use the same time unit.");
        const double BaseSpan = Base.RunLength - Base.WarmUp;
        const double Span = Case.RunLength - Case.WarmUp;
        if (Span != BaseSpan)
            return Fail(Err, ExitCode::Usage,
                        "the cases are measured over different lengths of time (" +
                            LengthText(BaseSpan) + " in '" + Base.CasePath + "', " +
                            LengthText(Span) + " in '" + Case.CasePath +
                            "': the run length less the warm-up), so their totals cannot be "
                            "compared; give --runtime T (and --warmup T) to measure every case "
                            "over the same time.");
    }
    return std::nullopt;
}

}  // namespace

int RunComparison(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
                  std::ostream& Err) {
    const std::size_t CaseCount = Options.ComparedPaths.size();
    std::vector<TLoadedCase> Cases(CaseCount);
    TCompareReport Report;
    Report.Cases.resize(CaseCount);
    // The first case's study settings give the replications of all; each case is checked for
    // that many.
    for (std::size_t C = 0; C < CaseCount; ++C) {
        std::optional<int> Replications;
        if (Options.ReplicationsGiven) Replications = Options.Replications;
        if (C > 0) Replications = Report.Replications;
        if (auto Code = PrepareCase(Options, Options.ComparedPaths[C], Cases[C], Report.Cases[C],
                                    Err, Replications))
            return *Code;
        if (C == 0) {
            const TStudySettings& First = Cases[0].Accepted.Texts;
            Report.Replications = Options.ReplicationsGiven ? Options.Replications
                                  : First.Precision > 0     ? 0
                                                            : First.Replications;
        }
    }

    if (auto Code = RefuseIncomparable(Report.Cases, Err)) return *Code;

    Report.Seed = RunSeed(Cases[0]);
    Report.Target = Options.Target;
    if (Report.Replications < 2)
        return Fail(Err, ExitCode::Usage,
                    "--compare needs at least 2 replications to give confidence intervals; give "
                    "--replications R.");

    std::vector<TReplicationReport> Runs(CaseCount);
    const int Count = Report.Replications;
    for (std::size_t C = 0; C < CaseCount; ++C) {
        TRunHeader& Header = Report.Cases[C];
        Header.Seed = Report.Seed;
        Header.Replications = Count;
        Header.Target = Options.Target;
        // Named up front: a stop signal may come before a case has run a replication.
        NameReplicationFigures(Cases[C], Header, Options, Settings, true, Runs[C]);
    }
    // The cases take turns, a round of replications each (as many as run side by side), so that
    // a stop signal leaves every case with about as many finished replications as the others:
    // only the replications every case finished can be paired. A replication's figures depend
    // on its index alone, so the rounds change no figure.
    TReplicationFarm& Farm = ReplicationFarm();
    const int Round =
        std::max(1, std::min(Options.Threads > 0 ? Options.Threads : Farm.DefaultThreads(), Count) *
                        Farm.Processes());
    const int AllRuns = Count * static_cast<int>(CaseCount);
    for (int Upto = std::min(Round, Count); StopSignalCaught() == 0;
         Upto = std::min(Upto + Round, Count)) {
        const TNextBatch ToUpto = [Upto](const TReplicationReport& SoFar) {
            return std::max(0, Upto - static_cast<int>(SoFar.Runs.size()));
        };
        for (std::size_t C = 0; C < CaseCount && StopSignalCaught() == 0; ++C) {
            int Before = 0;
            for (const TReplicationReport& Case : Runs)
                Before += static_cast<int>(Case.Runs.size());
            CollectReplications(Cases[C], Report.Cases[C], Options, Settings, true, ToUpto, Runs[C],
                                nullptr, Err, {Before, AllRuns});
        }
        if (Upto == Count) break;
    }
    // The replications every case finished: all of them, unless a stop signal came.
    std::size_t Paired = static_cast<std::size_t>(Count);
    for (const TReplicationReport& Case : Runs) Paired = std::min(Paired, Case.Runs.size());
    if (const int Signal = StopSignalCaught(); Signal != 0) {
        bool Stopped = Paired < static_cast<std::size_t>(Count);
        for (const TReplicationReport& Case : Runs)
            Stopped = Stopped || !Case.Header.Stopped.empty();
        if (Stopped) {
            Report.Stopped = "after " + std::to_string(Paired) + " of " + std::to_string(Count) +
                             " replications (" + (Signal == SIGTERM ? "SIGTERM" : "SIGINT") + ")";
            Report.Replications = static_cast<int>(Paired);
        }
    }

    // The comparison itself: the figures of every case, the means and the paired differences.
    std::vector<TComparedNames> Names(CaseCount);
    std::vector<std::vector<TReplicationFigures>> Figures(CaseCount);
    for (std::size_t C = 0; C < CaseCount; ++C) {
        TComparedNames& N = Names[C];
        N.General.assign(Runs[C].FigureNames.begin(),
                         Runs[C].FigureNames.begin() + GeneralSummaryRowCount);
        N.GeneralKinds.assign(Runs[C].FigureKinds.begin(),
                              Runs[C].FigureKinds.begin() + GeneralSummaryRowCount);
        N.ClassWaits = Runs[C].ClassWaitNames;
        N.ClassWaitKinds = Runs[C].ClassWaitFigures;
        N.Levels = Runs[C].LevelNames;
        N.LevelKinds = Runs[C].LevelFigures;
        Figures[C] = std::move(Runs[C].Figures);
    }
    TComparison Compared = CompareCases(Names, Figures, Paired, Options.Target.has_value());
    Report.FigureNames = std::move(Compared.FigureNames);
    Report.Figures = std::move(Compared.Figures);
    Report.Statistics = std::move(Compared.Statistics);
    Report.Differences = std::move(Compared.Differences);

    std::ostringstream Text;
    WriteReport(Text, Options.Format, Report, Settings);
    if (auto Failed = WriteReportText(Out, Text.view(), Err)) return *Failed;
    return Report.Stopped.empty() ? ExitCode::Ok : 128 + StopSignalCaught();
}
