// Shifts: the duty over the day and over a span, and a constant-time run
// traced event by event through shift ends and starts.
#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "case/ShiftsText.h"

namespace {

const double Never = 1e18;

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

// Changes worked out as a day's start plus a decimal hour round on later days, and the next
// change from there must still lie ahead: each of these once returned its own time again.
TEST(DutyRoster, DecimalShiftsChangeTwiceADayForYearsInEveryTimeUnit) {
    const char* const Shifts[] = {"8.4-12",   "0.1-0.2",  "7.3-15.7",
                                  "8.2-16.6", "9.1-17.3", "0.7-3.3;5.9-23.9"};
    const int Units[] = {1, 60, 3600, 8 * 3600, 86400};
    for (const char* Text : Shifts)
        for (const int UnitSeconds : Units) {
            const auto Periods = ParseShifts(Text).Periods;
            const TDutyRoster R(Periods, UnitSeconds);
            const int Days = 1000;
            double T = 0;
            std::size_t Changes = 0;
            for (;;) {
                const double Next = R.NextChange(T);
                ASSERT_GT(Next, T)
                    << Text << " in units of " << UnitSeconds << " s, change " << Changes;
                if (Next >= Days * R.DayLength()) break;
                T = Next;
                ++Changes;
            }
            EXPECT_EQ(Changes, 2 * Periods.size() * Days)
                << Text << " in units of " << UnitSeconds << " s";
        }
}

TEST(DutyRoster, ThousandsOfShiftsAreFoundWhereTheyAre) {
    // 8192 shifts of a quarter of each 10-second slot, in seconds: every change, every
    // duty state and the duty of a span read from the right shift.
    std::vector<TShiftPeriod> Periods;
    for (int I = 0; I < 8192; ++I) Periods.push_back({I * 24.0 / 8192, (I + 0.25) * 24.0 / 8192});
    const TDutyRoster R(Periods, 1);
    const double Slot = 86400.0 / 8192;
    for (const int I : {0, 1, 4095, 8190, 8191}) {
        EXPECT_DOUBLE_EQ(R.NextChange(I * Slot + Slot / 8), (I + 0.25) * Slot) << I;
        EXPECT_TRUE(R.OnDutyAt(86400 + I * Slot + Slot / 8)) << I;
        EXPECT_FALSE(R.OnDutyAt(86400 + I * Slot + Slot / 2)) << I;
    }
    EXPECT_DOUBLE_EQ(R.NextChange(86400 - Slot / 2), 86400);
    EXPECT_DOUBLE_EQ(R.OnDutyTime(0, 86400 + 100 * Slot), 21600 + 25 * Slot);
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

// A whole year of a decimal shift in hours, minutes and seconds: every start and end comes
// once, in turn, at its hour of its day, and the run reaches its length.
TEST(ShiftRunOverDays, DecimalShiftsStartAndEndOnEveryDayInEveryTimeUnit) {
    const char* const Shifts[] = {"8.4-12", "0.1-0.2", "7.3-15.7", "8.2-16.6", "9.1-17.3"};
    for (const int UnitSeconds : {3600, 60, 1})
        for (const char* Text : Shifts) {
            const double Hour = 3600.0 / UnitSeconds;
            const int Days = 365;
            TSim Sim;
            Sim.FixedSeed = 1;
            Sim.UnitSeconds = UnitSeconds;
            Sim.KeepFinished = false;
            Sim.AddClass(MakeClass("A", TDistKind::Exponential, 30 * Hour, Never));
            auto Server = MakeServer(1, {{"A", TDistKind::Exponential, Hour}});
            Server->ShiftsText = Text;
            const TShiftPeriod Period = ParseShifts(Text).Periods.at(0);
            Server->Shifts.emplace(ParseShifts(Text).Periods, UnitSeconds);
            Sim.AddServer(std::move(Server));
            std::vector<std::pair<TEventKind, double>> Changes;
            Sim.OnEvent = [&](TCustQueueObj& Record) {
                if (Record.EventKind == TEventKind::DutyStart ||
                    Record.EventKind == TEventKind::DutyEnd)
                    Changes.emplace_back(Record.EventKind, Sim.SimTime);
            };
            const double Length = Days * 24 * Hour;
            Sim.Run(Length);
            const std::string Where =
                std::string(Text) + " in units of " + std::to_string(UnitSeconds) + " s";
            // The run ends with the first event past its length.
            EXPECT_GE(Sim.SimTime, Length) << Where;
            if (!Changes.empty() && Changes.back().second > Length) Changes.pop_back();
            ASSERT_EQ(Changes.size(), 2u * Days) << Where;
            for (std::size_t I = 0; I < Changes.size(); ++I) {
                const bool Starts = I % 2 == 0;
                const double At = (I / 2 * 24 + (Starts ? Period.Start : Period.End)) * Hour;
                ASSERT_EQ(Changes[I].first, Starts ? TEventKind::DutyStart : TEventKind::DutyEnd)
                    << Where << ", change " << I;
                ASSERT_NEAR(Changes[I].second, At, 1e-9 * At) << Where << ", change " << I;
            }
        }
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
