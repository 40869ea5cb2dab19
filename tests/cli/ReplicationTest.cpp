// Replications and their statistics: seeds, the Student t quantile, the confidence interval,
// failures inside a worker, and the numbers behind the general summary's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <stdexcept>

#include "results/GeneralSummary.h"
#include "results/ServerSummary.h"
#include "results/TextForms.h"
#include "results/reference/RecordTables.h"
#include "session/Replications.h"
#include "session/RunSession.h"
#include "session/SummaryNumbers.h"

namespace {

// Builds the model for the tests here that run one. RunReplications takes it as a callback and
// fills an engine with it for each replication, while the summary tests call it on an engine of
// their own.
void TwoServers(TSim& Sim) {
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Walk-in", TDistKind::Exponential, 1.0, 0, 4,
                                                  3, 0.2, 1.5));
    // Server 2 goes in before server 1, so that the order in the model differs from the order of
    // the numbers. The utilisation checks at the end need this to tell the two orders apart.
    for (int Nbr : {2, 1}) {
        auto Server = std::make_unique<TServer>(Nbr, "Desk");
        Server->AddLine("A", TDistKind::Exponential, 1.6, 0, 0.5, "Time first");
        Sim.AddServer(std::move(Server));
    }
}

}  // namespace

TEST(Replications, SeedsComeFromTheBaseSeedAndTheIndexAlone) {
    // Replication 0 runs on the base seed itself.
    EXPECT_EQ(ReplicationSeed(1234, 0), 1234u);
    std::set<std::uint64_t> Seeds;
    // Neighbouring bases must not share seeds. Simply adding the index to the base would give only
    // the values 0 to 101 here, 102 different seeds instead of 300.
    for (std::uint64_t Base : {0ull, 1ull, 2ull})
        for (int I = 0; I < 100; ++I) Seeds.insert(ReplicationSeed(Base, I));
    EXPECT_EQ(Seeds.size(), 300u);
    // A printed seed must repeat its replication in a later version of the program too, so the
    // derivation is pinned to a known value.
    EXPECT_EQ(ReplicationSeed(5, 17), 8175010589844369410ull);
    EXPECT_NE(ReplicationSeed(5, 1), ReplicationSeed(5, 2));
}

TEST(Replications, StudentQuantile) {
    // Pairs of degrees of freedom and the 0.975 quantile, which falls towards the normal
    // distribution's 1.96 as the degrees grow.
    const std::vector<std::pair<int, double>> Cases = {{1, 12.7062}, {2, 4.3027},   {9, 2.2622},
                                                       {30, 2.0423}, {31, 2.0395},  {40, 2.0211},
                                                       {60, 2.0003}, {120, 1.9799}, {1000, 1.9623}};
    for (const auto& [Df, T] : Cases) EXPECT_NEAR(StudentT975(Df), T, 1e-4) << Df;
    // A single value leaves 0 degrees of freedom, for which no quantile exists.
    EXPECT_TRUE(std::isnan(StudentT975(0)));
}

TEST(Replications, MeanAndHalfWidthSkipMissingValues) {
    // The NaN counts neither in the sum nor in the number of values. The squared deviations of 1
    // to 5 from 3 add up to 10, so the variance is 10 / 4 = 2.5, and with 4 degrees of freedom the
    // half-width is 2.7764 * 0.7071, about 1.963.
    const TMeanCI Five = MeanWithCI({1, 2, 3, std::nan(""), 4, 5});
    EXPECT_EQ(Five.Count, 5);
    EXPECT_DOUBLE_EQ(Five.Mean, 3);
    EXPECT_NEAR(Five.HalfWidth, 2.7764 * std::sqrt(2.5) / std::sqrt(5.0), 1e-4);

    // One value has a mean but no spread to estimate, so its half-width is NaN and not 0, which
    // would read as an exact result.
    const TMeanCI One = MeanWithCI({7});
    EXPECT_EQ(One.Count, 1);
    EXPECT_EQ(One.Mean, 7);
    EXPECT_TRUE(std::isnan(One.HalfWidth));
    const TMeanCI None = MeanWithCI({std::nan("")});
    EXPECT_EQ(None.Count, 0);
    EXPECT_TRUE(std::isnan(None.Mean));

    // Equal values do have a spread, and it is 0: this is a real half-width, unlike the NaN of a
    // single value.
    EXPECT_EQ(MeanWithCI({2, 2, 2}).HalfWidth, 0);
}

