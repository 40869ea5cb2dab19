// Streams by purpose: two cases that differ in one server's mean, or by a class more, draw every
// other number the same, so a comparison between them sees only the difference itself.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "EngineFixtures.h"

namespace {

struct TJobDraws {
    double Arrival = 0;
    double UnitProcess = 0;  // the process time over its server's mean
};

// The finished jobs of a run by name; Means gives each server's mean process time by number.
std::map<std::string, TJobDraws> RunJobs(TSim& Sim, const std::map<int, double>& Means) {
    Sim.FixedSeed = 12;
    Sim.Run(2000);
    std::map<std::string, TJobDraws> Jobs;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered())
        Jobs[Job->JobName.Str()] = {Job->ArrivalTime,
                                    Job->ProcessTime / Means.at(Job->Server->ServerNbr)};
    return Jobs;
}

// Every job both runs finished has the same arrival and the same unit draw in both.
void ExpectSameDraws(const std::map<std::string, TJobDraws>& A,
                     const std::map<std::string, TJobDraws>& B, const std::string& Letter) {
    int Shared = 0;
    for (const auto& [Name, Draws] : A) {
        if (Name.rfind(Letter, 0) != 0) continue;
        const auto Other = B.find(Name);
        if (Other == B.end()) continue;
        ++Shared;
        EXPECT_EQ(Draws.Arrival, Other->second.Arrival) << Name;
        EXPECT_NEAR(Draws.UnitProcess, Other->second.UnitProcess, 1e-12 * Draws.UnitProcess)
            << Name;
    }
    EXPECT_GT(Shared, 2000);
}

TEST(Streams, AnotherServerMeanKeepsEveryArrivalAndEveryJobsDraw) {
    // M/M/2 at load 0.8; the second case has server 1 faster, so jobs go to other servers and
    // start at other times, and still draw what they drew.
    std::map<std::string, TJobDraws> Runs[2];
    const double Means[2] = {1, 0.9};
    for (int C = 0; C < 2; ++C) {
        TSim Sim;
        Sim.AddClass(MakeClass("A", TDistKind::Exponential, 0.625, 1e18));
        Sim.AddServer(MakeServer(1, {{"A", TDistKind::Exponential, Means[C]}}));
        Sim.AddServer(MakeServer(2, {{"A", TDistKind::Exponential, 1}}));
        Runs[C] = RunJobs(Sim, {{1, Means[C]}, {2, 1}});
    }
    ExpectSameDraws(Runs[0], Runs[1], "A");
}

TEST(Streams, AClassAddedInFrontShiftsNothingTheOthersDraw) {
    std::map<std::string, TJobDraws> Runs[2];
    for (int C = 0; C < 2; ++C) {
        TSim Sim;
        if (C == 1) Sim.AddClass(MakeClass("B", TDistKind::Exponential, 4, 1e18));
        Sim.AddClass(MakeClass("A", TDistKind::Exponential, 0.8, 1e18));
        // Gamma process times take a varying count of draws each: they must still not shift.
        for (int Nbr = 1; Nbr <= 2; ++Nbr) {
            auto Server = std::make_unique<TServer>(Nbr, "S");
            Server->AddLine("A", TDistKind::Gamma, 0.5, 0, 0, "Time first", 0.7);
            if (Nbr == 1) Server->AddLine("B", TDistKind::Exponential, 0.5, 0, 0, "Time first");
            Sim.AddServer(std::move(Server));
        }
        Runs[C] = RunJobs(Sim, {{1, 0.5}, {2, 0.5}});
    }
    ExpectSameDraws(Runs[0], Runs[1], "A");
}

TEST(Streams, AJobsPatienceIsItsOwnWhateverTheServers) {
    // With drawn patience, the jobs that give up in both cases give up after the same wait.
    std::map<std::string, double> Waits[2];
    for (int C = 0; C < 2; ++C) {
        TSim Sim;
        auto Class = MakeClass("A", TDistKind::Exponential, 0.5, 2);
        Class->PatienceDist = TDistKind::Exponential;
        Sim.AddClass(std::move(Class));
        Sim.AddServer(MakeServer(1, {{"A", TDistKind::Exponential, C == 0 ? 1.0 : 0.8}}));
        Sim.FixedSeed = 3;
        Sim.Run(2000);
        for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered())
            if (Job->EventKind == TEventKind::MaxWaitExceeded)
                Waits[C][Job->JobName.Str()] = Job->WaitTime;
    }
    int Shared = 0;
    for (const auto& [Name, Wait] : Waits[0]) {
        const auto Other = Waits[1].find(Name);
        if (Other == Waits[1].end()) continue;
        ++Shared;
        EXPECT_EQ(Wait, Other->second) << Name;
    }
    EXPECT_GT(Shared, 100);
}

}  // namespace

namespace {

TEST(PoissonArrivals, AFasterRateKeepsEveryArrivalOfTheSlowerWithItsKey) {
    std::map<double, std::uint64_t> Slow, Fast;
    for (auto [Arrivals, Mean] : {std::pair{&Slow, 1.0}, std::pair{&Fast, 0.9}}) {
        TPoissonArrivals Source;
        Source.Start(41, Mean);
        double Last = 0;
        for (auto [Time, Key] = Source.Next(); Time < 20000; std::tie(Time, Key) = Source.Next()) {
            ASSERT_GT(Time, Last);
            Last = Time;
            (*Arrivals)[Time] = Key;
        }
    }
    for (const auto& [Time, Key] : Slow) {
        const auto Same = Fast.find(Time);
        ASSERT_NE(Same, Fast.end()) << Time;
        EXPECT_EQ(Same->second, Key);
    }
    // A Poisson count of mean 20000 (sd 141), and the extra arrivals are the 10% more.
    EXPECT_NEAR(static_cast<double>(Slow.size()), 20000, 5 * 141);
    EXPECT_NEAR(static_cast<double>(Fast.size() - Slow.size()), 20000 / 0.9 - 20000, 5 * 47);
}

TEST(PoissonArrivals, IntervalsAreExponentialOfTheMean) {
    // Means on both sides of 3/4 (where the candidates' gap changes), a round one and a large one.
    for (const double Mean : {0.3, 0.75, 0.7501, 1.0, 1000.0}) {
        SCOPED_TRACE(Mean);
        TPoissonArrivals Source;
        Source.Start(7, Mean);
        const int N = 200000;
        double Last = 0, Sum = 0, SumSq = 0;
        for (int I = 0; I < N; ++I) {
            const double Time = Source.Next().first;
            const double Gap = (Time - Last) / Mean;
            Last = Time;
            Sum += Gap;
            SumSq += Gap * Gap;
        }
        const double M = Sum / N;
        EXPECT_NEAR(M, 1, 5 / std::sqrt(N));
        // An exponential's second moment is 2 (its variance 20 / N).
        EXPECT_NEAR(SumSq / N, 2, 5 * std::sqrt(20.0 / N));
    }
}

TEST(PoissonArrivals, TheLongestMeansStillGiveArrivals) {
    // The candidates' gap of the largest means is itself near the largest number: the first
    // arrivals come, late (or at infinity), and nothing loops.
    for (const double Mean : {1e300, 1e308, 1.7e308}) {
        SCOPED_TRACE(Mean);
        TPoissonArrivals Source;
        ASSERT_TRUE(TPoissonArrivals::Fits(Mean));
        Source.Start(5, Mean);
        EXPECT_GT(Source.Next().first, 1e290);
    }
    EXPECT_FALSE(TPoissonArrivals::Fits(0));
    EXPECT_FALSE(TPoissonArrivals::Fits(HUGE_VAL));
}

}  // namespace
