// The run's routing tables stand in for letter comparisons: whatever the case, the engine must
// pick the server and the waiting job that the letter rules pick.
#include <gtest/gtest.h>

#include <random>

#include "EngineFixtures.h"

namespace {

std::string Letter(int Index) {
    return std::string(1, static_cast<char>('A' + Index % 26)) +
           (Index < 26 ? "" : std::to_string(Index / 26));
}

TEST(Routing, ClassFirstMatchesALineLetterInAnyCase) {
    // The line says "a" for class A; jobs arrive faster than they are served, so most wait.
    for (const char* Protocol : {"Class first", "Time first"}) {
        TSim Sim;
        Sim.FixedSeed = 1;
        Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 1000));
        Sim.AddServer(MakeServer(1, {{"a", TDistKind::Constant, 2}}, Protocol));
        Sim.Run(20);
        std::size_t Waited = 0;
        for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
            EXPECT_EQ(Job->EventKind, TEventKind::Departure) << Protocol;
            Waited += Job->WaitTime > 0;
        }
        EXPECT_EQ(Sim.DoneQueue.Count(), 9u) << Protocol;  // served back to back from 1 on
        EXPECT_EQ(Waited, 8u) << Protocol;
        EXPECT_TRUE(Sim.Servers[0]->Busy) << Protocol;

        // The letter rule outside the loop agrees.
        TServer& Server = *Sim.Servers[0];
        EXPECT_EQ(Sim.SelectNextJob(Server), Sim.WaitQueue.Ordered().front()) << Protocol;
    }
}

TEST(Routing, ChoicesEqualTheLetterRulesOnRandomCasesWithManyLines) {
    // Up to 60 classes and servers with every line order, both protocols, repeated lines and
    // line letters in small letters: at every start of service the server is the first idle one
    // that handles the class, and a job taken from the line is the one the letter rule picks;
    // between events no free server leaves a job it serves waiting.
    std::mt19937 Gen(77);
    const TDistKind Kinds[] = {TDistKind::Exponential, TDistKind::Uniform, TDistKind::Constant};
    for (int Case = 0; Case < 24; ++Case) {
        TSim Sim;
        Sim.FixedSeed = static_cast<std::uint64_t>(Case);
        const int ClassCount =
            Case % 3 == 0 ? 40 + static_cast<int>(Gen() % 21) : 1 + static_cast<int>(Gen() % 6);
        const int ServerCount = 1 + static_cast<int>(Gen() % 5);
        // About two arrivals per server and time unit: lines form.
        for (int C = 0; C < ClassCount; ++C)
            Sim.AddClass(MakeClass(Letter(C), Kinds[Gen() % 3], 0.5 * ClassCount / ServerCount,
                                   (Gen() % 4 == 0) ? 0.0 : 1.0 + Gen() % 8));
        for (int S = 0; S < ServerCount; ++S) {
            std::vector<TLineSpec> Lines;
            for (int C = 0; C < ClassCount; ++C)
                if (Gen() % 4) {
                    std::string Text = Letter(C);
                    if (Gen() % 3 == 0) Text[0] = static_cast<char>(Text[0] - 'A' + 'a');
                    Lines.push_back({Text, Kinds[Gen() % 3], 0.3 + (Gen() % 100) / 50.0});
                }
            if (Lines.empty()) Lines.push_back({Letter(0), TDistKind::Constant, 1});
            std::shuffle(Lines.begin(), Lines.end(), Gen);
            if (Gen() % 3 == 0) {
                // A later line for a class already served, with another process time: it must
                // change nothing, so the first line's time is a constant one can check.
                Lines.front().Kind = TDistKind::Constant;
                TLineSpec Again = Lines.front();
                Again.Mean += 0.25;
                Lines.insert(Lines.begin() + 1 + static_cast<std::ptrdiff_t>(Case % Lines.size()),
                             Again);
            }
            Sim.AddServer(MakeServer(S + 1, Lines, Gen() % 2 ? "Class first" : "Time first"));
        }
        std::size_t FromLine = 0;
        std::string Idle;
        Sim.OnEvent = [&](TCustQueueObj& Record) {
            // Between events no server that should work stands idle.
            if (Record.EventKind != TEventKind::StartProcess) {
                if (Idle.empty()) Idle = ServableWaiting(Sim);
                return;
            }
            TServer& Server = *Record.Server;
            ASSERT_TRUE(Server.Handles(Record.JobClass->Letter));
            // The first line for the class decides the process time.
            const TProcess* Line = Server.FindProcessLine(Record.JobClass->Letter);
            if (Line->ProcessDist == TDistKind::Constant) {
                ASSERT_EQ(Record.ProcessTime, Line->MeanProcessTime) << "case " << Case;
            }
            bool Waiting = false;
            for (const TCustQueueObj* Job : Sim.WaitQueue.Ordered()) Waiting |= Job == &Record;
            if (Waiting) {
                ++FromLine;
                ASSERT_EQ(Sim.SelectNextJob(Server), &Record) << "case " << Case;
            } else {
                for (const auto& Other : Sim.Servers) {
                    if (Other.get() == &Server) break;
                    ASSERT_FALSE(!Other->Busy && Other->Handles(Record.JobClass->Letter))
                        << "case " << Case;
                }
            }
        };
        Sim.Run(300);
        EXPECT_GT(FromLine, 0u) << "case " << Case;
        EXPECT_EQ(Idle, "") << "case " << Case;
        EXPECT_EQ(ServableWaiting(Sim), "") << "case " << Case;
    }
}

}  // namespace
