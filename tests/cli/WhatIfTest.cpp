// --set and --sweep in the batch runner: a setting reaches the run and its refusal names it;
// a sweep runs every value with the replication seeds of a plain run.
#include <cmath>
#include <nlohmann/json.hpp>

#include "CliFixtures.h"

namespace {

// Drives the batch runner through RunCli and judges it by exit code, report text and error text.
// The first fixture varies a case with --set and --sweep, the second searches for a number of
// agents with --staff on an example case. Runs whose figures are compared share one seed and one
// replication count, since only then can two separate runs give the same means. Exit code 0 means
// a finished run, 1 a command line refused against the case or its own options, and 2 a set value
// out of range. CSV reports are turned into rows and looked up by figure id and column values.
class WhatIfTest : public CliTest {};

TEST_F(WhatIfTest, ASettingReachesTheRunAndARefusalItBringsNamesIt) {
    const std::string Case = Proposed();
    const TCliResult Two = RunCli({Case, "--seed", "3", "--set", "Server  1A.Agents=2"});
    ASSERT_EQ(Two.Code, 0) << Two.Err;
    EXPECT_NE(Two.Out.find("Agents"), std::string::npos);
    // The section and the setting exist here, so the refusal concerns the value alone: 0 lies just
    // below the lowest count of 1. This ends with code 2, while the unknown section below ends
    // with code 1.
    const TCliResult Zero = RunCli({Case, "--seed", "3", "--set", "Server  1A.Agents=0"});
    EXPECT_EQ(Zero.Code, 2);
    EXPECT_NE(Zero.Err.find("must be a whole number from 1 to 100000. That value comes from "
                            "--set 'Server  1A.Agents=0'."),
              std::string::npos)
        << Zero.Err;
    const TCliResult NoSection = RunCli({Case, "--set", "Server 9A.Agents=2"});
    EXPECT_EQ(NoSection.Code, 1);
    EXPECT_NE(NoSection.Err.find("no section 'Server 9A'"), std::string::npos);
}

// The case path stands right after a setting. If --set took every word up to the next option, the
// path would be read as a second setting and the run would have no case.
TEST_F(WhatIfTest, EachSettingTakesOneValueSoTheCaseMayFollowIt) {
    const TCliResult Run = RunCli({"--set", "Server  1A.Agents=3", Proposed(), "--seed", "3",
                                   "--set", "Server  2A.Agents=2"});
    ASSERT_EQ(Run.Code, 0) << Run.Err;
    EXPECT_NE(Run.Out.find("Agents"), std::string::npos);
}

TEST_F(WhatIfTest, ASweepRowIsTheReplicationMeansOfThatValueSet) {
    const std::string Case = Proposed();
    const TCliResult Sweep = RunCli({Case, "--seed", "5", "-r", "4", "--format", "csv", "--sweep",
                                     "Server  1A.MeanProcessTime=1.8,2.2", "--target", "1"});
    ASSERT_EQ(Sweep.Code, 0) << Sweep.Err;
    const std::vector<std::string> Lines = LinesOf(Sweep.Out);
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines[0], "Server  1A.MeanProcessTime,table,class,server,figure,value,half_width");
    // Each value: the general summary's 13 figures, the two shares within the target and the
    // share that gave up.
    const std::vector<TCsvRow> Rows = CsvRowsOf(Sweep.Out);
    // Two swept values with 16 rows each make 32 rows; the heading line is not among them.
    EXPECT_EQ(Rows.size(), 2u * (13 + 3));
    // The swept setting is a column named by its full text, so a row is picked by the value as
    // typed, here 1.8.
    EXPECT_NE(CsvFigure(Rows, "gave_up", {{"Server  1A.MeanProcessTime", "1.8"}}), nullptr);
    // The second value's mean waiting time equals that of four replications with it set.
    const TCliResult Set = RunCli({Case, "--seed", "5", "-r", "4", "--format", "json", "--set",
                                   "Server  1A.MeanProcessTime=2.2"});
    ASSERT_EQ(Set.Code, 0) << Set.Err;
    // The number is cut out of the text in steps: the figure's id, the first "value" key after it,
    // then the colon after that key. This relies on the value being written behind the id.
    const std::size_t At = Set.Out.find("\"id\": \"avg_waiting_time\"");
    ASSERT_NE(At, std::string::npos);
    const std::size_t Mean = Set.Out.find("\"value\":", At);
    const double Expected = std::stod(Set.Out.substr(Set.Out.find(':', Mean) + 1));
    const TCsvRow* Wait =
        CsvFigure(Rows, "avg_waiting_time", {{"Server  1A.MeanProcessTime", "2.2"}});
    ASSERT_NE(Wait, nullptr);
    EXPECT_EQ(Wait->at("table"), "general");
    // The tolerance is relative, so a mean of 50 may differ by 5e-8. That leaves room for rounding
    // in the printed digits but not for another random stream.
    EXPECT_NEAR(std::stod(Wait->at("value")), Expected, 1e-9 * std::fabs(Expected));
    // The JSON form: the same mean over the four replications, the swept value as a number.
    const nlohmann::json Json =
        nlohmann::json::parse(RunCli({Case, "--seed", "5", "-r", "4", "--format", "json", "--sweep",
                                      "Server  1A.MeanProcessTime=1.8,2.2", "--target", "1"})
                                  .Out);
    EXPECT_EQ(Json["kind"], "sweep");
    EXPECT_EQ(Json["run"]["replications"], 4);
    // Without this flag a report that lacks the figure would pass, because the checks inside the
    // loop would never run.
    bool Found = false;
    for (const nlohmann::json& Figure : Json["figures"])
        if (Figure["id"] == "avg_waiting_time" &&
            Figure["values"]["Server  1A.MeanProcessTime"] == 2.2) {
            Found = true;
            EXPECT_EQ(Figure["count"], 4);
            EXPECT_NEAR(Figure["value"].get<double>(), Expected, 1e-9 * std::fabs(Expected));
        }
    EXPECT_TRUE(Found) << Json.dump(1);
}

