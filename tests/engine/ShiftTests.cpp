// Shifts: the shifts text, the duty over the day and over a span, and a constant-time run
// traced event by event through shift ends and starts.
#include <gtest/gtest.h>

#include "EngineFixtures.h"

namespace {

const double Never = 1e18;

TEST(ShiftsText, ParsesAndRefusesWithTheReason) {
    const struct {
        const char* Text;
        const char* Error;  // "" when it is shifts
        std::size_t Periods;
    } Cases[] = {
        {"8-12;13-17", "", 2},
        {" 6.5 - 14 ", "", 1},
        {"0-6;22-24", "", 2},
        {"", "it has no shift", 0},
        {"8:12", "shift 1, \"8:12\", is not a start and an end hour such as 8-12", 0},
        {"8-12;x-17", "shift 2, \"x-17\", is not a start and an end hour such as 8-12", 0},
        {"8-25", "shift 1 lies outside the day (hours from 0 to 24)", 0},
        {"12-8", "shift 1 does not end after it starts", 0},
        {"8-12;11-17", "shift 2 does not start after the one before it ends", 0},
    };
    for (const auto& C : Cases) {
        const TShiftsParse Parse = ParseShifts(C.Text);
        EXPECT_EQ(Parse.Error, C.Error) << C.Text;
        EXPECT_EQ(Parse.Periods.size(), C.Periods) << C.Text;
    }
    EXPECT_EQ(ShiftsText(ParseShifts(" 8 - 12.50 ; 13-17 ").Periods), "8-12.5;13-17");
    EXPECT_EQ(ShiftsSummary("8-12;13-17"), "2 shifts");
    EXPECT_EQ(ShiftsSummary("8-17"), "1 shift");
    EXPECT_EQ(ShiftsSummary(""), "");
    EXPECT_EQ(ShiftsSummary("nonsense"), "nonsense");
}

TEST(DutyRoster, ChangesAndDutyRepeatEveryDayInTheCaseTimeUnit) {
    // Minutes: a day is 1440 units.
    const TDutyRoster R(ParseShifts("8-12;13-17").Periods, 60);
    EXPECT_FALSE(R.Always());
    EXPECT_FALSE(R.OnDutyAt(0));
    EXPECT_TRUE(R.OnDutyAt(480));
    EXPECT_FALSE(R.OnDutyAt(720));
    EXPECT_TRUE(R.OnDutyAt(1440 + 800));
    EXPECT_EQ(R.NextChange(0), 480);
    EXPECT_EQ(R.NextChange(480), 720);
    EXPECT_EQ(R.NextChange(720), 780);
    EXPECT_EQ(R.NextChange(1020), 1440 + 480);
    EXPECT_DOUBLE_EQ(R.OnDutyTime(0, 1440), 480);
    EXPECT_DOUBLE_EQ(R.OnDutyTime(600, 1440 + 540), 120 + 240 + 60);
    // Over midnight the two ends are one shift: no change at 0:00.
    const TDutyRoster Night(ParseShifts("0-6;22-24").Periods, 3600);
    EXPECT_TRUE(Night.OnDutyAt(0));
    EXPECT_EQ(Night.NextChange(0), 6);
    EXPECT_EQ(Night.NextChange(6), 22);
    EXPECT_EQ(Night.NextChange(22), 24 + 6);
    EXPECT_TRUE(TDutyRoster(ParseShifts("0-12;12-24").Periods, 3600).Always());
}

class ShiftRun : public ::testing::Test {
protected:
    TSim Sim;
    TTrace Trace;
    void SetUp() override {
        Sim.FixedSeed = 1;
        Sim.UnitSeconds = 3600;
    }
    void AddServer(int Nbr, const char* Shifts, double Process) {
        auto Server = MakeServer(Nbr, {{"A", TDistKind::Constant, Process}});
        Server->ShiftsText = Shifts;
        Server->Shifts.emplace(ParseShifts(Shifts).Periods, Sim.UnitSeconds);
        Sim.AddServer(std::move(Server));
    }
};

TEST_F(ShiftRun, OffDutyServersFinishTheirJobAndTakeWaitingJobsAtTheNextStart) {
    // Arrivals every 3.5 hours, 2 hours of service, on duty 8-11 and 13-17.
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 3.5, Never));
    AddServer(1, "8-11;13-17", 2);
    Trace.Attach(Sim);
    Sim.Run(16);
    EXPECT_EQ(Trace.Lines, (std::vector<std::string>{
                               "3.5 A    1 arrive",  // off duty: it waits
                               "7 A    2 arrive",
                               "8  on@1",  // the shift's start takes the first waiting job
                               "8 A    1 start@1",
                               "10 A    1 depart",
                               "10 A    2 start@1",
                               "10.5 A    3 arrive",
                               "11  off@1",         // job 2 is in service and finishes
                               "12 A    2 depart",  // and no other is taken
                               "13  on@1",
                               "13 A    3 start@1",
                               "14 A    4 arrive",
                               "15 A    3 depart",
                               "15 A    4 start@1",
                               "17 A    4 depart",
                           }));
}

