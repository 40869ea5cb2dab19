#include "cli/BatchRun.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <thread>

#include "case/AtomicFile.h"
#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "case/RunCheck.h"
#include "case/RunGuard.h"
#include "case/StudySettings.h"
#include "cli/BatchCase.h"
#include "cli/BatchReport.h"
#include "cli/LocaleSeparators.h"
#include "cli/ProgressLine.h"
#include "cli/ReplicationFarm.h"
#include "cli/RosterRun.h"
#include "cli/StopSignals.h"
#include "cli/WhatIfRun.h"
#include "results/DetailCsv.h"
#include "results/HourOfDay.h"
#include "session/RunSession.h"
#include "session/SummaryNumbers.h"
#include "staffing/CaseComparison.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};

}  // namespace

int Fail(std::ostream& Err, int Code, const std::string& Message) {
    Err << "waitline-run: " << OneLineText(Message) << '\n';
    return Code;
}

std::optional<int> WriteReportText(std::ostream& Out, std::string_view Text, std::ostream& Err) {
    // The stream keeps no reason of its own: the system's is the errno of the write that
    // failed, the last call that could have set it.
    errno = 0;
    Out << Text;
    Out.flush();
    if (Out) return std::nullopt;
    const int Reason = errno;
    return Fail(Err, ExitCode::Usage,
                std::string("the report could not be written: ") +
                    (Reason != 0 ? std::strerror(Reason) : "the output refused it") + ".");
}

