// --staff-by-hour as a user runs it: a call centre whose calls follow a profile of whole hours.
#include <gtest/gtest.h>

#include <cstdio>

#include "CliFixtures.h"

namespace {

// 4 minutes a call, patience of 2 minutes on average: hours of an hour are long against a call,
// so each hour is close to stationary and near its own Erlang A count. Seconds as time unit.
const char* const DayCaseText =
    "[Class A]\r\nClass=A\r\nClassname=Calls\r\nQDist=Exponential\r\nMeanInterArrivalTime=30\r\n"
    "GiveUpCost=0\r\nJobProfit=0\r\nWaitCostRate=0\r\nMaxWait=120\r\nPatienceDist=Exponential\r\n"
    "Profile=0:0.1;7:0.5;8:1;10:1.5;12:1;14:1.2;17:0.6;20:0.2\r\n"
    "[Server  1A]\r\nServerNbr=1\r\nServerName=Agents\r\nClass=A\r\nSelectionProtocol=1\r\n"
    "ProcessDist=Exponential\r\nMeanProcessTime=240\r\nCostRate=0\r\n"
    "[General]\r\nDescription=A day of calls\r\nRunTime=86400\r\nTimeunits=4\r\n";

// Adds nothing to CliTest; the type of its own gives these tests their own suite name.
class StaffByHourTest : public CliTest {};

// Writes an hour the way the text report names it. The remainder makes the last hour end at
// midnight: 23 becomes "23:00-00:00". With hours from 0 to 23 that is 11 characters and the
// closing null, which the buffer holds.
std::string HourName(int Hour) {
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "%02d:00-%02d:00", Hour, (Hour + 1) % 24);
    return Buffer;
}

// Checks the counts in the CSV form, where each hour's figures can be looked up, and the wording
// in the text form.
TEST_F(StaffByHourTest, EachHourWithinOneOfItsErlangCountAndTheRequirementPrinted) {
    const std::string Case = Write("day.sim", DayCaseText);
    const TCliResult Csv =
        RunCli({Case, "--seed", "3", "--staff", "1", "--staff-by-hour", "--service-level", "80@20",
                "--staff-replications", "80", "--format", "csv"});
    ASSERT_EQ(Csv.Code, 0) << Csv.Err;
    const std::vector<std::string> Lines = LinesOf(Csv.Out);
    ASSERT_FALSE(Lines.empty());
    // The header is pinned as a whole, since scripts that read the file depend on the names and
    // order of its columns.
    EXPECT_EQ(Lines[0], "hour,verdict,table,class,server,figure,value,half_width");
    const std::vector<TCsvRow> Rows = CsvRowsOf(Csv.Out);
    for (int H = 0; H < 24; ++H) {
        const TCsvRow* Agents = CsvFigure(Rows, "agents", {{"hour", std::to_string(H)}});
        const TCsvRow* Erlang = CsvFigure(Rows, "erlang_agents", {{"hour", std::to_string(H)}});
        // Both rows must be there before they are read; a missing hour ends the test with the
        // whole output shown.
        ASSERT_TRUE(Agents && Erlang) << "hour " << H << "\n" << Csv.Out;
        // The simulated count may lie one agent to either side of the formula's. From 10 to 12 the
        // profile makes 120 calls an hour into 180, which at 4 minutes each are 12 agents' work,
        // so a slip in the profile or the time unit would miss by far more than one.
        EXPECT_NEAR(std::stoi(Agents->at("value")), std::stoi(Erlang->at("value")), 1) << H;
        EXPECT_EQ(Agents->at("verdict"), "meets") << H;
    }
    const TCsvRow* AgentHours = CsvFigure(Rows, "agent_hours");
    ASSERT_NE(AgentHours, nullptr);
    // The agent hours belong to the day as a whole, so their hour column stays empty.
    EXPECT_EQ(AgentHours->at("hour"), "");

    // The same case without a replication count, so this run also covers the option's default.
    const TCliResult Text = RunCli(
        {Case, "--seed", "3", "--staff", "1", "--staff-by-hour", "--service-level", "80@20"});
    ASSERT_EQ(Text.Code, 0) << Text.Err;
    EXPECT_NE(Text.Out.find(", settled\n"), std::string::npos) << Text.Out;
    EXPECT_NE(Text.Out.find("First guess: Erlang A for each hour taken alone"), std::string::npos);
    EXPECT_NE(Text.Out.find("\nRequirement by hour: "), std::string::npos);
}

