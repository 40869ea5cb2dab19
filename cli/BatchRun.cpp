#include "cli/BatchRun.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <sstream>
#include <thread>

#include "case/AtomicFile.h"
#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "case/RunCheck.h"
#include "cli/BatchReport.h"
#include "cli/LocaleSeparators.h"
#include "cli/ProgressLine.h"
#include "cli/SummaryNumbers.h"
#include "session/RunSession.h"

namespace {

// Case cells are read as the case file writes them: with a point.
const TFormatSettings CellSettings{};

struct TLoadedCase {
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    TCaseDocumentData Data;
    int UnitsIndex = -1;
};

// Prints "waitline-run: <message>" and gives Code, so that every failure is one line.
int Fail(std::ostream& Err, int Code, const std::string& Message) {
    Err << "waitline-run: " << Message << '\n';
    return Code;
}

std::optional<int> LoadCase(const TRunOptions& Options, TLoadedCase& Case, std::ostream& Err) {
    const std::string& Path = Options.CasePath;
    std::error_code Error;
    const auto Status = std::filesystem::status(Path, Error);
    if (!std::filesystem::exists(Status))
        return Fail(Err, ExitCode::Usage, "the case file '" + Path + "' does not exist.");
    if (std::filesystem::is_directory(Status))
        return Fail(Err, ExitCode::Usage,
                    "'" + Path + "' is a folder, not a case file; give the path of a .sim file.");
    try {
        Case.Data = ReadCaseFile(Path, Case.Custgrid, Case.Servergrid, CellSettings);
    } catch (const ECaseFileError& Failure) {
        return Fail(Err, ExitCode::Usage, Failure.what());
    }
    Case.UnitsIndex = Options.UnitsIndex ? *Options.UnitsIndex : Case.Data.Timeunits;
    return std::nullopt;
}

// The Run command's checks, in its order, with its messages (prefixed by the file).
std::optional<int> CheckCase(const TLoadedCase& Case, const std::string& Path, std::ostream& Err) {
    TSim Sim;
    TRunSession Session(Sim);
    try {
        if (const std::string Refusal =
                Session.Prepare(Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
            !Refusal.empty())
            return Fail(Err, ExitCode::Refused, Path + ": " + Refusal);
    } catch (const EConvertError& Failure) {
        return Fail(Err, ExitCode::Refused, Path + ": " + Failure.what());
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

// Replaces the detail file as a case file is saved: a temporary file in the same folder, then
// a rename, so the file is never cut short (a full disk, a size limit, a killed run) and runs
// writing one name leave one complete list.
std::optional<int> WriteDetailsFile(const std::string& Path, std::string_view Text,
                                    std::ostream& Err) {
    try {
        WriteFileAtomically(Path, Text);
    } catch (const ECaseFileError& Failure) {
        // The saving code speaks of a case; keep only its reason, which comes from the system.
        std::string Reason = Failure.what();
        const std::string Lead = "\"" + Path + "\": ";
        if (const std::size_t At = Reason.find(Lead); At != std::string::npos)
            Reason.erase(0, At + Lead.size());
        if (!Reason.empty() && Reason.back() == '.') Reason.pop_back();
        return Fail(Err, ExitCode::Usage,
                    "the detail list could not be written to '" + Path + "': " + Reason + ".");
    }
    return std::nullopt;
}

// Threads for replications: as asked, else one per hardware thread.
int ThreadsFor(const TRunOptions& Options) {
    return Options.Threads > 0
               ? Options.Threads
               : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string UnitsName(int UnitsIndex) {
    return UnitsIndex >= 0 && UnitsIndex < UnitCount
               ? UnitTexts[static_cast<std::size_t>(UnitsIndex)]
               : "";
}

int RunOnce(const TLoadedCase& Case, const TRunHeader& Header, const TRunOptions& Options,
            const TFormatSettings& Settings, std::ostream* Details, std::ostream& Out,
            std::ostream& Err) {
    TSim Sim;
    TRunSession Session(Sim);
    Session.Prepare(Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
    Session.Seed = Header.Seed;
    // A row per finished job is kept only for the detail file.
    Session.KeepDetails = Details != nullptr;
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
    Session.AddMonitor(Collector);
    Session.Run(Header.RunLength);
    Sim.OnEvent = nullptr;

    // A long run's result tables take a while too.
    Progress.Step("computing the result tables");
    TResultTables Tables;
    TRunStatistics& Statistics = Session.Statistics();
    // The report shows only the detail list's totals; the rows go to the file.
    const TJobDetailSummary DetailSummary = Statistics.DetailSummary(Settings);
    Tables.ShowResults(Statistics, Settings);
    if (Details) {
        Progress.Step("writing the detail list");
        WriteDetailsCsv(*Details, Tables.DetailGrid);
    }
    Progress.Finish();
    TSingleReport Report = MakeSingleReport(Header, Tables, DetailSummary);
    // The detail list's rows, when written, make the percentiles exact.
    AddServiceLevels(
        Report, ServiceLevelsOf(Collector, Details ? &Tables.DetailGrid : nullptr, Options.Target),
        Collector, Settings);
    switch (Options.Format) {
        case TOutputFormat::Text:
            WriteText(Out, Report);
            break;
        case TOutputFormat::Csv:
            WriteCsv(Out, Report);
            break;
        case TOutputFormat::Json:
            WriteJson(Out, Report);
            break;
    }
    return ExitCode::Ok;
}

int RunMany(const TLoadedCase& Case, const TRunHeader& Header, const TRunOptions& Options,
            const TFormatSettings& Settings, std::ostream* Details, std::ostream& Out,
            std::ostream& Err) {
    TReplicationReport Report;
    Report.Header = Header;
    for (const char* Label : GeneralSummaryLabels) Report.FigureNames.emplace_back(Label);
    const std::size_t TableFigures = Report.FigureNames.size();
    {
        TSim Sim;
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
        for (const auto& Server : Sim.Servers)
            Report.FigureNames.push_back("Server " + std::to_string(Server->ServerNbr) +
                                         " utilization (%)");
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
        Report.Theory = TheoryRows(Empty.Theory(), Empty.Simulated());
        if (!Report.Theory.empty()) Report.TheoryTitle = TheoryTitle(Empty.Theory());
    }
    const std::size_t ServerFigures = Report.FigureNames.size() - TableFigures;
    const std::size_t LevelFigures = Report.LevelNames.size();

    std::atomic<int> Finished{0};
    TReplicationPlan Plan;
    Plan.Count = Options.Replications;
    Plan.Threads = ThreadsFor(Options);
    Plan.BaseSeed = Header.Seed;
    Plan.RunLength = Header.RunLength;
    Plan.Finished = &Finished;

    Plan.DetailsOfFirst = Details != nullptr;

    TJobDetailList FirstDetails;
    // Each replication's collector, found again by its engine when the run is measured; the
    // engine and its collector live on the one worker thread of that replication.
    std::mutex CollectorsLock;
    std::map<const TSim*, std::unique_ptr<TRunCollector>> Collectors;
    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Case.Custgrid, Case.Servergrid, Case.UnitsIndex, CellSettings);
        auto Collector = std::make_unique<TRunCollector>(Options.Target);
        Sim.Subscribe(*Collector);
        const std::lock_guard<std::mutex> Guard(CollectorsLock);
        Collectors[&Sim] = std::move(Collector);
    };
    auto Measure = [&](const TSim& Sim, TRunStatistics& Statistics, int Index) {
        std::unique_ptr<TRunCollector> Collector;
        {
            const std::lock_guard<std::mutex> Guard(CollectorsLock);
            Collector = std::move(Collectors.extract(&Sim).mapped());
        }
        const auto General = GeneralSummaryNumbers(Statistics.GeneralSums());
        std::vector<double> Values(General.begin(), General.end());
        for (const TServerUtilisation& Server : ServerUtilisations(Sim, Statistics.ServerTallies()))
            Values.push_back(Server.Percent);
        for (const TNamedFigure& Figure :
             ServiceLevelNumbers(ServiceLevelsOf(*Collector, nullptr, Options.Target)))
            Values.push_back(Figure.Value);
        for (const TTheoryRow& Row : TheoryRows(Collector->Theory(), Collector->Simulated()))
            Values.push_back(Row.Simulated);
        if (Index == 0 && Details)
            FirstDetails.Fill(Statistics.TakeDetailRows(), Statistics.Letters(),
                              Statistics.UnitSeconds(), Statistics.DetailSummary(Settings),
                              Settings);
        // Carried last and split off below: not a figure to average.
        Values.push_back(static_cast<double>(Statistics.FinishedJobs()));
        return Values;
    };

    TProgressLine Progress(Err, StderrIsTerminal());
    std::atomic<bool> Done{false};
    std::jthread Monitor;
    if (Progress.Enabled())
        Monitor = std::jthread([&] {
            while (!Done) {
                const int Count = Finished;
                Progress.Update(static_cast<double>(Count) / Plan.Count,
                                "replications finished " + std::to_string(Count) + " of " +
                                    std::to_string(Plan.Count));
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    Report.Runs = RunReplications(Plan, Build, Measure);
    for (auto& Run : Report.Runs) {
        Report.FinishedJobs.push_back(static_cast<std::size_t>(Run.back()));
        Run.pop_back();
    }
    Done = true;
    if (Monitor.joinable()) Monitor.join();
    Progress.Finish();

    for (int I = 0; I < Plan.Count; ++I) Report.Seeds.push_back(ReplicationSeed(Plan.BaseSeed, I));
    auto Statistic = [&](std::size_t F) {
        std::vector<double> Column;
        for (const auto& Run : Report.Runs)
            Column.push_back(F < Run.size() ? Run[F] : std::nan(""));
        return MeanWithCI(Column);
    };
    const std::size_t LevelsFrom = TableFigures + ServerFigures;
    for (std::size_t F = 0; F < LevelsFrom; ++F) Report.Statistics.push_back(Statistic(F));
    for (std::size_t F = 0; F < LevelFigures; ++F)
        Report.LevelStatistics.push_back(Statistic(LevelsFrom + F));
    for (std::size_t F = 0; F < Report.Theory.size(); ++F) {
        Report.TheoryStatistics.push_back(Statistic(LevelsFrom + LevelFigures + F));
        Report.Theory[F].Simulated = Report.TheoryStatistics.back().Mean;
    }
    // The per-run table keeps the figures it always had.
    for (auto& Run : Report.Runs) Run.resize(std::min(Run.size(), LevelsFrom));
    if (Details) WriteDetailsCsv(*Details, FirstDetails);
    switch (Options.Format) {
        case TOutputFormat::Text:
            WriteText(Out, Report, Settings);
            break;
        case TOutputFormat::Csv:
            WriteCsv(Out, Report);
            break;
        case TOutputFormat::Json:
            WriteJson(Out, Report);
            break;
    }
    return ExitCode::Ok;
}

}  // namespace

int RunBatch(const TRunOptions& Options, std::ostream& Out, std::ostream& Err) {
    TLoadedCase Case;
    if (auto Code = LoadCase(Options, Case, Err)) return *Code;
    if (auto Code = CheckCase(Case, Options.CasePath, Err)) return *Code;
    if (const std::string Refusal =
            TooLargeRefusal(Case.Custgrid, Case.Servergrid, Case.Data.TooLarge);
        !Refusal.empty())
        return Fail(Err, ExitCode::Refused, Options.CasePath + ": " + Refusal);

    TRunHeader Header;
    Header.CasePath = Options.CasePath;
    // The file's run length is refused as the Run command refuses the box's text.
    if (!Options.RunLength)
        if (const std::string Refusal = RunLengthRefusal(Case.Data.RunTime); !Refusal.empty())
            return Fail(Err, ExitCode::Refused,
                        Options.CasePath + ": " + Refusal + " --runtime gives one for this run.");
    Header.RunLength = Options.RunLength ? *Options.RunLength : ReadRunLength(Case.Data.RunTime);
    if (!(Header.RunLength > 0))
        return Fail(Err, ExitCode::Refused,
                    Options.CasePath + ": the run length '" + Case.Data.RunTime +
                        "' is not greater than 0, so there is nothing to simulate; give one "
                        "with --runtime.");
    {
        TSim Sim;
        TRunSession Session(Sim);
        // What a run keeps per finished job: with --details the detail row, and its text until
        // the file is written (90 bytes a job with the row, measured on 1.8 million jobs).
        Session.KeepDetails = !Options.DetailsPath.empty();
        Session.CallerBytesPerFinishedJob =
            Session.KeepDetails ? 90 - static_cast<double>(sizeof(TJobDetailRow)) : 0;
        if (const std::string Refusal =
                Session.CheckRunLength(Case.Custgrid, Header.RunLength, CellSettings,
                                       std::min(Options.Replications, ThreadsFor(Options)));
            !Refusal.empty())
            return Fail(Err, ExitCode::Refused, Options.CasePath + ": " + Refusal);
    }
    Header.Seed = Options.Seed ? *Options.Seed : Random::ClockSeed();
    Header.Units = UnitsName(Case.UnitsIndex);
    Header.Replications = Options.Replications;
    Header.Target = Options.Target;
    const std::optional<TFormatSettings> Settings = SeparatorsForLocale(Options.Locale);
    if (!Settings)
        return Fail(Err, ExitCode::Usage, "the locale '" + Options.Locale + "' is not known.");

    if (auto Code = CheckDetailsPath(Options.DetailsPath, Err)) return *Code;
    // The detail list and the report are held until the run is over: the detail file is then
    // replaced whole, and the report is printed only once the file is safely written.
    std::ostringstream DetailText;
    std::ostream* Details = Options.DetailsPath.empty() ? nullptr : &DetailText;
    std::ostringstream Report;
    const int Code = Options.Replications > 1
                         ? RunMany(Case, Header, Options, *Settings, Details, Report, Err)
                         : RunOnce(Case, Header, Options, *Settings, Details, Report, Err);
    if (Details)
        if (auto Failed = WriteDetailsFile(Options.DetailsPath, DetailText.view(), Err))
            return *Failed;
    Out << Report.view();
    Out.flush();
    return Code;
}

int RunBatchMain(int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err) {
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
