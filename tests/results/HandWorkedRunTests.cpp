// One small congested run with constant samplers, worked out by hand event by event, and every
// cell of the four result tables compared with that working.
#include <gtest/gtest.h>

#include <memory>

#include "HandWorkedRun.h"
#include "results/GeneralSummary.h"
#include "results/ResultTables.h"
#include "results/reference/RecordTables.h"

namespace {

const TFormatSettings Point{".", ",", ":"};

TTextRows BodyRows(const TStringTable& Table) {
    TTextRows Rows;
    for (int Row = Table.FixedRows(); Row < Table.RowCount(); ++Row) Rows.push_back(Table.Row(Row));
    return Rows;
}

TEST(HandWorkedRun, EveryCellOfTheFourTables) {
    THandWorkedRun Run;
    ASSERT_EQ(Run.Sim.SimTime, 16);
    TResultTables Tables;
    ShowResults(Tables, Run.Sim, Point);

    // Waits 0, 1, 0, 2, 3, 3 (sum 9); process times 3, 3, 6, 3, 3, 0 (sum 18); profit
    // 4 x 5 + 20; waiting cost 0.5 x (1 + 2 + 3 + 3) for A; one give-up of A; servers
    // (1 + 0.5 + 2) x 16. The timeline spans 2 to 14; nobody waits in 2-4, 5-6 and 13-14, and
    // someone is in service throughout. Row 0 is the exact tie 1.125, rounded to even.
    const TTextRows General = {
        {"Avg. # being processed", "1.12"},
        {"Avg # waiting", "0.56"},
        {"Avg # in system", "1.69"},
        {"Avg process time", "3.00"},
        {"Avg waiting time", "1.50"},
        {"Avg time in system", "4.50"},
        {"Prob of 0 customers being processed", "0.0"},
        {"Prob of 0 customers waiting", "0.3"},
        {"Total profit from processed jobs", "40.00"},
        {"Total cost of give-ups", "2.00"},
        {"Total cost of waiting for service", "4.50"},
        {"Total server cost", "56.00"},
        {"Total Profit/loss per unit time", "-1.41"},
    };
    EXPECT_EQ(BodyRows(Tables.GeneralSumryGrid), General);

    const TTextRows Counts = {{"A", "7", "4", "1", "5", "2"}, {"B", "2", "1", "0", "1", "1"}};
    EXPECT_EQ(BodyRows(Tables.JobSumryGrid), Counts);

    const TTextRows Servers = {{"1", "All", "4", "12.0", "75.0%"},
                               {"2", "All", "1", "6.0", "37.5%"},
                               {"3", "All", "0", "0.0", "0.0%"}};
    EXPECT_EQ(BodyRows(Tables.ServerSumryGrid), Servers);

    const TTextRows Detail = {
        {"Job #", "Class", "Arrival", "Wait", "Processed?", "Start", "Process", "End"},
        {"1", "A", "00:02:00", "0.0", "Y", "00:02:00", "3.0", "00:05:00"},
        {"2", "A", "00:04:00", "1.0", "Y", "00:05:00", "3.0", "00:08:00"},
        {"3", "B", "00:05:00", "0.0", "Y", "00:05:00", "6.0", "00:11:00"},
        {"4", "A", "00:06:00", "2.0", "Y", "00:08:00", "3.0", "00:11:00"},
        {"5", "A", "00:08:00", "3.0", "Y", "00:11:00", "3.0", "00:14:00"},
        {"6", "A", "00:10:00", "3.0", "N", "00:13:00", "0.0", "00:13:00"},
        {"Total", "Interarrival", "8.0", "9.0", "", "", "18.0", ""},
        {"Average", "Interarrival", "1.6", "1.5", "", "", "3.0", ""},
    };
    ASSERT_EQ(Tables.DetailGrid.RowCount(), static_cast<int>(Detail.size()));
    for (int Row = 0; Row < Tables.DetailGrid.RowCount(); ++Row)
        EXPECT_EQ(Tables.DetailGrid.Row(Row), Detail[static_cast<std::size_t>(Row)])
            << "row " << Row;
}

}  // namespace
