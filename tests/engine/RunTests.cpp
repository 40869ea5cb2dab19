#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "EngineFixtures.h"

namespace {

const double Never = 1e18;

class RunTest : public ::testing::Test {
protected:
    TSim Sim;
    TTrace Trace;
    void SetUp() override { Sim.FixedSeed = 1; }
    std::vector<std::string> DoneNames() const {
        std::vector<std::string> Names;
        for (auto* Record : Sim.DoneQueue.Ordered()) Names.push_back(Record->JobName.Str());
        return Names;
    }
};

TEST_F(RunTest, ArrivalToAnIdleServer) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 10, Never));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 3}}));
    Trace.Attach(Sim);
    Sim.Run(25);
    EXPECT_EQ(Trace.Lines,
              (std::vector<std::string>{"10 A    1 arrive", "10 A    1 start@1", "13 A    1 depart",
                                        "20 A    2 arrive", "20 A    2 start@1", "23 A    2 depart",
                                        "30 A    3 arrive", "30 A    3 start@1"}));
    EXPECT_EQ(Sim.SimTime, 30);  // the event that passes the end is still handled
    ASSERT_EQ(Sim.DoneQueue.Count(), 2u);
    for (auto* Job : Sim.DoneQueue.Ordered()) {
        EXPECT_EQ(Job->WaitTime, 0);
        EXPECT_EQ(Job->ProcessTime, 3);
        EXPECT_EQ(Job->EventKind, TEventKind::Departure);
    }
    // Left behind: the next arrival and the departure of the job in service.
    EXPECT_EQ(Sim.Count(), 2u);
    EXPECT_TRUE(Sim.Servers[0]->Busy);
}

TEST_F(RunTest, WaitingJobGetsAGiveUpCopyAndIsServedLater) {
    // Every run works on a model built afresh (servers keep Busy, classes their counts).
    auto Build = [&] {
        Sim.ClearModel();
        Sim.AddClass(MakeClass("A", TDistKind::Constant, 4, 100));
        Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 7}}));
    };
    Build();
    Sim.OnEvent = [&](TCustQueueObj& Record) {
        if (Record.JobName == "A    2" && Record.EventKind == TEventKind::Arrival) {
            EXPECT_EQ(Sim.WaitQueue.Count(), 0u);
        }
    };
    Sim.Run(7);
    // A2 arrived at 8 with the server busy until 11: it waits, and its give-up copy is pending.
    ASSERT_EQ(Sim.WaitQueue.Count(), 1u);
    auto* Waiting = Sim.WaitQueue.Ordered()[0];
    EXPECT_EQ(Waiting->JobName.Str(), "A    2");
    EXPECT_EQ(Waiting->EventTime, 8);
    int Copies = 0;
    for (auto* Record : Sim.Ordered())
        if (Record->EventKind == TEventKind::MaxWaitExceeded) {
            ++Copies;
            EXPECT_EQ(Record->JobName.Str(), "A    2");
            EXPECT_EQ(Record->EventTime, 108);
        }
    EXPECT_EQ(Copies, 1);

    Build();
    Sim.Run(11);
    // A2 was taken at 11 after waiting 3, and its give-up copy is gone.
    for (auto* Record : Sim.Ordered()) EXPECT_NE(Record->EventKind, TEventKind::MaxWaitExceeded);
    Build();
    Sim.Run(30);
    auto Done = Sim.DoneQueue.Ordered();
    ASSERT_GE(Done.size(), 2u);
    EXPECT_EQ(Done[1]->JobName.Str(), "A    2");
    EXPECT_EQ(Done[1]->WaitTime, 3);
    EXPECT_EQ(Done[1]->Server, Sim.Servers[0].get());
}

// A server with lines B then A; an A job waits since 1, a B job since 2. Class C only keeps the
// server busy until 3 (its jobs give up at once).
void BuildPriorityCase(TSim& Sim, const std::string& Protocol) {
    Sim.AddClass(MakeClass("C", TDistKind::Constant, 0.5, 0));
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 100));
    Sim.AddClass(MakeClass("B", TDistKind::Constant, 2, 100));
    Sim.AddServer(MakeServer(1,
                             {{"B", TDistKind::Constant, 10},
                              {"A", TDistKind::Constant, 10},
                              {"C", TDistKind::Constant, 2.5}},
                             Protocol));
}

std::string StartAtThree(const TTrace& Trace) {
    for (const auto& Line : Trace.Lines)
        if (Line.rfind("3 ", 0) == 0 && Line.find("start") != std::string::npos) return Line;
    return "none";
}

