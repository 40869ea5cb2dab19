// The batch runner end to end, in this process: repeatable output, results identical whatever
// the thread count, the same texts as the desktop program's tables, output that parses back,
// and the Run command's refusals with exit code 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "case/RunCheck.h"
#include "case/RunGuard.h"
#include "cli/LocaleSeparators.h"
#include "results/ResultReport.h"
#include "results/ResultTables.h"
#include "results/reference/RecordTables.h"
#include "session/MemoryWatch.h"
#include "session/SummaryNumbers.h"
#include "tests/cli/CliFixtures.h"
#include "tests/support/Delimited.h"

namespace {

using nlohmann::json;

std::vector<std::vector<std::string>> ParseCsv(const std::string& Text) {
    return ParseDelimited(Text, ',');
}

// The desktop program's result tables for the case file, run with Seed.
struct TDesktopRun {
    TSim Sim;
    TResultTables Tables;
    TDesktopRun(const std::string& Path, std::uint64_t Seed, double RunLength,
                const TFormatSettings& Settings) {
        TStringTable Custgrid = NewCustTable();
        TStringTable Servergrid = NewServerTable();
        const TCaseDocumentData Data = ReadCaseFile(Path, Custgrid, Servergrid);
        BuildModel(Sim, Custgrid, Servergrid, Data.Timeunits);
        Sim.FixedSeed = Seed;
        Sim.Run(RunLength);
        ShowResults(Tables, Sim, Settings);
    }
};

// The figures of a JSON document from one table, in their order.
std::vector<json> FiguresOf(const json& Document, const std::string& Table) {
    std::vector<json> Result;
    for (const json& Figure : Document.at("figures"))
        if (Figure.at("table") == Table) Result.push_back(Figure);
    return Result;
}

// A number as the data forms write it: null where there is none.
json Number(double Value) { return std::isfinite(Value) ? json(Value) : json(nullptr); }

std::string SeedLine(const std::string& Text) {
    for (const std::string& Line : LinesOf(Text))
        if (Line.rfind("Seed: ", 0) == 0) return Line.substr(6);
    return {};
}

}  // namespace

TEST_F(CliTest, SameSeedGivesTheSameBytesInEveryFormat) {
    const std::string Case = Proposed();
    for (const char* Format : {"text", "csv", "json"}) {
        for (const char* Replications : {"1", "5"}) {
            const std::vector<std::string> Args = {
                Case, "--seed", "7", "--format", Format, "--replications", Replications};
            const TCliResult First = RunCli(Args);
            ASSERT_EQ(First.Code, 0) << First.Err;
            EXPECT_EQ(First.Out, RunCli(Args).Out) << Format;
            std::vector<std::string> Other = Args;
            Other[2] = "8";
            EXPECT_NE(First.Out, RunCli(Other).Out) << Format;
        }
    }
}

TEST_F(CliTest, WithoutASeedTheClockSeedIsPrintedAndRepeatsTheRun) {
    const std::string Case = Proposed();
    const TCliResult Clocked = RunCli({Case});
    ASSERT_EQ(Clocked.Code, 0) << Clocked.Err;
    const std::string Seed = SeedLine(Clocked.Out);
    ASSERT_FALSE(Seed.empty()) << Clocked.Out;
    EXPECT_EQ(RunCli({Case, "--seed", Seed}).Out, Clocked.Out);
}

TEST_F(CliTest, ReplicationResultsDoNotDependOnTheThreadCount) {
    const std::string Case = Proposed();
    const std::vector<std::string> Args = {Case, "--seed", "99", "-r", "9", "--format", "json"};
    auto With = [&](const char* Threads) {
        std::vector<std::string> A = Args;
        A.insert(A.end(), {"--threads", Threads});
        return RunCli(A);
    };
    const TCliResult One = With("1");
    ASSERT_EQ(One.Code, 0) << One.Err;
    EXPECT_EQ(With("2").Out, One.Out);
    EXPECT_EQ(With("4").Out, One.Out);
    EXPECT_EQ(With("16").Out, One.Out);  // more threads than replications

    // Every replication has its own seed; the first one repeats the single run.
    const json Parsed = json::parse(One.Out);
    ASSERT_EQ(Parsed.at("replications").size(), 9u);
    std::set<std::uint64_t> Seeds;
    for (const json& Run : Parsed.at("replications")) {
        Seeds.insert(Run.at("seed").get<std::uint64_t>());
        EXPECT_EQ(Run.at("seedText"), std::to_string(Run.at("seed").get<std::uint64_t>()));
    }
    EXPECT_EQ(Seeds.size(), 9u);
    EXPECT_EQ(Parsed.at("replications")[0].at("seed"), 99);
}

