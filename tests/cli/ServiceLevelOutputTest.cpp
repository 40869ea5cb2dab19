// The batch runner's service levels and theory: where the sections come, what the target adds,
// which percentiles were used, the same cells in every format, and the half-widths of
// replications.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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

    // Written with the detail file, every row is at hand and the percentiles are exact.
    const TCliResult Detailed =
        RunCli({Case, "--seed", "3", "--details", (Dir / "jobs.csv").string()});
    EXPECT_NE(At(Detailed.Out, "Service Levels (percentiles exact, from every served job)"),
              std::string::npos);
}

TEST_F(CliTest, ServiceLevelsHoldTheSameCellsInEveryFormat) {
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
    EXPECT_EQ(Parsed["targetWait"], 2);
    const json& Levels = Parsed["serviceLevels"];
    EXPECT_EQ(Levels["percentiles"], "sketch");
    EXPECT_FALSE(Parsed.contains("theory"));

    std::vector<std::vector<std::string>> CsvRows;
    for (const auto& Row : ParseDelimited(With("csv"), ','))
        if (Row.at(0) == "service levels") CsvRows.push_back(Row);
    ASSERT_EQ(CsvRows.size(), 1 + 1 + Levels["rows"].size());
    EXPECT_EQ(CsvRows[0], (std::vector<std::string>{"service levels", "setting", "Percentiles",
                                                    Levels["method"].get<std::string>()}));
    auto Cells = [](const std::vector<std::string>& Row) {
        return std::vector<std::string>(Row.begin() + 2, Row.end());
    };
    EXPECT_EQ(Cells(CsvRows[1]), Levels["captions"].get<std::vector<std::string>>());
    for (std::size_t I = 0; I < Levels["rows"].size(); ++I)
        EXPECT_EQ(Cells(CsvRows[I + 2]), Levels["rows"][I].get<std::vector<std::string>>());

    // The text table shows the same cells, aligned.
    const std::string Text = With("text");
    for (const json& Row : Levels["rows"])
        for (const json& Cell : Row)
            EXPECT_NE(Text.find(Cell.get<std::string>()), std::string::npos);
}

TEST_F(CliTest, TheoryBesideATheoreticalCase) {
    const std::string Case = Write("mm1.sim", MM1CaseText);
    const TCliResult Result = RunCli({Case, "--seed", "11", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Theory = json::parse(Result.Out)["theory"];
    EXPECT_EQ(Theory["model"], "M/M/1, Erlang C");
    EXPECT_EQ(Theory["captions"].get<std::vector<std::string>>(),
              (std::vector<std::string>{"Figure", "Theory", "Simulated", "Difference"}));
    ASSERT_EQ(Theory["rows"].size(), 4u);
    // rho 0.5: P(wait) 0.5, Wq 1, Lq 0.5, utilisation 0.5.
    EXPECT_EQ(Theory["rows"][0][1], "0.5000");
    EXPECT_EQ(Theory["rows"][1][1], "1.0000");
    EXPECT_EQ(Theory["rows"][2][1], "0.5000");
    EXPECT_EQ(Theory["rows"][3][1], "0.5000");
    const TCliResult Text = RunCli({Case, "--seed", "11"});
    EXPECT_NE(Text.Out.find("\nQueueing Theory (M/M/1, Erlang C)\n"), std::string::npos);
}

TEST_F(CliTest, ReplicationsGiveEveryServiceFigureAndTheTheoryWithAHalfWidth) {
    const std::string Case = Write("mm1.sim", MM1CaseText);
    const TCliResult Result =
        RunCli({Case, "--seed", "5", "-r", "6", "--target", "1", "--format", "json"});
    ASSERT_EQ(Result.Code, 0) << Result.Err;
    const json Parsed = json::parse(Result.Out);
    const json& Levels = Parsed["serviceLevels"];
    EXPECT_EQ(Levels["percentiles"], "sketch");
    ASSERT_FALSE(Levels["statistics"].empty());
    bool SawTarget = false;
    for (const json& Figure : Levels["statistics"]) {
        EXPECT_EQ(Figure["count"], 6) << Figure;
        EXPECT_TRUE(Figure["halfWidth95"].is_number()) << Figure;
        SawTarget |= Figure["figure"] == "Waited at most target (%) (all classes)";
    }
    EXPECT_TRUE(SawTarget);
    const json& Theory = Parsed["theory"]["figures"];
    ASSERT_EQ(Theory.size(), 4u);
    for (const json& Figure : Theory) {
        // Six runs of 10,000 jobs: the means lie close to the theory.
        EXPECT_LT(std::abs(Figure["difference"].get<double>()), 0.1) << Figure;
        EXPECT_GT(Figure["halfWidth95"].get<double>(), 0);
    }
    // The per-run table keeps exactly its figures.
    EXPECT_EQ(Parsed["runs"][0]["values"].size(), Parsed["figures"].size());

    const TCliResult Text = RunCli({Case, "--seed", "5", "-r", "6"});
    EXPECT_NE(Text.Out.find("\nService Levels over 6 replications (percentiles from a sketch"),
              std::string::npos)
        << Text.Out;
    EXPECT_NE(Text.Out.find("\nQueueing Theory (M/M/1, Erlang C)\nFigure"), std::string::npos);
}

}  // namespace