TEST_F(RunTest, ClassFirstTakesTheFirstLineWithSomeoneWaiting) {
    BuildPriorityCase(Sim, "Class first");
    Trace.Attach(Sim);
    Sim.Run(3.2);
    EXPECT_EQ(StartAtThree(Trace), "3 B    1 start@1");
}

TEST_F(RunTest, TimeFirstTakesTheLongestWaitingJob) {
    BuildPriorityCase(Sim, "Time first");
    Trace.Attach(Sim);
    Sim.Run(3.2);
    EXPECT_EQ(StartAtThree(Trace), "3 A    1 start@1");
}

TEST_F(RunTest, ServerIdlesWhenNoWaitingJobFitsIt) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 10, Never));
    Sim.AddClass(MakeClass("B", TDistKind::Constant, 1, Never));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 1}}));
    Sim.AddServer(MakeServer(2, {{"B", TDistKind::Constant, 100}}));
    Sim.Run(15);
    EXPECT_FALSE(Sim.Servers[0]->Busy);
    EXPECT_GT(Sim.WaitQueue.Count(), 5u);
    for (auto* Job : Sim.DoneQueue.Ordered()) EXPECT_EQ(Job->JobClass->Letter, "A");
}

TEST_F(RunTest, MaxWaitZeroGivesUpAtOnce) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 0));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 5}}));
    Trace.Attach(Sim);
    Sim.Run(2.5);
    // The give-up lands at the current time, in front of everything else due then.
    EXPECT_EQ(Trace.Lines,
              (std::vector<std::string>{"1 A    1 arrive", "1 A    1 start@1", "2 A    2 arrive",
                                        "2 A    2 giveup", "3 A    3 arrive"}));
    auto Done = Sim.DoneQueue.Ordered();
    ASSERT_EQ(Done.size(), 1u);
    EXPECT_EQ(Done[0]->EventKind, TEventKind::MaxWaitExceeded);
    EXPECT_EQ(Done[0]->WaitTime, 0);
    EXPECT_EQ(Done[0]->ProcessTime, 0);
    EXPECT_EQ(Done[0]->Server, nullptr);
    EXPECT_EQ(Sim.WaitQueue.Count(), 1u);  // A3, whose give-up comes after the end
}

TEST_F(RunTest, NegativeMaxWaitMovesTheClockBack) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, -0.5));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 5}}));
    Trace.Attach(Sim);
    Sim.Run(2.5);
    ASSERT_GE(Trace.Lines.size(), 4u);
    EXPECT_EQ(Trace.Lines[2], "2 A    2 arrive");
    EXPECT_EQ(Trace.Lines[3], "1.5 A    2 giveup");
}

TEST_F(RunTest, RunLengthZeroHandlesNothing) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 0));
    Sim.AddClass(MakeClass("B", TDistKind::Constant, 2, 0));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 5}}));
    Trace.Attach(Sim);
    for (double Length : {0.0, -3.0}) {
        Sim.Run(Length);
        EXPECT_TRUE(Trace.Lines.empty());
        EXPECT_EQ(Sim.Count(), 2u);
        EXPECT_EQ(Sim.DoneQueue.Count(), 0u);
        EXPECT_EQ(Sim.SimTime, 0);
    }
}

TEST_F(RunTest, DoneQueueIsInArrivalOrder) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, Never));
    Sim.AddClass(MakeClass("B", TDistKind::Constant, 1.5, Never));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 4.9}}));
    Sim.AddServer(MakeServer(2, {{"B", TDistKind::Constant, 0.1}}));
    Sim.Run(6);
    // B1 left at 1.6, A1 at 5.9; the list follows arrival, not leaving.
    EXPECT_EQ(DoneNames(), (std::vector<std::string>{"A    1", "B    1", "B    2", "B    3"}));
}

TEST_F(RunTest, FirstAddedIdleServerTakesTheJob) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 10, Never));
    Sim.AddServer(MakeServer(7, {{"A", TDistKind::Constant, 1}}));
    Sim.AddServer(MakeServer(3, {{"A", TDistKind::Constant, 1}}));
    Trace.Attach(Sim);
    Sim.Run(10);
    EXPECT_EQ(Trace.Lines[1], "10 A    1 start@7");
}

