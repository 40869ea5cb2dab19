// The result tables gathered as the run goes equal the tables computed afterwards from the
// stored finished-job records, cell for cell and to the last bit of every sum: on random cases
// (seeds, classes, protocols, give-ups), on constant-time cases full of equal times, and on
// runs that end with jobs waiting and in service.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "results/ExactSum.h"
#include "results/ResultTables.h"
#include "results/RunStatistics.h"
#include "results/reference/RecordTables.h"

namespace {

struct TClassSpec {
    const char* Letter;
    TDistKind Dist;
    double Mean;
    double MaxWait;
};
struct TLineSpec {
    int Server;
    const char* Letter;
    TDistKind Dist;
    double Mean;
    bool TimeFirst;
};
struct TCaseSpec {
    const char* Name;
    std::vector<TClassSpec> Classes;
    std::vector<TLineSpec> Lines;
    double RunLength;
    std::uint64_t Seed;
};

void Build(TSim& Sim, const TCaseSpec& Spec) {
    double Money = 0.25;
    for (const TClassSpec& C : Spec.Classes) {
        Sim.AddClass(std::make_unique<TCustomerClass>(C.Letter, "Class", C.Dist, C.Mean, 0,
                                                      C.MaxWait, Money, Money * 0.3, Money * 2));
        Money += 0.7;
    }
    for (const TLineSpec& L : Spec.Lines) {
        TServer* Server = Sim.FindServer(L.Server);
        if (!Server) {
            Sim.AddServer(std::make_unique<TServer>(L.Server, "Server"));
            Server = Sim.Servers.back().get();
        }
        Server->AddLine(L.Letter, L.Dist, L.Mean, 0, 0.1 * L.Server + 0.05,
                        L.TimeFirst ? "Time first" : "Class first");
    }
}

bool SameBits(double A, double B) { return std::memcmp(&A, &B, sizeof A) == 0; }

std::vector<TTextRow> AllRows(const TJobDetailList& List) {
    std::vector<TTextRow> Rows;
    for (int Row = 0; Row < List.RowCount(); ++Row) Rows.push_back(List.Row(Row));
    return Rows;
}

std::vector<TTextRow> AllRows(const TStringTable& Table) {
    std::vector<TTextRow> Rows;
    for (int Row = 0; Row < Table.RowCount(); ++Row) Rows.push_back(Table.Row(Row));
    return Rows;
}

// Runs the case once with the records kept and the statistics subscribed, then compares.
void ExpectStreamedEqualsStored(const TCaseSpec& Spec, bool Stop = false) {
    SCOPED_TRACE(Spec.Name);
    TSim Sim;
    Build(Sim, Spec);
    Sim.FixedSeed = Spec.Seed;
    TRunStatistics Statistics(true);
    Sim.Subscribe(Statistics);
    if (Stop) {
        // A stop request after a few hundred jobs, as the Stop button gives it.
        struct TStopper : TSimMonitor {
            TSim* Sim = nullptr;
            int Left = 400;
            void Departed(const TCustQueueObj&, double) override {
                if (--Left == 0) Sim->Stopped = true;
            }
        } Stopper;
        Stopper.Sim = &Sim;
        Sim.Subscribe(Stopper);
        Sim.Run(Spec.RunLength);
        Sim.Unsubscribe(Stopper);
        ASSERT_LT(Sim.SimTime, Sim.EndTime);
        EXPECT_TRUE(Statistics.Stopped());
    } else {
        Sim.Run(Spec.RunLength);
        EXPECT_FALSE(Statistics.Stopped());
    }

    const TGeneralSums Stored = GeneralSumsOf(Sim);
    const TGeneralSums Streamed = Statistics.GeneralSums();
    EXPECT_EQ(Streamed.Jobs, Stored.Jobs);
    EXPECT_EQ(Streamed.Jobs, Sim.DoneQueue.Count());
    for (auto [A, B, What] :
         {std::tuple{Streamed.Wait, Stored.Wait, "wait"},
          {Streamed.Process, Stored.Process, "process"},
          {Streamed.Profit, Stored.Profit, "profit"},
          {Streamed.GiveUp, Stored.GiveUp, "give-up cost"},
          {Streamed.WaitCost, Stored.WaitCost, "waiting cost"},
          {Streamed.ServerCost, Stored.ServerCost, "server cost"},
          {Streamed.Shares.NoWait, Stored.Shares.NoWait, "no-wait share"},
          {Streamed.Shares.NoService, Stored.Shares.NoService, "no-service share"},
          {Streamed.Length, Stored.Length, "length"}})
        EXPECT_TRUE(SameBits(A, B)) << What << ": " << A << " streamed, " << B << " stored";

    TResultTables FromRecords;
    ShowResults(FromRecords, Sim);
    TResultTables AsTheRunWent;
    AsTheRunWent.ShowResults(Statistics);
    EXPECT_EQ(AllRows(AsTheRunWent.JobSumryGrid), AllRows(FromRecords.JobSumryGrid));
    EXPECT_EQ(AllRows(AsTheRunWent.GeneralSumryGrid), AllRows(FromRecords.GeneralSumryGrid));
    EXPECT_EQ(AllRows(AsTheRunWent.ServerSumryGrid), AllRows(FromRecords.ServerSumryGrid));
    EXPECT_EQ(AllRows(AsTheRunWent.DetailGrid), AllRows(FromRecords.DetailGrid));
    EXPECT_EQ(AsTheRunWent.RunNote, FromRecords.RunNote);
}

constexpr auto Exp = TDistKind::Exponential;
constexpr auto Uni = TDistKind::Uniform;
constexpr auto Con = TDistKind::Constant;
constexpr double Never = 1e18;

TEST(StreamedTables, EqualStoredTablesOnRandomCases) {
    const std::vector<TCaseSpec> Cases = {
        {"M/M/1 busy", {{"A", Exp, 1.1, Never}}, {{1, "A", Exp, 1, true}}, 3000, 1},
        {"M/M/2 with give-ups",
         {{"A", Exp, 0.55, 2}},
         {{1, "A", Exp, 1, true}, {2, "A", Exp, 1, true}},
         3000,
         2},
        {"two classes, Class first, give-ups",
         {{"A", Exp, 2, 3}, {"B", Exp, 1.5, 8}},
         {{1, "A", Exp, 1, false}, {1, "B", Uni, 1.2, false}, {2, "B", Exp, 0.8, false}},
         4000,
         3},
        {"three classes, mixed protocols",
         {{"C", Uni, 1.2, 4}, {"A", Exp, 2, Never}, {"B", Con, 3, 1}},
         {{3, "A", Exp, 1, true},
          {3, "C", Con, 0.5, true},
          {1, "B", Uni, 2, false},
          {1, "A", Exp, 1.5, false},
          {2, "C", Exp, 1, false}},
         5000,
         4},
        {"overloaded, Class first",
         {{"A", Exp, 1, Never}, {"B", Exp, 1, Never}},
         {{1, "A", Exp, 0.9, false}, {1, "B", Exp, 0.9, false}},
         2000,
         5},
        {"zero maximum wait",
         {{"A", Exp, 0.5, 0}, {"B", Exp, 0.7, 0.5}},
         {{1, "A", Exp, 1, true}, {1, "B", Exp, 1, true}, {2, "B", Uni, 0.5, true}},
         2000,
         6},
        // Long enough that the entries kept behind the B line fill many blocks, which are
        // settled, given back and cut at the end across their edges.
        {"overloaded for long, Class first",
         {{"A", Exp, 1, Never}, {"B", Exp, 1, Never}},
         {{1, "A", Exp, 0.8, false}, {1, "B", Exp, 0.8, false}},
         20000,
         8},
        {"idle server numbered high",
         {{"A", Exp, 3, Never}},
         {{9, "A", Exp, 1, true}, {4, "A", Exp, 1, true}, {7, "A", Exp, 1, true}},
         1000,
         7},
    };
    for (const TCaseSpec& Spec : Cases)
        for (std::uint64_t Seed : {Spec.Seed, Spec.Seed + 100, Spec.Seed + 1000}) {
            TCaseSpec Seeded = Spec;
            Seeded.Seed = Seed;
            ExpectStreamedEqualsStored(Seeded);
        }
}

// Constant times put many events on one instant: ties among arrivals, starts and ends, give-ups
// at the moment of arrival, jobs of equal arrival time that finish in either order.
TEST(StreamedTables, EqualStoredTablesOnConstantTimeCases) {
    const std::vector<TCaseSpec> Cases = {
        {"ties between two classes",
         {{"A", Con, 2, 3}, {"B", Con, 3, 1}},
         {{1, "A", Con, 5, false}, {1, "B", Con, 4, false}, {2, "B", Con, 6, true}},
         200,
         1},
        {"give-up on arrival",
         {{"A", Con, 1, 0}, {"B", Con, 0.5, 0}},
         {{1, "A", Con, 0.75, true}, {2, "B", Con, 1.25, true}},
         50.25,
         1},
        {"overloaded line", {{"A", Con, 1, 4}}, {{1, "A", Con, 3, true}}, 97.5, 1},
        {"zero process time", {{"A", Con, 2, 10}}, {{1, "A", Con, 0, true}}, 40, 1},
        {"Time first on equal waits",
         {{"A", Con, 3, 100}, {"B", Con, 2, 100}},
         {{1, "A", Con, 4, true}, {1, "B", Con, 2, true}},
         1000,
         1},
    };
    for (const TCaseSpec& Spec : Cases) ExpectStreamedEqualsStored(Spec);
}

// Jobs still waiting and in service at the end count in no share and no detail row: the last
// arrivals of this case are all unfinished, some waiting, two in service.
TEST(StreamedTables, LeaveOutJobsStillWaitingOrInServiceAtTheEnd) {
    const TCaseSpec Spec = {"ends with a queue",
                            {{"A", Con, 0.8, Never}},
                            {{1, "A", Con, 1.5, true}, {2, "A", Con, 2.5, true}},
                            100,
                            1};
    ExpectStreamedEqualsStored(Spec);
    TSim Sim;
    Build(Sim, Spec);
    TRunStatistics Statistics;
    Sim.Subscribe(Statistics);
    Sim.Run(Spec.RunLength);
    ASSERT_GT(Sim.WaitQueue.Count(), 5u);
    int InService = 0;
    for (const auto& Server : Sim.Servers) InService += Server->Busy ? 1 : 0;
    EXPECT_EQ(InService, 2);
    const std::vector<TJobCount> Counts = Statistics.JobCounts();
    ASSERT_EQ(Counts.size(), 1u);
    EXPECT_EQ(static_cast<std::size_t>(Counts[0].Waiting), Sim.WaitQueue.Count());
    EXPECT_EQ(static_cast<std::size_t>(Counts[0].Total), Sim.DoneQueue.Count());
}

TEST(StreamedTables, EqualStoredTablesOnAStoppedRun) {
    ExpectStreamedEqualsStored(
        {"stopped", {{"A", Exp, 0.6, 3}}, {{1, "A", Exp, 1, true}, {2, "A", Exp, 1, true}}, 1e6, 9},
        true);
}

TEST(ExactSum, TheOrderOfTheTermsDoesNotMatter) {
    std::mt19937_64 Random(5);
    std::uniform_real_distribution<double> Uniform(-1, 1);
    std::vector<double> Terms;
    for (int I = 0; I < 20000; ++I)
        Terms.push_back(std::ldexp(Uniform(Random), static_cast<int>(Random() % 120) - 60));
    TExactSum Forward, Backward, Shuffled;
    for (double X : Terms) Forward.Add(X);
    for (auto It = Terms.rbegin(); It != Terms.rend(); ++It) Backward.Add(*It);
    std::shuffle(Terms.begin(), Terms.end(), Random);
    for (double X : Terms) Shuffled.Add(X);
    EXPECT_TRUE(SameBits(Forward.Value(), Backward.Value()));
    EXPECT_TRUE(SameBits(Forward.Value(), Shuffled.Value()));
}

TEST(ExactSum, IsExactUntilRoundedOnce) {
    TExactSum Sum;
    for (double X : {1e16, 1.0, 1.0, -1e16}) Sum.Add(X);
    EXPECT_EQ(Sum.Value(), 2.0);  // a plain sum gives 0
    TExactSum Tenths;
    for (int I = 0; I < 10; ++I) Tenths.Add(0.1);
    EXPECT_EQ(Tenths.Value(), 1.0);  // ten times the double nearest 0.1, rounded once
    TExactSum Tie;                   // 2^53 + 1 lies halfway between two doubles: to even
    Tie.Add(9007199254740992.0);
    Tie.Add(1.0);
    EXPECT_EQ(Tie.Value(), 9007199254740992.0);
    Tie.Add(1e-300);
    EXPECT_EQ(Tie.Value(), 9007199254740994.0);
    TExactSum Negative;
    Negative.Add(-2.5);
    Negative.Add(0.25);
    EXPECT_EQ(Negative.Value(), -2.25);
    EXPECT_EQ(TExactSum().Value(), 0.0);
}

}  // namespace
