// Studies in the batch runner: the statistics of three scripted replications worked by hand,
// precision-driven replications, the case file's own study settings, and comparing cases with
// common random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "CliFixtures.h"
#include "cli/BatchReport.h"
#include "cli/ReplicationFarm.h"
#include "tests/support/Delimited.h"

namespace {

using json = nlohmann::json;

std::string WithGeneral(const std::string& Case, const std::string& Keys) { return Case + Keys; }

// The proposed case with a third desk: waits must be shorter.
std::string ThreeDesks() {
    return std::string(ProposedCaseText) +
           "[Server  3A]\r\nServerNbr=3\r\nServerName=Desk three\r\nClass=A\r\n"
           "SelectionProtocol=1\r\nProcessDist=Exponential\r\nMeanProcessTime=1.8\r\n"
           "CostRate=0.5\r\n";
}

// The entry of Key ("figures" or "differences") with the label Name, of case Case (0: any).
const json* Figure(const json& Report, const std::string& Name, int Case = 0,
                   const char* Key = "figures") {
    for (const json& Entry : Report.at(Key))
        if (Entry.at("label") == Name && (Case == 0 || Entry.value("case", 0) == Case))
            return &Entry;
    return nullptr;
}

// The difference of a figure over all classes, by its id.
const json* Difference(const json& Report, const std::string& Id) {
    for (const json& Entry : Report.at("differences"))
        if (Entry.at("id") == Id && !Entry.contains("class")) return &Entry;
    return nullptr;
}

TEST(Study, ThreeScriptedReplicationsGiveTheHandWorkedMeanAndHalfWidth) {
    // Replication i reports the figures {2, 4, 9}[i] and 10 times that; worked by hand:
    // mean 5, s^2 = (9 + 1 + 16) / 2 = 13, half-width t(0.975; 2) s / sqrt(3)
    // = 4.3027 * 3.605551 / 1.732051 = 8.95678.
    const double Scripted[] = {2, 4, 9};
    TReplicationPlan Plan;
    Plan.Count = 3;
    Plan.Threads = 3;
    Plan.RunLength = 1;
    const auto Runs = ReplicationFarm().Run(
        Plan, [](TSim&) {}, AfterRun([&](TRunSession&, int Index, TReplicationFigures& Figures) {
            Figures.General[0] = Scripted[Index];
            Figures.General[1] = 10 * Scripted[Index];
        }));
    TReplicationReport Report;
    Report.FigureNames = {"Scripted", "Ten times"};
    for (const auto& Run : Runs) Report.Runs.push_back({Run->General[0], Run->General[1]});
    for (std::size_t F = 0; F < 2; ++F) {
        std::vector<double> Column;
        for (const auto& Run : Report.Runs) Column.push_back(Run[F]);
        Report.Statistics.push_back(MeanWithCI(Column));
    }
    EXPECT_DOUBLE_EQ(Report.Statistics[0].Mean, 5);
    EXPECT_NEAR(Report.Statistics[0].HalfWidth, 8.95678, 5e-5);
    EXPECT_NEAR(Report.Statistics[1].HalfWidth, 89.5678, 5e-4);
    std::ostringstream Text;
    WriteText(Text, Report, TFormatSettings{});
    EXPECT_NE(Text.str().find("Scripted    5.0000      8.9568  3"), std::string::npos)
        << Text.str();
}

TEST_F(CliTest, PrecisionRunsUntilTheHalfWidthIsWithinTheFractionOfTheMean) {
    const std::string Case = Proposed();
    const TCliResult Result =
        RunCli({Case, "--seed", "3", "--precision", "0.05", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    const json& Run = Parsed.at("run");
    const int Used = Run.at("replications");
    EXPECT_GE(Used, 10);
    EXPECT_TRUE(Run.at("precision").at("reached").get<bool>());
    EXPECT_EQ(Run.at("precision").at("figure"), "Avg waiting time");
    const json& Wait = Parsed.at("figures")[4];
    ASSERT_EQ(Wait.at("id"), "avg_waiting_time");
    EXPECT_LE(Wait.at("halfWidth").get<double>(), 0.05 * Wait.at("value").get<double>());
    // The study is the fixed-count study of the number it settled on.
    const json Fixed = json::parse(
        RunCli({Case, "--seed", "3", "-r", std::to_string(Used), "--format", "json"}).Out);
    EXPECT_EQ(Fixed.at("figures"), Parsed.at("figures"));

    // Another figure, and a target that the most allowed cannot reach.
    const TCliResult Capped =
        RunCli({Case, "--seed", "3", "--precision", "0.0001", "--max-replications", "12",
                "--precision-of", "avg # waiting"});
    ASSERT_EQ(Capped.Code, 0) << Capped.Err;
    EXPECT_NE(Capped.Out.find("Replications: 12\n"), std::string::npos) << Capped.Out;
    EXPECT_NE(Capped.Out.find("Precision: 95% half-width of \"Avg # waiting\" NOT within 0.01%"),
              std::string::npos)
        << Capped.Out;
}

TEST_F(CliTest, TheCasesOwnStudySettingsCountWhenTheCommandLineGivesNone) {
    const std::string Plain = Proposed();
    const std::string Study =
        Write("study.sim", WithGeneral(ProposedCaseText, "Seed=42\r\nReplications=6\r\n"));
    const std::string Precise =
        Write("precise.sim", WithGeneral(ProposedCaseText, "Seed=42\r\nReplications=until 5%\r\n"));
    auto Body = [](const std::string& Out) { return Out.substr(Out.find('\n')); };
    const TCliResult FromCase = RunCli({Study});
    ASSERT_EQ(FromCase.Code, 0) << FromCase.Err;
    EXPECT_EQ(Body(FromCase.Out), Body(RunCli({Plain, "--seed", "42", "-r", "6"}).Out));
    // The command line wins.
    EXPECT_EQ(Body(RunCli({Study, "--seed", "7", "-r", "1"}).Out),
              Body(RunCli({Plain, "--seed", "7"}).Out));
    EXPECT_EQ(Body(RunCli({Precise}).Out),
              Body(RunCli({Plain, "--seed", "42", "--precision", "0.05"}).Out));

    const std::string Bad = Write("bad.sim", WithGeneral(ProposedCaseText, "Seed=x\r\n"));
    const TCliResult Refused = RunCli({Bad});
    EXPECT_EQ(Refused.Code, 2);
    EXPECT_NE(Refused.Err.find("bad.sim: The seed 'x' in the case's Seed"), std::string::npos)
        << Refused.Err;
}

TEST_F(CliTest, CompareMarksTheEffectOfAnExtraServer) {
    const std::string Two = Proposed();
    const std::string Three = Write("three.sim", ThreeDesks());
    const TCliResult Result =
        RunCli({Two, Three, "--seed", "5", "-r", "10", "--compare", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    ASSERT_EQ(Parsed.at("cases").size(), 2u);
    for (const char* Name : {"Avg waiting time", "Avg waiting time, class A"}) {
        const json* Diff = Figure(Parsed, Name, 2, "differences");
        ASSERT_TRUE(Diff) << Name;
        EXPECT_EQ(Diff->at("toCase"), 1);
        EXPECT_LT(Diff->at("value").get<double>(), 0) << Name;
        EXPECT_TRUE(Diff->at("excludesZero").get<bool>()) << Name;
        EXPECT_LT(Diff->at("value").get<double>() + Diff->at("halfWidth").get<double>(), 0) << Name;
        EXPECT_EQ(Diff->at("count"), 10);
    }
    // Case 1 is the study of case 1 alone with the same seed.
    const json Alone =
        json::parse(RunCli({Two, "--seed", "5", "-r", "10", "--format", "json"}).Out);
    EXPECT_EQ(Figure(Parsed, "Avg waiting time", 1)->at("value"),
              Figure(Alone, "Avg waiting time")->at("value"));

    const TCliResult Text = RunCli({Two, Three, "--seed", "5", "-r", "10", "--compare"});
    const std::vector<std::string> Lines = LinesOf(Text.Out);
    bool Marked = false;
    for (const std::string& Line : Lines)
        if (Line.starts_with("Avg waiting time ")) Marked = Line.ends_with("*");
    EXPECT_TRUE(Marked) << Text.Out;
    EXPECT_NE(Text.Out.find("* the 95% confidence interval of the difference excludes 0"),
              std::string::npos);
}

TEST_F(CliTest, ACaseComparedWithItselfDiffersByExactlyNothing) {
    const std::string Case = Proposed();
    const TCliResult Result =
        RunCli({Case, Case, "--seed", "8", "-r", "6", "--compare", "--format", "csv"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const std::vector<std::string> Lines = LinesOf(Result.Out);
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines[0], "case,table,class,server,figure,value,half_width");
    int Compared = 0;
    for (const std::string& Line : Lines) {
        if (Line.find("_difference,") == std::string::npos) continue;
        // case 2, the table, class, server, figure, then a difference of 0 within 0
        EXPECT_TRUE(Line.starts_with("2,")) << Line;
        EXPECT_TRUE(Line.ends_with(",0,0")) << Line;
        ++Compared;
    }
    EXPECT_EQ(Compared, 14);  // thirteen general rows and class A
}

// With a target wait the service levels are compared too; without one the table is as it was.
TEST_F(CliTest, CompareWithATargetComparesTheServiceLevels) {
    const std::string Two = Proposed();
    const std::string Three = Write("three.sim", ThreeDesks());
    const std::vector<std::string> Study = {Two, Three,       "--seed",   "5",   "-r",
                                            "6", "--compare", "--format", "json"};
    const TCliResult Plain = RunCli(Study);
    ASSERT_EQ(Plain.Code, 0) << Plain.Err;
    std::vector<std::string> WithTarget = Study;
    WithTarget.insert(WithTarget.end(), {"--target", "2"});
    const TCliResult Targeted = RunCli(WithTarget);
    ASSERT_EQ(Targeted.Code, 0) << Targeted.Err;
    const json Without = json::parse(Plain.Out);
    const json With = json::parse(Targeted.Out);
    EXPECT_EQ(With.at("run").at("targetWait"), 2);
    EXPECT_TRUE(Without.at("run").at("targetWait").is_null());
    EXPECT_EQ(Difference(Without, "within_target"), nullptr);
    const json* Within = Difference(With, "within_target");
    ASSERT_NE(Within, nullptr) << Targeted.Out;
    // A third desk serves more jobs within the target.
    EXPECT_GT(Within->at("value").get<double>(), 0);
    EXPECT_EQ(Within->at("count"), 6);
    // The figures compared without a target are all there, unchanged.
    const json& All = With.at("figures");
    for (const json& Entry : Without.at("figures"))
        EXPECT_NE(std::find(All.begin(), All.end(), Entry), All.end()) << Entry;
    EXPECT_GT(All.size(), Without.at("figures").size());
}

// Cases whose times or totals mean different things are not differenced: another time unit,
// or another time measured (run length less warm-up). --runtime makes the lengths agree.
TEST_F(CliTest, CompareRefusesCasesMeasuredDifferently) {
    const std::string Base = Proposed();
    auto Changed = [&](const std::string& Name, const std::string& From, const std::string& To) {
        std::string Text = ProposedCaseText;
        Text.replace(Text.find(From), From.size(), To);
        return Write(Name, Text);
    };
    const std::string Longer = Changed("longer.sim", "RunTime=480", "RunTime=960");
    const std::string Hours = Changed("hours.sim", "Timeunits=3", "Timeunits=2");
    const std::string WarmedUp = Changed("warm.sim", "RunTime=480", "RunTime=540\r\nWarmUp=60");
    const struct {
        std::vector<std::string> Args;
        std::string Says;  // empty: compared
    } Cases[] = {
        {{Base, Longer},
         "waitline-run: the cases are measured over different lengths of time (480 in '" + Base +
             "', 960 in '" + Longer +
             "': the run length less the warm-up), so their totals cannot be compared; give "
             "--runtime T (and --warmup T) to measure every case over the same time.\n"},
        {{Base, Hours},
         "waitline-run: the cases measure time in different units (Minutes in '" + Base +
             "', Hours in '" + Hours +
             "'), so their times and totals cannot be compared; compare cases that use the same "
             "time unit.\n"},
        {{Base, Longer, "--runtime", "480"}, ""},
        {{Base, WarmedUp}, ""},  // 540 less 60 is the base's 480
    };
    for (const auto& Case : Cases) {
        std::vector<std::string> Args = Case.Args;
        Args.insert(Args.end(), {"--compare", "--seed", "1", "-r", "2"});
        const TCliResult Result = RunCli(Args);
        EXPECT_EQ(Result.Err, Case.Says) << Args[1];
        EXPECT_EQ(Result.Code, Case.Says.empty() ? 0 : ExitCode::Usage) << Args[1];
        EXPECT_EQ(Result.Out.empty(), !Case.Says.empty()) << Args[1];
    }
}

TEST_F(CliTest, StudyOptionMistakesAreOneSentence) {
    const std::string Case = Proposed();
    const struct {
        std::vector<std::string> Args;
        const char* Says;
    } Cases[] = {
        {{Case, Case}, "give one, or add --compare"},
        {{Case, "--compare"}, "at least two case files"},
        {{Case, Case, "--compare", "--precision", "0.1"}, "instead of --precision"},
        {{Case, Case, "--compare", "-r", "1"}, "at least 2 replications"},
        {{Case, "--precision", "0.1", "-r", "5"}, "--max-replications N instead"},
        {{Case, "--max-replications", "5"}, "--precision"},
        {{Case, "--precision", "0.1", "--precision-of", "speed"}, "not a row of the general"},
    };
    for (const auto& Mistake : Cases) {
        const TCliResult Result = RunCli(Mistake.Args);
        EXPECT_NE(Result.Code, 0) << Mistake.Says;
        EXPECT_NE(Result.Err.find(Mistake.Says), std::string::npos) << Result.Err;
        EXPECT_TRUE(Result.Out.empty()) << Mistake.Says;
    }
}

}  // namespace

namespace {

// M/M/1 at utilisation 0.9, started empty: the mean wait in a long run is rho / (mu - lambda)
// = 0.9 / (1 / 0.9 - 1) = 8.1, and a short run that starts empty falls short of it.
void BusyMM1(TSim& Sim) {
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Walk-in", TDistKind::Exponential, 1.0, 0,
                                                  1e9, 0, 0, 0));
    auto Server = std::make_unique<TServer>(1, "Desk");
    Server->AddLine("A", TDistKind::Exponential, 0.9, 0, 0, "Time first");
    Sim.AddServer(std::move(Server));
}

std::vector<double> MeanWaits(double WarmUp) {
    TReplicationPlan Plan;
    Plan.Count = 300;
    Plan.Threads = 6;
    Plan.BaseSeed = 2024;
    Plan.RunLength = 400;
    Plan.WarmUp = WarmUp;
    std::vector<double> Waits;
    for (const auto& Run : RunReplications(Plan, BusyMM1))
        Waits.push_back(Run->General[4]);  // "Avg waiting time"
    return Waits;
}

}  // namespace

TEST(Study, AWarmUpMeasurablyShrinksTheBiasOfAnEmptyStart) {
    const double Exact = 8.1;
    const std::vector<double> Cold = MeanWaits(0);
    const std::vector<double> Warm = MeanWaits(200);
    // The same seeds in both: the difference of each pair is the warm-up's effect alone.
    std::vector<double> Gain;
    for (std::size_t R = 0; R < Cold.size(); ++R) Gain.push_back(Warm[R] - Cold[R]);
    const TMeanCI Effect = MeanWithCI(Gain);
    const TMeanCI ColdMean = MeanWithCI(Cold);
    const TMeanCI WarmMean = MeanWithCI(Warm);
    // Without a warm-up the mean wait is too low by more than its own uncertainty ...
    EXPECT_LT(ColdMean.Mean + ColdMean.HalfWidth, Exact)
        << ColdMean.Mean << " +/- " << ColdMean.HalfWidth;
    // ... the warm-up raises it by an amount whose 95% interval leaves out 0 ...
    EXPECT_GT(Effect.Mean - Effect.HalfWidth, 0) << Effect.Mean << " +/- " << Effect.HalfWidth;
    // ... and so brings it nearer the exact value.
    EXPECT_LT(std::fabs(WarmMean.Mean - Exact), std::fabs(ColdMean.Mean - Exact))
        << WarmMean.Mean << " against " << ColdMean.Mean;
}

TEST_F(CliTest, AWarmUpOfZeroChangesNoByte) {
    const std::string Case = Proposed();
    const std::string Zero = Write("zero.sim", std::string(ProposedCaseText) + "WarmUp=0\r\n");
    for (const char* Format : {"text", "csv", "json"})
        for (const char* Replications : {"1", "4"}) {
            const std::vector<std::string> Args = {"--seed", "6",  "--format",
                                                   Format,   "-r", Replications};
            std::vector<std::string> Plain = {Case};
            Plain.insert(Plain.end(), Args.begin(), Args.end());
            std::vector<std::string> WithZero = Plain;
            WithZero.insert(WithZero.end(), {"--warmup", "0"});
            const TCliResult Before = RunCli(Plain);
            ASSERT_EQ(Before.Code, 0) << Before.Err;
            EXPECT_EQ(RunCli(WithZero).Out, Before.Out) << Format << " " << Replications;
            std::vector<std::string> FromFile = {Zero};
            FromFile.insert(FromFile.end(), Args.begin(), Args.end());
            std::string Out = RunCli(FromFile).Out;
            // The CSV of figures names no case.
            const std::string Name = "zero.sim";
            if (const std::size_t At = Out.find(Name); At != std::string::npos)
                Out.replace(At, Name.size(), "proposed.sim");
            EXPECT_EQ(Out, Before.Out) << Format << " " << Replications;
        }
    const std::string Details = (Dir / "jobs.csv").string();
    RunCli({Case, "--seed", "6", "--details", Details});
    const std::string Plain = Read(Details);
    RunCli({Case, "--seed", "6", "--details", Details, "--warmup", "0"});
    EXPECT_EQ(Read(Details), Plain);
}

TEST_F(CliTest, AWarmUpLeavesEarlyJobsOutOfEveryFigureButListsThem) {
    const std::string Case = Proposed();
    const std::string Details = (Dir / "jobs.csv").string();
    const TCliResult Result =
        RunCli({Case, "--seed", "6", "--warmup", "100", "--details", Details, "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    EXPECT_EQ(Parsed.at("run").at("warmUp"), 100);
    // The detail list: every job, the early ones first and marked, numbered on across the end
    // of the warm-up.
    const std::vector<std::string> Lines = LinesOf(Read(Details));
    std::size_t Early = 0;
    bool SeenMeasured = false;
    for (std::size_t I = 1; I < Lines.size(); ++I) {
        const auto Cells = ParseDelimited(Lines[I] + "\n", ',').at(0);
        ASSERT_EQ(Cells.size(), 9u) << Lines[I];
        EXPECT_EQ(Cells[0], std::to_string(I));
        const bool WarmUp = Cells[8] == "true";
        EXPECT_EQ(WarmUp, std::stod(Cells[2]) < 100) << Lines[I];
        EXPECT_FALSE(WarmUp && SeenMeasured) << Lines[I];
        SeenMeasured = SeenMeasured || !WarmUp;
        Early += WarmUp;
    }
    ASSERT_GT(Early, 0u);
    const std::size_t Measured = Lines.size() - 1 - Early;
    // The counts and the finished jobs know the measured jobs only.
    EXPECT_EQ(Parsed.at("finishedJobs"), Measured);
    double Departed = 0;
    for (const json& Figure : Parsed.at("figures"))
        if (Figure.at("table") == "job_counts" && Figure.at("id") == "departed")
            Departed += Figure.at("value").get<double>();
    EXPECT_EQ(Departed, static_cast<double>(Measured));
    // Money per unit time and the server cost are over the measured 380 minutes.
    for (const json& Figure : Parsed.at("figures"))
        if (Figure.at("id") == "total_server_cost") {
            EXPECT_EQ(Figure.at("value"), 380);
        }
}

TEST_F(CliTest, AWarmUpNotShorterThanTheRunIsRefused) {
    const TCliResult Result = RunCli({Proposed(), "--warmup", "480"});
    EXPECT_EQ(Result.Code, 2);
    EXPECT_NE(Result.Err.find("The warm-up 480 in --warmup is not shorter than the run length 480"),
              std::string::npos)
        << Result.Err;
}
