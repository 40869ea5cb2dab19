// Service levels on the hand-worked constant-time run (ties, a class with a single job), the
// same figures with and without the per-job rows, and the sketch's error bound against the
// exact percentiles of long random runs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "HandWorkedRun.h"
#include "results/ServiceLevels.h"
#include "results/reference/RecordTables.h"

namespace {

const TFormatSettings Point{".", ",", ":"};

// The served jobs of the hand-worked run: A1 (wait 0, in system 3), A2 (1, 4), B1 (0, 6),
// A3 (2, 5), A4 (3, 6); A5 gave up. Nearest rank of 5 values: 50% is the 3rd, 90% and above
// the 5th; of A's 4 values, the 2nd and the 4th; B has one job, so every percentile is it.
TEST(ServiceLevels, HandWorkedRunWithTiesAndASingleJob) {
    TRunCollector Collector(1.0);
    THandWorkedRun Run(&Collector);
    TJobDetailList Rows;
    FillJobDetails(Rows, Run.Sim, Point);
    const TServiceLevels Levels = ServiceLevelsOf(Collector, &Rows, 1.0);
    ASSERT_TRUE(Levels.Exact);
    ASSERT_EQ(Levels.Rows.size(), 3u);
    const TServiceFigures& All = Levels.Rows[0];
    const TServiceFigures& A = Levels.Rows[1];
    const TServiceFigures& B = Levels.Rows[2];
    EXPECT_EQ(A.Letter, "A");
    EXPECT_EQ(B.Letter, "B");

    EXPECT_EQ(All.Served, 5u);
    EXPECT_EQ(All.Wait, (std::array<double, 4>{1, 3, 3, 3}));
    EXPECT_EQ(All.System, (std::array<double, 4>{5, 6, 6, 6}));  // the tie at the top
    EXPECT_EQ(A.Wait, (std::array<double, 4>{1, 3, 3, 3}));
    EXPECT_EQ(A.System, (std::array<double, 4>{4, 6, 6, 6}));
    EXPECT_EQ(B.Wait, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(B.System, (std::array<double, 4>{6, 6, 6, 6}));
    EXPECT_EQ(All.MaxWait, 3);  // the job that gave up after 3 is not a served job
    EXPECT_EQ(B.MaxWait, 0);

    // At 10 A4 and A5 wait, and B2, which server 2 takes only at 11; at the end A7, B3, A8.
    EXPECT_EQ(All.MaxWaiting, 3);
    EXPECT_EQ(A.MaxWaiting, 2);
    EXPECT_EQ(B.MaxWaiting, 1);

    // Waited at most 1: A1, A2, B1 of 5; A1, A2 of 4; B1 of 1. Gave up: A5 of 6 finished.
    EXPECT_DOUBLE_EQ(All.WithinTarget, 3.0 / 5);
    EXPECT_DOUBLE_EQ(A.WithinTarget, 2.0 / 4);
    EXPECT_DOUBLE_EQ(B.WithinTarget, 1.0);
    EXPECT_DOUBLE_EQ(All.GaveUpShare, 1.0 / 6);
    EXPECT_DOUBLE_EQ(A.GaveUpShare, 1.0 / 5);
    EXPECT_DOUBLE_EQ(B.GaveUpShare, 0.0);

    const TTextRows Text = ServiceLevelRows(Levels, Point);
    EXPECT_EQ(Text[0], (TTextRow{"Figure", "All", "A", "B"}));
    EXPECT_EQ(Text[1], (TTextRow{"Served jobs", "5", "4", "1"}));
    EXPECT_EQ(Text[3], (TTextRow{"Waiting time 90%", "3.00", "3.00", "0.00"}));
    EXPECT_EQ(Text[Text.size() - 2], (TTextRow{"Waited at most 1", "60.0%", "50.0%", "100.0%"}));
    EXPECT_EQ(Text.back(), (TTextRow{"Gave up", "16.7%", "20.0%", "0.0%"}));
}

TEST(ServiceLevels, WithoutRowsTheSketchIsWithinItsBoundAndTheCountsStayExact) {
    TRunCollector Collector(1.0);
    THandWorkedRun Run(&Collector);
    const TServiceLevels Levels = ServiceLevelsOf(Collector, nullptr, 1.0);
    EXPECT_FALSE(Levels.Exact);
    const std::array<double, 4> Exact = {5, 6, 6, 6};
    for (std::size_t I = 0; I < 4; ++I)
        EXPECT_LE(std::abs(Levels.Rows[0].System[I] - Exact[I]),
                  Exact[I] * TQuantileSketch::RelativeError);
    EXPECT_EQ(Levels.Rows[2].Wait[0], 0);  // zero waits are exact
    EXPECT_DOUBLE_EQ(Levels.Rows[0].WithinTarget, 3.0 / 5);
    EXPECT_EQ(Levels.Rows[0].MaxWait, 3);
    // A target the run did not count has no value without the rows.
    EXPECT_TRUE(std::isnan(ServiceLevelsOf(Collector, nullptr, 2.0).Rows[0].WithinTarget));
    EXPECT_EQ(ServiceLevelRows(ServiceLevelsOf(Collector, nullptr, std::nullopt)).size(), 12u);
}

TEST(ServiceLevels, ASingleJob) {
    // One job arrives at 5 and is served until 7; the next arrives at 10, past the end, and is
    // still in service.
    TSim Sim;
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Only", TDistKind::Constant, 5.0, 0.0, 100.0,
                                                  0.0, 0.0, 0.0));
    auto Server = std::make_unique<TServer>(1, "Desk");
    Server->AddLine("A", TDistKind::Constant, 2, 0, 0, "Time first");
    Sim.AddServer(std::move(Server));
    TRunCollector Collector(0.0);
    Sim.Subscribe(Collector);
    Sim.Run(8);
    TJobDetailList Rows;
    FillJobDetails(Rows, Sim, Point);
    for (const TJobDetailList* With : std::vector<const TJobDetailList*>{&Rows, nullptr}) {
        const TServiceLevels Levels = ServiceLevelsOf(Collector, With, 0.0);
        ASSERT_EQ(Levels.Rows.size(), 2u);  // all and the one class
        for (const TServiceFigures& F : Levels.Rows) {
            EXPECT_EQ(F.Served, 1u);
            EXPECT_EQ(F.Wait, (std::array<double, 4>{0, 0, 0, 0}));
            // The sketch clamps to the exact extremes, so a single value comes back exactly.
            EXPECT_EQ(F.System, (std::array<double, 4>{2, 2, 2, 2}));
            EXPECT_EQ(F.MaxWaiting, 0);
            EXPECT_DOUBLE_EQ(F.WithinTarget, 1.0);
        }
    }
}