namespace {

std::optional<int> LoadCaseFile(const TRunOptions& Options, const std::string& Path,
                                TLoadedCase& Case, std::ostream& Err);
std::optional<int> LoadStudy(const TRunOptions& Options, const std::string& Path, TLoadedCase& Case,
                             std::ostream& Err);

// "-" names standard input, as for any Unix filter; its bytes are read like a file's.
std::optional<int> LoadStandardInput(const TRunOptions& Options, TLoadedCase& Case,
                                     std::ostream& Err) {
    std::string Bytes;
    char Buffer[1 << 16];
    std::size_t Got;
    while ((Got = std::fread(Buffer, 1, sizeof Buffer, stdin)) > 0) {
        Bytes.append(Buffer, Got);
        // A real case is a few kilobytes; an endless stream is not one.
        if (Bytes.size() > MaxCaseFileBytes)
            return Fail(Err, ExitCode::Usage,
                        "standard input holds more than a case file may (" +
                            std::to_string(MaxCaseFileBytes >> 20) + " MB); give the case itself.");
    }
    if (std::ferror(stdin))
        return Fail(Err, ExitCode::Usage,
                    std::string("the case could not be read from standard input: ") +
                        std::strerror(errno) + ".");
    try {
        const std::vector<TCaseSetting>& Sets = Options.WhatIf.Sets;
        Case.Data = ReadCaseText(Sets.empty() ? Bytes : ApplyCaseSettings(Bytes, Sets),
                                 Case.Custgrid, Case.Servergrid, CellSettings);
    } catch (const ECaseFileError& Failure) {
        return Fail(Err, ExitCode::Usage, Failure.what());
    } catch (const std::invalid_argument& Failure) {
        return Fail(Err, ExitCode::Usage, Failure.what());
    }
    return std::nullopt;
}

std::optional<int> LoadCase(const TRunOptions& Options, const std::string& Path, TLoadedCase& Case,
                            std::ostream& Err) {
    if (Path == "-") {
        if (auto Code = LoadStandardInput(Options, Case, Err)) return Code;
    } else if (auto Code = LoadCaseFile(Options, Path, Case, Err)) {
        return Code;
    }
    return LoadStudy(Options, Path, Case, Err);
}

std::optional<int> LoadCaseFile(const TRunOptions& Options, const std::string& Path,
                                TLoadedCase& Case, std::ostream& Err) {
    std::error_code Error;
    const auto Status = std::filesystem::status(Path, Error);
    if (!std::filesystem::exists(Status))
        return Fail(Err, ExitCode::Usage, "the case file '" + Path + "' does not exist.");
    if (std::filesystem::is_directory(Status))
        return Fail(Err, ExitCode::Usage,
                    "'" + Path + "' is a folder, not a case file; give the path of a .sim file.");
    try {
        Case.Data = ReadCaseWithSettings(Path, Options.WhatIf.Sets, Case.Custgrid, Case.Servergrid,
                                         CellSettings);
    } catch (const ECaseFileError& Failure) {
        return Fail(Err, ExitCode::Usage, Failure.what());
    } catch (const std::invalid_argument& Failure) {
        return Fail(Err, ExitCode::Usage, Failure.what());
    }
    return std::nullopt;
}

std::optional<int> LoadStudy(const TRunOptions& Options, const std::string& Path, TLoadedCase& Case,
                             std::ostream& Err) {
    Case.UnitsIndex = Options.UnitsIndex ? *Options.UnitsIndex : Case.Data.Timeunits;
    return std::nullopt;
}

// Threads for replications: as asked, else one per hardware thread (shared among the MPI
// processes on one machine).
int ThreadsFor(const TRunOptions& Options);

// The run as the command line and the case file ask for it, through the session's one check,
// with its messages prefixed by the file. The command line's settings take the place of the
// case's own.
std::optional<int> CheckCase(const TRunOptions& Options, const std::string& Path,
                             std::optional<int> Replications, TLoadedCase& Case,
                             std::ostream& Err) {
    TRunRequest Request;
    Request.Custgrid = &Case.Custgrid;
    Request.Servergrid = &Case.Servergrid;
    Request.UnitsIndex = Case.UnitsIndex;
    Request.Settings = CellSettings;
    Request.TooLarge = Case.Data.TooLarge;
    // The file's run length is refused as the Run command refuses the box's text.
    Request.RunLengthText = Case.Data.RunTime;
    Request.RunLength = Options.RunLength;
    Request.RunLengthAdvice = " --runtime gives one for this run.";
    Request.SeedText = Case.Data.Seed;
    Request.ReplicationsText = Case.Data.Replications;
    Request.WarmUpText = Case.Data.WarmUp;
    Request.StudyPlaces = {"the case's Seed", "the case's Replications", "the case's WarmUp"};
    Request.Seed = Options.Seed;
    Request.Replications = Replications;
    Request.Precision = Options.Precision;
    Request.MostReplications = Options.MaxReplications;
    Request.WarmUp = Options.WarmUp;
    Request.WarmUpPlace = "--warmup";
    Request.Target = Options.Target;
    // A run writes its detail rows as the jobs finish and keeps none, with replications too
    // (the first one's rows), so the list costs no memory however long the run.
    Request.RunsAtOnce = ThreadsFor(Options);
    TSim Sim;
    TRunSession Session(Sim);
    TRunRefusal Refusal;
    try {
        Refusal = Session.Check(Request);
    } catch (const EConvertError& Failure) {
        return Fail(Err, ExitCode::Refused,
                    Path + ": " + Failure.what() +
                        (Path == "-" ? "" : SettingBlame(Options, Path, Failure.what())));
    }
    // A refusal of a value given by --set names that setting too.
    if (Refusal)
        return Fail(Err, ExitCode::Refused,
                    Path + ": " + Refusal.Text +
                        (Path == "-" ? "" : SettingBlame(Options, Path, Refusal.Text)));
    Case.Accepted = Session.Accepted();
    // A streamed detail file grows with the run on its disk instead: better refused now than
    // found full hours later. A pipe has no disk to ask.
    if (!Options.DetailsPath.empty() && Options.DetailsPath != "-") {
        const std::string Folder = std::filesystem::path(Options.DetailsPath).parent_path();
        struct statvfs Disk {};
        if (::statvfs(Folder.empty() ? "." : Folder.c_str(), &Disk) == 0)
            if (const std::string Full = DetailFileRefusal(
                    Case.Custgrid, Case.Accepted.RunLength, DetailCsvBytesPerJob,
                    static_cast<std::uint64_t>(Disk.f_bavail) * Disk.f_frsize, CellSettings);
                !Full.empty())
                return Fail(Err, ExitCode::Refused, Path + ": " + Full);
    }
    return std::nullopt;
}

// A detail file that cannot be written is found out before the run, where that is cheap: its
// folder must exist and take files, and the name must not belong to a folder or a device.
std::optional<int> CheckDetailsPath(const std::string& Path, std::ostream& Err) {
    if (Path.empty()) return std::nullopt;
    auto Refuse = [&](const std::string& Why) {
        return Fail(Err, ExitCode::Usage,
                    "cannot write the detail list to '" + Path + "': " + Why + ".");
    };
    std::error_code Error;
    const auto Status = std::filesystem::status(Path, Error);
    if (std::filesystem::exists(Status) && !std::filesystem::is_regular_file(Status))
        return Refuse(std::filesystem::is_directory(Status) ? "it is a folder"
                                                            : "it is not a regular file");
    const std::string Folder = std::filesystem::path(Path).parent_path().string();
    if (::access(Folder.empty() ? "." : Folder.c_str(), W_OK) != 0)
        return Refuse(std::strerror(errno));
    return std::nullopt;
}

// The saving code speaks of a case; keep only its reason, which comes from the system.
int DetailsFailed(const std::string& Path, const ECaseFileError& Failure, std::ostream& Err) {
    std::string Reason = Failure.what();
    const std::string Lead = "\"" + Path + "\": ";
    if (const std::size_t At = Reason.find(Lead); At != std::string::npos)
        Reason.erase(0, At + Lead.size());
    if (!Reason.empty() && Reason.back() == '.') Reason.pop_back();
    return Fail(Err, ExitCode::Usage,
                "the detail list could not be written to '" + Path + "': " + Reason + ".");
}

// Replaces the detail file as a case file is saved: a temporary file in the same folder, then
// a rename, so the file is never cut short (a full disk, a size limit, a killed run) and runs
// writing one name leave one complete list. Write makes the rows (it may run the whole run,
// writing them as the jobs finish) and returns 0 or the error number of a failed write.
std::optional<int> WriteDetailsFile(const std::string& Path,
                                    const std::function<int(int Fd)>& Write, std::ostream& Err) {
    try {
        WriteFileAtomically(Path, Write);
    } catch (const ECaseFileError& Failure) {
        return DetailsFailed(Path, Failure, Err);
    }
    return std::nullopt;
}

// Detail rows written to a file descriptor as they come; the first failure is kept and ends
// the writing (the run goes on, and the file is then not put in place).
struct TFdOutput {
    int Fd = -1;
    int Error = 0;
    bool operator()(std::string_view Bytes) {
        if (Error == 0) Error = WriteAll(Fd, Bytes);
        return Error == 0;
    }
};

// Threads for replications: as asked, else the processors this process may use.
int ThreadsFor(const TRunOptions& Options) {
    return Options.Threads > 0 ? Options.Threads : ReplicationFarm().DefaultThreads();
}

// The header's mark of a run ended by a stop signal, or (Signal 0) by the memory watch.
std::string StoppedText(double SimTime, double RunLength, int Signal) {
    auto Number = [](double Value) {
        char Buffer[64];
        const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
        return std::string(Buffer, End);
    };
    return "at " + Number(SimTime) + " of " + Number(RunLength) +
           (Signal == 0         ? std::string(": ") + MemoryStopText
            : Signal == SIGTERM ? " (SIGTERM)"
                                : " (SIGINT)");
}

std::string UnitsName(int UnitsIndex) { return UnitItemOf(UnitsIndex); }

int RunOnce(const TLoadedCase& Case, const TRunHeader& Header, const TRunOptions& Options,
            const TFormatSettings& Settings, TDetailCsv* Details, std::ostream& Out,
            std::ostream& Err) {
    TSim Sim;
    TRunSession Session(Sim);
    Session.Prepare(Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    Session.Seed = Header.Seed;
    // The detail rows go to the file as the jobs finish; none is kept.
    Session.KeepDetails = Details != nullptr;
    if (Details)
        Session.Statistics().SetDetailSink(
            [Details, &Session](const TJobDetailRow& Row, bool WarmUp) {
                Details->Row(Session.Statistics().Letters()[Row.Letter], Row, WarmUp);
                // A list that cannot be written whole is not kept: the run need not go on.
                if (Details->Failed()) Session.Stop();
            });
    Session.WarmUp = Header.WarmUp;
    TProgressLine Progress(Err, StderrIsTerminal());
    std::uint32_t Events = 0;
    if (Progress.Enabled()) {
        // Looking at the clock costs more than an event; look every few thousand events. The
        // engine calls a copy of the observer, so the count lives out here (by reference).
        Sim.OnEvent = [&](TCustQueueObj&) {
            if ((++Events & 0xFFF) != 0) return;
            Progress.Update(Sim.SimTime / Header.RunLength,
                            SimulatedTimeText(Sim.SimTime, Header.RunLength));
        };
    }
    TRunCollector Collector(Options.Target);
    Collector.SetWarmUp(Header.WarmUp);
    // No chart is drawn here: the service levels and the theory need no series.
    Collector.SetSeriesKept(false);
    Session.AddMonitor(Collector);
    THourOfDayCollector Hours(Options.Target);
    Hours.SetWarmUp(Header.WarmUp);
    const bool ByHour = WantsHourOfDay(Sim);
    if (ByHour) Session.AddMonitor(Hours);
    {
        const TStopWatch Watch([&] { Session.Stop(); });
        Session.Run(Header.RunLength);
    }
    Sim.OnEvent = nullptr;

    // A long run's result tables take a while too.
    Progress.Step("computing the result tables");
    TResultTables Tables;
    TRunStatistics& Statistics = Session.Statistics();
    // The report shows only the detail list's totals; the rows go to the file.
    const TJobDetailSummary DetailSummary = Statistics.DetailSummary(Settings);
    Tables.ShowResults(Statistics, Settings);
    Statistics.SetDetailSink(nullptr);
    if (Details) Details->Flush();
    Progress.Finish();
    TSingleReport Report = MakeSingleReport(Header, Tables, DetailSummary);
    const int Signal = StopSignalCaught();
    if (Signal != 0 && Statistics.Stopped())
        Report.Header.Stopped = StoppedText(Sim.SimTime, Header.RunLength, Signal);
    // A run the memory watch stopped has its report, and fails: its figures cover part of it.
    const bool OutOfMemory = Signal == 0 && !Statistics.StopReason().empty();
    if (OutOfMemory) Report.Header.Stopped = StoppedText(Sim.SimTime, Header.RunLength, 0);
    // The rows are not kept, so the percentiles come from the run's sketches, with and without
    // a detail file alike.
    AddServiceLevels(Report, ServiceLevelsOf(Collector, nullptr, Options.Target), Collector,
                     Settings);
    if (ByHour) AddHourOfDay(Report, Hours, Settings);
    WriteReport(Out, Options.Format, Report);
    if (OutOfMemory) return ExitCode::OutOfMemory;
    return Report.Header.Stopped.empty() ? ExitCode::Ok : 128 + Signal;
}

int RunMany(const TLoadedCase& Case, TRunHeader Header, const TRunOptions& Options,
            const TFormatSettings& Settings, const TNextBatch& Next, TDetailCsv* Details,
            std::ostream& Out, std::ostream& Err) {
    TReplicationReport Report;
    CollectReplications(Case, Header, Options, Settings, false, Next, Report, Details, Err);
    if (Details) Details->Flush();
    ComputeStatistics(Report);
    Report.Header.Replications = static_cast<int>(Report.Runs.size());
    if (Header.PrecisionTarget > 0) {
        const std::size_t Row = static_cast<std::size_t>(GeneralSummaryRowOf(Header.PrecisionOf));
        const TPrecisionReached Precision =
            PrecisionReached(Report.Statistics[Row], Header.PrecisionTarget);
        Report.Header.PrecisionAchieved = Precision.Achieved;
        Report.Header.PrecisionReached = Precision.Reached;
    }
    WriteReport(Out, Options.Format, Report, Settings);
    if (Report.Header.Stopped.empty()) return ExitCode::Ok;
    return StopSignalCaught() != 0 ? 128 + StopSignalCaught() : ExitCode::OutOfMemory;
}

// Batches for a precision study (see NextPrecisionBatch) of the general summary row Row.
TNextBatch PrecisionBatches(double Target, int Most, int Row) {
    return [=](const TReplicationReport& SoFar) {
        std::vector<double> Column;
        for (const auto& Run : SoFar.Runs) Column.push_back(Run[static_cast<std::size_t>(Row)]);
        return NextPrecisionBatch(Column, Target, Most);
    };
}

}  // namespace

std::optional<int> PrepareCase(const TRunOptions& Options, const std::string& Path,
                               TLoadedCase& Case, TRunHeader& Header, std::ostream& Err,
                               std::optional<int> Replications) {
    if (auto Code = LoadCase(Options, Path, Case, Err)) return *Code;
    if (auto Code = CheckCase(Options, Path, Replications, Case, Err)) return *Code;
    Header.CasePath = Path;
    Header.RunLength = Case.Accepted.RunLength;
    Header.Units = UnitsName(Case.UnitsIndex);
    Header.WarmUp = Case.Accepted.Study.WarmUp;
    return std::nullopt;
}

std::uint64_t RunSeed(const TLoadedCase& Case) {
    if (Case.Accepted.Study.Seed) return *Case.Accepted.Study.Seed;
    // Every process of an MPI job must use the one seed, and prints the leader's.
    return ReplicationFarm().Agreed(Random::ClockSeed());
}

void NameReplicationFigures(const TLoadedCase& Case, const TRunHeader& Header,
                            const TRunOptions& Options, const TFormatSettings& Settings,
                            bool ClassWaits, TReplicationReport& Report) {
    {
        Report.Header = Header;
        for (const char* Label : GeneralSummaryLabels) Report.FigureNames.emplace_back(Label);
        Report.FigureKinds = GeneralFigures({});
        TSim Sim;
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
        for (const auto& Server : Sim.Servers)
            if (Server->IsFirstAgent()) {
                Report.FigureKinds.push_back(UtilisationFigure(Server->ServerNbr, NoFigure));
                Report.FigureNames.push_back(Report.FigureKinds.back().Label);
            }
        // The figures of a run that never started give the names of the service levels and of
        // the theory, and the theory's own values.
        Sim.EndTime = Header.RunLength;
        TRunCollector Empty(Options.Target);
        Empty.RunStarted(Sim);
        Empty.RunEnded(Sim);
        const TServiceLevels Levels = ServiceLevelsOf(Empty, nullptr, Options.Target);
        Report.PercentileMethod = PercentileMethod(Levels);
        for (const TNamedFigure& Figure : ServiceLevelNumbers(Levels))
            Report.LevelNames.push_back(Figure.Name);
        Report.LevelFigures = ServiceLevelFigures(Levels);
        Report.Theory = TheoryRows(Empty.Theory(), Empty.Simulated());
        if (!Report.Theory.empty()) Report.TheoryTitle = TheoryTitle(Empty.Theory());
        Report.TheoryNote = TheoryNote(Empty.Theory(), Settings);
        if (ClassWaits)
            for (const auto& Class : Sim.Classes) {
                Report.ClassWaitFigures.push_back(ClassWaitFigure(Class->Letter));
                Report.ClassWaitNames.push_back(Report.ClassWaitFigures.back().Label);
            }
    }
}

void CollectReplications(const TLoadedCase& Case, const TRunHeader& Header,
                         const TRunOptions& Options, const TFormatSettings& Settings,
                         bool ClassWaits, const TNextBatch& Next, TReplicationReport& Report,
                         TDetailCsv* FirstDetails, std::ostream& Err, const TProgressShare& Share) {
    // A later call goes on from the replications collected so far.
    if (Report.FigureNames.empty())
        NameReplicationFigures(Case, Header, Options, Settings, ClassWaits, Report);

    TReplicationFarm& Farm = ReplicationFarm();
    std::atomic<int> Finished{0};
    TReplicationPlan Plan;
    Plan.Threads = ThreadsFor(Options);
    Plan.BaseSeed = Header.Seed;
    Plan.RunLength = Header.RunLength;
    Plan.Finished = &Finished;
    Plan.WarmUp = Header.WarmUp;
    Plan.DetailsOfFirst = FirstDetails != nullptr;

    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    };
    // Each replication's service levels and theory, its class waits for comparisons, and the
    // detail list of replication 1.
    class TPart final : public TReplicationPart {
    public:
        TPart(TRunSession& Session, const TRunHeader& Header, bool ClassWaits, TDetailCsv* Details)
            : FCollector(Header.Target), FTarget(Header.Target) {
            // Replication 1's rows go to the file as its jobs finish. A list the output refuses
            // is reported once the study is over; the study itself need not stop for it.
            if (Details)
                Session.Statistics().SetDetailSink(
                    [Details, &Session](const TJobDetailRow& Row, bool WarmUp) {
                        Details->Row(Session.Statistics().Letters()[Row.Letter], Row, WarmUp);
                    });
            FCollector.SetWarmUp(Header.WarmUp);
            FCollector.SetSeriesKept(false);
            Session.AddMonitor(FCollector);
            if (ClassWaits) {
                FTally.emplace();
                FTally->SetWarmUp(Header.WarmUp);
                Session.AddMonitor(*FTally);
            }
            if (WantsHourOfDay(Session.Sim())) {
                FHours.emplace(Header.Target);
                FHours->SetWarmUp(Header.WarmUp);
                Session.AddMonitor(*FHours);
            }
        }
        void Measure(TRunSession&, int, TReplicationFigures& Figures) override {
            for (const TNamedFigure& Figure :
                 ServiceLevelNumbers(ServiceLevelsOf(FCollector, nullptr, FTarget)))
                Figures.ServiceLevels.push_back(Figure.Value);
            for (const TTheoryRow& Row : TheoryRows(FCollector.Theory(), FCollector.Simulated()))
                Figures.Theory.push_back(Row.Simulated);
            if (FTally) Figures.ClassWaits = FTally->Averages();
            if (FHours) Figures.HourOfDay = HourOfDayNumbers(*FHours);
        }

