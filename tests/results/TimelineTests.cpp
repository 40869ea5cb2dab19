/*
 * Checks the running statistics, the timeline of finished jobs and the shares of time taken from
 * it. Scripted jobs with known times go through BuildTimeline, which gives their arrivals, starts
 * and departures in order, and SweepTimeline turns these into the shares of time with nobody
 * waiting and with nobody in service. Simulated runs then use that path as the reference for
 * TimelineShares, which works straight from the done queue, and the filled job list as the
 * reference for SummariseJobDetails.
 */
#include <gtest/gtest.h>

#include "ResultFixtures.h"
#include "results/JobDetails.h"
#include "results/Statsrec.h"
#include "results/Timeline.h"
#include "results/reference/RecordTables.h"
#include "results/reference/RecordTimeline.h"

namespace {

TEST(Statsrec, StartsEmpty) {
    TStatsrec Stats;
    EXPECT_EQ(Stats.Count, 0);
    EXPECT_EQ(Stats.Sum, 0);
}

// The first value has to set both ends. A Min that began at 0 would stay there for 7.5, and one
// that began at a large number below 1e29 would miss the last value.
TEST(Statsrec, TheFirstObservationIsTheSmallest) {
    for (const double X : {7.5, 0.0, -3.0, 1e6, 1e29}) {
        TStatsrec Stats;
        Stats.AddValue(X);
        EXPECT_EQ(Stats.Min, X);
        EXPECT_EQ(Stats.Max, X);
    }
}

// A Max that began at 0 would stay above both values.
TEST(Statsrec, MaxOfNegativeObservationsIsTheLargestOfThem) {
    TStatsrec Stats;
    Stats.AddValue(-5);
    Stats.AddValue(-7);
    EXPECT_EQ(Stats.Min, -7);
    EXPECT_EQ(Stats.Max, -5);
}

TEST(Statsrec, CountsAndSumsEqualObservations) {
    TStatsrec Stats;
    Stats.AddValue(3);
    Stats.AddValue(3);
    EXPECT_EQ(Stats.Count, 2);
    EXPECT_EQ(Stats.Sum, 6);
    EXPECT_EQ(Stats.Min, 3);
    EXPECT_EQ(Stats.Max, 3);
}

// The sign gives the order, negative when the first event comes earlier. Time decides before kind,
// so a departure at 4 precedes an arrival at 5. The events carry a null pointer, so the comparison
// has to work from kind and time alone.
TEST(CompareTimelineEvents, OrdersByTimeThenArrivalStartDeparture) {
    using K = TEventKind;
    const TTimelineEvent Arrive{K::Arrival, 5, nullptr};
    const TTimelineEvent Start{K::StartProcess, 5, nullptr};
    const TTimelineEvent Depart{K::Departure, 5, nullptr};
    const TTimelineEvent Early{K::Departure, 4, nullptr};
    EXPECT_LT(CompareTimelineEvents(Early, Arrive), 0);
    EXPECT_GT(CompareTimelineEvents(Arrive, Early), 0);
    EXPECT_LT(CompareTimelineEvents(Arrive, Start), 0);
    EXPECT_LT(CompareTimelineEvents(Arrive, Depart), 0);
    EXPECT_LT(CompareTimelineEvents(Start, Depart), 0);
    EXPECT_GT(CompareTimelineEvents(Depart, Start), 0);
    EXPECT_GT(CompareTimelineEvents(Start, Arrive), 0);
    EXPECT_EQ(CompareTimelineEvents(Start, Start), 0);
}

TEST(BuildTimeline, TiesSortArrivalBeforeStartBeforeDeparture) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(A, S, 0, 0, 4);  // no wait: its arrival and start share an instant
    // Arrival 2 plus wait 2 gives the start at 4, and 3 of service gives the departure at 7.
    Run.Served(A, S, 2, 2, 3);  // starts at 4, the instant the first departs
    const TTimeline Timeline = BuildTimeline(Run.Sim.DoneQueue);
    // Each served job gives three events. The size is asserted because the loop below indexes the
    // two arrays of six by it.
    ASSERT_EQ(Timeline.size(), 6u);
    using K = TEventKind;
    const K Kinds[] = {K::Arrival,      K::StartProcess, K::Arrival,
                       K::StartProcess, K::Departure,    K::Departure};
    const double Times[] = {0, 0, 2, 4, 4, 7};
    for (std::size_t I = 0; I < Timeline.size(); ++I) {
        EXPECT_EQ(Timeline[I].Kind, Kinds[I]) << "entry " << I;
        EXPECT_EQ(Timeline[I].Time, Times[I]) << "entry " << I;
    }
}

struct TShareCase {
    const char* Name;
    double Wait;
    // Not used where GaveUp is set, as such a job has no service.
    double Process;
    bool GaveUp;
    double NoWait;
    double NoService;
};

class SweepTimelineTest : public ::testing::TestWithParam<TShareCase> {};

