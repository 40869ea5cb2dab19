// Give-ups: the engine keeps one pending give-up per class, yet the jobs must give up exactly
// when and in the order one give-up copy per waiting job would make them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixtures.h"

namespace {

// Puts extra arrivals of Sim's first class into the event list when the first event is seen:
// the way to make jobs arrive at chosen times, closer together than any sampler would.
struct TScriptedArrivals {
    std::vector<std::pair<std::string, double>> Jobs;
    bool Done = false;
    void Add(TSim& Sim) {
        if (Done) return;
        Done = true;
        for (const auto& [Name, Time] : Jobs) {
            auto Job = std::make_unique<TCustQueueObj>(Time);
            Job->JobName = Name;
            Job->JobClass = Sim.Classes[0].get();
            Sim.InsertByTime(std::move(Job), Time);
        }
    }
};

TEST(GiveUp, JobsWhoseGiveUpTimesRoundToOneValueGiveUpNewestFirst) {
    // X1 and X2 arrive one unit in the last place apart; adding the maximum wait of 0.5 rounds
    // both to 2.25. X3 and X4 arrive at the same time. The server is busy with A1 throughout.
    TSim Sim;
    Sim.FixedSeed = 1;
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 0.5));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 100}}));
    ASSERT_EQ(1.75 + 0.5, std::nextafter(1.75, 2.0) + 0.5);
    TScriptedArrivals Script{
        {{"X1", 1.75}, {"X2", std::nextafter(1.75, 2.0)}, {"X3", 3}, {"X4", 3}}};
    TTrace Trace;
    Trace.Attach(Sim);
    const auto Record = Sim.OnEvent;
    Sim.OnEvent = [&](TCustQueueObj& Job) {
        Script.Add(Sim);
        Record(Job);
    };
    Sim.Run(3.6);
    // Each scripted arrival also brings the class's next job, as every arrival does.
    EXPECT_EQ(Trace.Lines,
              (std::vector<std::string>{
                  "1 A    1 arrive", "1 A    1 start@1", "1.75 X1 arrive", "1.75 X2 arrive",
                  "2 A    2 arrive", "2.25 X2 giveup", "2.25 X1 giveup", "2.5 A    2 giveup",
                  "2.75 A    4 arrive", "2.75 A    3 arrive", "3 A    5 arrive", "3 X4 arrive",
                  "3 X3 arrive", "3.25 A    3 giveup", "3.25 A    4 giveup", "3.5 X3 giveup",
                  "3.5 X4 giveup", "3.5 A    5 giveup", "3.75 A    7 arrive"}));
}

TEST(GiveUp, RunsOfCollidingGiveUpTimesGoNewestFirstOneByOne) {
    // Four jobs one unit in the last place apart, whose give-up times after adding 2.5 collide
    // in twos or threes; each time one gives up, the next to go is again the newest of those
    // falling due first, as with one copy per job ordered by time and then newest first.
    TSim Sim;
    Sim.FixedSeed = 1;
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 2.5));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 100}}));
    TScriptedArrivals Script;
    double Time = 1.75;
    for (int I = 1; I <= 4; ++I, Time = std::nextafter(Time, 2.0))
        Script.Jobs.push_back({"X" + std::to_string(I), Time});
    std::vector<std::pair<double, int>> Expected;  // (due, -order of arrival)
    std::vector<std::string> Arrived, GaveUp;
    Sim.OnEvent = [&](TCustQueueObj& Job) {
        Script.Add(Sim);
        if (Job.JobName.View()[0] != 'X') return;
        if (Job.EventKind == TEventKind::Arrival) {
            Arrived.push_back(Job.JobName.Str());
            Expected.push_back({Sim.SimTime + 2.5, -static_cast<int>(Arrived.size())});
        }
        if (Job.EventKind == TEventKind::MaxWaitExceeded) GaveUp.push_back(Job.JobName.Str());
    };
    Sim.Run(5);
    ASSERT_EQ(Arrived.size(), 4u);
    std::sort(Expected.begin(), Expected.end());
    ASSERT_LT(Expected.front().first, Expected.back().first);
    ASSERT_EQ(Expected[0].first, Expected[1].first);
    std::vector<std::string> Order;
    for (const auto& [Due, Rank] : Expected)
        Order.push_back(Arrived[static_cast<std::size_t>(-Rank - 1)]);
    EXPECT_EQ(GaveUp, Order);
}

TEST(GiveUp, OneGiveUpRecordPerClassHowEverLongTheLine) {
    // One server, always busy: the line of A grows, its jobs give up after 50.
    TSim Sim;
    Sim.FixedSeed = 1;
    Sim.KeepFinished = false;
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 50));
    Sim.AddClass(MakeClass("B", TDistKind::Constant, 2, 50));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 1000}, {"B", TDistKind::Constant, 1}}));
    std::size_t MostRecords = 0, MostEvents = 0;
    Sim.OnEvent = [&](TCustQueueObj&) {
        MostRecords = std::max(MostRecords, Sim.Pool.Live());
        MostEvents = std::max(MostEvents, static_cast<const TQueue&>(Sim).Count());
    };
    Sim.Run(500);
    // The model still shows a give-up copy per waiting job ...
    std::size_t Copies = 0;
    for (const TCustQueueObj* Record : Sim.Ordered())
        Copies += Record->EventKind == TEventKind::MaxWaitExceeded;
    EXPECT_EQ(Copies, Sim.WaitQueue.Count());
    EXPECT_GT(Sim.WaitQueue.Count(), 60u);
    // ... but its event list holds at most the two next arrivals, the departure and one give-up
    // record per class, and no record is held besides the jobs in the system (at most 51 of A
    // and 26 of B waiting, one in service) and those few.
    EXPECT_LE(MostEvents, 2u + 1u + 2u);
    EXPECT_LE(MostRecords, 51u + 26u + 1u + 5u);
}

}  // namespace
