// The index structures behind large routing tables, against plain scans, at sizes that cross
// their word and level boundaries; and whole runs whose servers need them: a server with more
// classes than it scans, one class with more servers than one word of idle marks.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "EngineFixtures.h"
#include "engine/BitTree.h"

namespace {

// One level up to 64, two up to 4096, three up to 262,144, four beyond.
const std::size_t Sizes[] = {1, 2, 33, 63, 64, 65, 130, 4096, 4097, 262145};

TEST(BitTree, FirstEqualsAPlainScanOnRandomOperations) {
    for (const std::size_t Size : Sizes) {
        std::mt19937 Gen(static_cast<unsigned>(Size));
        TBitTree Tree(Size);
        std::set<std::size_t> Plain;
        ASSERT_EQ(Tree.First(), TBitTree::None) << Size;
        // Positions come from a few spread over the whole range, so that words and whole
        // subtrees empty and fill again, and from anywhere.
        std::vector<std::size_t> Hot;
        for (int I = 0; I < 12; ++I) Hot.push_back(Gen() % Size);
        Hot.push_back(Size - 1);
        Hot.push_back(0);
        for (int Op = 0; Op < 6000; ++Op) {
            const std::size_t Pos = Gen() % 3 ? Hot[Gen() % Hot.size()] : Gen() % Size;
            // Filling phases and draining phases alternate.
            const bool Fill = (Op / 500) % 2 == 0 ? Gen() % 4 != 0 : Gen() % 4 == 0;
            if (Fill) {
                Tree.Set(Pos);
                Plain.insert(Pos);
            } else {
                Tree.Clear(Pos);
                Plain.erase(Pos);
            }
            const std::size_t Expected = Plain.empty() ? TBitTree::None : *Plain.begin();
            ASSERT_EQ(Tree.First(), Expected) << "size " << Size << ", operation " << Op;
        }
        // Emptied one by one from the front, every member is found in turn.
        while (!Plain.empty()) {
            ASSERT_EQ(Tree.First(), *Plain.begin()) << Size;
            Tree.Clear(*Plain.begin());
            Plain.erase(Plain.begin());
        }
        ASSERT_EQ(Tree.First(), TBitTree::None) << Size;
    }
}

TEST(Tournament, FirstEqualsAPlainScanOnRandomOperations) {
    for (const std::size_t Size : Sizes) {
        if (Size > 5000) continue;  // the plain scan is the slow side
        std::mt19937 Gen(static_cast<unsigned>(Size) + 7);
        TTournament Heads(Size);
        struct TKey {
            bool Present = false;
            double Time = 0;
            std::uint64_t Seq = 0;
        };
        std::vector<TKey> Plain(Size);
        std::uint64_t Seq = 0;
        ASSERT_EQ(Heads.First(), TTournament::None) << Size;
        for (int Op = 0; Op < 3000; ++Op) {
            const std::size_t Leaf = Gen() % Size;
            if (Gen() % 3) {
                // Few distinct times: equal times are common and the insertion number decides.
                const double Time = static_cast<double>(Gen() % 8);
                Heads.Put(Leaf, Time, ++Seq);
                Plain[Leaf] = {true, Time, Seq};
            } else {
                Heads.Remove(Leaf);
                Plain[Leaf].Present = false;
            }
            std::size_t Expected = TTournament::None;
            for (std::size_t L = 0; L < Size; ++L) {
                if (!Plain[L].Present) continue;
                if (Expected == TTournament::None || Plain[L].Time < Plain[Expected].Time ||
                    (Plain[L].Time == Plain[Expected].Time && Plain[L].Seq > Plain[Expected].Seq))
                    Expected = L;
            }
            ASSERT_EQ(Heads.First(), Expected) << "size " << Size << ", operation " << Op;
        }
    }
}

TEST(Routing, AServerWithManyClassesTakesTheJobTheLetterRulePicks) {
    // One server for all classes, busy nine tenths of the time: whenever it frees and someone
    // waits it takes a job at once, the one the letter rule picks, with the process time of the
    // first line for its class.
    for (const int ClassCount : {33, 64, 65, 130}) {
        for (const char* Protocol : {"Time first", "Class first"}) {
            TSim Sim;
            Sim.FixedSeed = static_cast<std::uint64_t>(ClassCount);
            std::vector<TLineSpec> Lines;
            for (int C = 0; C < ClassCount; ++C) {
                const std::string Letter = "C" + std::to_string(C);
                Sim.AddClass(MakeClass(Letter, TDistKind::Exponential, ClassCount / 0.9, 1e9));
                Lines.push_back({Letter, TDistKind::Constant, 0.5 + (C % 11) / 10.0});
            }
            // Lines in an order unlike the classes', so that "first line" is not "first class";
            // a later line for a class already served, with another time, changes nothing.
            std::shuffle(Lines.begin(), Lines.end(), std::mt19937(ClassCount));
            for (int C = 0; C < ClassCount; C += 4)
                Lines.push_back({Lines[C].Letter, TDistKind::Constant, Lines[C].Mean + 0.25});
            Sim.AddServer(MakeServer(1, Lines, Protocol));
            std::size_t FromLine = 0, Checked = 0;
            std::string Fault;
            Sim.OnEvent = [&](TCustQueueObj& Record) {
                if (!Fault.empty()) return;
                if (Record.EventKind != TEventKind::StartProcess) {
                    Fault = ServableWaiting(Sim);
                    ++Checked;
                    return;
                }
                if (Record.ProcessTime !=
                    Sim.Servers[0]->FindProcessLine(Record.JobClass->Letter)->MeanProcessTime) {
                    Fault = "not the first line's process time for class ";
                    Fault += Record.JobClass->Letter;
                    return;
                }
                bool Waiting = false;
                for (const TCustQueueObj* Job : Sim.WaitQueue.Ordered()) Waiting |= Job == &Record;
                if (!Waiting) return;
                ++FromLine;
                if (Sim.SelectNextJob(*Sim.Servers[0]) != &Record) {
                    Fault = "took a job the letter rule does not pick at ";
                    Fault += std::to_string(Sim.SimTime);
                }
            };
            Sim.Run(1500);
            ASSERT_EQ(Fault, "") << ClassCount << ' ' << Protocol;
            EXPECT_EQ(ServableWaiting(Sim), "") << ClassCount << ' ' << Protocol;
            EXPECT_GT(FromLine, 500u) << ClassCount << ' ' << Protocol;
            EXPECT_GT(Checked, 2000u);
        }
    }
}

TEST(Routing, EveryOneOfManyServersForOneClassWorks) {
    // Many servers for one class, more jobs than they can serve: no job waits while a server is
    // free, and every server, the last included, serves jobs (the first free one is taken, so
    // the last ones work only when all the others are busy).
    for (const int ServerCount : {33, 64, 65, 130, 4097}) {
        TSim Sim;
        Sim.FixedSeed = static_cast<std::uint64_t>(ServerCount);
        Sim.AddClass(MakeClass("A", TDistKind::Exponential, 1.0 / (1.2 * ServerCount), 1e9));
        for (int S = 1; S <= ServerCount; ++S)
            Sim.AddServer(MakeServer(S, {{"A", TDistKind::Exponential, 1}}));
        std::vector<std::size_t> Started(ServerCount + 1, 0);
        std::size_t Events = 0;
        std::string Fault;
        Sim.OnEvent = [&](TCustQueueObj& Record) {
            if (Record.EventKind == TEventKind::StartProcess) {
                ++Started[Record.Server->ServerNbr];
                return;
            }
            // A full look at every server costs; the large case looks at every 50th event.
            if (!Fault.empty() || (ServerCount > 1000 && ++Events % 50 != 0)) return;
            if (!Sim.WaitQueue.Empty())
                for (const auto& Server : Sim.Servers)
                    if (!Server->Busy) {
                        Fault = "server idle while a job waits: ";
                        Fault += std::to_string(Server->ServerNbr);
                        break;
                    }
        };
        Sim.Run(ServerCount > 1000 ? 12 : 60);
        ASSERT_EQ(Fault, "") << ServerCount;
        for (int S = 1; S <= ServerCount; ++S)
            ASSERT_GT(Started[S], 0u) << "server " << S << " of " << ServerCount;
    }
}

}  // namespace
