/*
 * Follows a roster from its shifts to a verdict on each hour of the day. RosterServers rewrites
 * the lines of one server as a set per shift, the resulting table is built into a model or run by
 * RunHourly, and CheckHours turns the hourly figures of the replications into verdicts. The table
 * and the verdicts are first checked alone, on small hand-made input, and then together in a
 * simulation with a fixed seed. The closing test searches for a number of agents instead of
 * checking a given roster.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "staffing/RosterCheck.h"
#include "staffing/StaffingStudy.h"

namespace {

// A shift is {start hour, length in hours} and its agents: two agents from 8 to 16, and one from
// 22 over midnight to 6.
TRoster TwoShifts() {
    TRoster Roster;
    Roster.Shifts = {{{8, 8}, 2}, {{22, 8}, 1}};
    return Roster;
}

}  // namespace

TEST(RosterServers, EachShiftALineSetOfItsOwn) {
    TStringTable Servers = NewServerTable();
    Servers.SetRow(2, {"1", "Desk", "A", "Exponential", "4", "", "10", "Time first", "9-17", "3"});
    Servers.SetRow(3, {"1", "Desk", "B", "Constant", "2", "", "10", "Time first", "9-17", "3"});
    Servers.SetRowCount(5);
    Servers.SetRow(4, {"2", "Back", "B", "Exponential", "5", "", "20", "Time first", "", ""});
    const TStringTable Rostered = RosterServers(Servers, "1", TwoShifts());
    std::vector<std::vector<std::string>> Rows;
    for (int Row = Rostered.FixedRows(); Row < Rostered.RowCount(); ++Row)
        if (Rostered.IsEntry(Row))
            Rows.push_back(
                {Rostered.Cell(ServerCol::Number, Row), Rostered.Cell(ServerCol::Letter, Row),
                 Rostered.Cell(ServerCol::Shifts, Row), Rostered.Cell(ServerCol::Agents, Row),
                 Rostered.Cell(ServerCol::MeanProcessTime, Row)});
    // Server 2 is kept as it was and comes first. The first shift keeps the number 1 and the
    // second takes 3, as 2 is in use. The old 9-17 and 3 agents give way to the roster's own, the
    // night shift is split at midnight, and a single agent is written as a blank.
    const std::vector<std::vector<std::string>> Expected = {
        {"2", "B", "", "", "5"},          {"1", "A", "8-16", "2", "4"},
        {"1", "B", "8-16", "2", "2"},     {"3", "A", "22-24;0-6", "", "4"},
        {"3", "B", "22-24;0-6", "", "2"},
    };
    EXPECT_EQ(Rows, Expected);
    TStringTable Cust = NewCustTable();
    Cust.SetRow(2, {"A", "Calls", "Exponential", "1", "", "10", "0", "0", "0"});
    Cust.SetRow(3, {"B", "Mail", "Exponential", "1", "", "10", "0", "0", "0"});
    TSim Sim;
    BuildModel(Sim, Cust, Rostered, 2);
    EXPECT_EQ(Sim.Servers.size(), 4u);  // two agents 8-16, one 22-6, the other server
}

TEST(RosterServers, AnEmptyRosterLeavesTheServerOut) {
    TStringTable Servers = NewServerTable();
    Servers.SetRow(2, {"1", "Desk", "A", "Exponential", "4", "", "10", "Time first", "", ""});
    Servers.SetRow(3, {"2", "Back", "A", "Exponential", "5", "", "20", "Time first", "", ""});
    const TStringTable Rostered = RosterServers(Servers, "1", TRoster{});
    // With no shift to write, both the line and its number go, and server 2 moves up into row 2.
    EXPECT_EQ(Rostered.Cell(ServerCol::Number, 2), "2");
    EXPECT_FALSE(Rostered.IsEntry(3));
}

TEST(CheckHours, EachHourJudgedOnItsOwnInterval) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<THourlyRun> Runs(3);
    // Against a level of 0.8, a 95% t interval of three values is about 0.45 to 0.55 for Low and
    // 0.94 to 0.98 for High, clear of the target on either side. Near has its mean right on 0.8
    // and reaches from about 0.55 to 1.05, so it decides nothing.
    const double Low[] = {0.50, 0.52, 0.48}, High[] = {0.95, 0.96, 0.97},
                 Near[] = {0.70, 0.90, 0.80};
    for (int R = 0; R < 3; ++R) {
        THourlyRun& Run = Runs[R];
        Run.WithinOfAnswered.fill(NaN);
        Run.WithinOfOffered.fill(NaN);
        Run.GaveUp.fill(NaN);
        Run.WithinOfAnswered[3] = Low[R];
        Run.WithinOfAnswered[4] = High[R];
        Run.WithinOfAnswered[5] = Near[R];
        Run.WithinOfOffered[3] = High[R];
        for (int H : {3, 4, 5}) Run.GaveUp[H] = 0.01;
        Run.GaveUp[6] = 0.2;  // nobody served in hour 6: a level of none
    }
    TStaffingTargets Targets;
    Targets.Level = 0.8;
    const auto Answered = CheckHours(Targets, false, Runs);
    EXPECT_EQ(Answered[3].Verdict, TVerdict::Fails);
    EXPECT_EQ(Answered[4].Verdict, TVerdict::Meets);
    EXPECT_EQ(Answered[5].Verdict, TVerdict::Unclear);
    // Jobs gave up in hour 6, so it is not an hour without jobs, but with no level in any run it
    // can be neither met nor failed.
    EXPECT_EQ(Answered[6].Verdict, TVerdict::Unclear);
    // An hour with no figure at all counts as met, so that quiet hours do not spoil a roster.
    EXPECT_TRUE(Answered[0].NoJobs);
    EXPECT_EQ(Answered[0].Verdict, TVerdict::Meets);
    EXPECT_FALSE(Answered[3].NoJobs);
    const auto Offered = CheckHours(Targets, true, Runs);
    // The flag switches to the share of offered calls, where hour 3 was given the High values.
    EXPECT_EQ(Offered[3].Verdict, TVerdict::Meets);
    Targets.MaxAbandon = 0.1;
    // The 20% who gave up in each run are over the 10% allowed, and that fails the hour even
    // though its level is still unknown.
    EXPECT_EQ(CheckHours(Targets, true, Runs)[6].Verdict, TVerdict::Fails);
}

// Two agents from 8 to 16, calls only in those hours (in hours): the hours with calls meet a
// modest target, the night has none to judge, and the agents on duty are counted by hour.
TEST(RunHourly, ARosterRunByHourOfDay) {
    TStudyCase Case;
    // One call every 0.1 hours makes 10 an hour, and the profile lets them come from 8 to 16 only.
    // At 0.05 hours each that is half an agent's work for two agents, so the level is met with
    // ease.
    Case.Custgrid.SetRow(
        2, {"A", "Calls", "Exponential", "0.1", "", "10", "0", "0", "0", "", "0:0;8:1;16:0"});
    TRoster Roster;
    Roster.Shifts = {{{8, 8}, 2}};
    TStringTable Servers = NewServerTable();
    Servers.SetRow(2, {"1", "Desk", "A", "Exponential", "0.05", "", "10", "Time first", "", ""});
    Case.Servergrid = RosterServers(Servers, "1", Roster);
    Case.UnitsIndex = 2;
    // Three whole days, so that each hour of the day is seen three times in a replication.
    Case.RunLength = 72;
    Case.Seed = 5;
    Case.Target = 0.25;
    Case.Threads = 2;
    std::atomic<int> Finished = 0;
    const std::vector<THourlyRun> Runs = RunHourly(Case, 0, 6, &Finished);
    ASSERT_EQ(Runs.size(), 6u);
    EXPECT_EQ(Finished, 6);
    TStaffingTargets Targets;
    Targets.Level = 0.8;
    const auto Hours = CheckHours(Targets, false, Runs);
    for (int H = 0; H < 24; ++H) {
        if (H < 8 || H >= 16) {
            EXPECT_TRUE(Hours[H].NoJobs) << H;
            continue;
        }
        EXPECT_EQ(Hours[H].Verdict, TVerdict::Meets) << H;
        EXPECT_DOUBLE_EQ(Hours[H].OnDuty.Mean, 2) << H;
        // Six runs of three days give 18 samples of an hour, whose mean strays by about 0.75 from
        // 10; 3 is some four times that.
        EXPECT_NEAR(Hours[H].ArrivalsPerDay.Mean, 10, 3) << H;
    }
    EXPECT_DOUBLE_EQ(Hours[20].OnDuty.Mean, 0);
}

// The search from the case tables, as the desktop runs it: the classic call centre (in
// seconds) needs 9 agents for 80% of the answered calls within 20 s.
TEST(StaffingStudy, TheClassicCallCentreFromItsTables) {
    // A call every 30 s at 240 s each is 8 Erlang, with a mean patience of 120 s.
    TStaffingStudyInput Input;
    Input.Case.Custgrid.SetRow(
        2, {"A", "Calls", "Exponential", "30", "", "120", "0", "0", "0", "Exponential"});
    Input.Case.Servergrid.SetRow(2,
                                 {"1", "Agents", "A", "Exponential", "240", "", "0", "Time first"});
    Input.Case.UnitsIndex = 4;
    Input.Case.RunLength = 28800;
    Input.Case.Seed = 4;
    Input.Case.Threads = 3;
    Input.Server = "1";
    Input.Targets.Level = 0.8;
    Input.Targets.LevelWait = 20;
    TStaffingProgress Progress;
    const TStaffingStudyResult Result = RunStaffingStudy(Input, &Progress);
    EXPECT_EQ(Result.GuessFrom, "Erlang A");
    EXPECT_EQ(Result.FirstGuess, 9);
    EXPECT_EQ(Result.Search.Answer, 9);
    int Replications = 0;
    for (const TCountTrial& Trial : Result.Search.Trials) Replications += Trial.Replications;
    // The progress counter has to add up over all the counts of agents tried, not just the last
    // one.
    EXPECT_EQ(Progress.Replications, Replications);
    EXPECT_GT(Progress.Agents, 0);
}
