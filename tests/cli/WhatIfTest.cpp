// --set and --sweep in the batch runner: a setting reaches the run and its refusal names it;
// a sweep runs every value with the replication seeds of a plain run.
#include <cmath>

#include "CliFixtures.h"

namespace {

class WhatIfTest : public CliTest {};

TEST_F(WhatIfTest, ASettingReachesTheRunAndARefusalItBringsNamesIt) {
    const std::string Case = Proposed();
    const TCliResult Two = RunCli({Case, "--seed", "3", "--set", "Server  1A.Agents=2"});
    ASSERT_EQ(Two.Code, 0) << Two.Err;
    EXPECT_NE(Two.Out.find("Agents"), std::string::npos);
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
    ASSERT_EQ(Lines.size(), 3u);
    EXPECT_EQ(Lines[0].rfind("Server  1A.MeanProcessTime,Replications,Avg. # being processed,", 0),
              0u);
    EXPECT_NE(Lines[0].find("Gave up (%),Gave up (%) half-width"), std::string::npos);
    // The second value's mean waiting time equals that of four replications with it set.
    const TCliResult Set = RunCli({Case, "--seed", "5", "-r", "4", "--format", "json", "--set",
                                   "Server  1A.MeanProcessTime=2.2"});
    ASSERT_EQ(Set.Code, 0) << Set.Err;
    const std::size_t At = Set.Out.find("\"id\": \"avg_waiting_time\"");
    ASSERT_NE(At, std::string::npos);
    const std::size_t Mean = Set.Out.find("\"value\":", At);
    const double Expected = std::stod(Set.Out.substr(Set.Out.find(':', Mean) + 1));
    std::vector<std::string> Cells;
    std::stringstream Row(Lines[2]);
    for (std::string Cell; std::getline(Row, Cell, ',');) Cells.push_back(Cell);
    ASSERT_GT(Cells.size(), 12u);
    EXPECT_EQ(Cells[0], "2.2");
    EXPECT_EQ(Cells[1], "4");
    // Columns: the key, replications, then mean and half-width of each general figure.
    EXPECT_NEAR(std::stod(Cells[2 + 2 * 4]), Expected, 1e-9 * std::fabs(Expected));
}

TEST_F(WhatIfTest, SeveralSweepsMakeAGridWithTheFirstChangingSlowest) {
    const TCliResult Grid =
        RunCli({Proposed(), "--seed", "5", "-r", "2", "--format", "csv", "--sweep",
                "Server  1A.Agents=1,2", "--sweep", "Class A.MaxWait=1:2:1"});
    ASSERT_EQ(Grid.Code, 0) << Grid.Err;
    const std::vector<std::string> Lines = LinesOf(Grid.Out);
    ASSERT_EQ(Lines.size(), 5u);
    EXPECT_EQ(Lines[1].rfind("1,1,2,", 0), 0u);
    EXPECT_EQ(Lines[2].rfind("1,2,2,", 0), 0u);
    EXPECT_EQ(Lines[3].rfind("2,1,2,", 0), 0u);
    EXPECT_EQ(Lines[4].rfind("2,2,2,", 0), 0u);
}

}  // namespace

namespace {

// The classic call centre: 120 calls an hour, 4 minutes each, callers hanging up after 2
// minutes on average, 80% within 20 seconds.
class StaffTest : public CliTest {
protected:
    std::string Classic() const { return std::string(WAITLINE_EXAMPLES_DIR) + "/callcentre.sim"; }
};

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
        EXPECT_NE(Run.Out.find("Erlang C, which leaves out giving up: 11 agents"),
                  std::string::npos);
        EXPECT_NE(Run.Out.find(std::string("% of ") + C.Of), std::string::npos);
    }
}

TEST_F(StaffTest, CountsTriedAsNumbersAndTheAnswerMarked) {
    const TCliResult Run = RunCli({Classic(), "--seed", "4", "--staff", "1", "--service-level",
                                   "80@20", "--max-abandon", "5%", "--format", "csv"});
    ASSERT_EQ(Run.Code, 0) << Run.Err;
    const std::vector<std::string> Lines = LinesOf(Run.Out);
    ASSERT_GE(Lines.size(), 3u);
    EXPECT_EQ(Lines[0].rfind("Agents,Replications,Verdict,ServiceLevel,", 0), 0u);
    // 10 agents lose about 6.8% of the calls, 11 about 4.1%.
    std::string Answer;
    for (const std::string& Line : Lines)
        if (Line.size() > 4 && Line.substr(Line.size() - 4) == ",yes") Answer = Line;
    EXPECT_EQ(Answer.rfind("11,", 0), 0u) << Run.Out;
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
}

}  // namespace
