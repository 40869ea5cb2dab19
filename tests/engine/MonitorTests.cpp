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
