// Whole runs with the window as the engine's observer: the user closing either window, or coming
// back to the animation window, in the middle of a run.
#include "AniFixture.h"

namespace {

class AniRunTest : public AniTest {
protected:
    AniRunTest() {
        // Random arrivals and services so that queues, services and give-ups all happen.
        Sim.AddClass(AniClass("A", 1, 2, TDistKind::Exponential));
        Sim.AddClass(AniClass("B", 1.5, 3, TDistKind::Exponential));
        Sim.AddServer(AniServer(1, {"A", "B"}, 2, TDistKind::Exponential));
        Sim.AddServer(AniServer(2, {"A", "B"}, 2, TDistKind::Exponential));
        Sim.AddServer(AniServer(3, {"B"}, 2, TDistKind::Exponential));
        Sim.UnitSeconds = 60;
        MsPerPass = 2;
        Form.Timebar->setValue(5);
        Sim.OnEvent = [this](TCustQueueObj& Record) {
            ++Calls;
            Form.ShowEvent(Record);
            if (AfterEvent) AfterEvent();
        };
        Open();
    }
    // What the window shows must match what the engine holds when the run is over: a token for
    // every waiting job in its lane and for every job in service.
    void ExpectScreenMatchesEngine() {
        std::size_t Busy = 0;
        for (const auto& Server : Sim.Servers) Busy += Server->Busy ? 1 : 0;
        EXPECT_EQ(Form.JobTokens.size(), Sim.WaitQueue.Count() + Busy);
        for (const TClassShape* Lane : Form.ClassShapes) {
            std::int32_t Waiting = 0;
            for (const TCustQueueObj* Job : Sim.WaitQueue.Ordered())
                Waiting += Job->JobClass == Lane->ShapeClass ? 1 : 0;
            EXPECT_EQ(Lane->QueueLen, Waiting) << Lane->ShapeClass->Letter;
        }
    }
    int Calls = 0;
    std::function<void()> AfterEvent;
};

}  // namespace

TEST_F(AniRunTest, AnimatedRunShowsEveryJob) {
    int MostStep = 0;
    AfterEvent = [&] { MostStep = std::max(MostStep, Form.MoveStep); };
    Sim.Run(30);
    EXPECT_GE(Sim.SimTime, 30);
    EXPECT_GT(Sim.DoneQueue.Count(), 20u);
    ExpectScreenMatchesEngine();
    EXPECT_GT(MostStep, 1);  // lagging behind the clock speeds the moves up
    EXPECT_EQ(LiveTokens(), static_cast<int>(Form.JobTokens.size()));
}

TEST_F(AniRunTest, ClosingTheWindowDetachesItAndTheRunCompletes) {
    OnPass = [&] {
        if (Calls == 5 && Form.isVisible()) Form.close();
    };
    Sim.Run(30);
    EXPECT_FALSE(Form.isVisible());
    EXPECT_FALSE(Sim.OnEvent);
    EXPECT_LE(Calls, 5);  // no further calls once detached
    EXPECT_GE(Sim.SimTime, 30);
    EXPECT_GT(Sim.DoneQueue.Count(), 20u);
}

TEST_F(AniRunTest, ClosingTheMainWindowStopsTheRun) {
    // The main window's close request sets Stopped while the animation processes messages.
    OnPass = [&] {
        if (Calls == 8) Sim.Stopped = true;
    };
    Sim.Run(1000);
    EXPECT_TRUE(Sim.Stopped);
    EXPECT_LT(Sim.SimTime, 1000);
    EXPECT_LE(Calls, 9);  // a start of service right after the stop is still reported, not shown
}

TEST_F(AniRunTest, ComingBackToTheWindowDuringMovesIsSafe) {
    // Every pass of a stretch of the run asks for a rebuild, in waits and in moves alike.
    int Rebuilds = 0;
    OnPass = [&] {
        if (Calls >= 10 && Calls < 40) {
            ComeBack();
            ++Rebuilds;
        }
    };
    Sim.Run(30);
    EXPECT_GT(Rebuilds, 0);
    EXPECT_GE(Sim.SimTime, 30);
    EXPECT_EQ(LiveTokens(), static_cast<int>(Form.JobTokens.size()));
    for (const TClassShape* Lane : Form.ClassShapes) EXPECT_GE(Lane->QueueLen, 0);
}