TEST_F(RunTest, ObserverSeesTheModelAsDescribed) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 1.5));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 2.5}}));
    auto InEventList = [&](const TCustQueueObj& Record) {
        for (auto* Other : Sim.Ordered())
            if (Other == &Record) return true;
        return false;
    };
    auto Waiting = [&](const TJobName& Name) {
        for (auto* Other : Sim.WaitQueue.Ordered())
            if (Other->JobName == Name) return Other;
        return static_cast<TCustQueueObj*>(nullptr);
    };
    int Calls[4] = {};
    Sim.OnEvent = [&](TCustQueueObj& Record) {
        ++Calls[static_cast<int>(Record.EventKind)];
        EXPECT_FALSE(InEventList(Record));
        switch (Record.EventKind) {
            case TEventKind::Arrival:
                EXPECT_EQ(Record.JobClass->JobCount, std::stoi(Record.JobName.Str().substr(1)));
                EXPECT_EQ(Record.Server, nullptr);
                break;
            case TEventKind::Departure:
                ASSERT_NE(Record.Server, nullptr);
                EXPECT_TRUE(Record.Server->Busy);
                for (auto* Done : Sim.DoneQueue.Ordered()) EXPECT_NE(Done, &Record);
                break;
            case TEventKind::MaxWaitExceeded:
                EXPECT_NE(Waiting(Record.JobName), nullptr);
                break;
            case TEventKind::StartProcess:
                EXPECT_TRUE(Record.Server->Busy);
                EXPECT_EQ(Record.ProcessTime, 2.5);
                if (Record.WaitTime > 0) {
                    EXPECT_EQ(Waiting(Record.JobName), &Record);
                    for (auto* Other : Sim.Ordered())
                        EXPECT_FALSE(Other->JobName == Record.JobName);
                }
                break;
            case TEventKind::DutyStart:
            case TEventKind::DutyEnd:
                ADD_FAILURE() << "a duty change in a model without shifts";
                break;
        }
    };
    Sim.Run(40);
    for (int Count : Calls) EXPECT_GT(Count, 0);
}

TEST_F(RunTest, DetachedObserverIsNotCalledAgain) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, Never));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 0.5}}));
    int Calls = 0;
    Sim.OnEvent = [&](TCustQueueObj&) {
        if (++Calls == 3) Sim.OnEvent = nullptr;
    };
    Sim.Run(50);
    EXPECT_EQ(Calls, 3);
    EXPECT_EQ(Sim.DoneQueue.Count(), 49u);  // the run went on to its end
}

TEST_F(RunTest, StoppedEndsTheLoopAfterTheCurrentEvent) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, Never));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 0.5}}));
    Trace.Attach(Sim);
    auto Record = Sim.OnEvent;
    Sim.OnEvent = [&](TCustQueueObj& Job) {
        Record(Job);
        if (Job.JobName == "A    2" && Job.EventKind == TEventKind::Arrival) Sim.Stopped = true;
    };
    Sim.Run(50);
    // The arrival is finished in full: its start of service is still reported.
    EXPECT_EQ(Trace.Lines.back(), "2 A    2 start@1");
    EXPECT_EQ(Sim.SimTime, 2);
    EXPECT_EQ(Sim.DoneQueue.Count(), 1u);
}

TEST_F(RunTest, ModelCannotBeClearedDuringARun) {
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, Never));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 0.5}}));
    bool Refused = false;
    Sim.OnEvent = [&](TCustQueueObj&) {
        if (Refused) return;
        try {
            Sim.ClearModel();
        } catch (const std::logic_error&) {
            Refused = true;
        }
        EXPECT_THROW(Sim.Run(1), std::logic_error);
    };
    Sim.Run(3);
    EXPECT_TRUE(Refused);
    EXPECT_EQ(Sim.Classes.size(), 1u);
}

TEST_F(RunTest, ARunAfterARunThatEndedBusyRunsAsTheFirst) {
    // The first run ends with both servers in service; the second starts from an empty system
    // with the same seed and must repeat it, not find its servers still taken. More work comes
    // than the two can do, so they end busy whatever the seed draws.
    Sim.AddClass(MakeClass("A", TDistKind::Exponential, 1, Never));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Exponential, 2.5}}));
    Sim.AddServer(MakeServer(2, {{"A", TDistKind::Exponential, 2.5}}));
    Sim.Run(1000);
    const std::size_t Done = Sim.DoneQueue.Count();
    const std::size_t Waiting = Sim.WaitQueue.Count();
    ASSERT_TRUE(Sim.Servers[0]->Busy && Sim.Servers[1]->Busy);
    for (int Again = 0; Again < 2; ++Again) {
        Sim.Run(1000);
        EXPECT_EQ(Sim.DoneQueue.Count(), Done);
        EXPECT_EQ(Sim.WaitQueue.Count(), Waiting);
    }
}

