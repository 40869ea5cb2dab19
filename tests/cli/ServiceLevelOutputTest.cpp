// The batch runner's service levels and theory: where the sections come, what the target adds,
// which percentiles were used, the same cells in every format, and the half-widths of
// replications.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "results/ResultReport.h"
#include "tests/cli/CliFixtures.h"
#include "tests/support/Delimited.h"

namespace {

using nlohmann::json;

// M/M/1 at load 0.5, nobody gives up: the theory answers it.
const char* const MM1CaseText =
    "[Class A]\r\nClass=A\r\nClassname=Calls\r\nQDist=Exponential\r\n"
    "MeanInterArrivalTime=2\r\nGiveUpCost=0\r\nJobProfit=0\r\nWaitCostRate=0\r\n"
    "MaxWait=1000000\r\n"
    "[Server  1A]\r\nServerNbr=1\r\nServerName=Desk\r\nClass=A\r\nSelectionProtocol=1\r\n"
    "ProcessDist=Exponential\r\nMeanProcessTime=1\r\nCostRate=0\r\n"
    "[General]\r\nDescription=M/M/1\r\nRunTime=20000\r\nTimeunits=3\r\n";

std::size_t At(const std::string& Text, const std::string& What) { return Text.find(What); }

TEST_F(CliTest, ServiceLevelsComeAfterTheServerSummaryAndSayHowPercentilesWereFound) {
    const std::string Case = Proposed();
    const TCliResult Plain = RunCli({Case, "--seed", "3"});
    ASSERT_EQ(Plain.Code, 0) << Plain.Err;
    const std::size_t Levels = At(Plain.Out, "\nService Levels (percentiles from a sketch");
    ASSERT_NE(Levels, std::string::npos) << Plain.Out;
    EXPECT_LT(At(Plain.Out, "\nServer Summary\n"), Levels);
    EXPECT_LT(Levels, At(Plain.Out, "\nDetail Job List"));
    EXPECT_NE(At(Plain.Out, "\nWaiting time 99%"), std::string::npos);
    EXPECT_NE(At(Plain.Out, "\nMax # waiting"), std::string::npos);
    // Without a target there is no service-level line; this case lets jobs give up, so no
    // theory either.
    EXPECT_EQ(At(Plain.Out, "Waited at most"), std::string::npos);
    EXPECT_EQ(At(Plain.Out, "Target wait"), std::string::npos);
    EXPECT_EQ(At(Plain.Out, "Queueing Theory"), std::string::npos);

    const TCliResult Target = RunCli({Case, "--seed", "3", "--target", "1.5"});
    EXPECT_NE(At(Target.Out, "Target wait: 1.5\n"), std::string::npos);
    EXPECT_NE(At(Target.Out, "\nWaited at most 1.5 "), std::string::npos) << Target.Out;
    EXPECT_NE(At(Target.Out, "\nGave up "), std::string::npos);

    // The detail file is written as the jobs finish, without keeping their rows: the
    // percentiles come from the sketch as without it, and the report is the same.
    const TCliResult Detailed =
        RunCli({Case, "--seed", "3", "--details", (Dir / "jobs.csv").string()});
    EXPECT_EQ(Detailed.Out, Plain.Out);
}

// A form's figures of one table as (class, id) -> value text.
std::map<std::pair<std::string, std::string>, std::string> JsonFigures(const json& Document,
                                                                       const std::string& Table) {
    std::map<std::pair<std::string, std::string>, std::string> Result;
    for (const json& Figure : Document.at("figures"))
        if (Figure.at("table") == Table)
            Result[{Figure.value("class", ""), Figure.at("id")}] =
                Figure.at("value").is_null() ? "" : PlainNumber(Figure.at("value").get<double>());
    return Result;
}

TEST_F(CliTest, ServiceLevelsHoldTheSameFiguresInEveryFormat) {
    const std::string Case = Proposed();
    const std::vector<std::string> Args = {Case, "--seed", "4", "--target", "2"};
    auto With = [&](const char* Format) {
        std::vector<std::string> A = Args;
        A.insert(A.end(), {"--format", Format});
        const TCliResult Result = RunCli(A);
        EXPECT_EQ(Result.Code, 0) << Result.Err;
        return Result.Out;
    };
    const json Parsed = json::parse(With("json"));
    EXPECT_EQ(Parsed.at("run").at("targetWait"), 2);
    EXPECT_EQ(Parsed.at("percentiles"), "sketch");
    EXPECT_TRUE(Parsed.at("theoryModel").is_null());
    const auto Levels = JsonFigures(Parsed, "service_levels");
    // All classes and the one class, each with its served jobs, percentiles, maxima and the
    // two shares the target adds.
    EXPECT_EQ(Levels.size(), 2u * 13);
    EXPECT_EQ(Levels.count({"", "within_target"}), 1u);
    EXPECT_EQ(Levels.count({"A", "wait_p90"}), 1u);

    std::map<std::pair<std::string, std::string>, std::string> Csv;
    for (const auto& Row : ParseDelimited(With("csv"), ','))
        if (Row.at(0) == "service_levels") Csv[{Row.at(1), Row.at(3)}] = Row.at(4);
    EXPECT_EQ(Csv, Levels);

    // The text table shows the served jobs as they are.
    const std::string Text = With("text");
    const std::size_t Served = Text.find("\nServed jobs ");
    ASSERT_NE(Served, std::string::npos) << Text;
    const std::string Line = Text.substr(Served + 1, Text.find('\n', Served + 1) - Served - 1);
    EXPECT_NE(Line.find(" " + Levels.at({"", "served"}) + " "), std::string::npos) << Line;
}

TEST_F(CliTest, TheoryBesideATheoreticalCase) {
    const std::string Case = Write("mm1.sim", MM1CaseText);
    const TCliResult Result = RunCli({Case, "--seed", "11", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    EXPECT_EQ(Parsed.at("theoryModel"), "M/M/1, Erlang C");
    const auto Theory = JsonFigures(Parsed, "theory");
    // The simulated figure beside the theory's. rho 0.5: P(wait) 0.5, Wq 1, Lq 0.5,
    // utilisation 0.5.
    EXPECT_EQ(Theory.size(), 8u);
    EXPECT_EQ(Theory.at({"", "probability_of_waiting_theory"}), "0.5");
    EXPECT_EQ(std::stod(Theory.at({"", "mean_wait_theory"})), 1.0);
    EXPECT_EQ(std::stod(Theory.at({"", "mean_number_waiting_theory"})), 0.5);
    EXPECT_EQ(std::stod(Theory.at({"", "utilization_theory"})), 0.5);
    EXPECT_NEAR(std::stod(Theory.at({"", "mean_wait"})), 1.0, 0.2);
    const TCliResult Text = RunCli({Case, "--seed", "11"});
    EXPECT_NE(Text.Out.find("\nQueueing Theory (M/M/1, Erlang C)\n"), std::string::npos);
}

TEST_F(CliTest, ReplicationsGiveEveryServiceFigureAndTheTheoryWithAHalfWidth) {
    const std::string Case = Write("mm1.sim", MM1CaseText);
    const TCliResult Result =
        RunCli({Case, "--seed", "5", "-r", "6", "--target", "1", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    EXPECT_EQ(Parsed.at("percentiles"), "sketch");
    bool SawTarget = false;
    std::map<std::string, json> Theory;
    std::size_t Levels = 0;
    for (const json& Figure : Parsed.at("figures")) {
        if (Figure.at("table") == "theory") Theory[Figure.at("id")] = Figure;
        if (Figure.at("table") != "service_levels") continue;
        ++Levels;
        EXPECT_EQ(Figure.at("count"), 6) << Figure;
        EXPECT_TRUE(Figure.at("halfWidth").is_number()) << Figure;
        SawTarget |= Figure.at("id") == "within_target" && !Figure.contains("class");
    }
    EXPECT_GT(Levels, 0u);
    EXPECT_TRUE(SawTarget);
    ASSERT_EQ(Theory.size(), 8u);
    for (const char* Id :
         {"probability_of_waiting", "mean_wait", "mean_number_waiting", "utilization"}) {
        // Six runs of 10,000 jobs: the means lie close to the theory.
        const double Mean = Theory.at(Id).at("value");
        const double Exact = Theory.at(std::string(Id) + "_theory").at("value");
        EXPECT_LT(std::abs(Mean - Exact) / Exact, 0.1) << Id;
        EXPECT_GT(Theory.at(Id).at("halfWidth").get<double>(), 0) << Id;
    }
    // The per-run table keeps exactly its figures: the general summary and the one server.
    EXPECT_EQ(Parsed.at("replications")[0].at("values").size(), 13u + 1);

    const TCliResult Text = RunCli({Case, "--seed", "5", "-r", "6"});
    EXPECT_NE(Text.Out.find("\nService Levels over 6 replications (percentiles from a sketch"),
              std::string::npos)
        << Text.Out;
    EXPECT_NE(Text.Out.find("\nQueueing Theory (M/M/1, Erlang C)\nFigure"), std::string::npos);
}

}  // namespace
