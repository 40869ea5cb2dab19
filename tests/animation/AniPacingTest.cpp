// The display clock, the compression bar and the pacing of events against the clock.
#include "AniFixture.h"
#include "animation/AniClock.h"

namespace {

class AniPacingTest : public AniTest {
protected:
    AniPacingTest() {
        TwoClassesThreeServers();
        Sim.UnitSeconds = 60;  // minutes
        Open();
    }
    // The first arrival of a run at the given simulated time, the bar at Position.
    void FirstArrivalAt(double Time, int Position) {
        Form.Timebar->setValue(Position);
        Sim.SimTime = Time;
        Sleeps = 0;
        Show("A    1", TEventKind::Arrival, 0);
    }
};

}  // namespace

TEST_F(AniPacingTest, EventAtTheClocksTimeIsNotHeldBackAndSpeedsUpTheMoves) {
    Show("A    1", TEventKind::Arrival, 0);
    EXPECT_EQ(Sleeps, 0);
    EXPECT_EQ(Form.MoveStep, 2);
    for (int I = 0; I < 12; ++I) Show("A    1", TEventKind::StartProcess, 0, Sim.Servers[0].get());
    EXPECT_EQ(Sleeps, 0);
    EXPECT_EQ(Form.MoveStep, 10);
}

TEST_F(AniPacingTest, WaitLengthFollowsTheCompression) {
    // First arrival at 2.5 minutes = 150 simulated seconds; each wait pass sleeps 10 ms.
    struct {
        int Position;
        int Sleeps;
    } const Cases[] = {{0, 15000}, {1, 15000}, {2, 1500}, {3, 150}, {4, 15}, {5, 2}};
    for (const auto& Case : Cases) {
        Sim.SimTime = 0;
        Form.FormActivate();
        Form.MoveStep = 4;
        FirstArrivalAt(2.5, Case.Position);
        EXPECT_NEAR(Sleeps, Case.Sleeps, 1) << "position " << Case.Position;
        EXPECT_EQ(Form.MoveStep, 3) << "a wait slows the moves down";
        EXPECT_EQ(Form.findChildren<TJob*>().size(), 1u);
    }
}

TEST_F(AniPacingTest, ClockCountsUpDuringTheWait) {
    std::vector<QString> Texts;
    OnPass = [&] {
        if (Sleeps % 3000 == 0) Texts.push_back(Form.SimTimeTxt->text());
    };
    FirstArrivalAt(2.5, 1);
    ASSERT_GE(Texts.size(), 4u);
    EXPECT_EQ(Texts[0], "   0.50  minutes");
    EXPECT_EQ(Texts[1], "   1.00  minutes");
    EXPECT_EQ(Form.SimTimeTxt->text(), "   2.50  minutes");
}

TEST_F(AniPacingTest, MovingTheBarDuringAWaitTakesEffectAtOnce) {
    OnPass = [&] {
        if (Sleeps == 10) Form.Timebar->setValue(5);
    };
    FirstArrivalAt(2.5, 1);
    EXPECT_LE(Sleeps, 12);
    EXPECT_EQ(Form.CompressTxt->text(), "10000");
}

TEST_F(AniPacingTest, ComingBackDuringAWaitSetsTheClockToTheEventsTime) {
    bool Back = false;
    OnPass = [&] {
        if (Sleeps == 100 && !Back) {
            Back = true;
            ComeBack();
        }
    };
    FirstArrivalAt(2.5, 1);
    EXPECT_EQ(Sleeps, 100);  // the rebuilt clock starts at the time of the event held back
    EXPECT_EQ(LiveTokens(), 1);
}

TEST_F(AniPacingTest, StopDuringAWaitEndsItAndShowsNothing) {
    OnPass = [&] {
        if (Sleeps == 5) Sim.Stopped = true;
    };
    FirstArrivalAt(2.5, 1);
    EXPECT_EQ(Sleeps, 5);
    EXPECT_TRUE(Form.findChildren<TJob*>().empty());
}

// The run goes on without the animation once its window is closed: the event waited for is
// neither waited for any longer nor moved about in the closed window.
TEST_F(AniPacingTest, ClosingTheWindowDuringAWaitEndsIt) {
    OnPass = [&] {
        if (Sleeps == 5) Form.close();
    };
    FirstArrivalAt(2.5, 1);
    EXPECT_EQ(Sleeps, 5);
    EXPECT_LT(Passes, 20);
    EXPECT_TRUE(Form.findChildren<TJob*>().empty());
}

TEST_F(AniPacingTest, ClockKeepsAdvancingInLongRuns) {
    // Beyond some simulated days a 32-bit clock would no longer take a 10 ms step.
    Sim.UnitSeconds = 1;
    Sim.SimTime = 5e6;
    Form.FormActivate();
    OnPass = [&] {
        if (Sleeps > 1000) Sim.Stopped = true;  // a stuck clock must not hang the test
    };
    FirstArrivalAt(5e6 + 1, 1);
    EXPECT_NEAR(Sleeps, 100, 1);
    EXPECT_FALSE(Sim.Stopped);
}