TEST(ServiceLevels, NoServedJobShowsNoValue) {
    TSim Sim;
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Only", TDistKind::Constant, 5.0, 0.0, 100.0,
                                                  0.0, 0.0, 0.0));
    auto Server = std::make_unique<TServer>(1, "Desk");
    Server->AddLine("A", TDistKind::Constant, 2, 0, 0, "Time first");
    Sim.AddServer(std::move(Server));
    TRunCollector Collector(3.0);
    Sim.Subscribe(Collector);
    Sim.Run(4);
    const TTextRows Text = ServiceLevelRows(ServiceLevelsOf(Collector, nullptr, 3.0), Point);
    EXPECT_EQ(Text[1], (TTextRow{"Served jobs", "0", "0"}));
    EXPECT_EQ(Text[2], (TTextRow{"Waiting time 50%", "-", "-"}));
    EXPECT_EQ(Text.back(), (TTextRow{"Gave up", "-", "-"}));
}

// Two classes sharing two servers, exponential times and give-ups: waits spread over several
// orders of magnitude, with many exact zeros.
void BuildRandomCase(TSim& Sim, double MaxWait) {
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "A", TDistKind::Exponential, 1.0, 0.0,
                                                  MaxWait, 0.0, 0.0, 0.0));
    Sim.AddClass(std::make_unique<TCustomerClass>("B", "B", TDistKind::Uniform, 2.5, 0.0, MaxWait,
                                                  0.0, 0.0, 0.0));
    for (int Nbr = 1; Nbr <= 2; ++Nbr) {
        auto Server = std::make_unique<TServer>(Nbr, "S");
        Server->AddLine("A", TDistKind::Exponential, 1.2, 0, 0, "Class first");
        Server->AddLine("B", TDistKind::Uniform, 1.5, 0, 0, "Class first");
        Sim.AddServer(std::move(Server));
    }
}