TEST_F(RunTest, SameSeedSameRun) {
    // Two alike servers: which one takes a job changes no time and no count, so only the
    // records show whether that choice repeats too.
    auto Build = [](TSim& S) {
        S.AddClass(MakeClass("A", TDistKind::Exponential, 1, 2));
        S.AddServer(MakeServer(1, {{"A", TDistKind::Uniform, 0.9}}));
        S.AddServer(MakeServer(2, {{"A", TDistKind::Uniform, 0.9}}));
    };
    TSim Other;
    Other.FixedSeed = 1;
    Build(Sim);
    Build(Other);
    Sim.Run(500);
    Other.Run(500);
    ASSERT_EQ(Sim.DoneQueue.Count(), Other.DoneQueue.Count());
    ASSERT_GT(Sim.DoneQueue.Count(), 100u);
    EXPECT_EQ(Sim.SimTime, Other.SimTime);
    EXPECT_EQ(Sim.LastSeed, 1u);
    const auto ServerOf = [](const TCustQueueObj* Job) {
        return Job->Server ? Job->Server->ServerNbr : 0;
    };
    const auto& Mine = Sim.DoneQueue.Ordered();
    const auto& Theirs = Other.DoneQueue.Ordered();
    std::set<std::int32_t> ServersUsed;
    for (std::size_t I = 0; I < Mine.size(); ++I) {
        const TCustQueueObj& A = *Mine[I];
        const TCustQueueObj& B = *Theirs[I];
        EXPECT_EQ(A.JobName.Str(), B.JobName.Str()) << "record " << I;
        EXPECT_EQ(A.EventKind, B.EventKind) << A.JobName.Str();
        EXPECT_EQ(A.EventTime, B.EventTime) << A.JobName.Str();
        EXPECT_EQ(A.ArrivalTime, B.ArrivalTime) << A.JobName.Str();
        EXPECT_EQ(A.WaitTime, B.WaitTime) << A.JobName.Str();
        EXPECT_EQ(A.ProcessTime, B.ProcessTime) << A.JobName.Str();
        EXPECT_EQ(ServerOf(&A), ServerOf(&B)) << A.JobName.Str();
        ServersUsed.insert(ServerOf(&A));
    }
    EXPECT_TRUE(ServersUsed.count(1) && ServersUsed.count(2));
}

// A clock that no longer moves (here a gamma of CV 10^5, whose draws are exact zeros) stops the
// run with the reason instead of spinning on one moment for ever.
TEST(Run, AClockThatStopsMovingEndsTheRunWithTheReason) {
    TSim Sim;
    Sim.FixedSeed = 1;
    Sim.KeepFinished = false;
    Sim.AddClass(
        std::make_unique<TCustomerClass>("A", "A", TDistKind::Gamma, 1, 0, 10, 0, 0, 0, 1e5));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, 0}}));
    try {
        Sim.Run(100);
        ADD_FAILURE() << "the run ended at " << Sim.SimTime;
    } catch (const std::runtime_error& Error) {
        EXPECT_EQ(std::string(Error.what())
                      .rfind("Time cannot advance: the clock stayed at 0 of "
                             "the run length 100 for ",
                             0),
                  0u)
            << Error.what();
    }
    EXPECT_FALSE(Sim.Running());
}

// A time that is no number ends the run with the reason, not silently as if at its length.
TEST(Run, ATimeThatIsNoNumberEndsTheRunWithTheReason) {
    TSim Sim;
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, 10));
    Sim.AddServer(MakeServer(1, {{"A", TDistKind::Constant, std::nan("")}}));
    try {
        Sim.Run(100);
        ADD_FAILURE() << "the run ended at " << Sim.SimTime;
    } catch (const std::runtime_error& Error) {
        // The moment is the clock's when the record came up, which depends on where the list
        // keeps a time that compares with none.
        const std::string Text = Error.what();
        EXPECT_EQ(Text.rfind("Time cannot advance: a time that is no number came up at ", 0), 0u)
            << Text;
        const std::string End =
            " of the run length 100, so the run was stopped (a value of the case is out of range "
            "for its distribution)";
        ASSERT_GE(Text.size(), End.size()) << Text;
        EXPECT_EQ(Text.substr(Text.size() - End.size()), End) << Text;
    }
    EXPECT_FALSE(Sim.Running());
}

}  // namespace
