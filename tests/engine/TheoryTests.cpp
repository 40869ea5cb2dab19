// Long runs with fixed seeds against the textbook formulas for the mean wait in queue.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixtures.h"
#include "results/QueueTheory.h"

namespace {

// Each test simulates one queue at load 0.8, averages the waits of the jobs that departed, and
// accepts a result within 4 or 5 percent of the formula's value.
double MeanWaitOfServed(const TSim& Sim) {
    double Sum = 0;
    std::size_t Count = 0;
    for (auto* Record : Sim.DoneQueue.Ordered())
        if (Record->EventKind == TEventKind::Departure) {
            Sum += Record->WaitTime;
            ++Count;
        }
    // With no departures this is 0 / 0, a NaN, which fails EXPECT_NEAR.
    return Sum / static_cast<double>(Count);
}

double Simulate(int Servers, double MeanInterarrival, TDistKind Service, double MeanService,
                double Length) {
    TSim Sim;
    Sim.FixedSeed = 12345;
    Sim.AddClass(MakeClass("A", TDistKind::Exponential, MeanInterarrival, 1e18));
    for (int S = 1; S <= Servers; ++S) Sim.AddServer(MakeServer(S, {{"A", Service, MeanService}}));
    Sim.Run(Length);
    return MeanWaitOfServed(Sim);
}

TEST(Theory, MM1AtEightyPercent) {
    // Mean interarrival 1.25 makes lambda 0.8, so the expected wait is 4, give or take 0.2.
    const double Expected = 0.8 / (1.0 - 0.8);  // rho / (mu - lambda) with mu = 1
    EXPECT_NEAR(Simulate(1, 1.25, TDistKind::Exponential, 1.0, 2e6), Expected, 0.05 * Expected);
}

TEST(Theory, MM3ErlangC) {
    const double Expected = ErlangCFigures(3, 2.4, 1.0).MeanWait;
    EXPECT_NEAR(Simulate(3, 1 / 2.4, TDistKind::Exponential, 1.0, 1e6), Expected, 0.05 * Expected);
}

TEST(Theory, MD1PollaczekKhinchine) {
    const double Rho = 0.8;
    // Constant service has no variation, hence the 0.0: the wait is 0.8 / (2 * 0.2) = 2, half that
    // of exponential service.
    const double Expected = PollaczekKhinchine(Rho, 1.0, 0.0);
    EXPECT_NEAR(Simulate(1, 1.25, TDistKind::Constant, 1.0, 1e6), Expected, 0.04 * Expected);
}

}  // namespace
