// The memory watch over every run: with a budget a test makes tiny, a line that grows without
// end stops as Stop stops it, keeps its results and says why; replications stop as well.
#include <gtest/gtest.h>

#include <stdexcept>

#include "CaseFixtures.h"
#include "case/BuildModel.h"
#include "results/ResultTables.h"
#include "session/MemoryWatch.h"
#include "session/Replications.h"
#include "session/RunSession.h"

namespace {

// Twice as much work arriving as the server can do, and nobody gives up: the line grows for
// ever, by a record for each job that comes.
TCaseTables GrowingLine() {
    TCaseTables Tables;
    Tables.Class({"A", "", "Exponential", "1", "", "1e300", "0", "0", "0"});
    Tables.Line({"1", "S", "A", "Exponential", "2", "", "0", "Time first"});
    return Tables;
}

TEST(MemoryWatch, StopsARunThatWouldExhaustTheMemoryAndKeepsItsResults) {
    const TMemoryBudgetForTest Tiny(0);
    const TCaseTables Tables = GrowingLine();
    TSim Sim;
    TRunSession Session(Sim);
    ASSERT_EQ(Session.Prepare(Tables.Custgrid, Tables.Servergrid, 3, TFormatSettings{}), "");
    Session.Seed = 1;
    Session.Run(1e9);
    const TRunStatistics& Statistics = Session.Statistics();
    ASSERT_TRUE(Statistics.Stopped());
    EXPECT_LT(Sim.SimTime, 1e9);
    EXPECT_GT(Statistics.FinishedJobs(), 0u);
    EXPECT_EQ(Statistics.StopReason(), MemoryStopText);
    TResultTables Results;
    Results.ShowResults(Session.Statistics(), TFormatSettings{});
    EXPECT_EQ(Results.RunNote.rfind("Stopped at ", 0), 0u);
    const std::string Tail = " of 1,000,000,000.00: the run was about to exhaust the memory";
    ASSERT_GT(Results.RunNote.size(), Tail.size());
    EXPECT_EQ(Results.RunNote.substr(Results.RunNote.size() - Tail.size()), Tail)
        << Results.RunNote;
    // The model stays as it was: the next run, with room, goes to its end and says nothing.
    Session.Run(1000);
    EXPECT_FALSE(Session.Statistics().Stopped());
    EXPECT_EQ(Session.Statistics().StopReason(), "");
}

TEST(MemoryWatch, StopsReplicationsAndSaysWhy) {
    const TMemoryBudgetForTest Tiny(0);
    const TCaseTables Tables = GrowingLine();
    TReplicationPlan Plan;
    Plan.Count = 3;
    Plan.Threads = 2;
    Plan.BaseSeed = 1;
    Plan.RunLength = 1e9;
    auto Build = [&](TSim& Sim) { BuildModel(Sim, Tables.Custgrid, Tables.Servergrid, 3); };
    TReplicationStop Stop;
    Plan.Stop = &Stop;
    for (const auto& Figures : RunReplications(Plan, Build))
        EXPECT_FALSE(Figures.has_value());  // a stopped replication gives none
    EXPECT_TRUE(Stop.Requested());
    EXPECT_TRUE(Stop.MemoryExhausted());
    // Without a stop to go through, the replications fail with the reason rather than give the
    // figures of part of a run.
    Plan.Stop = nullptr;
    Plan.Count = 1;
    EXPECT_THROW(RunReplications(Plan, Build), std::runtime_error);
}

}  // namespace