TEST(ServiceLevels, SketchWithinItsBoundOfTheExactValuesOnLongRandomRuns) {
    for (const std::uint64_t Seed : {1u, 2u, 3u}) {
        TSim Sim;
        BuildRandomCase(Sim, Seed == 3 ? 1e18 : 6.0);
        Sim.FixedSeed = Seed;
        TRunCollector Collector;
        Sim.Subscribe(Collector);
        Sim.Run(100000);
        TJobDetailList Rows;
        FillJobDetails(Rows, Sim, Point);
        const TServiceLevels Exact = ServiceLevelsOf(Collector, &Rows, std::nullopt);
        const TServiceLevels Sketch = ServiceLevelsOf(Collector, nullptr, std::nullopt);

        // The exact values, again, by sorting copies of the rows' values.
        for (std::size_t P = 0; P < Exact.Rows.size(); ++P) {
            const TLetter& Letter = Exact.Rows[P].Letter;
            std::vector<double> Waits, Systems;
            Rows.ForEachJob([&](std::uint32_t L, double Wait, double Process, bool Served) {
                if (!Served || (!Letter.empty() && Rows.Letters()[L] != Letter)) return;
                Waits.push_back(Wait);
                Systems.push_back(Wait + Process);
            });
            ASSERT_GT(Waits.size(), 10000u);
            std::sort(Waits.begin(), Waits.end());
            std::sort(Systems.begin(), Systems.end());
            for (std::size_t I = 0; I < ServicePercentiles.size(); ++I) {
                const auto Rank = TQuantileSketch::RankOf(ServicePercentiles[I], Waits.size());
                const double Wait = Waits[Rank - 1];
                const double System = Systems[Rank - 1];
                EXPECT_EQ(Exact.Rows[P].Wait[I], Wait) << "seed " << Seed << " class " << Letter;
                EXPECT_EQ(Exact.Rows[P].System[I], System);
                EXPECT_LE(std::abs(Sketch.Rows[P].Wait[I] - Wait),
                          Wait * TQuantileSketch::RelativeError);
                EXPECT_LE(std::abs(Sketch.Rows[P].System[I] - System),
                          System * TQuantileSketch::RelativeError);
            }
            EXPECT_EQ(Exact.Rows[P].MaxWait, Waits.back());
        }
    }
}

