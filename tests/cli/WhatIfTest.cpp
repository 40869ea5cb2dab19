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
    const std::size_t At = Set.Out.find("\"figure\": \"Avg waiting time\"");
    ASSERT_NE(At, std::string::npos);
    const std::size_t Mean = Set.Out.find("\"mean\":", At);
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
