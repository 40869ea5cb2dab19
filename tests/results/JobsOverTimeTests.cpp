// The jobs-over-time series: reduced to the chart's columns without losing a peak, counted
// from the engine's events the way the waiting line really went.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "case/ShiftsText.h"
#include "engine/Shifts.h"
#include "results/JobsOverTime.h"
#include "results/RunCollector.h"

namespace {

double PeakOf(const std::vector<TJobsOverTime::TPoint>& Points) {
    double Peak = 0;
    for (const auto& P : Points) Peak = std::max(Peak, P.Value);
    return Peak;
}

TEST(JobsOverTime, AOneEventSpikeSurvivesEveryReduction) {
    // A count of 2 or 3 for a long run, except that at 6000.8 forty jobs come and go at the
    // same instant, one event each: the spike lasts no time at all.
    TJobsOverTime Series;
    Series.Start(1, 10000);
    Series.Change(0, +2, 1.0);
    for (int T = 2; T < 10000; ++T) {
        Series.Change(0, +1, T + 0.25);
        Series.Change(0, -1, T + 0.75);
        if (T != 6000) continue;
        for (int I = 0; I < 40; ++I) Series.Change(0, +1, T + 0.8);
        for (int I = 0; I < 40; ++I) Series.Change(0, -1, T + 0.8);
    }
    Series.Finish(10000);
    EXPECT_EQ(Series.Peak(0), 42);
    EXPECT_LE(Series.BucketsUsed(), TJobsOverTime::Buckets);
    for (const int Columns : {1, 7, 300, 1000, 5000}) {
        const auto Points = Series.Points(0, Columns);
        EXPECT_EQ(PeakOf(Points), 42) << Columns << " columns";
        EXPECT_LE(Points.size(), 4u * static_cast<std::size_t>(Columns) + 1);
        EXPECT_EQ(Points.front().Time, 0);
        EXPECT_EQ(Points.back().Time, 10000);
        EXPECT_EQ(Points.back().Value, 2);
        EXPECT_TRUE(std::is_sorted(Points.begin(), Points.end(),
                                   [](const auto& A, const auto& B) { return A.Time < B.Time; }));
    }
    // The time average: 2 over [1, 10000], plus 0.5 for every whole step from 2 on.
    EXPECT_NEAR(Series.Area(0) / 10000, (2 * 9999 + 0.5 * 9998) / 10000.0, 1e-9);
}

TEST(JobsOverTime, AStepKeepsItsPlaceWhenBucketsAreFewerThanColumns) {
    TJobsOverTime Series;
    Series.Start(1, 100);
    Series.Change(0, +3, 25);
    Series.Change(0, -3, 75);
    Series.Finish(100);
    const auto Points = Series.Points(0, 100000);
    // 0 until 25, 3 until 75, 0 to the end, drawn as a step: each jump straight up or down.
    const std::vector<std::pair<double, double>> Expected = {{0, 0},  {25, 0}, {25, 3},
                                                             {75, 3}, {75, 0}, {100, 0}};
    ASSERT_EQ(Points.size(), Expected.size());
    for (std::size_t I = 0; I < Points.size(); ++I) {
        EXPECT_NEAR(Points[I].Time, Expected[I].first, 100.0 / TJobsOverTime::Buckets);
        EXPECT_EQ(Points[I].Value, Expected[I].second);
    }
}

TEST(JobsOverTime, EveryPieceOfTheLineIsLevelOrUpright) {
    // Few changes far apart, then a busy stretch: whatever the number of columns, a piece of
    // the line either keeps its count or jumps at one instant; it never slopes between counts.
    TJobsOverTime Series;
    Series.Start(1, 500);
    for (const auto& [Time, Delta] : std::vector<std::pair<double, int>>{
             {10, +1}, {70, -1}, {120, +2}, {121, +1}, {122, -3}, {300, +5}})
        Series.Change(0, Delta, Time);
    for (int T = 0; T < 200; ++T) Series.Change(0, T % 2 ? -1 : +1, 300.5 + T * 0.5);
    Series.Change(0, -2, 480);
    Series.Finish(500);
    for (const int Columns : {1, 3, 40, 370, 4096, 100000}) {
        const auto Points = Series.Points(0, Columns);
        EXPECT_LE(Points.size(), 4u * static_cast<std::size_t>(Columns) + 1) << Columns;
        for (std::size_t I = 1; I < Points.size(); ++I) {
            const bool Level = Points[I].Value == Points[I - 1].Value;
            const bool Upright = Points[I].Time == Points[I - 1].Time;
            EXPECT_TRUE(Level || Upright)
                << Columns << " columns: (" << Points[I - 1].Time << ", " << Points[I - 1].Value
                << ") to (" << Points[I].Time << ", " << Points[I].Value << ")";
        }
        EXPECT_EQ(Points.back().Time, 500);
        EXPECT_EQ(Points.back().Value, 3);
    }
}

TEST(JobsOverTime, ARunStoppedEarlyStillFillsManyBuckets) {
    TJobsOverTime Series;
    Series.Start(1, 1e9);
    for (int T = 1; T <= 1000; ++T) Series.Change(0, T % 2 ? +1 : -1, T);
    Series.Finish(1000);
    EXPECT_GT(Series.BucketsUsed(), TJobsOverTime::Buckets / 2);
}

TEST(JobsOverTime, AJobServedOnArrivalNeverCountsAsWaiting) {
    // One server, constant times: A every 2 served in 1, so nobody ever waits.
    TSim Sim;
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "A", TDistKind::Constant, 2.0, 0.0, 100.0,
                                                  0.0, 0.0, 0.0));
    auto Server = std::make_unique<TServer>(1, "S");
    Server->AddLine("A", TDistKind::Constant, 1, 0, 0, "Time first");
    Sim.AddServer(std::move(Server));
    TRunCollector Collector;
    Sim.Subscribe(Collector);
    Sim.Run(100);
    const TJobsOverTime& Series = Collector.Series();
    EXPECT_EQ(Series.Peak(Collector.SeriesOf(0, TSeriesKind::Waiting)), 0);
    EXPECT_EQ(Series.Peak(Collector.SeriesOf(0, TSeriesKind::InService)), 1);
    EXPECT_DOUBLE_EQ(Collector.Simulated().Utilisation, 0.49);  // 49 services by time 100
    EXPECT_EQ(Collector.Simulated().WaitProbability, 0);
}