TEST(Replications, FiguresAreStoredByIndexWhateverTheThreads) {
    // Runs one and the same plan on the given number of threads and returns what the callback saw,
    // so that whole runs can be compared with ==.
    auto Run = [](int Threads) {
        TReplicationPlan Plan;
        Plan.Count = 7;
        Plan.Threads = Threads;
        Plan.BaseSeed = 77;
        Plan.RunLength = 300;
        // Each replication's index, finished jobs and seed, read from its engine.
        std::vector<std::vector<double>> Seen(7);
        Plan.KeepRecords = true;
        const TReplicationResults Results = RunReplications(
            Plan, TwoServers,
            AfterRun([&](TRunSession& Session, int Index, TReplicationFigures& Figures) {
                const TSim& Sim = Session.Sim();
                EXPECT_EQ(Figures.FinishedJobs, Sim.DoneQueue.Count());
                // Workers write here at the same time without a lock. That works because Seen has
                // its full size beforehand and each index touches only its own element.
                Seen[static_cast<std::size_t>(Index)] = {static_cast<double>(Index),
                                                         static_cast<double>(Sim.DoneQueue.Count()),
                                                         static_cast<double>(Sim.LastSeed)};
            }));
        // The returned figures must sit at the same index as the engine they were taken from.
        for (std::size_t I = 0; I < Results.size(); ++I)
            EXPECT_EQ(Results[I]->FinishedJobs, Seen[I][1]);
        return Seen;
    };
    const auto One = Run(1);
    ASSERT_EQ(One.size(), 7u);
    for (int I = 0; I < 7; ++I) {
        EXPECT_EQ(One[I][0], I);
        // A 64-bit seed may lose its low digits as a double. Both sides are converted in the same
        // way, so they still compare equal.
        EXPECT_EQ(One[I][2], static_cast<double>(ReplicationSeed(77, I)));
    }
    // Seven replications do not divide evenly among 3 threads, and with 7 there can be one for
    // each. Neither may change a number.
    EXPECT_EQ(Run(3), One);
    EXPECT_EQ(Run(7), One);
}

TEST(Replications, AFailureInAWorkerReachesTheCaller) {
    TReplicationPlan Plan;
    Plan.Count = 6;
    Plan.Threads = 3;
    Plan.RunLength = 10;
    // Atomic because the workers count up while they run side by side.
    std::atomic<int> Finished{0};
    Plan.Finished = &Finished;
    EXPECT_THROW(RunReplications(Plan, TwoServers,
                                 AfterRun([](TRunSession&, int Index, TReplicationFigures&) {
                                     if (Index == 2) throw std::runtime_error("measure failed");
                                 })),
                 std::runtime_error);
    // The failed replication does not count as finished, so 5 is the most that can be reached,
    // however the threads were timed.
    EXPECT_LT(Finished, 6);
}

