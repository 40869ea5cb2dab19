// Randomly generated cases: whatever the model, the engine's bookkeeping must hold.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "EngineFixtures.h"

namespace {

// Builds 60 random models, runs each to 200 and then looks for every generated job in the event
// list, the wait queue or the finished queue. A job found twice fails in Place; one that is lost
// makes the final count too small.
TEST(Invariants, RandomCasesKeepEveryJobInExactlyOnePlace) {
    // The fixed seed makes a failing case come back on the next run of the same build.
    std::mt19937 Gen(2024);
    const TDistKind Kinds[] = {TDistKind::Exponential, TDistKind::Uniform, TDistKind::Constant};
    const char* Letters[] = {"A", "B", "C", "D"};
    for (int Case = 0; Case < 60; ++Case) {
        TSim Sim;
        Sim.FixedSeed = static_cast<std::uint64_t>(Case);
        const int ClassCount = 1 + static_cast<int>(Gen() % 4);
        // Mean times between arrivals run from 0.2 to 2.18. One class in five gets a maximum wait
        // of 0, the others 0 to 4.95.
        for (int C = 0; C < ClassCount; ++C)
            Sim.AddClass(MakeClass(Letters[C], Kinds[Gen() % 3], 0.2 + (Gen() % 100) / 50.0,
                                   (Gen() % 5 == 0) ? 0.0 : (Gen() % 100) / 20.0));
        const int ServerCount = 1 + static_cast<int>(Gen() % 3);
        for (int S = 0; S < ServerCount; ++S) {
            std::vector<TLineSpec> Lines;
            // Each class gets a line with an even chance; the last class is forced in when the
            // server has none yet, so no server is without lines. A class may still be served by
            // nobody.
            for (int C = 0; C < ClassCount; ++C)
                if (Gen() % 2 || (C == ClassCount - 1 && Lines.empty()))
                    Lines.push_back({Letters[C], Kinds[Gen() % 3], 0.1 + (Gen() % 100) / 40.0});
            std::shuffle(Lines.begin(), Lines.end(), Gen);
            Sim.AddServer(MakeServer(S + 1, Lines, Gen() % 2 ? "Class first" : "Time first"));
        }
        Sim.OnEvent = [&](TCustQueueObj& Record) {
            if (Record.EventKind == TEventKind::StartProcess) {
                ASSERT_TRUE(Record.Server->Handles(Record.JobClass->Letter));
            }
        };
        Sim.Run(200);

        std::set<std::string> Seen;
        // Insert reports false for a name already seen, which is how a job held in two places
        // shows up.
        auto Place = [&](const TCustQueueObj& Record) {
            EXPECT_TRUE(Seen.insert(Record.JobName.Str()).second) << Record.JobName.View();
            EXPECT_GE(Record.WaitTime, 0);
            EXPECT_GE(Record.ProcessTime, 0);
        };
        std::size_t Arrivals = 0, InService = 0, GiveUps = 0;
        for (auto* Record : Sim.Ordered()) {
            switch (Record->EventKind) {
                case TEventKind::Arrival:
                    ++Arrivals;
                    Place(*Record);
                    break;
                case TEventKind::Departure:
                    ++InService;
                    Place(*Record);
                    EXPECT_TRUE(Record->Server->Busy);
                    break;
                // Counted but not placed: its job is still in the wait queue and is placed from
                // there.
                case TEventKind::MaxWaitExceeded:
                    ++GiveUps;
                    break;
                // No server here has shifts, so duty events should not occur either.
                default:
                    ADD_FAILURE() << "unexpected kind in the event list";
            }
        }
        for (auto* Record : Sim.WaitQueue.Ordered()) Place(*Record);
        for (auto* Record : Sim.DoneQueue.Ordered()) {
            Place(*Record);
            if (Record->EventKind == TEventKind::Departure)
                EXPECT_TRUE(Record->Server->Handles(Record->JobClass->Letter));
            else
                EXPECT_EQ(Record->Server, nullptr);
        }
        // JobCount includes the next arrival still in the event list, which Place has also
        // recorded, so the two totals match without a correction.
        std::size_t Generated = 0;
        for (auto& Class : Sim.Classes) Generated += static_cast<std::size_t>(Class->JobCount);
        EXPECT_EQ(Seen.size(), Generated);
        EXPECT_EQ(Arrivals, Sim.Classes.size());
        EXPECT_EQ(GiveUps, Sim.WaitQueue.Count());
        std::size_t Busy = 0;
        for (auto& Server : Sim.Servers) Busy += Server->Busy;
        EXPECT_EQ(Busy, InService);
    }
}

}  // namespace