TEST(JobsOverTime, AJobTakenFromItsLineAtTheInstantItCameNeverCountsAsWaiting) {
    // Two servers, 2 and 1.5 a job, a job every 1 from 1: the odd jobs come while both servers
    // are busy, and the one that finishes at that instant takes them from the line at once
    // (the arrival comes first among the events of that instant). Nobody waits at all, with
    // the series or without it; at the end of 7.7 nobody is in a line.
    for (const bool Kept : {true, false}) {
        TSim Sim;
        Sim.AddClass(std::make_unique<TCustomerClass>("A", "A", TDistKind::Constant, 1.0, 0.0, 1e18,
                                                      0.0, 0.0, 0.0));
        for (const double Process : {2.0, 1.5}) {
            auto Server = std::make_unique<TServer>(static_cast<int>(Sim.Servers.size()) + 1, "S");
            Server->AddLine("A", TDistKind::Constant, Process, 0, 0, "Time first");
            Sim.AddServer(std::move(Server));
        }
        std::size_t FromLine = 0;
        Sim.OnEvent = [&](TCustQueueObj& Record) {
            if (Record.EventKind != TEventKind::StartProcess) return;
            for (const TCustQueueObj* Job : Sim.WaitQueue.Ordered()) FromLine += Job == &Record;
        };
        TRunCollector Collector;
        Collector.SetSeriesKept(Kept);
        Sim.Subscribe(Collector);
        Sim.Run(7.7);
        ASSERT_EQ(FromLine, 3u) << "the case no longer takes jobs from the line at their arrival";
        ASSERT_TRUE(Sim.WaitQueue.Empty());
        EXPECT_EQ(Collector.PeakWaiting(0), 0) << (Kept ? "with" : "without") << " the series";
        EXPECT_EQ(Collector.Simulated().WaitProbability, 0);
    }
}