// The range 1:2:1 gives the values 1 and 2, so two sweeps of two values make four versions.
TEST_F(WhatIfTest, SeveralSweepsMakeAGridWithTheFirstChangingSlowest) {
    const TCliResult Grid =
        RunCli({Proposed(), "--seed", "5", "-r", "2", "--format", "csv", "--sweep",
                "Server  1A.Agents=1,2", "--sweep", "Class A.MaxWait=1:2:1"});
    ASSERT_EQ(Grid.Code, 0) << Grid.Err;
    const std::vector<std::string> Lines = LinesOf(Grid.Out);
    // Without a target: the general summary and the share that gave up, 14 rows a version.
    ASSERT_EQ(Lines.size(), 1u + 4 * 14);
    // A search backwards from position 0 can match only at the start of the line, so this tests a
    // prefix.
    EXPECT_EQ(Lines[0].rfind("Server  1A.Agents,Class A.MaxWait,table,", 0), 0u);
    EXPECT_EQ(Lines[1].rfind("1,1,general,", 0), 0u);
    EXPECT_EQ(Lines[1 + 14].rfind("1,2,general,", 0), 0u);
    EXPECT_EQ(Lines[1 + 2 * 14].rfind("2,1,general,", 0), 0u);
    EXPECT_EQ(Lines[1 + 3 * 14].rfind("2,2,general,", 0), 0u);
}

}  // namespace

