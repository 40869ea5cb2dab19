#include <gtest/gtest.h>

#include <sstream>

#include "EngineFixtures.h"

namespace {

// Writes what the monitor hears in the observer trace's own line format, so the two can be
// compared line for line.
class TMonitorTrace : public TSimMonitor {
public:
    std::vector<std::string> Lines;
    int Starts = 0, Ends = 0;
    void RunStarted(const TSim&) override { ++Starts; }
    void RunEnded(const TSim&) override { ++Ends; }
    void Arrived(const TCustQueueObj& Job, double Time) override { Add(Job, Time, "arrive"); }
    void ServiceStarted(const TCustQueueObj& Job, double Time) override {
        Add(Job, Time, "start@" + std::to_string(Job.Server->ServerNbr));
    }
    void Departed(const TCustQueueObj& Job, double Time) override { Add(Job, Time, "depart"); }
    void GaveUp(const TCustQueueObj& Job, double Time) override { Add(Job, Time, "giveup"); }

private:
    void Add(const TCustQueueObj& Job, double Time, const std::string& What) {
        std::ostringstream Out;
        Out << Time << ' ' << Job.JobName.View() << ' ' << What;
        Lines.push_back(Out.str());
    }
};

TEST(MonitorTest, HearsEveryEventInTheObserversOrderAndAnyNumberMaySubscribe) {
    TSim Sim;
    Sim.FixedSeed = 3;
    Sim.AddClass(MakeClass("A", TDistKind::Exponential, 1, 0.8));
    Sim.AddClass(MakeClass("B", TDistKind::Exponential, 2, 1.5));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Exponential, 1}, {"B", TDistKind::Constant, 1}}));
    TTrace Trace;
    Trace.Attach(Sim);
    TMonitorTrace First, Second;
    Sim.Subscribe(First);
    Sim.Subscribe(Second);
    Sim.Run(200);

    // The observer is also called for the one event that passes the end: its arrival is
    // handled, so the monitor hears it as well.
    ASSERT_GT(Trace.Lines.size(), 100u);
    EXPECT_EQ(First.Lines, Trace.Lines);
    EXPECT_EQ(Second.Lines, Trace.Lines);
    EXPECT_EQ(First.Starts, 1);
    EXPECT_EQ(First.Ends, 1);

    Sim.Unsubscribe(Second);
    Sim.Run(10);
    EXPECT_EQ(First.Starts, 2);
    EXPECT_EQ(Second.Starts, 1);
}

}  // namespace

namespace {

// Counts the finished jobs the monitor hears of and checks each is whole when it is told.
class TFinishCount : public TSimMonitor {
public:
    std::size_t Finished = 0;
    void Departed(const TCustQueueObj& Job, double Time) override {
        ++Finished;
        EXPECT_NE(Job.Server, nullptr);
        EXPECT_NEAR(Job.ArrivalTime + Job.WaitTime + Job.ProcessTime, Time, 1e-9);
    }
    void GaveUp(const TCustQueueObj& Job, double Time) override {
        ++Finished;
        EXPECT_EQ(Job.Server, nullptr);
        EXPECT_NEAR(Job.ArrivalTime + Job.WaitTime, Time, 1e-9);
    }
};

TEST(MonitorTest, FinishedJobsAreKeptOrFreedAndTheRunIsTheSameEitherWay) {
    std::vector<std::string> Traces[2];
    for (bool Keep : {true, false}) {
        TSim Sim;
        Sim.FixedSeed = 11;
        Sim.KeepFinished = Keep;
        Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 2));
        Sim.AddClass(MakeClass("B", TDistKind::Exponential, 0.7, 1));
        Sim.AddServer(
            MakeServer(1, {{"A", TDistKind::Constant, 1.5}, {"B", TDistKind::Uniform, 1}}));
        TMonitorTrace Trace;
        TFinishCount Count;
        Sim.Subscribe(Trace);
        Sim.Subscribe(Count);
        Sim.Run(300);
        ASSERT_GT(Count.Finished, 300u);
        EXPECT_EQ(Sim.DoneQueue.Count(), Keep ? Count.Finished : 0u);
        Traces[Keep] = Trace.Lines;
    }
    EXPECT_EQ(Traces[0], Traces[1]);
}

}  // namespace

namespace {

TEST(MonitorTest, FreedFinishedJobsLeaveTheRecordsOfTheJobsInTheSystemOnly) {
    TSim Sim;
    Sim.FixedSeed = 5;
    Sim.KeepFinished = false;
    Sim.AddClass(MakeClass("A", TDistKind::Exponential, 1, 3));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Exponential, 0.9}}));
    TFinishCount Count;
    Sim.Subscribe(Count);
    Sim.Run(20000);
    ASSERT_GT(Count.Finished, 19000u);
    // Records in use: the next arrival, the waiting jobs, their class's give-up record and the
    // job in service; the pool never needed many more than the longest line.
    EXPECT_EQ(Sim.Pool.Live(), 1 + Sim.WaitQueue.Count() + (Sim.WaitQueue.Empty() ? 0 : 1) +
                                   (Sim.Servers[0]->Busy ? 1 : 0));
    EXPECT_LT(Sim.Pool.Allocated(), 1000u);
    Sim.ResetQueues();
    EXPECT_EQ(Sim.Pool.Live(), 0u);
    EXPECT_EQ(Sim.Pool.Allocated(), 0u);
}

TEST(MonitorTest, SubscribingIsRefusedDuringARunAndUnsubscribingTakesEffectAtOnce) {
    TSim Sim;
    Sim.FixedSeed = 2;
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 5));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 0.5}}));
    TMonitorTrace First, Second, Late;
    Sim.Subscribe(First);
    Sim.Subscribe(Second);
    bool Refused = false;
    Sim.OnEvent = [&](TCustQueueObj& Job) {
        if (Job.JobName == "A    3" && Job.EventKind == TEventKind::Arrival) {
            Sim.Unsubscribe(First);
            try {
                Sim.Subscribe(Late);
            } catch (const std::logic_error&) {
                Refused = true;
            }
        }
    };
    Sim.Run(10);
    EXPECT_TRUE(Refused);
    EXPECT_TRUE(Late.Lines.empty());
    ASSERT_GT(Second.Lines.size(), First.Lines.size());
    EXPECT_EQ(First.Lines.back(), "2.5 A    2 depart");  // heard nothing from A3's arrival on
    EXPECT_EQ(First.Ends, 0);
    EXPECT_EQ(Second.Ends, 1);
}

}  // namespace