    private:
        TRunCollector FCollector;
        std::optional<TClassWaitTally> FTally;
        std::optional<THourOfDayCollector> FHours;
        std::optional<double> FTarget;
    };
    const TMonitorFactory Parts = [&](TRunSession& Session, int Index) {
        return std::make_unique<TPart>(Session, Header, ClassWaits,
                                       Index == 0 ? FirstDetails : nullptr);
    };

    TProgressLine Progress(Err, StderrIsTerminal());
    std::atomic<int> Planned{0};
    std::jthread Monitor;
    if (Progress.Enabled())
        // Woken by the end of the batches rather than left to finish its pause, so that a study
        // run in many short calls (a comparison's rounds) does not wait for it each time.
        Monitor = std::jthread([&](std::stop_token Token) {
            std::mutex Lock;
            std::condition_variable_any Wake;
            std::unique_lock<std::mutex> Held(Lock);
            while (!Token.stop_requested()) {
                const int Count = Share.Before + Finished;
                const int Of = std::max(1, Share.Of > 0 ? Share.Of : Planned.load());
                Progress.Update(
                    static_cast<double>(Count) / Of,
                    "replications finished " + std::to_string(Count) + " of " + std::to_string(Of));
                Wake.wait_for(Held, Token, std::chrono::milliseconds(50), [] { return false; });
            }
        });
    // A stop signal ends the replications in progress and starts no more; the report then
    // covers the replications that finished before the first one that did not.
    TReplicationStop Stop;
    Plan.Stop = &Stop;
    const TStopWatch Watch([&] { Stop.StopAll(); });
    try {
        for (int Count = Next(Report); Count > 0 && !Stop.Requested(); Count = Next(Report)) {
            Plan.First = static_cast<int>(Report.Runs.size());
            Plan.Count = Count;
            Planned += Count;
            for (auto& Run : Farm.Run(Plan, Build, Parts)) {
                if (!Run) break;  // stopped
                Report.FinishedJobs.push_back(static_cast<std::size_t>(Run->FinishedJobs));
                std::vector<double> Row(Run->General.begin(), Run->General.end());
                for (const TServerFigures& Server : Run->Servers) Row.push_back(Server.Utilisation);
                Report.Runs.push_back(std::move(Row));
                Report.Figures.push_back(std::move(*Run));
            }
        }
    } catch (...) {
        Monitor.request_stop();
        throw;
    }
    Monitor.request_stop();
    if (Monitor.joinable()) Monitor.join();
    Progress.Finish();
    for (auto I = static_cast<int>(Report.Seeds.size()); I < static_cast<int>(Report.Runs.size());
         ++I)
        Report.Seeds.push_back(ReplicationSeed(Plan.BaseSeed, I));
    if (Stop.Requested())
        Report.Header.Stopped =
            "after " + std::to_string(Report.Runs.size()) + " of " +
            std::to_string(Planned.load()) + " replications" +
            (Stop.MemoryExhausted()
                 ? std::string(": ") + MemoryStopText
                 : std::string(" (") + (StopSignalCaught() == SIGTERM ? "SIGTERM" : "SIGINT") +
                       ")");
}

