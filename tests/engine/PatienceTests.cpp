// Patience that varies: with exponential patience every waiting job draws its own maximum wait
// (mean MaxWait), so jobs of one class give up out of arrival order; constant patience stays
// as it was and draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixtures.h"

namespace {

// One busy server that never frees within the run, so every job but the first waits and gives
// up after its own patience.
void BuildBlocked(TSim& Sim, TDistKind Patience) {
    auto Class = MakeClass("A", TDistKind::Constant, 1, 5);
    Class->PatienceDist = Patience;
    Sim.AddClass(std::move(Class));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 1e9}}));
}

TEST(Patience, ConstantPatienceGivesUpInArrivalOrderAndDrawsNothing) {
    TSim Sim;
    BuildBlocked(Sim, TDistKind::Constant);
    Sim.FixedSeed = 1;
    Sim.Run(40);
    EXPECT_TRUE(Sim.Classes[0]->GivesUpInArrivalOrder());
    EXPECT_EQ(Random::DrawCount(), 0u);  // constant arrivals, service and patience
    double LastArrival = 0;
    int GaveUp = 0;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        EXPECT_EQ(Job->WaitTime, 5);
        EXPECT_GT(Job->ArrivalTime, LastArrival);
        LastArrival = Job->ArrivalTime;
        ++GaveUp;
    }
    EXPECT_GT(GaveUp, 30);
}

TEST(Patience, ExponentialPatienceIsDrawnPerWaitingJobWithItsMean) {
    TSim Sim;
    BuildBlocked(Sim, TDistKind::Exponential);
    EXPECT_FALSE(Sim.Classes[0]->GivesUpInArrivalOrder());
    Sim.FixedSeed = 2;
    std::vector<double> GiveUpTimes;
    struct TGiveUps : TSimMonitor {
        std::vector<double>* Times;
        void GaveUp(const TCustQueueObj&, double Time) override { Times->push_back(Time); }
    } Monitor;
    Monitor.Times = &GiveUpTimes;
    Sim.Subscribe(Monitor);
    Sim.Run(200000);
    Sim.Unsubscribe(Monitor);
    // A draw per waiting job: every job but the first (which is served) waits once. JobCount
    // also counts the next arrival, still in the event list. The exponential sampler takes more
    // than one draw for about two values in a hundred (3.3 draws more per hundred values).
    const auto Waiting = static_cast<std::uint64_t>(Sim.Classes[0]->JobCount) - 2;
    EXPECT_GE(Random::DrawCount(), Waiting);
    EXPECT_LE(Random::DrawCount(), Waiting + Waiting / 25);

    double Sum = 0;
    double Count = 0;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        ASSERT_EQ(Job->EventKind, TEventKind::MaxWaitExceeded);
        EXPECT_GE(Job->WaitTime, 0);
        Sum += Job->WaitTime;
        ++Count;
    }
    // The give-ups came in time order, but not in the order the jobs arrived: a later job
    // that drew a short patience left before an earlier one.
    ASSERT_EQ(GiveUpTimes.size(), Sim.DoneQueue.Count());
    EXPECT_TRUE(std::is_sorted(GiveUpTimes.begin(), GiveUpTimes.end()));
    bool OutOfOrder = false;
    double LatestLeave = 0;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {  // in arrival order
        const double Leaves = Job->ArrivalTime + Job->WaitTime;
        OutOfOrder = OutOfOrder || Leaves < LatestLeave;
        LatestLeave = std::max(LatestLeave, Leaves);
    }
    EXPECT_TRUE(OutOfOrder);
    // Mean 5 within five standard errors (the standard deviation of an exponential is its mean).
    EXPECT_NEAR(Sum / Count, 5, 5 * 5 / std::sqrt(Count));
}

TEST(Patience, EveryWaitingJobHasItsOwnPendingGiveUpAndAServedJobNone) {
    // A server that frees now and then, impatient jobs: some are served from the queue, some
    // give up, and at the end each waiting job has exactly one give-up pending.
    for (const double Length : {50.0, 500.0, 5000.0}) {
        // A model built afresh for each run, as the program does: servers keep Busy otherwise.
        TSim Sim;
        auto Class = MakeClass("A", TDistKind::Exponential, 1, 3);
        Class->PatienceDist = TDistKind::Exponential;
        Sim.AddClass(std::move(Class));
        Sim.AddServer(MakeServer(1, {{"A", TDistKind::Exponential, 1.5}}));
        Sim.FixedSeed = 9;
        Sim.Run(Length);
        int Served = 0, GaveUp = 0;
        for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered())
            (Job->EventKind == TEventKind::Departure ? Served : GaveUp)++;
        EXPECT_GT(Served, 0);
        EXPECT_GT(GaveUp, 0);
        std::size_t Pending = 0;
        for (const TCustQueueObj* Record : Sim.Ordered())
            Pending += Record->EventKind == TEventKind::MaxWaitExceeded ? 1 : 0;
        EXPECT_EQ(Pending, Sim.WaitQueue.Count()) << Length;
        // Every job is counted once: finished, waiting, in service or about to arrive.
        const std::size_t InService = Sim.Servers[0]->Busy ? 1 : 0;
        EXPECT_EQ(Sim.DoneQueue.Count() + Sim.WaitQueue.Count() + InService + 1,
                  static_cast<std::size_t>(Sim.Classes[0]->JobCount))
            << Length;
    }
}

}  // namespace