TEST(JobsOverTime, TheMostJobsWaitingCountOnlyTheJobsMeasuredAfterTheWarmUp) {
    // A job every minute from 1; the server, 0.1 a job, comes on duty at 5.4 minutes and then
    // serves each job as it comes. Before that the line grows to 5; with a warm-up of 10 nobody
    // measured ever waits. With a warm-up of 3, jobs 3, 4 and 5 waited together.
    const struct {
        double WarmUp;
        std::int32_t Peak;
    } Cases[] = {{0, 5}, {3, 3}, {10, 0}};
    for (const auto& Case : Cases)
        for (const bool Kept : {true, false}) {
            TSim Sim;
            Sim.UnitSeconds = 60;
            Sim.AddClass(std::make_unique<TCustomerClass>("A", "A", TDistKind::Constant, 1.0, 0.0,
                                                          1e18, 0.0, 0.0, 0.0));
            auto Server = std::make_unique<TServer>(1, "S");
            Server->AddLine("A", TDistKind::Constant, 0.1, 0, 0, "Time first");
            Server->ShiftsText = "0.09-1";
            Server->Shifts.emplace(ParseShifts(Server->ShiftsText).Periods, Sim.UnitSeconds);
            Sim.AddServer(std::move(Server));
            TRunCollector Collector;
            Collector.SetSeriesKept(Kept);
            Collector.SetWarmUp(Case.WarmUp);
            Sim.Subscribe(Collector);
            Sim.Run(30.5);
            EXPECT_EQ(Collector.PeakWaiting(0), Case.Peak)
                << "warm-up " << Case.WarmUp << (Kept ? " with" : " without") << " the series";
        }
}

TEST(JobsOverTime, AJobWaitingForAShiftToBeginCountsAsWaiting) {
    // The one server is on duty from 12.1 h; the job of 12.099 h waits for it, and nothing else
    // happens in between: the shift's start is no event a collector hears of. The wait lies
    // inside one bucket of the series (2^-8 h wide while it lasts), so no bucket edge sees the
    // job waiting: only the rule that it was taken later than it came counts it.
    for (const bool Kept : {true, false}) {
        TSim Sim;
        Sim.UnitSeconds = 3600;
        Sim.AddClass(std::make_unique<TCustomerClass>("A", "A", TDistKind::Constant, 12.099, 0.0,
                                                      1e18, 0.0, 0.0, 0.0));
        auto Server = std::make_unique<TServer>(1, "S");
        Server->AddLine("A", TDistKind::Constant, 1, 0, 0, "Time first");
        Server->ShiftsText = "12.1-24";
        Server->Shifts.emplace(ParseShifts(Server->ShiftsText).Periods, Sim.UnitSeconds);
        Sim.AddServer(std::move(Server));
        TRunCollector Collector;
        Collector.SetSeriesKept(Kept);
        Sim.Subscribe(Collector);
        Sim.Run(19);
        EXPECT_EQ(Collector.PeakWaiting(0), 1) << (Kept ? "with" : "without") << " the series";
        if (!Kept) continue;
        const double Wait = Sim.Servers[0]->Shifts->NextChange(0) - 12.099;
        ASSERT_GT(Wait, 0);
        ASSERT_LT(Wait, 0.002);
        const auto Points =
            Collector.Series().Points(Collector.SeriesOf(0, TSeriesKind::Waiting), 19);
        EXPECT_EQ(PeakOf(Points), 1);
        // Waited that long and served 1 over the run's clock.
        EXPECT_NEAR(Collector.Simulated().MeanWaiting, Wait / Sim.SimTime, 1e-12);
        EXPECT_DOUBLE_EQ(Collector.Simulated().Utilisation, 1.0 / Sim.SimTime);
    }
}

}  // namespace