void ComputeStatistics(TReplicationReport& Report) {
    auto Statistic = [&](auto Value) {
        std::vector<double> Column;
        for (const TReplicationFigures& Run : Report.Figures) Column.push_back(Value(Run));
        return MeanWithCI(Column);
    };
    auto At = [](const std::vector<double>& Values, std::size_t F) {
        return F < Values.size() ? Values[F] : std::nan("");
    };
    Report.Statistics.clear();
    Report.LevelStatistics.clear();
    Report.HourStatistics.clear();
    const std::size_t Hours = Report.Figures.empty() ? 0 : Report.Figures[0].HourOfDay.size();
    for (std::size_t F = 0; F < Hours; ++F)
        Report.HourStatistics.push_back(
            Statistic([&](const TReplicationFigures& Run) { return At(Run.HourOfDay, F); }));
    Report.TheoryStatistics.clear();
    for (std::size_t F = 0; F < Report.FigureNames.size(); ++F)
        Report.Statistics.push_back(Statistic([&](const TReplicationFigures& Run) {
            if (F < Run.General.size()) return Run.General[F];
            const std::size_t S = F - Run.General.size();
            return S < Run.Servers.size() ? Run.Servers[S].Utilisation : std::nan("");
        }));
    for (std::size_t F = 0; F < Report.LevelNames.size(); ++F)
        Report.LevelStatistics.push_back(
            Statistic([&](const TReplicationFigures& Run) { return At(Run.ServiceLevels, F); }));
    for (std::size_t F = 0; F < Report.Theory.size(); ++F) {
        Report.TheoryStatistics.push_back(
            Statistic([&](const TReplicationFigures& Run) { return At(Run.Theory, F); }));
        Report.Theory[F].Simulated = Report.TheoryStatistics.back().Mean;
    }
}