TEST_F(AniPacingTest, SurplusOfALaggingClockIsKept) {
    // The moves took real time: the clock reads later than the event, so the next event at
    // that time or before it goes without a wait.
    MsPerPass = 50;
    Form.Timebar->setValue(2);               // 10 simulated seconds per real second
    Show("A    1", TEventKind::Arrival, 0);  // some 200 frames: ten real seconds
    Sim.SimTime = 1;                         // one minute
    Sleeps = 0;
    Show("A    2", TEventKind::Arrival, 0);
    EXPECT_EQ(Sleeps, 0);
    EXPECT_GT(Form.ShownSeconds, 90);  // never pulled back to the event's time
    // What it shows is the time of the event on screen, not the surplus.
    EXPECT_EQ(Form.SimTimeTxt->text(), "   1.00  minutes");
}

TEST_F(AniPacingTest, TheClockShowsNeitherMoreThanTheEventsTimeNorMoreThanTheRunsLength) {
    // A lagging clock (the moves took real time) at an event before the end, at the end and at
    // the event that carries the clock past the end.
    MsPerPass = 50;
    Form.Timebar->setValue(5);
    Sim.EndTime = 2;
    const struct {
        double Time;
        const char* Shown;
    } Cases[] = {{1.25, "   1.25  minutes"}, {2, "   2.00  minutes"}, {2.75, "   2.00  minutes"}};
    int Job = 0;
    for (const auto& C : Cases) {
        Sim.SimTime = C.Time;
        Show("A    " + std::to_string(++Job), TEventKind::Arrival, 0);
        EXPECT_GT(Form.ShownSeconds, 60 * C.Time) << C.Time;
        EXPECT_EQ(Form.SimTimeTxt->text(), C.Shown) << C.Time;
    }
}

TEST_F(AniPacingTest, RebuildSetsTheClockToTheSimulatedTime) {
    Sim.SimTime = 3;
    Form.FormActivate();
    EXPECT_DOUBLE_EQ(Form.ShownSeconds, 180);
    EXPECT_DOUBLE_EQ(Form.LastNow, NowMs);
    EXPECT_EQ(Form.TimeFormat, "%7.2f  minutes");
}

TEST_F(AniPacingTest, TimeFormatFollowsTheMainWindowsUnit) {
    Form.TimeUnitIndex = [] { return 1; };
    Form.FormActivate();
    EXPECT_EQ(Form.TimeFormat, "%7.3f  8-hour workdays");
    Form.TimeUnitIndex = [] { return -1; };  // nothing selected: the format stays
    Form.FormActivate();
    EXPECT_EQ(Form.TimeFormat, "%7.3f  8-hour workdays");
}

TEST(AniClock, TextsByTimeUnit) {
    struct {
        int Unit;
        std::int32_t UnitSeconds;
        double Seconds;
        const char* Text;
    } const Cases[] = {
        {0, 86400, 43200, "  0.500  24-hour days"},
        {1, 28800, 7200, "  0.250  8-hour workdays"},
        {2, 3600, 4500, "  1.250  hours"},
        {3, 60, 150, "   2.50  minutes"},
        {4, 1, 45, "     45  seconds"},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(ClockText(ClockFormatOf(Case.Unit), Case.Seconds, Case.UnitSeconds), Case.Text);
        EXPECT_EQ(UnitIndexOf(Case.UnitSeconds), Case.Unit);
    }
    EXPECT_EQ(ClockText("", 45, 1), "");
    EXPECT_EQ(ClockFormatOf(-1), "");
    EXPECT_EQ(ClockFormatOf(5), "");
}

TEST(AniClock, RegionalDecimalSeparator) {
    TFormatSettings Comma;
    Comma.DecimalSeparator = ",";
    EXPECT_EQ(ClockText(ClockFormatOf(3), 150, 60, Comma), "   2,50  minutes");
    EXPECT_EQ(ClockText(ClockFormatOf(0), 43200, 86400, Comma), "  0,500  24-hour days");
    EXPECT_EQ(ClockText(ClockFormatOf(4), 45, 1, Comma), "     45  seconds");
}

TEST(AniClock, CompressionByBarPosition) {
    const char* Texts[] = {"1", "1", "10", "100", "1000", "10000"};
    for (int Position = 0; Position <= 5; ++Position)
        EXPECT_EQ(CompressionText(CompressionOf(Position)), Texts[Position]);
}

TEST_F(AniTest, CompressTxtShowsTheBarsFactor) {
    const char* Texts[] = {"1", "1", "10", "100", "1000", "10000"};
    for (int Position : {5, 4, 3, 2, 1, 0}) {
        Form.Timebar->setValue(Position);
        EXPECT_EQ(Form.CompressTxt->text(), Texts[Position]);
    }
    Form.Timebar->setValue(5);
    Form.FormActivate();  // the bar keeps its place from run to run
    EXPECT_EQ(Form.CompressTxt->text(), "10000");
    EXPECT_DOUBLE_EQ(Form.Compression, 10000);
}
