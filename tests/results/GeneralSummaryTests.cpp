/*
 * Checks the thirteen values of the general summary against scripted runs small enough to work out
 * by hand. The tests address values by row index, so a change in row order breaks them even if the
 * figures stay right. Several runs end their clock later than their run length, to tell which of
 * the two a figure is divided by.
 */
#include <gtest/gtest.h>

#include "ResultFixtures.h"
#include "results/GeneralSummary.h"
#include "results/reference/RecordTables.h"

namespace {

const TFormatSettings Point{".", ",", ":"};

using TValues = std::array<std::string, GeneralSummaryRowCount>;

TEST(GeneralSummary, RunInWhichEveryJobGaveUp) {
    TScriptedRun Run(100, 100);
    auto& A = Run.AddClass("A", /*Profit*/ 9, /*WaitCost*/ 2, /*GiveUpCost*/ 5);
    Run.AddServer(1);
    Run.GaveUp(A, 0, 10);
    Run.GaveUp(A, 5, 10);
    // Two waits of 10 over 100 give 0.20 waiting. Give-ups cost 2 x 5 = 10, waiting 20 x 2 = 40,
    // and the loss per unit time is 50 / 100. Someone waits from 0 to 15 without a break, so the
    // chance of nobody waiting is 0.0.
    const TValues Expected = {"0.00", "0.20", "0.20",  "0.00",  "10.00", "10.00", "1.0",
                              "0.0",  "0.00", "10.00", "40.00", "0.00",  "-0.50"};
    EXPECT_EQ(GeneralSummaryValues(Run.Sim, Point), Expected);
}

TEST(GeneralSummary, CaseWithoutMoneyShowsZeroMoney) {
    TScriptedRun Run(50, 52);
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(A, S, 0, 0, 10);
    Run.Served(A, S, 5, 5, 10);
    const TValues Values = GeneralSummaryValues(Run.Sim, Point);
    for (int Row = 8; Row <= 12; ++Row) EXPECT_EQ(Values[Row], "0.00") << "row " << Row;
    // 20 of service over the run length of 50; over the clock of 52 it would show 0.38.
    EXPECT_EQ(Values[0], "0.40");
    EXPECT_EQ(Values[3], "10.00");
    EXPECT_EQ(Values[4], "2.50");
    // Nobody waits from 0 to 5 and from 10 to 20 of the span 0 to 20; someone is in service
    // throughout.
    EXPECT_EQ(Values[6], "0.0");
    // 15 of 20 is 0.75, shown with one decimal.
    EXPECT_EQ(Values[7], "0.8");
}

TEST(GeneralSummary, EveryServerPaysForTheWholeRunLength) {
    TScriptedRun Run(480, 481);
    auto& A = Run.AddClass("A");
    auto& S1 = Run.AddServer(1, 2);
    Run.AddServer(2, 2);
    Run.Served(A, S1, 0, 0, 1);
    const TValues Values = GeneralSummaryValues(Run.Sim, Point);
    // Both servers cost 2 x 480, the idle one too. Dividing by the clock of 481 would turn -4.00
    // into -3.99.
    EXPECT_EQ(Values[11], "1,920.00");
    EXPECT_EQ(Values[12], "-4.00");
}

TEST(GeneralSummary, TimeInSystemHasTheDigitsOfItsParts) {
    TScriptedRun Run(2000, 2000);
    auto& A = Run.AddClass("A");
    auto& S = Run.AddServer(1);
    Run.Served(A, S, 0, 1000, 234.5);
    const TValues Values = GeneralSummaryValues(Run.Sim, Point);
    EXPECT_EQ(Values[3], "234.50");
    EXPECT_EQ(Values[4], "1,000.00");
    EXPECT_EQ(Values[5], "1,234.50");
}

TEST(GeneralSummary, WithoutFinishedJobsTheAveragesHaveNoValue) {
    TScriptedRun Run(10, 10);
    auto& A = Run.AddClass("A");
    Run.AddServer(1, 3);
    Run.Waiting(A, 4);
    // The job still in line adds nothing to any row; the server alone costs 3 x 10.
    const TValues Expected = {"0.00", "0.00", "0.00", "0.00", "0.00",  "0.00", "0.0",
                              "0.0",  "0.00", "0.00", "0.00", "30.00", "-3.00"};
    TValues Values = GeneralSummaryValues(Run.Sim, Point);
    for (int Row = 3; Row <= 5; ++Row) {
        EXPECT_EQ(Values[Row], "-") << "row " << Row;
        // The dash is checked above, then overwritten so that one comparison covers the remaining
        // rows.
        Values[Row] = "0.00";
    }
    EXPECT_EQ(Values, Expected);
}

TEST(GeneralSummary, RowsPairLabelsWithValues) {
    TScriptedRun Run;
    Run.AddServer(1);
    const TTextRows Rows = GeneralSummaryRows(Run.Sim, Point);
    ASSERT_EQ(Rows.size(), 13u);
    EXPECT_EQ(Rows[0][0], "Avg. # being processed");
    EXPECT_EQ(Rows[12][0], "Total Profit/loss per unit time");
    EXPECT_EQ(Rows[12][1], "0.00");
}

}  // namespace