namespace {

// The classic call centre: 120 calls an hour, 4 minutes each, callers hanging up after 2
// minutes on average, 80% within 20 seconds.
class StaffTest : public CliTest {
protected:
    std::string Classic() const { return std::string(WAITLINE_EXAMPLES_DIR) + "/callcentre.sim"; }
};

// 120 calls of 4 minutes are 8 hours of work in each hour, so 8 agents would be busy all the time.
// Callers who gave up count in the offered calls but not in the answered ones, which makes the
// same target harder to reach and costs one more agent.
TEST_F(StaffTest, TheClassicCallCentreNeedsNineOfAnsweredAndTenOfOffered) {
    struct TCase {
        const char* Of;
        const char* Answer;
        const char* Guess;
    };
    for (const TCase& C :
         {TCase{"answered", "Answer: 9 agents", "First guess: 9 agents, from Erlang A"},
          TCase{"offered", "Answer: 10 agents", "First guess: 10 agents, from Erlang A"}}) {
        const TCliResult Run = RunCli({Classic(), "--seed", "4", "--staff", "Server  1A",
                                       "--service-level", "80@20", "--of", C.Of});
        ASSERT_EQ(Run.Code, 0) << Run.Err;
        EXPECT_NE(Run.Out.find(C.Answer), std::string::npos) << Run.Out;
        EXPECT_NE(Run.Out.find(C.Guess), std::string::npos) << Run.Out;
        // Both passes expect 11: when nobody gives up, the answered calls are the offered calls.
        EXPECT_NE(Run.Out.find("Erlang C, which leaves out giving up: 11 agents"),
                  std::string::npos);
        EXPECT_NE(Run.Out.find(std::string("% of ") + C.Of), std::string::npos);
    }
}

// A call an hour: one agent, and the report says so in the singular throughout.
TEST_F(StaffTest, OneAgentIsAnAgent) {
    const TCliResult Run =
        RunCli({Classic(), "--seed", "4", "--set", "Class A.MeanInterArrivalTime=3600", "--staff",
                "1", "--service-level", "80@20"});
    ASSERT_EQ(Run.Code, 0) << Run.Err;
    // The newline or comma after "1 agent" is part of the check, since the bare words would also
    // be found in "1 agents".
    for (const char* Line :
         {"First guess: 1 agent, from Erlang A\n",
          "Erlang C, which leaves out giving up: 1 agent\n", "Answer: 1 agent, the fewest"})
        EXPECT_NE(Run.Out.find(Line), std::string::npos) << Line << "\n" << Run.Out;
}

// The service level alone is met with 9 or 10 agents in the test above; the limit of 5% on giving
// up is what raises the answer to 11.
TEST_F(StaffTest, CountsTriedAsNumbersAndTheAnswerMarked) {
    const TCliResult Run = RunCli({Classic(), "--seed", "4", "--staff", "1", "--service-level",
                                   "80@20", "--max-abandon", "5%", "--format", "csv"});
    ASSERT_EQ(Run.Code, 0) << Run.Err;
    const std::vector<std::string> Lines = LinesOf(Run.Out);
    ASSERT_GE(Lines.size(), 3u);
    EXPECT_EQ(Lines[0], "agents,verdict,table,class,server,figure,value,half_width");
    // 10 agents lose about 6.8% of the calls, 11 about 4.1%.
    const std::vector<TCsvRow> Rows = CsvRowsOf(Run.Out);
    const TCsvRow* Answer = CsvFigure(Rows, "answer");
    ASSERT_NE(Answer, nullptr) << Run.Out;
    EXPECT_EQ(Answer->at("value"), "11") << Run.Out;
    // The answer belongs to the whole search and not to one count tried, so its agents column
    // stays empty.
    EXPECT_EQ(Answer->at("agents"), "");
    const TCsvRow* Ten = CsvFigure(Rows, "gave_up", {{"agents", "10"}});
    ASSERT_NE(Ten, nullptr) << Run.Out;
    EXPECT_EQ(Ten->at("verdict"), "fails");
    // The share is written in percent, about 6.8 and not 0.068, so it compares directly with the
    // limit of 5.
    EXPECT_GT(std::stod(Ten->at("value")), 5);
    EXPECT_EQ(CsvFigure(Rows, "gave_up", {{"agents", "11"}})->at("verdict"), "meets");
}

TEST_F(StaffTest, RefusesAServerTheCaseHasNotAndASearchWithoutTarget) {
    const TCliResult NoServer =
        RunCli({Classic(), "--staff", "Server  2A", "--service-level", "80@20"});
    EXPECT_EQ(NoServer.Code, 1);
    EXPECT_NE(NoServer.Err.find("the case has no such server"), std::string::npos);
    const TCliResult NoTarget = RunCli({Classic(), "--staff", "1"});
    EXPECT_EQ(NoTarget.Code, 1);
    EXPECT_NE(NoTarget.Err.find("--staff needs a target"), std::string::npos);
    const TCliResult BadLevel = RunCli({Classic(), "--staff", "1", "--service-level", "80"});
    EXPECT_EQ(BadLevel.Code, 1);
    // The option is refused in two settings: with no staff search at all, and with a search by
    // hour, even though that one has a valid target.
    for (const std::vector<std::string>& Zone :
         {std::vector<std::string>{"--staff-indifference", "0.5"},
          std::vector<std::string>{"--staff", "1", "--staff-by-hour", "--service-level", "80@20",
                                   "--staff-indifference", "0.5"}}) {
        std::vector<std::string> Args = {Classic()};
        Args.insert(Args.end(), Zone.begin(), Zone.end());
        const TCliResult Run = RunCli(Args);
        EXPECT_EQ(Run.Code, 1);
        EXPECT_NE(Run.Err.find("--staff-indifference judges the counts"), std::string::npos)
            << Run.Err;
    }
}

}  // namespace