TEST(Replications, DealtInAnyOrderEachGivesTheFiguresOfItsIndex) {
    // Another process may hand a process's threads the replications in any order and with gaps
    // (the others run those): each keeps the figures of its own index, and no more are taken
    // once one failed.
    TReplicationPlan Plan;
    // Places count from 0 within the plan and indices from First: place 0 is replication 4 and
    // place 8 is replication 12.
    Plan.First = 4;
    Plan.Count = 9;
    Plan.BaseSeed = 21;
    Plan.RunLength = 200;
    // The reference: the whole plan run in the ordinary way, with its results at their places.
    const TReplicationResults All = RunReplications(Plan, TwoServers);
    for (const int Threads : {1, 3}) {
        Plan.Threads = Threads;
        std::vector<int> Places = {8, 2, 5, 0, 7};
        std::mutex Lock;
        // Hands out the next place, or -1 when none is left. Several workers call it at once,
        // hence the lock around looking at the list and shortening it.
        auto Deal = [&] {
            const std::lock_guard<std::mutex> Guard(Lock);
            if (Places.empty()) return -1;
            const int Place = Places.front();
            Places.erase(Places.begin());
            return Place;
        };
        std::vector<int> Seen;
        for (const TDealtReplication& Run : RunDealtReplications(Plan, Deal, TwoServers)) {
            ASSERT_TRUE(Run.Figures);
            EXPECT_EQ(Run.Figures->General, All[Run.Place]->General) << Run.Place;
            Seen.push_back(Run.Place);
        }
        // With several threads the order of the results is not fixed, so only the set of places is
        // compared.
        std::sort(Seen.begin(), Seen.end());
        EXPECT_EQ(Seen, (std::vector<int>{0, 2, 5, 7, 8}));

        Places = {3, 1, 6, 4, 0};  // replication 4 + 3 fails
        EXPECT_THROW(
            RunDealtReplications(Plan, Deal, TwoServers,
                                 AfterRun([](TRunSession&, int Index, TReplicationFigures&) {
                                     if (Index == 4 + 3) throw std::runtime_error("measure failed");
                                 })),
            std::runtime_error);
        // One thread takes none after the failing one (the first handed out).
        if (Threads == 1) {
            // Five places were dealt and only the 3 in front was taken. With three threads the
            // others may have taken more before the failure, so no number can be expected there.
            EXPECT_EQ(Places.size(), 4u);
        }
    }
}

TEST(SummaryNumbers, FormattedTheyGiveTheGeneralSummaryTexts) {
    TSim Sim;
    TwoServers(Sim);
    Sim.FixedSeed = 3;
    Sim.Run(500);
    const auto Numbers = GeneralSummaryNumbers(GeneralSumsOf(Sim));
    const auto Texts = GeneralSummaryValues(Sim);
    // One pair for each row, in row order, passed on to FormatNumber. A row added to the summary
    // needs its pair here.
    const int Precision[GeneralSummaryRowCount][2] = {{5, 2}, {5, 2}, {5, 2}, {5, 2}, {5, 2},
                                                      {5, 2}, {5, 1}, {3, 1}, {7, 2}, {7, 2},
                                                      {7, 2}, {7, 2}, {7, 2}};
    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row)
        EXPECT_EQ(FormatNumber(Numbers[Row], Precision[Row][0], Precision[Row][1]), Texts[Row])
            << GeneralSummaryLabels[Row];

    // Utilisations in model order (server 2 first), whatever order the table shows them in.
    const auto Utilisations = ServerUtilisations(Sim, TallyServers(Sim));
    ASSERT_EQ(Utilisations.size(), 2u);
    EXPECT_EQ(Utilisations[0].ServerNbr, 2);
    EXPECT_EQ(Utilisations[1].ServerNbr, 1);
    for (const TServerTally& Tally : TallyServers(Sim)) {
        // The tallies may come in another order than the utilisations, so they are matched by
        // server number and not by position.
        const auto& U = Tally.ServerNbr == 2 ? Utilisations[0] : Utilisations[1];
        // Busy time as a share of the simulated time: 120 busy out of 480 would be 25.
        EXPECT_DOUBLE_EQ(U.Percent, Tally.BusyTime / Sim.SimTime * 100);
    }
}

TEST(SummaryNumbers, NoFinishedJobLeavesTheAveragesWithoutValue) {
    TSim Sim;
    TwoServers(Sim);
    Sim.FixedSeed = 1;
    // So short a run that no job can be expected to finish; the assertion below makes sure of it
    // before the averages are looked at.
    Sim.Run(1e-9);
    ASSERT_EQ(Sim.DoneQueue.Count(), 0u);
    const auto Numbers = GeneralSummaryNumbers(GeneralSumsOf(Sim));
    // Row 0 has a true value of 0 without jobs, while rows 3 to 5 would divide by the number of
    // jobs and so must be NaN.
    EXPECT_EQ(Numbers[0], 0);
    for (int Row : {3, 4, 5}) EXPECT_TRUE(std::isnan(Numbers[Row])) << Row;
}
