/*
 * Checks the job detail list: a caption row, one row per finished job in order of arrival, then a
 * total and an average row. Each test scripts a run, fills a list from it and reads back rows or
 * single cells. Row 0 is the caption, so job n stands in row n and a list of n jobs has n + 3
 * rows. Cell takes the column first and the row second.
 */
#include <gtest/gtest.h>

#include "ResultFixtures.h"
#include "results/JobDetails.h"
#include "results/reference/RecordTables.h"

namespace {

const TFormatSettings Point{".", ",", ":"};

TEST(JobDetails, TotalAndAverageRowsAverageTheGapsBetweenArrivals) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(A, S, 10, 1, 4);
    Run.Served(A, S, 25, 2, 5);
    Run.Served(A, S, 40, 3, 6);
    TJobDetailList List;
    FillJobDetails(List, Run.Sim, Point);
    ASSERT_EQ(List.RowCount(), 6);
    // The interarrival total runs from the first arrival to the last, 40 - 10 = 30. Three jobs
    // have two gaps, so its average is 30 / 2 = 15.0, while waits and process times are divided by
    // the three jobs.
    const TTextRow Total = {"Total", "Interarrival", "30.0", "6.0", "", "", "15.0", ""};
    const TTextRow Average = {"Average", "Interarrival", "15.0", "2.0", "", "", "5.0", ""};
    EXPECT_EQ(List.Row(4), Total);
    EXPECT_EQ(List.Row(5), Average);
}

TEST(JobDetails, JobRowsInArrivalOrder) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    auto& B = Run.AddClass("B");
    auto& S = Run.AddServer(1);
    Run.Served(B, S, 20, 0, 2.26);
    Run.GaveUp(A, 3, 7.5);
    TJobDetailList List;
    FillJobDetails(List, Run.Sim, Point);
    EXPECT_EQ(List.Row(0), TJobDetailList::Captions());
    // Jobs are numbered by arrival, not in the order they were filed. For a give-up, start and end
    // are both the moment it left, 3 + 7.5 = 10.5, and its process time is zero.
    const TTextRow GaveUp = {"1", "A", "00:00:03", "7.5", "N", "00:00:10", "0.0", "00:00:10"};
    const TTextRow Served = {"2", "B", "00:00:20", "0.0", "Y", "00:00:20", "2.3", "00:00:22"};
    EXPECT_EQ(List.Row(1), GaveUp);
    EXPECT_EQ(List.Row(2), Served);
}

TEST(JobDetails, OfTwoJobsArrivingTogetherTheOneThatFinishedLaterComesFirst) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    auto& B = Run.AddClass("B");
    auto& S = Run.AddServer(1);
    // A ends at 11 and B at 12.
    Run.Served(A, S, 10, 0, 1);  // finished first, so filed first
    Run.Served(B, S, 10, 1, 1);
    TJobDetailList List;
    FillJobDetails(List, Run.Sim, Point);
    EXPECT_EQ(List.Cell(1, 1), "B");
    EXPECT_EQ(List.Cell(1, 2), "A");
}

TEST(JobDetails, ClockColumnsShowTheTimeInTheCaseUnitAsSeconds) {
    TScriptedRun Run;
    Run.Sim.UnitSeconds = 60;
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(A, S, 125.3, 0.2, 1440);  // minutes
    TJobDetailList List;
    FillJobDetails(List, Run.Sim, Point);
    // 125.3 minutes are 7518 seconds, or 2:05:18; the start is 0.2 minutes, 12 seconds, later.
    EXPECT_EQ(List.Cell(2, 1), "02:05:18");
    EXPECT_EQ(List.Cell(5, 1), "02:05:30");
    // The end is 1565.5 minutes: hours run on past 24 instead of starting again at midnight. The
    // wait below stays in minutes.
    EXPECT_EQ(List.Cell(7, 1), "26:05:30");
    EXPECT_EQ(List.Cell(3, 1), "0.2");
}

TEST(JobDetails, WithoutFinishedJobsTheAveragesHaveNoValue) {
    TScriptedRun Run;
    TJobDetailList List;
    FillJobDetails(List, Run.Sim, Point);
    ASSERT_EQ(List.RowCount(), 3);
    const TTextRow Total = {"Total", "Interarrival", "0.0", "0.0", "", "", "0.0", ""};
    // Sums of nothing are 0.0, but an average with nothing to divide by shows a dash.
    const TTextRow Average = {"Average", "Interarrival", "-", "-", "", "", "-", ""};
    EXPECT_EQ(List.Row(1), Total);
    EXPECT_EQ(List.Row(2), Average);
}

TEST(JobDetails, OneJobHasNoGapToAverage) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    Run.GaveUp(A, 5, 2);
    TJobDetailList List;
    FillJobDetails(List, Run.Sim, Point);
    // Only the gap lacks a value; the wait and process averages still divide by one job, and the
    // give-up counts with a process time of 0.0.
    const TTextRow Average = {"Average", "Interarrival", "-", "2.0", "", "", "0.0", ""};
    EXPECT_EQ(List.Row(3), Average);
}

TEST(JobDetails, TwoRunsInARowShowOnlyTheSecond) {
    TJobDetailList List;
    {
        TScriptedRun First;
        auto& A = First.AddClass("A");
        for (int I = 0; I < 5; ++I) First.GaveUp(A, I, 1);
        FillJobDetails(List, First.Sim, Point);
        ASSERT_EQ(List.RowCount(), 8);
    }
    TScriptedRun Second;
    auto& B = Second.AddClass("B");
    Second.GaveUp(B, 1, 1);
    Second.GaveUp(B, 4, 1);
    FillJobDetails(List, Second.Sim, Point);
    ASSERT_EQ(List.RowCount(), 5);
    EXPECT_EQ(List.Cell(1, 1), "B");
    EXPECT_EQ(List.Cell(0, 3), "Total");
    EXPECT_EQ(List.Cell(2, 3), "3.0");
    EXPECT_EQ(List.Cell(0, 4), "Average");
    // Row 5 is past the end now and reads as empty; in the first run it held job 5.
    EXPECT_EQ(List.Cell(0, 5), "");
}

TEST(JobDetails, ClearLeavesTheCaptionRowAlone) {
    TScriptedRun Run;
    auto& A = Run.AddClass("A");
    Run.GaveUp(A, 1, 1);
    TJobDetailList List;
    FillJobDetails(List, Run.Sim, Point);
    List.Clear();
    EXPECT_EQ(List.RowCount(), 1);
    EXPECT_EQ(List.Row(0), TJobDetailList::Captions());
}

}  // namespace