TEST_P(SweepTimelineTest, OneJobShares) {
    const TShareCase& Case = GetParam();
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    if (Case.GaveUp)
        Run.GaveUp(A, 10, Case.Wait);
    else
        Run.Served(A, S, 10, Case.Wait, Case.Process);
    const TTimelineShares Shares = SweepTimeline(BuildTimeline(Run.Sim.DoneQueue));
    EXPECT_DOUBLE_EQ(Shares.NoWait, Case.NoWait);
    EXPECT_DOUBLE_EQ(Shares.NoService, Case.NoService);
}

// The job arrives at 10 and the shares are taken over the span from first to last event. Served
// runs from 10 to 18: it waits 2 of 8, so NoService is 0.25, and is served 6 of 8, so NoWait is
// 0.75. The job that gives up waits through its whole span of 4. The instant job has a span of 0,
// and its shares read 0 instead of the NaN of 0 / 0.
INSTANTIATE_TEST_SUITE_P(Jobs, SweepTimelineTest,
                         ::testing::Values(TShareCase{"served", 2, 6, false, 0.75, 0.25},
                                           TShareCase{"gaveup", 4, 0, true, 0, 1},
                                           TShareCase{"instant", 0, 0, false, 0, 0}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SweepTimeline, EmptyTimelineHasNoShares) {
    const TTimelineShares Shares = SweepTimeline({});
    EXPECT_EQ(Shares.NoWait, 0);
    EXPECT_EQ(Shares.NoService, 0);
}

// Real runs, whose finished jobs come in nearly but not quite in order, and with constant
// times that make many instants coincide: the merged sweep must match the full timeline to
// the bit, and the detail summary must match the filled list.
struct TRunCase {
    const char* Name;
    TDistKind Dist;
    // 1e18 is far beyond the run length of 2000, so nobody gives up; 3 and 2 are short enough for
    // jobs to leave the line.
    double MaxWait;
    bool TwoClasses;
    bool TimeFirst;
};

class FastSummaryTest : public ::testing::TestWithParam<TRunCase> {};

TEST_P(FastSummaryTest, MatchesTheFullComputation) {
    const TRunCase& Case = GetParam();
    TSim Sim;
    Sim.FixedSeed = 11;
    const char* Protocol = Case.TimeFirst ? "Time first" : "Class first";
    // Class A brings 1 / 0.6, about 1.67 jobs per time unit, each with a mean service of 1, to two
    // servers. Class B adds 0.5, which makes about 2.17 and more than the two can serve, so with
    // both classes the lines build up.
    Sim.AddClass(
        std::make_unique<TCustomerClass>("A", "First", Case.Dist, 0.6, 0, Case.MaxWait, 1, 0.1, 2));
    if (Case.TwoClasses)
        Sim.AddClass(std::make_unique<TCustomerClass>("B", "Second", TDistKind::Exponential, 2, 0,
                                                      Case.MaxWait, 1, 0.1, 2));
    for (int Nbr = 1; Nbr <= 2; ++Nbr) {
        auto Server = std::make_unique<TServer>(Nbr, "S");
        Server->AddLine("A", Case.Dist, 1, 0, 1, Protocol);
        // Class B gets a line on each server under the same condition that adds the class above;
        // the two have to change together.
        if (Case.TwoClasses) Server->AddLine("B", TDistKind::Constant, 1, 0, 1, Protocol);
        Sim.AddServer(std::move(Server));
    }
    Sim.Run(2000);
    // Guards against a run with so few finished jobs that the comparisons below would prove
    // little.
    ASSERT_GT(Sim.DoneQueue.Count(), 1000u);

    const TTimelineShares Full = SweepTimeline(BuildTimeline(Sim.DoneQueue));
    const TTimelineShares Fast = TimelineShares(Sim.DoneQueue);
    // Exact equality is meant here: a floating-point sum depends on the order of its terms, so
    // adding the same intervals in another order could differ in the last bit and fail.
    EXPECT_EQ(Fast.NoWait, Full.NoWait);
    EXPECT_EQ(Fast.NoService, Full.NoService);

    const TFormatSettings Settings{};
    TJobDetailList List;
    FillJobDetails(List, Sim, Settings);
    const TJobDetailSummary Summary = SummariseJobDetails(Sim, Settings);
    EXPECT_EQ(Summary.Jobs, List.JobCount());
    // The list ends with two rows that are not jobs, the totals and then the averages, so they are
    // addressed from the end. Both calls take the same Settings so that their number formats
    // agree.
    EXPECT_EQ(Summary.Total, List.Row(List.RowCount() - 2));
    EXPECT_EQ(Summary.Average, List.Row(List.RowCount() - 1));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, FastSummaryTest,
    ::testing::Values(TRunCase{"exponential", TDistKind::Exponential, 1e18, false, true},
                      TRunCase{"giveups", TDistKind::Exponential, 3, false, true},
                      TRunCase{"constant_two_classes", TDistKind::Constant, 1e18, true, false},
                      TRunCase{"constant_giveups", TDistKind::Constant, 2, true, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