// The batch runner's collector keeps no jobs-over-time buckets: it counts the jobs waiting and in
// service itself, and their time averages only for a case whose theory compares them. Every
// figure it reports must be the one the Charts page's collector finds from its buckets for the
// same run, to the last bit.
TEST(ServiceLevels, LeavingOutTheSeriesChangesNoFigure) {
    enum TModel { TwoClasses, OneClass, MM2 };
    const struct {
        std::uint64_t Seed;
        TModel Model;
        double MaxWait;
        double WarmUp;
        std::optional<double> Target;
    } Cases[] = {{4, TwoClasses, 6.0, 0, 1.0}, {5, TwoClasses, 1e18, 500, std::nullopt},
                 {6, OneClass, 3.0, 0, 0.5},   {7, OneClass, 1e18, 2000, 2.0},
                 {8, MM2, 1e18, 0, 1.5},       {9, MM2, 1e18, 3000, std::nullopt}};
    for (const auto& Case : Cases) {
        TSim Sim;
        if (Case.Model == MM2) {
            Sim.AddClass(std::make_unique<TCustomerClass>("A", "A", TDistKind::Exponential, 1.0,
                                                          0.0, Case.MaxWait, 0.0, 0.0, 0.0));
            for (int Nbr = 1; Nbr <= 2; ++Nbr) {
                auto Server = std::make_unique<TServer>(Nbr, "S");
                Server->AddLine("A", TDistKind::Exponential, 1.8, 0, 0, "Time first");
                Sim.AddServer(std::move(Server));
            }
        } else {
            BuildRandomCase(Sim, Case.MaxWait);
            if (Case.Model == OneClass) Sim.Classes.pop_back();
        }
        Sim.FixedSeed = Case.Seed;
        TRunCollector Charts(Case.Target), Batch(Case.Target);
        Batch.SetSeriesKept(false);
        for (TRunCollector* Collector : {&Charts, &Batch}) {
            Collector->SetWarmUp(Case.WarmUp);
            Sim.Subscribe(*Collector);
        }
        Sim.Run(20000);
        const TServiceLevels Full = ServiceLevelsOf(Charts, nullptr, Case.Target);
        const TServiceLevels Lean = ServiceLevelsOf(Batch, nullptr, Case.Target);
        ASSERT_EQ(Full.Rows.size(), Lean.Rows.size());
        for (std::size_t P = 0; P < Full.Rows.size(); ++P) {
            const TServiceFigures& F = Full.Rows[P];
            const TServiceFigures& L = Lean.Rows[P];
            EXPECT_EQ(F.Letter, L.Letter);
            EXPECT_EQ(F.Served, L.Served);
            EXPECT_EQ(F.GaveUp, L.GaveUp);
            EXPECT_EQ(F.Wait, L.Wait);
            EXPECT_EQ(F.System, L.System);
            EXPECT_EQ(F.MaxWait, L.MaxWait);
            EXPECT_EQ(F.MaxWaiting, L.MaxWaiting) << "seed " << Case.Seed << " row " << P;
            EXPECT_GT(F.MaxWaiting, 0);
            if (Case.Target)
                EXPECT_EQ(F.WithinTarget, L.WithinTarget) << "seed " << Case.Seed;
            else
                EXPECT_TRUE(std::isnan(L.WithinTarget));
        }
        // The theory as shown, to the last bit.
        const auto Shown = TheoryRows(Charts.Theory(), Charts.Simulated());
        const auto Printed = TheoryRows(Batch.Theory(), Batch.Simulated());
        ASSERT_EQ(Shown.size(), Printed.size());
        EXPECT_EQ(Shown.size(), Case.Model == MM2 ? 4u : 0u);
        for (std::size_t R = 0; R < Shown.size(); ++R)
            EXPECT_EQ(Shown[R].Simulated, Printed[R].Simulated) << Shown[R].Figure;
        EXPECT_EQ(Batch.Series().SeriesCount(), 0u);
    }
}

// The target wait reads as typed: no forced decimals, the regional separator.
TEST(ServiceLevels, TheTargetWaitReadsAsTyped) {
    const TFormatSettings Comma{",", ".", ":"};
    const struct {
        double Target;
        const TFormatSettings& Settings;
        const char* Text;
    } Cases[] = {{10, Point, "10"},       {0, Point, "0"},     {2.5, Point, "2.5"},
                 {0.125, Point, "0.125"}, {2.5, Comma, "2,5"}, {1500, Point, "1,500"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(TargetWaitText(Case.Target, Case.Settings), Case.Text) << Case.Target;
}

TEST(ExactPercentiles, SelectsTheNearestRank) {
    std::vector<double> Values = {7, 1, 3, 3, 9, 5, 3, 2, 8, 6};
    // Sorted 1 2 3 3 3 5 6 7 8 9: ranks 5, 9, 10, 10.
    EXPECT_EQ(ExactPercentiles(Values), (std::array<double, 4>{3, 8, 9, 9}));
    std::vector<double> None;
    EXPECT_TRUE(std::isnan(ExactPercentiles(None)[0]));
}

}  // namespace