TEST_F(CliTest, EachReplicationStatisticComesFromItsOwnFigureInEveryRun) {
    const std::string Case = Proposed();
    const TCliResult Result =
        RunCli({Case, "--seed", "11", "--replications", "5", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    ASSERT_EQ(Parsed.at("replications").size(), 5u);

    // Every replication again on its own with its printed seed, as the desktop program runs
    // it, its figures keyed by the name the summary shows them under.
    std::map<std::string, std::vector<double>> Columns;
    for (const json& Run : Parsed.at("replications")) {
        const TDesktopRun Single(Case, Run.at("seed").get<std::uint64_t>(), 480,
                                 *SeparatorsForLocale("C"));
        const auto General = GeneralSummaryNumbers(GeneralSumsOf(Single.Sim));
        for (int Row = 0; Row < GeneralSummaryRowCount; ++Row)
            Columns[Single.Tables.GeneralSumryGrid.Cell(0, Row)].push_back(
                General[static_cast<std::size_t>(Row)]);
        for (const TServerUtilisation& Server :
             ServerUtilisations(Single.Sim, TallyServers(Single.Sim)))
            Columns["Server " + std::to_string(Server.ServerNbr) + " utilization (%)"].push_back(
                Server.Percent);
        EXPECT_EQ(Run["finishedJobs"], Single.Sim.DoneQueue.Count());
    }
    ASSERT_EQ(Columns.size(), static_cast<std::size_t>(GeneralSummaryRowCount) + 2);

    // The quantile comes from a four-decimal table, hence the looser match of the half-width.
    const double T975With4Df = 2.7764451052;
    std::vector<json> Statistics = FiguresOf(Parsed, "general");
    for (const json& Server : FiguresOf(Parsed, "servers")) Statistics.push_back(Server);
    ASSERT_EQ(Statistics.size(), Columns.size());
    for (const json& Stat : Statistics) {
        const std::string Name = Stat.at("label");
        ASSERT_EQ(Columns.count(Name), 1u) << Name;
        const std::vector<double>& Column = Columns[Name];
        double Mean = 0;
        for (const double Value : Column) Mean += Value / 5;
        double Squares = 0;
        for (const double Value : Column) Squares += (Value - Mean) * (Value - Mean);
        const double HalfWidth = T975With4Df * std::sqrt(Squares / 4) / std::sqrt(5.0);
        ASSERT_TRUE(Stat.at("value").is_number() && Stat.at("halfWidth").is_number()) << Name;
        EXPECT_NEAR(Stat.at("value").get<double>(), Mean, 1e-9 * std::max(1.0, std::abs(Mean)))
            << Name;
        EXPECT_NEAR(Stat.at("halfWidth").get<double>(), HalfWidth, 5e-5 * std::max(1.0, HalfWidth))
            << Name;
        EXPECT_EQ(Stat.at("count"), 5) << Name;
    }
    // The runs' values belong to the first figures, in their order, and are each
    // replication's own too.
    for (std::size_t R = 0; R < 5; ++R) {
        const json& Values = Parsed.at("replications")[R].at("values");
        ASSERT_EQ(Values.size(), Statistics.size());
        for (std::size_t F = 0; F < Statistics.size(); ++F) {
            const std::string Name = Parsed.at("figures")[F].at("label");
            EXPECT_EQ(Values[F].get<double>(), Columns[Name][R])
                << Name << ", replication " << R + 1;
        }
    }
}

TEST_F(CliTest, JsonCarriesTheDesktopTablesNumbersInFull) {
    const std::string Case = Proposed();
    const TCliResult Result = RunCli({Case, "--seed", "5", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    const TDesktopRun Desktop(Case, 5, 480, *SeparatorsForLocale("C"));
    const TResultTables& T = Desktop.Tables;

    EXPECT_EQ(Parsed.at("schemaVersion"), 1);
    EXPECT_EQ(Parsed.at("kind"), "run");
    const json& Run = Parsed.at("run");
    EXPECT_EQ(Run.at("seed"), 5);
    EXPECT_EQ(Run.at("seedText"), "5");
    EXPECT_EQ(Run.at("runLength"), 480);
    EXPECT_EQ(Run.at("timeUnit"), "Minutes");
    EXPECT_EQ(Parsed.at("finishedJobs"), T.DetailGrid.JobCount());

    // The general summary: the window's labels beside stable ids, and the very numbers the
    // window rounds for its cells.
    const auto General = GeneralSummaryNumbers(GeneralSumsOf(Desktop.Sim));
    const std::vector<json> Rows = FiguresOf(Parsed, "general");
    ASSERT_EQ(Rows.size(), 13u);
    for (std::size_t Row = 0; Row < 13; ++Row) {
        EXPECT_EQ(Rows[Row].at("label"), T.GeneralSumryGrid.Cell(0, static_cast<int>(Row)));
        EXPECT_EQ(Rows[Row].at("value"), Number(General[Row])) << Row;
        EXPECT_FALSE(Rows[Row].contains("halfWidth"));
    }
    EXPECT_EQ(Rows[4].at("id"), "avg_waiting_time");
    EXPECT_EQ(Rows[4].at("unit"), "time");

    // The job counts and the servers, keyed by class and server.
    for (const TJobCount& Count : CountJobs(Desktop.Sim))
        for (const json& Figure : FiguresOf(Parsed, "job_counts")) {
            if (Figure.at("class") == Count.Letter && Figure.at("id") == "entered") {
                EXPECT_EQ(Figure.at("value"), Count.Entered) << Count.Letter;
            }
        }
    std::map<int, double> Busy;
    for (const json& Figure : FiguresOf(Parsed, "servers"))
        if (Figure.at("id") == "busy_time") Busy[Figure.at("server")] = Figure.at("value");
    const auto Tallies = TallyServers(Desktop.Sim);
    ASSERT_EQ(Busy.size(), Tallies.size());
    for (const TServerTally& Tally : Tallies) EXPECT_EQ(Busy[Tally.ServerNbr], Tally.BusyTime);
}

TEST_F(CliTest, JsonIsWrittenWhenAPathOrALetterIsNotUtf8) {
    // A file name or class letter from another system's encoding (Latin-1 "\xe9") is not
    // UTF-8; the JSON shows U+FFFD in its place rather than failing after the whole run.
    std::string Letter = ProposedCaseText;
    for (std::size_t At; (At = Letter.find("Class=A")) != std::string::npos;)
        Letter.replace(At, 7, "Class=\xe9");
    const std::string Replacement = "\xef\xbf\xbd";
    struct TCase {
        std::string Name, Text, Expected;
        std::vector<std::string> Options;
    };
    const TCase Cases[] = {
        {"caf\xe9.sim", ProposedCaseText, "caf" + Replacement + ".sim", {}},
        {"letter.sim", Letter, Replacement, {}},
        {"caf\xe9-many.sim", ProposedCaseText, "caf" + Replacement + "-many.sim", {"-r", "3"}},
    };
    for (const TCase& Case : Cases) {
        const std::string Path = Write(Case.Name, Case.Text);
        std::vector<std::string> Args = {Path, "--seed", "3", "--format", "json"};
        Args.insert(Args.end(), Case.Options.begin(), Case.Options.end());
        const TCliResult Result = RunCli(Args);
        ASSERT_EQ(Result.Code, 0) << Case.Name << ": " << Result.Err;
        // Parsing checks that every string is valid UTF-8.
        const json Parsed = json::parse(Result.Out);
        EXPECT_EQ(Parsed.at("run").at("seed"), 3) << Case.Name;
        EXPECT_NE(Result.Out.find(Case.Expected), std::string::npos) << Case.Name;
    }
}

TEST_F(CliTest, CsvIsOneTidyTableOfPlainNumbersUnderAnyLocale) {
    // A long run so that money sums pass 1,000, where the text report groups thousands.
    const std::string Case = Proposed();
    const TCliResult Result =
        RunCli({Case, "--seed", "3", "--runtime", "4800", "--format", "csv", "--locale", "en_US"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const TDesktopRun Desktop(Case, 3, 4800, *SeparatorsForLocale("en_US"));
    const auto Rows = ParseCsv(Result.Out);
    ASSERT_FALSE(Rows.empty());
    EXPECT_EQ(Rows[0], (std::vector<std::string>{"table", "class", "server", "figure", "value",
                                                 "half_width"}));
    std::vector<std::string> General;
    std::set<std::string> Servers;
    for (const auto& Row : Rows) {
        ASSERT_EQ(Row.size(), 6u);
        if (Row[0] == "general") General.push_back(Row[4]);
        if (Row[0] == "servers") Servers.insert(Row[2]);
    }
    const auto Numbers = GeneralSummaryNumbers(GeneralSumsOf(Desktop.Sim));
    ASSERT_EQ(General.size(), 13u);
    for (std::size_t Row = 0; Row < 13; ++Row) EXPECT_EQ(General[Row], PlainNumber(Numbers[Row]));
    EXPECT_GT(Numbers[8], 1000);
    EXPECT_EQ(Servers, (std::set<std::string>{"1", "2"}));
    EXPECT_EQ(RunCli({Case, "--seed", "3", "--runtime", "4800", "--format", "csv"}).Out,
              Result.Out);
}

TEST_F(CliTest, LocaleChangesOnlyTheSeparatorsOfTheTextReport) {
    const std::string Case = Proposed();
    for (const char* Format : {"json", "csv"})
        EXPECT_EQ(RunCli({Case, "--seed", "4", "--format", Format}).Out,
                  RunCli({Case, "--seed", "4", "--format", Format, "--locale", "de_DE"}).Out)
            << Format;
    const std::string Point = RunCli({Case, "--seed", "4"}).Out;
    const std::string Comma = RunCli({Case, "--seed", "4", "--locale", "de_DE"}).Out;
    EXPECT_NE(Point, Comma);
    EXPECT_EQ(Point.size(), Comma.size());
}

TEST_F(CliTest, DetailFileHoldsEveryJobAsNumbers) {
    const std::string Case = Proposed();
    const std::string Details = (Dir / "jobs.csv").string();
    const TCliResult Result =
        RunCli({Case, "--seed", "11", "--format", "json", "--details", Details});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    const auto Rows = ParseCsv(Read(Details));
    const std::size_t Jobs = Parsed.at("finishedJobs");
    ASSERT_EQ(Rows.size(), Jobs + 1);
    EXPECT_EQ(Rows.front(),
              (std::vector<std::string>{"job", "class", "arrival", "wait", "processed", "start",
                                        "process", "end", "warm_up"}));
    // The desktop program's list of the same run, row by row, in full.
    const TDesktopRun Desktop(Case, 11, 480, *SeparatorsForLocale("C"));
    std::vector<TJobDetailRow> Expected;
    Desktop.Tables.DetailGrid.ForEachRow(
        [&](std::string_view, const TJobDetailRow& Row, bool) { Expected.push_back(Row); });
    ASSERT_EQ(Expected.size(), Jobs);
    double Waits = 0;
    for (std::size_t I = 0; I < Jobs; ++I) {
        const auto& Row = Rows[I + 1];
        ASSERT_EQ(Row.size(), 9u);
        EXPECT_EQ(Row[0], std::to_string(I + 1));
        EXPECT_EQ(Row[2], PlainNumber(Expected[I].Arrival));
        EXPECT_EQ(Row[3], PlainNumber(Expected[I].Wait));
        EXPECT_EQ(Row[4], Expected[I].Processed ? "true" : "false");
        EXPECT_EQ(Row[8], "false");
        Waits += std::stod(Row[3]);
    }
    const double AverageWait = FiguresOf(Parsed, "general")[4].at("value");
    EXPECT_NEAR(Waits / static_cast<double>(Jobs), AverageWait, 1e-9 * AverageWait);

    // With replications the file holds the first replication, which repeats the single run.
    const std::string Replicated = (Dir / "first.csv").string();
    ASSERT_EQ(RunCli({Case, "--seed", "11", "-r", "4", "--details", Replicated}).Code, 0);
    EXPECT_EQ(Read(Replicated), Read(Details));
    // On standard output the list is the whole output, and the report goes to standard error.
    const TCliResult Listed = RunCli({Case, "--seed", "11", "--details", "-"});
    ASSERT_EQ(Listed.Code, 0) << Listed.Err;
    EXPECT_EQ(Listed.Out, Read(Details));
    EXPECT_EQ(Listed.Err, RunCli({Case, "--seed", "11"}).Out);
}

TEST_F(CliTest, RunLengthAndUnitOptionsOverrideTheCase) {
    const std::string Case = Proposed();
    const std::string Minutes = (Dir / "minutes.csv").string();
    const std::string Hours = (Dir / "hours.csv").string();
    const TCliResult Result =
        RunCli({Case, "--seed", "2", "--runtime", "60", "--units", "hours", "--details", Hours});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    EXPECT_NE(Result.Out.find("Run length: 60\n"), std::string::npos);
    EXPECT_NE(Result.Out.find("Time unit: Hours\n"), std::string::npos);
    ASSERT_EQ(RunCli({Case, "--seed", "2", "--runtime", "60", "--details", Minutes}).Code, 0);
    // The unit names what the model's times mean; the list gives them in model units.
    EXPECT_EQ(Read(Minutes), Read(Hours));
}

TEST_F(CliTest, RefusalsUseTheRunCommandsMessagesAndExitCodeTwo) {
    const std::string Server =
        "[Server  1A]\r\nServerNbr=1\r\nClass=A\r\nProcessDist=Exponential\r\n"
        "MeanProcessTime=1\r\n";
    const std::string General = "[General]\r\nRunTime=100\r\n";
    auto Class = [](const std::string& Letter, const std::string& Keys) {
        return "[Class " + Letter + "]\r\nClass=" + Letter + "\r\n" + Keys;
    };
    // Section names are compared without regard to case, so the second class needs its own.
    const std::string SecondA = "[Class A (2)]\r\nClass=a\r\n";
    const std::vector<std::string> Cases = {
        Class("A", "QDist=Normal\r\n") + Server + General,
        Class("A", "MeanInterArrivalTime=0\r\n") + Server + General,
        Class("A", "MeanInterArrivalTime=-2\r\n") + Server + General,
        Class("A", "MaxWait=-1\r\n") + Server + General,
        Class("A", "") + SecondA + Server + General,
        Class("A", "") + "[Server  1A]\r\nServerNbr=1\r\nClass=A\r\nMeanProcessTime=-3\r\n" +
            General,
        Class("A", "") + "[Server  1A]\r\nServerNbr=1\r\nClass=A\r\nProcessDist=Gamma\r\n" +
            General,
    };
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const std::string Path = Write("refused" + std::to_string(I) + ".sim", Cases[I]);
        TStringTable Custgrid = NewCustTable();
        TStringTable Servergrid = NewServerTable();
        ReadCaseFile(Path, Custgrid, Servergrid);
        const std::string Message = RunRefusal(Custgrid, Servergrid);
        ASSERT_NE(Message, "") << Cases[I];
        const TCliResult Result = RunCli({Path, "--seed", "1"});
        EXPECT_EQ(Result.Code, ExitCode::Refused) << Cases[I];
        EXPECT_EQ(Result.Err, "waitline-run: " + Path + ": " + Message + "\n");
        EXPECT_EQ(Result.Out, "");
    }
}

TEST_F(CliTest, ACaseWithoutClassOrServerIsRefused) {
    for (const std::string& Text :
         {std::string("[General]\r\nRunTime=100\r\n"),
          std::string("[Class A]\r\nClass=A\r\n[General]\r\nRunTime=100\r\n")}) {
        const std::string Path = Write("empty.sim", Text);
        const TCliResult Result = RunCli({Path});
        EXPECT_EQ(Result.Code, ExitCode::Refused);
        EXPECT_EQ(Result.Err, "waitline-run: " + Path +
                                  ": At least one Customer Class and one Server must be defined\n");
    }
}

TEST_F(CliTest, NothingToSimulateIsRefused) {
    std::string Text = ProposedCaseText;
    Text.replace(Text.find("RunTime=480"), 11, "RunTime=0");
    const std::string Path = Write("zero.sim", Text);
    const TCliResult Result = RunCli({Path});
    EXPECT_EQ(Result.Code, ExitCode::Refused);
    EXPECT_NE(Result.Err.find("--runtime"), std::string::npos);
    EXPECT_EQ(RunCli({Path, "--runtime", "10"}).Code, 0);
}

TEST_F(CliTest, MissingFilesAreErrors) {
    const std::string Missing = (Dir / "nowhere.sim").string();
    TCliResult Result = RunCli({Missing});
    EXPECT_EQ(Result.Code, ExitCode::Usage);
    EXPECT_EQ(Result.Err, "waitline-run: the case file '" + Missing + "' does not exist.\n");

    Result = RunCli({Dir.string()});
    EXPECT_EQ(Result.Code, ExitCode::Usage);
    EXPECT_NE(Result.Err.find("is a folder"), std::string::npos);

    const std::string Unwritable = (Dir / "no-such-folder" / "jobs.csv").string();
    Result = RunCli({Proposed(), "--details", Unwritable});
    EXPECT_EQ(Result.Code, ExitCode::Usage);
    EXPECT_NE(Result.Err.find(Unwritable), std::string::npos);
    EXPECT_EQ(LinesOf(Result.Err).size(), 1u);
    EXPECT_EQ(Result.Out, "");
}

TEST_F(CliTest, ADetailPathThatIsNoFileIsRefusedBeforeTheRunAndLeftAlone) {
    // The detail file is replaced by a rename; a folder of that name must never be moved aside.
    const std::filesystem::path Folder = Dir / "jobs.csv";
    std::filesystem::create_directory(Folder);
    Write("jobs.csv/keep.txt", "kept");
    const TCliResult Result = RunCli({Proposed(), "--details", Folder.string()});
    EXPECT_EQ(Result.Code, ExitCode::Usage);
    EXPECT_EQ(Result.Err, "waitline-run: cannot write the detail list to '" + Folder.string() +
                              "': it is a folder.\n");
    EXPECT_EQ(Result.Out, "");
    EXPECT_EQ(Read((Folder / "keep.txt").string()), "kept");
    EXPECT_FALSE(std::filesystem::exists(Dir / "jobs.bak"));
}

TEST_F(CliTest, ARunThatCannotFitOrCannotEndIsRefusedBeforeItStarts) {
    auto WithKey = [](const std::string& Key, const std::string& Value) {
        std::string Text = ProposedCaseText;
        const std::size_t At = Text.find(Key + "=");
        Text.replace(At, Text.find('\r', At) - At, Key + "=" + Value);
        return Text;
    };
    struct TCase {
        std::string Text;
        std::string Start;  // of the message after the file name
    };
    // The proposed case has one arrival every 2 minutes: 10^12 minutes make 5 * 10^11 jobs,
    // 45 TB at the 90 bytes a job that the detail list of replications keeps, more than any
    // machine this runs on. Without it nothing is kept per finished job, and only the clock can
    // refuse.
    const std::string Details = (Dir / "jobs.csv").string();
    const TCase Cases[] = {
        {WithKey("RunTime", "1e12"), "The run would make about 5e+11 jobs"},
        {WithKey("MeanInterArrivalTime", "1e-300"), "Time cannot advance"},
    };
    for (const TCase& Case : Cases) {
        const std::string Path = Write("runaway.sim", Case.Text);
        const TCliResult Result =
            RunCli({Path, "--seed", "1", "-r", "2", "-j", "1", "--details", Details});
        EXPECT_EQ(Result.Code, ExitCode::Refused) << Case.Start;
        EXPECT_EQ(Result.Err.rfind("waitline-run: " + Path + ": " + Case.Start, 0), 0u)
            << Result.Err;
        EXPECT_NE(Result.Err.find("Give a shorter run length"), std::string::npos);
        EXPECT_EQ(LinesOf(Result.Err).size(), 1u);
        EXPECT_EQ(Result.Out, "");
    }
    const TCliResult Stuck =
        RunCli({Write("runaway.sim", WithKey("MeanInterArrivalTime", "1e-300")), "--seed", "1"});
    EXPECT_EQ(Stuck.Code, ExitCode::Refused);
    // A single run writes its list as the jobs finish: 50 TB at 100 bytes a row cannot fit the
    // disk of the file, and the run is refused before it fills it.
    const TCliResult OnDisk = RunCli(
        {Write("runaway.sim", WithKey("RunTime", "1e12")), "--seed", "1", "--details", Details});
    EXPECT_EQ(OnDisk.Code, ExitCode::Refused);
    EXPECT_NE(OnDisk.Err.find("bytes written for each finished job"), std::string::npos)
        << OnDisk.Err;
    EXPECT_NE(OnDisk.Err.find("free on the disk of the detail file"), std::string::npos);

    // With replications the first one's rows go to the file as its jobs finish too, and its
    // disk is asked the same.
    const TCliResult OnDiskReplicated = RunCli({Write("runaway.sim", WithKey("RunTime", "1e12")),
                                                "--seed", "1", "-r", "2", "--details", Details});
    EXPECT_EQ(OnDiskReplicated.Code, ExitCode::Refused);
    EXPECT_NE(OnDiskReplicated.Err.find("free on the disk of the detail file"), std::string::npos)
        << OnDiskReplicated.Err;

    // On a machine of 1 MB, a run that keeps nothing per job fits whatever its length, and so
    // does a detail list, of a single run or of the first of the replications, written as the
    // jobs finish.
    const TPhysicalMemoryForTest Small(1000 * 1000);
    const std::string Case = Proposed();
    EXPECT_EQ(RunCli({Case, "--seed", "1", "--runtime", "100000"}).Code, ExitCode::Ok);
    EXPECT_EQ(RunCli({Case, "--seed", "1", "--runtime", "40000", "--details", Details}).Code,
              ExitCode::Ok);
    const TCliResult WithDetails = RunCli(
        {Case, "--seed", "1", "--runtime", "40000", "-r", "2", "-j", "1", "--details", Details});
    EXPECT_EQ(WithDetails.Code, ExitCode::Ok) << WithDetails.Err;
    EXPECT_EQ(RunCli({Case, "--seed", "1", "--runtime", "10000", "-r", "2", "-j", "1", "--details",
                      Details})
                  .Code,
              ExitCode::Ok);
    // Replications side by side keep nothing per job either.
    EXPECT_EQ(RunCli({Case, "--seed", "1", "--runtime", "20000", "-r", "4", "--threads", "4"}).Code,
              ExitCode::Ok);
}

namespace {

// The results by hour of the day come with a profile, in every format, and not without one.
// A line that grows without end (twice the work the server can do, nobody gives up) on a
// machine whose memory a test makes tiny: the run stops, its report says why, the exit code
// says that the figures are partial; replications likewise.
TEST_F(CliTest, ARunAboutToExhaustTheMemoryStopsWithItsReport) {
    const std::string Path =
        Write("growing.sim",
              "[Class A]\nClass=A\nQDist=Exponential\nMeanInterArrivalTime=1\nMaxWait=1e300\n"
              "[Server  1A]\nServerNbr=1\nServerName=S\nClass=A\nProcessDist=Exponential\n"
              "MeanProcessTime=2\n[General]\nRunTime=1e9\nTimeunits=3\n");
    const TMemoryBudgetForTest Tiny(0);
    const TCliResult Single = RunCli({Path, "--seed", "1"});
    EXPECT_EQ(Single.Code, ExitCode::OutOfMemory);
    const std::size_t Line = Single.Out.find("\nStopped: at ");
    ASSERT_NE(Line, std::string::npos) << Single.Out;
    const std::string Stopped =
        Single.Out.substr(Line + 1, Single.Out.find('\n', Line + 1) - Line - 1);
    EXPECT_NE(Stopped.find(" of 1e+09: the run was about to exhaust the memory"), std::string::npos)
        << Stopped;
    EXPECT_NE(Single.Out.find("\nJob Counts\n"), std::string::npos);
    const TCliResult Many = RunCli({Path, "--seed", "1", "-r", "3", "--threads", "2"});
    EXPECT_EQ(Many.Code, ExitCode::OutOfMemory);
    EXPECT_NE(Many.Out.find("Stopped: after 0 of 3 replications: the run was about to exhaust "
                            "the memory"),
              std::string::npos)
        << Many.Out;
}

TEST_F(CliTest, AProfileAddsTheHourOfDayTable) {
    std::string Text = ProposedCaseText;
    const std::string Profiled = Write(
        "profiled.sim",
        Text.replace(Text.find("MaxWait=9\r\n"), 11, "MaxWait=9\r\nProfile=0:0.5;8:2;16:1\r\n"));
    const TCliResult Plain = RunCli({Proposed(), "--seed", "3"});
    ASSERT_EQ(Plain.Code, 0) << Plain.Err;
    EXPECT_EQ(Plain.Out.find("By Hour of Day"), std::string::npos);
    const TCliResult WithProfile = RunCli({Profiled, "--seed", "3", "--target", "1"});
    ASSERT_EQ(WithProfile.Code, 0) << WithProfile.Err;
    EXPECT_NE(WithProfile.Out.find("By Hour of Day (over all days of the run)\nHour"),
              std::string::npos);
    EXPECT_NE(WithProfile.Out.find("23:00-00:00"), std::string::npos);
    const TCliResult Json = RunCli({Profiled, "--seed", "3", "--format", "json"});
    ASSERT_EQ(Json.Code, 0) << Json.Err;
    std::set<int> Hours;
    const json Parsed = json::parse(Json.Out);
    for (const json& Figure : Parsed.at("figures"))
        if (Figure.at("table") == "hour_of_day") Hours.insert(Figure.at("hour").get<int>());
    EXPECT_EQ(Hours.size(), 24u);
    const TCliResult Csv = RunCli({Profiled, "--seed", "3", "--format", "csv"});
    EXPECT_NE(Csv.Out.find("\nhour_of_day,,,mean_wait_h08,"), std::string::npos);
}

}  // namespace

namespace {

// Decimal shifts over a year in hours, minutes and seconds (one arrival every 30 hours, an
// hour of service): every run reaches its length.
TEST_F(CliTest, DecimalShiftsRunToTheEndInEveryTimeUnit) {
    const struct {
        const char* Shifts;
        int Timeunits;  // 2 hours, 3 minutes, 4 seconds
        double Hour;    // in the time unit
    } Cases[] = {
        {"8.4-12", 2, 1},      {"0.1-0.2", 2, 1},  {"7.3-15.7", 2, 1},
        {"8.2-16.6", 2, 1},    {"9.1-17.3", 2, 1}, {"8.2-16.6", 3, 60},
        {"8.2-16.6", 4, 3600}, {"8.4-12", 3, 60},  {"8.4-12", 4, 3600},
    };
    const auto Number = [](double Value) { return std::to_string(static_cast<long>(Value)); };
    for (const auto& C : Cases) {
        const std::string Text =
            "[Class A]\r\nClass=A\r\nClassname=Walk-in\r\nQDist=Exponential\r\n"
            "MeanInterArrivalTime=" +
            Number(30 * C.Hour) +
            "\r\nMaxWait=1e300\r\n"
            "[Server  1A]\r\nServerNbr=1\r\nServerName=Desk\r\nClass=A\r\n"
            "SelectionProtocol=1\r\nProcessDist=Exponential\r\nMeanProcessTime=" +
            Number(C.Hour) + "\r\nShifts=" + C.Shifts +
            "\r\n[General]\r\nRunTime=" + Number(8760 * C.Hour) +
            "\r\nTimeunits=" + std::to_string(C.Timeunits) + "\r\n";
        const TCliResult Result = RunCli({Write("decimal.sim", Text), "--seed", "1"});
        ASSERT_EQ(Result.Code, ExitCode::Ok)
            << C.Shifts << " in unit " << C.Timeunits << ": " << Result.Err;
        EXPECT_NE(Result.Out.find("  On duty\n"), std::string::npos) << C.Shifts;
    }
}

TEST_F(CliTest, ShiftsAddTheOnDutyColumnAndTheHourOfDayTable) {
    std::string Text = ProposedCaseText;
    const std::string Shifted =
        Write("shifted.sim", Text.replace(Text.find("ServerName=Desk\r\n"), 17,
                                          "ServerName=Desk\r\nShifts=0-1000;1000-1010\r\n"));
    // A shifts text that cannot be used is refused, naming the row.
    const TCliResult Refused = RunCli({Shifted, "--seed", "3"});
    EXPECT_NE(Refused.Code, 0);
    EXPECT_NE(Refused.Err.find("The shifts \"0-1000;1000-1010\" of the line of server 1 in row 1"),
              std::string::npos)
        << Refused.Err;
    Text = ProposedCaseText;
    const std::string Good = Write("good.sim", Text.replace(Text.find("ServerName=Desk\r\n"), 17,
                                                            "ServerName=Desk\r\nShifts=0-12\r\n"));
    const TCliResult Plain = RunCli({Proposed(), "--seed", "3"});
    ASSERT_EQ(Plain.Code, 0) << Plain.Err;
    EXPECT_EQ(Plain.Out.find("On duty"), std::string::npos);
    const TCliResult WithShifts = RunCli({Good, "--seed", "3"});
    ASSERT_EQ(WithShifts.Code, 0) << WithShifts.Err;
    EXPECT_NE(WithShifts.Out.find("Utilization  On duty"), std::string::npos) << WithShifts.Out;
    EXPECT_NE(WithShifts.Out.find("By Hour of Day (over all days of the run)\nHour"),
              std::string::npos);
}

}  // namespace