int RunBatch(const TRunOptions& Options, std::ostream& Out, std::ostream& Err) {
    const std::optional<TFormatSettings> Settings = SeparatorsForLocale(Options.Locale);
    if (!Settings)
        return Fail(Err, ExitCode::Usage, "the locale '" + Options.Locale + "' is not known.");
    // A second "-" would read what the first left: nothing, an empty case.
    if (std::count(Options.ComparedPaths.begin(), Options.ComparedPaths.end(), "-") > 1)
        return Fail(Err, ExitCode::Usage,
                    "standard input holds one case, so - can be given only once.");
    if (Options.Compare) return RunComparison(Options, *Settings, Out, Err);
    if (!Options.WhatIf.Sweeps.empty()) return RunSweep(Options, *Settings, Out, Err);
    if (Options.Roster.Need) return RunRoster(Options, *Settings, Out, Err);
    if (!Options.WhatIf.Staff.empty())
        return Options.WhatIf.ByHour ? RunStaffingByHour(Options, *Settings, Out, Err)
                                     : RunStaffing(Options, *Settings, Out, Err);

    TLoadedCase Case;
    TRunHeader Header;
    if (auto Code = PrepareCase(
            Options, Options.CasePath, Case, Header, Err,
            Options.ReplicationsGiven ? std::optional<int>(Options.Replications) : std::nullopt))
        return *Code;
    const TStudySettings& Study = Case.Accepted.Study;
    const double Precision = Study.Precision;
    Header.Replications = Precision > 0 ? 1 : Study.Replications;
    TNextBatch Next;
    if (Precision > 0) {
        Header.PrecisionTarget = Precision;
        Header.PrecisionOf = Options.PrecisionOf.empty()
                                 ? GeneralSummaryLabels[4]
                                 : GeneralSummaryLabels[static_cast<std::size_t>(
                                       GeneralSummaryRowOf(Options.PrecisionOf))];
        Next = PrecisionBatches(Precision, Study.Replications,
                                GeneralSummaryRowOf(Header.PrecisionOf));
    } else if (Header.Replications > 1) {
        Next = [Count = Header.Replications](const TReplicationReport& SoFar) {
            return SoFar.Runs.empty() ? Count : 0;
        };
    }
    Header.Seed = RunSeed(Case);
    Header.Target = Options.Target;

    const bool ToStdout = Options.DetailsPath == "-";
    if (!ToStdout)
        if (auto Code = CheckDetailsPath(Options.DetailsPath, Err)) return *Code;
    // Under MPI only the leader writes: the report and the detail file are its alone.
    const bool Leader = ReplicationFarm().Leader();
    const bool WantDetails = !Options.DetailsPath.empty() && Leader;
    // The report is held until the detail list is complete and safely in place. With the list
    // on standard output the report goes to standard error, so that the output is the list.
    std::ostringstream Report;
    std::ostream& ReportOut = ToStdout ? Err : Out;
    int Code = ExitCode::Ok;
    // A single run or replication 1 writes its rows as the jobs finish.
    auto Run = [&](TDetailCsv* Details) {
        return Next ? RunMany(Case, Header, Options, *Settings, Next, Details, Report, Err)
                    : RunOnce(Case, Header, Options, *Settings, Details, Report, Err);
    };
    if (WantDetails && ToStdout) {
        TDetailCsv Details([&](std::string_view Bytes) {
            return static_cast<bool>(
                Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size())));
        });
        Code = Run(&Details);
    } else if (WantDetails) {
        // Into the temporary file, which takes the list's name once it is complete.
        if (auto Failed = WriteDetailsFile(
                Options.DetailsPath,
                [&](int Fd) {
                    TFdOutput Output{Fd};
                    TDetailCsv Details(std::ref(Output));
                    Code = Run(&Details);
                    return Output.Error;
                },
                Err))
            return *Failed;
    } else {
        Code = Run(nullptr);
    }
    if (auto Failed = WriteReportText(ReportOut, Report.view(), Err)) return *Failed;
    Out.flush();
    return Code;
}

namespace {

// Output of the processes that do not write the report.
class TNullBuffer final : public std::streambuf {
protected:
    int overflow(int Char) override { return traits_type::not_eof(Char); }
    std::streamsize xsputn(const char*, std::streamsize Count) override { return Count; }
};

int RunBatchGuarded(int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err) {
    TRunOptions Options;
    if (auto Code = ParseRunOptions(Argc, Argv, Options, Out, Err)) return *Code;
    try {
        return RunBatch(Options, Out, Err);
    } catch (const std::bad_alloc&) {
        return Fail(Err, ExitCode::Usage,
                    "the run needs more memory than this machine has; give a shorter --runtime.");
    } catch (const std::exception& Failure) {
        return Fail(Err, ExitCode::Usage, std::string("the run failed: ") + Failure.what() + ".");
    }
}

}  // namespace

int RunBatchMain(int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err) {
    TReplicationFarm& Farm = ReplicationFarm();
    if (Farm.Leader()) return Farm.AgreedExitCode(RunBatchGuarded(Argc, Argv, Out, Err));
    TNullBuffer Nothing;
    std::ostream Silent(&Nothing);
    return Farm.AgreedExitCode(RunBatchGuarded(Argc, Argv, Silent, Silent));
}