TEST_F(ShiftRun, AServerStillBusyWhenItsNextShiftBeginsTakesNoSecondJob) {
    // On duty 8-11 and 12-17, 2.5 hours a job, a line from the start: the job begun at 10.5
    // runs through the break and past the start of the next shift; the server takes the next
    // job when it is done, at 13, and never has two at once.
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 0.9, Never));
    AddServer(1, "8-11;12-17", 2.5);
    Trace.Attach(Sim);
    int InService = 0, Most = 0;
    Sim.OnEvent = [&, Traced = Sim.OnEvent](TCustQueueObj& Record) {
        Traced(Record);
        if (Record.EventKind == TEventKind::StartProcess) Most = std::max(Most, ++InService);
        if (Record.EventKind == TEventKind::Departure) --InService;
    };
    Sim.Run(16);
    std::vector<std::string> Changes;
    for (const std::string& Line : Trace.Lines)
        if (Line.find('@') != std::string::npos || Line.find("depart") != std::string::npos)
            Changes.push_back(Line);
    EXPECT_EQ(Changes, (std::vector<std::string>{
                           "8  on@1", "8 A    1 start@1", "10.5 A    1 depart",
                           "10.5 A    2 start@1", "11  off@1", "12  on@1", "13 A    2 depart",
                           "13 A    3 start@1", "15.5 A    3 depart", "15.5 A    4 start@1"}));
    EXPECT_EQ(Most, 1);
}

TEST_F(ShiftRun, AnOffDutyServerIsNeverFoundIdle) {
    // Server 1 is off duty until 10, server 2 on duty all day: the arrivals before 10 go to
    // server 2 though server 1 comes first and is not busy.
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 3, Never));
    AddServer(1, "10-20", 1);
    Sim.AddServer(MakeServer(2, {{"A", TDistKind::Constant, 1}}));
    EXPECT_EQ(Sim.FindIdleServer("A")->ServerNbr, 1);  // before a run nobody is off duty
    Trace.Attach(Sim);
    Sim.Run(13);
    std::vector<std::string> Starts;
    for (const std::string& Line : Trace.Lines)
        if (Line.find("start") != std::string::npos) Starts.push_back(Line);
    EXPECT_EQ(Starts, (std::vector<std::string>{"3 A    1 start@2", "6 A    2 start@2",
                                                "9 A    3 start@2", "12 A    4 start@1"}));
    // The duty changes are no jobs: the model's event list leaves them out.
    for (const TCustQueueObj* Record : Sim.Ordered())
        EXPECT_TRUE(Record->EventKind != TEventKind::DutyStart &&
                    Record->EventKind != TEventKind::DutyEnd);
    EXPECT_EQ(Sim.Count(), Sim.Ordered().size());
}

TEST_F(ShiftRun, NoShiftsTakesTheRunOfBefore) {
    // Shifts on duty all day are no shifts: the same trace as a server without any.
    auto TraceOf = [&](bool WithShifts) {
        TSim S;
        S.FixedSeed = 7;
        S.UnitSeconds = 3600;
        S.AddClass(MakeClass("A", TDistKind::Exponential, 1, 2));
        auto Server = MakeServer(1, {{"A", TDistKind::Exponential, 0.9}});
        if (WithShifts) Server->Shifts.emplace(ParseShifts("0-24").Periods, S.UnitSeconds);
        S.AddServer(std::move(Server));
        TTrace T;
        T.Attach(S);
        S.Run(200);
        return T.Lines;
    };
    EXPECT_EQ(TraceOf(true), TraceOf(false));
}

}  // namespace