// Runs the same search twice, as text and as CSV, and requires both to agree on which hours are
// out of reach.
TEST_F(StaffByHourTest, HoursMoreNursesCannotHelpAreHeldAndNamed) {
    // The clinic with opening hours: its service level counts the doctor's patients too, whom
    // more nurses do not help, so in some hours no count of nurses reaches 90% within 0.25.
    const std::vector<std::string> Args = {std::string(WAITLINE_EXAMPLES_DIR) + "/clinic.sim",
                                           "--seed",
                                           "4",
                                           "--runtime",
                                           "72",
                                           "--set",
                                           "Class W.Profile=0:0;8:1;17:0",
                                           "--set",
                                           "Class A.Profile=0:0;8:1;17:0",
                                           "--set",
                                           "Server  1A.Shifts=8-17",
                                           "--set",
                                           "Server  2W.Shifts=8-17",
                                           "--set",
                                           "Server  1A.AtClosing=Serve",
                                           "--set",
                                           "Server  2W.AtClosing=Serve",
                                           "--staff",
                                           "2",
                                           "--staff-by-hour",
                                           "--service-level",
                                           "90@0.25",
                                           "--staff-replications",
                                           "80"};
    const TCliResult Text = RunCli(Args);
    ASSERT_EQ(Text.Code, 0) << Text.Err;
    EXPECT_NE(Text.Out.find(", settled\n"), std::string::npos) << Text.Out;
    // The position is kept because the searches below start from it: an hour's name printed
    // earlier in the report must not count as being named in this list.
    const std::size_t Line = Text.Out.find("\nHours whose targets staffing server 2 cannot meet: ");
    ASSERT_NE(Line, std::string::npos) << Text.Out;
    EXPECT_NE(Text.Out.find("11:00-12:00", Line), std::string::npos) << Text.Out;

    std::vector<std::string> CsvArgs = Args;
    // Only the format is added. The seed and all other options stay the same, so the two outputs
    // describe the same result and can be compared hour by hour.
    CsvArgs.insert(CsvArgs.end(), {"--format", "csv"});
    const TCliResult Csv = RunCli(CsvArgs);
    ASSERT_EQ(Csv.Code, 0) << Csv.Err;
    const std::vector<TCsvRow> Rows = CsvRowsOf(Csv.Out);
    int Held = 0;
    for (int H = 0; H < 24; ++H) {
        const TCsvRow* Agents = CsvFigure(Rows, "agents", {{"hour", std::to_string(H)}});
        ASSERT_NE(Agents, nullptr) << H;
        const std::string& Verdict = Agents->at("verdict");
        // Looks for the hour by itself, so the list has to name each hour singly: "11:00-12:00"
        // would not be found in a joined "11:00-13:00".
        const bool Named = Text.Out.find(HourName(H), Line) != std::string::npos;
        // Works in both directions: a held hour must be named, and a named hour must be held.
        EXPECT_EQ(Verdict == "not_reachable", Named) << "hour " << H << ": " << Verdict;
        Held += Verdict == "not_reachable";
        // Held, not raised by one a round to the cap.
        EXPECT_LT(std::stoi(Agents->at("value")), 10) << "hour " << H;
    }
    // Without a single held hour the comparison above could agree on nothing at all.
    EXPECT_GE(Held, 1);
}

TEST_F(StaffByHourTest, RefusesARunShorterThanADay) {
    // Hours the run never reaches would be staffed by nobody, as if nobody came.
    const std::string Day = std::string(WAITLINE_EXAMPLES_DIR) + "/callcentre-day.sim";
    // One run far too short and one just short of the 86400 seconds of a day, which pins the limit
    // to the second.
    for (const char* Runtime : {"3600", "86399"}) {
        const TCliResult Short = RunCli({Day, "--seed", "1", "--staff", "1", "--staff-by-hour",
                                         "--service-level", "80@20", "--runtime", Runtime});
        // A refusal ends with code 1 and gives its reason on the error stream.
        EXPECT_EQ(Short.Code, 1) << Runtime;
        EXPECT_NE(Short.Err.find("at least one day after the warm-up"), std::string::npos)
            << Short.Err;
    }
}

TEST_F(StaffByHourTest, RefusesACaseWithoutProfileAndTheOptionWithoutStaff) {
    // This case has calls but no profile, so there are no hours that differ from one another to
    // staff for.
    const std::string Flat = std::string(WAITLINE_EXAMPLES_DIR) + "/callcentre.sim";
    const TCliResult NoProfile =
        RunCli({Flat, "--staff", "1", "--staff-by-hour", "--service-level", "80@20"});
    EXPECT_EQ(NoProfile.Code, 1);
    EXPECT_NE(NoProfile.Err.find("an arrival profile"), std::string::npos) << NoProfile.Err;
    // The case still lacks a profile, yet the message has to be about the missing --staff, without
    // which there is no server to staff.
    const TCliResult NoStaff = RunCli({Flat, "--staff-by-hour"});
    EXPECT_EQ(NoStaff.Code, 1);
    EXPECT_NE(NoStaff.Err.find("give the server with --staff"), std::string::npos);
}

}  // namespace
