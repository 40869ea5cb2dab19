#include <gtest/gtest.h>

#include <cmath>

#include "ResultFixtures.h"
#include "results/GeneralSummary.h"
#include "results/JobCounts.h"
#include "results/ReplicationMeans.h"
#include "results/ResultTables.h"
#include "results/ServerSummary.h"
#include "results/reference/RecordTables.h"

namespace {

const TFormatSettings Point{".", ",", ":"};

TTextRow RowOf(const TStringTable& Table, int Row) { return Table.Row(Row); }

// Class A arrives every 10 and is served in 4; the arrival at 40 carries the clock past the
// run length of 35, so three jobs finish and the fourth is still in service.
struct TConstantRun {
    TSim Sim;
    TConstantRun() {
        Sim.AddClass(std::make_unique<TCustomerClass>("A", "Class A", TDistKind::Constant, 10.0,
                                                      0.0, 100.0, 0.0, 0.0, 0.0));
        auto Server = std::make_unique<TServer>(1, "Server 1");
        Server->AddLine("A", TDistKind::Constant, 4, 0, 0, "Time first");
        Sim.AddServer(std::move(Server));
        Sim.FixedSeed = 1;
        Sim.Run(35);
    }
};

TEST(ResultTables, ShowResultsFillsAllFourTablesFromARun) {
    TConstantRun Run;
    TResultTables Tables;
    ShowResults(Tables, Run.Sim, Point);

    EXPECT_EQ(Tables.GeneralSumryGrid.Cell(1, 0), "0.34");
    EXPECT_EQ(Tables.GeneralSumryGrid.Cell(1, 3), "4.00");
    EXPECT_EQ(Tables.GeneralSumryGrid.Cell(1, 6), "0.5");
    EXPECT_EQ(Tables.GeneralSumryGrid.Cell(1, 7), "1.0");

    ASSERT_EQ(Tables.JobSumryGrid.RowCount(), 3);
    EXPECT_EQ(RowOf(Tables.JobSumryGrid, 2), (TTextRow{"A", "3", "3", "0", "3", "0"}));

    ASSERT_EQ(Tables.ServerSumryGrid.RowCount(), 2);
    EXPECT_EQ(RowOf(Tables.ServerSumryGrid, 1), (TTextRow{"1", "All", "3", "12.0", "30.0%"}));

    ASSERT_EQ(Tables.DetailGrid.RowCount(), 6);
    EXPECT_EQ(Tables.DetailGrid.Row(3),
              (TTextRow{"3", "A", "00:00:30", "0.0", "Y", "00:00:30", "4.0", "00:00:34"}));
    EXPECT_EQ(Tables.DetailGrid.Row(5),
              (TTextRow{"Average", "Interarrival", "10.0", "0.0", "", "", "4.0", ""}));
}

TEST(ResultTables, EachRunReplacesTheRowsOfTheLast) {
    TResultTables Tables;
    TScriptedRun First;
    auto& A = First.AddClass("A");
    auto& B = First.AddClass("B");
    First.AddServer(1);
    First.AddServer(2);
    First.GaveUp(A, 1, 1);
    First.GaveUp(B, 2, 1);
    ShowResults(Tables, First.Sim, Point);
    ASSERT_EQ(Tables.JobSumryGrid.RowCount(), 4);
    ASSERT_EQ(Tables.ServerSumryGrid.RowCount(), 3);

    TScriptedRun Second;
    Second.AddClass("A");
    Second.AddServer(5);
    ShowResults(Tables, Second.Sim, Point);
    EXPECT_EQ(Tables.JobSumryGrid.RowCount(), 3);
    EXPECT_EQ(RowOf(Tables.JobSumryGrid, 2), TTextRow(6));
    ASSERT_EQ(Tables.ServerSumryGrid.RowCount(), 2);
    EXPECT_EQ(Tables.ServerSumryGrid.Cell(0, 1), "5");
    EXPECT_EQ(Tables.DetailGrid.RowCount(), 3);
}

TEST(ResultTables, SetResultHeadersAfterOpenOrNew) {
    TConstantRun Run;
    TResultTables Tables;
    ShowResults(Tables, Run.Sim, Point);
    Tables.SetResultHeaders();

    for (int Row = 0; Row < GeneralSummaryRowCount; ++Row) {
        EXPECT_EQ(Tables.GeneralSumryGrid.Cell(0, Row), GeneralSummaryLabels[Row]);
        EXPECT_EQ(Tables.GeneralSumryGrid.Cell(1, Row), "") << "row " << Row;
    }
    EXPECT_EQ(RowOf(Tables.JobSumryGrid, 0),
              (TTextRow{"Class", "Entered", "Departed", "Departed", "Departed", "Waiting"}));
    EXPECT_EQ(RowOf(Tables.JobSumryGrid, 1),
              (TTextRow{"", "System", "Processed", "Gave Up", "Total", ""}));
    EXPECT_EQ(RowOf(Tables.ServerSumryGrid, 0),
              (TTextRow{"Server #", "Class", "Jobs", "Busy Time", "Utilization"}));
    // The count and server tables lose the last run's rows too: each is back to its captions
    // and one empty row, as at start.
    ASSERT_EQ(Tables.JobSumryGrid.RowCount(), JobCountCaptionRows + 1);
    EXPECT_EQ(RowOf(Tables.JobSumryGrid, 2), TTextRow(JobCountColCount));
    ASSERT_EQ(Tables.ServerSumryGrid.RowCount(), 2);
    EXPECT_EQ(RowOf(Tables.ServerSumryGrid, 1), TTextRow(ServerSummaryColCount));
    ASSERT_EQ(Tables.DetailGrid.RowCount(), 1);
    EXPECT_EQ(Tables.DetailGrid.Row(0), TJobDetailList::Captions());
}

// Replications that stopped short because the memory was about to run out say so after the
// means; those that ran as planned (or that the user stopped) say nothing more.
TEST(ResultTables, ReplicationMeansSayWhyTheyStoppedShort) {
    TResultTables Tables;
    TReplicationMeans Means;
    Means.Replications = 3;
    ShowReplicationMeans(Tables, Means, TFormatSettings{});
    const std::string Planned = Tables.RunNote;
    EXPECT_EQ(Planned.find("stopped"), std::string::npos) << Planned;
    Tables.RunNote.clear();
    Means.StopReason = "the run was about to exhaust the memory";
    Means.Planned = 10;
    ShowReplicationMeans(Tables, Means, TFormatSettings{});
    EXPECT_EQ(Tables.RunNote,
              Planned +
                  "; stopped after 3 of 10 replications: the run was about to exhaust the "
                  "memory");
}

// Beside replications the theory's table has the mean and its half-width, and the difference
// is that of the mean; a figure without a value or without a width shows "-".
TEST(ResultTables, TheTheoryBesideReplicationsShowsTheMeanWithItsHalfWidth) {
    const std::vector<TTheoryRow> Rows = {{"Mean wait", 2.0, 9.0}, {"Utilization", 0.5, 0.1}};
    const TTextRows Text =
        TheoryMeanTextRows(Rows, {{2.5, 0.25}, {0.5, std::nan("")}}, TFormatSettings{});
    const TTextRows Expected = {{"Figure", "Theory", "Mean", "95% CI +/-", "Difference"},
                                {"Mean wait", "2.0000", "2.5000", "0.2500", "+25.0%"},
                                {"Utilization", "0.5000", "0.5000", "-", "0.0%"}};
    EXPECT_EQ(Text, Expected);
    EXPECT_EQ(TheoryMeanTextRows(Rows, {}, TFormatSettings{})[1],
              (TTextRow{"Mean wait", "2.0000", "-", "-", "-"}));
}

}  // namespace
