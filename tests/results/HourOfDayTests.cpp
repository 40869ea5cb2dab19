// The results by hour of the day on a scripted run: constant arrivals every half hour whose
// rate a profile doubles from 8:00 to 12:00 and stops from 20:00, one server of constant
// process time, over exactly two days in hours.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "engine/Shifts.h"
#include "results/HourOfDay.h"
#include "results/RunCollector.h"
#include "results/ServerSummary.h"
#include "results/reference/RecordTables.h"

namespace {

// In hours: a job every half hour, twice as often from 8:00 to 12:00, none from 20:00.
void AddProfiledClass(TSim& Sim) {
    Sim.UnitSeconds = 3600;
    auto Class =
        std::make_unique<TCustomerClass>("A", "", TDistKind::Constant, 0.5, 0, 1e9, 0, 0, 0);
    Class->ProfileText = "0:1;8:2;12:1;20:0";
    Class->Profile.emplace(ParseProfile(Class->ProfileText).Periods, Sim.UnitSeconds);
    Sim.AddClass(std::move(Class));
}

TEST(HourOfDay, CountsWaitsAndServiceLevelPerHourOverAllDays) {
    TSim Sim;
    AddProfiledClass(Sim);
    // 0.3 hours each: at factor 1 (every 0.5 hours) nobody waits; at factor 2 (every 0.25)
    // each job waits 0.05 more than the one before, within the four hours.
    auto Server = std::make_unique<TServer>(1, "S");
    Server->AddLine("A", TDistKind::Constant, 0.3, 0, 0, "Time first");
    Sim.AddServer(std::move(Server));
    EXPECT_TRUE(WantsHourOfDay(Sim));

    THourOfDayCollector Hours(0.2);
    Sim.Subscribe(Hours);
    Sim.FixedSeed = 1;
    Sim.Run(48);
    Sim.Unsubscribe(Hours);

    const auto& H = Hours.Hours();
    EXPECT_EQ(H[3].Arrived, 4u);   // two a day
    EXPECT_EQ(H[9].Arrived, 8u);   // four a day
    EXPECT_EQ(H[21].Arrived, 0u);  // none at night
    EXPECT_EQ(H[3].Served, 4u);
    EXPECT_DOUBLE_EQ(H[3].WaitSum, 0);
    EXPECT_GT(H[10].WaitSum, 0);
    EXPECT_DOUBLE_EQ(H[5].Covered, 2);  // two days of that hour

    const TTextRows Rows = HourOfDayRows(Hours, TFormatSettings{});
    ASSERT_EQ(Rows.size(), 25u);
    EXPECT_EQ(Rows[0], (TTextRow{"Hour", "Arrivals per day", "Mean wait", "Service level",
                                 "Servers on duty"}));
    EXPECT_EQ(Rows[4], (TTextRow{"03:00-04:00", "2.00", "0.00", "100.00%", "1.00"}));
    EXPECT_EQ(Rows[9][1], "4.00");
    EXPECT_EQ(Rows[22], (TTextRow{"21:00-22:00", "0.00", "-", "-", "1.00"}));
    EXPECT_EQ(Rows[24][0], "23:00-00:00");
}

TEST(HourOfDay, AWarmUpLeavesOutItsJobsAndItsHours) {
    // The run of the test above with a warm-up to 4:00 of the second day: the first day and the
    // second day's first four hours count nowhere, as in every other table.
    TSim Sim;
    AddProfiledClass(Sim);
    auto Shifted = std::make_unique<TServer>(1, "S");
    Shifted->AddLine("A", TDistKind::Constant, 0.3, 0, 0, "Time first");
    Shifted->ShiftsText = "8.25-12.25";
    Shifted->Shifts.emplace(ParseShifts(Shifted->ShiftsText).Periods, Sim.UnitSeconds);
    Sim.AddServer(std::move(Shifted));
    THourOfDayCollector Hours(0.2);
    Hours.SetWarmUp(28.5);
    Sim.Subscribe(Hours);
    Sim.FixedSeed = 1;
    Sim.Run(48);
    Sim.Unsubscribe(Hours);

    const auto& H = Hours.Hours();
    EXPECT_EQ(H[3].Arrived, 0u);
    EXPECT_EQ(H[3].Served, 0u);
    EXPECT_EQ(H[4].Arrived, 1u);  // 28.5 itself counts
    EXPECT_EQ(H[9].Arrived, 4u);
    EXPECT_DOUBLE_EQ(H[3].Covered, 0);
    EXPECT_DOUBLE_EQ(H[4].Covered, 0.5);
    EXPECT_DOUBLE_EQ(H[5].Covered, 1);
    EXPECT_DOUBLE_EQ(H[8].OnDutyTime, 0.75);  // 8:15 to 9:00 of the second day
    const TTextRows Rows = HourOfDayRows(Hours, TFormatSettings{});
    EXPECT_EQ(Rows[1 + 3][1], "-");  // no time of that hour was measured
    EXPECT_EQ(Rows[1 + 4][1], "2.00");
    EXPECT_EQ(Rows[1 + 9][1], "4.00");
    EXPECT_EQ(Rows[1 + 8][4], "0.75");
}

TEST(HourOfDay, OnlyForModelsWithAProfile) {
    TSim Sim;
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "", TDistKind::Constant, 1, 0, 1, 0, 0, 0));
    EXPECT_FALSE(WantsHourOfDay(Sim));
}

}  // namespace

namespace {

// One server on duty 8:15-12:15 and 13:15-17:15 and one all day, constant arrivals every hour of
// half an hour each, over two days in hours: the servers on duty follow the shifts hour by hour,
// and the shifted server's utilisation is its busy time over its eight hours a day on duty.
TEST(HourOfDay, ServersOnDutyFollowTheShifts) {
    TSim Sim;
    Sim.UnitSeconds = 3600;
    Sim.AddClass(
        std::make_unique<TCustomerClass>("A", "", TDistKind::Constant, 1, 0, 1e9, 0, 0, 0));
    auto Shifted = std::make_unique<TServer>(1, "S");
    Shifted->AddLine("A", TDistKind::Constant, 0.5, 0, 0, "Class first");
    Shifted->ShiftsText = "8.25-12.25;13.25-17.25";
    Shifted->Shifts.emplace(ParseShifts(Shifted->ShiftsText).Periods, Sim.UnitSeconds);
    Sim.AddServer(std::move(Shifted));
    auto Always = std::make_unique<TServer>(2, "T");
    Always->AddLine("A", TDistKind::Constant, 0.5, 0, 0, "Class first");
    Sim.AddServer(std::move(Always));
    EXPECT_TRUE(WantsHourOfDay(Sim));

    THourOfDayCollector Hours;
    Sim.Subscribe(Hours);
    Sim.FixedSeed = 1;
    Sim.Run(48);
    Sim.Unsubscribe(Hours);
    const TTextRows Rows = HourOfDayRows(Hours, TFormatSettings{});
    EXPECT_EQ(Rows[1 + 7][4], "1.00");
    EXPECT_EQ(Rows[1 + 8][4], "1.75");
    EXPECT_EQ(Rows[1 + 9][4], "2.00");
    EXPECT_EQ(Rows[1 + 12][4], "1.25");
    EXPECT_EQ(Rows[1 + 13][4], "1.75");
    EXPECT_EQ(Rows[1 + 17][4], "1.25");
    EXPECT_EQ(Rows[1 + 18][4], "1.00");

    // Server 1 comes first, so while on duty it takes every arrival (on the hour, half an hour
    // each): 9 to 12 and 14 to 17, 8 jobs a day, 4 hours busy of 8 on duty. The jobs of 12:00
    // and 17:00 run a quarter of an hour past the shift's end: overtime, on duty too, so 8.5
    // hours on duty a day. The others go to server 2.
    const std::vector<TServerTally> Tallies = TallyServers(Sim);
    ASSERT_EQ(Tallies.size(), 2u);
    EXPECT_EQ(Tallies[0].ServerNbr, 2);
    EXPECT_DOUBLE_EQ(Tallies[1].OnDutyTime, 17);
    EXPECT_DOUBLE_EQ(Tallies[0].OnDutyTime, Sim.SimTime);
    const TTextRows Summary = ServerSummaryRows(Tallies, Sim.SimTime, TFormatSettings{});
    EXPECT_EQ(Summary[1], (TTextRow{"1", "All", "16", "8.0", "47.1%", "17.0"}));
    EXPECT_EQ(Summary[0].size(), 6u);
}

}  // namespace

namespace {

// With the waits kept, a target set after the run counts the service levels exactly as a run
// with that target from the start does (a wait equal to the target counts as within it), and
// no target gives "-" again; forgetting the run leaves nothing seen.
TEST(HourOfDay, ATargetSetAfterTheRunCountsAsOneGivenBefore) {
    auto Model = [](TSim& Sim) {
        Sim.UnitSeconds = 3600;
        auto Class =
            std::make_unique<TCustomerClass>("A", "", TDistKind::Constant, 0.5, 0, 1e9, 0, 0, 0);
        Class->Profile.emplace(ParseProfile("0:1;8:2;12:1").Periods, Sim.UnitSeconds);
        Sim.AddClass(std::move(Class));
        auto Server = std::make_unique<TServer>(1, "S");
        Server->AddLine("A", TDistKind::Constant, 0.3, 0, 0, "Time first");
        Sim.AddServer(std::move(Server));
        Sim.FixedSeed = 1;
    };
    TSim Kept;
    Model(Kept);
    THourOfDayCollector Later;
    Later.KeepWaits(true);
    Kept.Subscribe(Later);
    Kept.Run(48);
    EXPECT_TRUE(Later.Ended());
    for (const std::optional<double> Target :
         {std::optional<double>(0.05), std::optional<double>(0.2), std::optional<double>(0.0),
          std::optional<double>()}) {
        TSim Sim;
        Model(Sim);
        THourOfDayCollector Before(Target);
        Sim.Subscribe(Before);
        Sim.Run(48);
        Later.SetTarget(Target);
        EXPECT_EQ(HourOfDayRows(Later, TFormatSettings{}), HourOfDayRows(Before, TFormatSettings{}))
            << (Target ? *Target : -1);
    }
    EXPECT_EQ(HourOfDayRows(Later, TFormatSettings{})[10][3], "-");
    Later.Forget();
    EXPECT_FALSE(Later.Ended());
    EXPECT_EQ(Later.Hours()[10].Arrived, 0u);
}

}  // namespace

namespace {

// In minutes: class A every 17 on a server of 35 on duty 1:00-2:00 and 3:00-4:00, class B every
// 46 on a server of 10, over four hours with a target wait of 60. Jobs of A that started late
// in a shift are still in service at the end: the table by hour counts the jobs the service
// levels count, served jobs as they leave, and an hour without any shows no figure of them.
TEST(HourOfDay, CountsTheServedJobsOfTheServiceLevels) {
    TSim Sim;
    Sim.UnitSeconds = 60;
    Sim.AddClass(
        std::make_unique<TCustomerClass>("A", "", TDistKind::Constant, 17, 0, 1e9, 0, 0, 0));
    Sim.AddClass(
        std::make_unique<TCustomerClass>("B", "", TDistKind::Constant, 46, 0, 1e9, 0, 0, 0));
    auto Shifted = std::make_unique<TServer>(1, "S");
    Shifted->AddLine("A", TDistKind::Constant, 35, 0, 0, "Class first");
    Shifted->ShiftsText = "1-2;3-4";
    Shifted->Shifts.emplace(ParseShifts(Shifted->ShiftsText).Periods, Sim.UnitSeconds);
    Sim.AddServer(std::move(Shifted));
    auto Other = std::make_unique<TServer>(2, "T");
    Other->AddLine("B", TDistKind::Constant, 10, 0, 0, "Class first");
    Sim.AddServer(std::move(Other));

    THourOfDayCollector Hours(60);
    TRunCollector Levels(60);
    Levels.SetSeriesKept(false);
    Sim.Subscribe(Hours);
    Sim.Subscribe(Levels);
    Sim.FixedSeed = 1;
    Sim.Run(240);

    std::uint64_t Served = 0, Within = 0;
    for (const THourOfDayCollector::THour& Hour : Hours.Hours()) {
        Served += Hour.Served;
        Within += Hour.WithinTarget;
    }
    EXPECT_EQ(Served, Levels.Tally(0).Served);
    EXPECT_EQ(Within, Levels.Tally(0).WithinTarget);
    const TTextRows Rows = HourOfDayRows(Hours, TFormatSettings{});
    // Of the jobs that came from 1:00 to 2:00 only one of B left (A's were still in line or in
    // service at the end).
    EXPECT_EQ(Rows[1 + 1], (TTextRow{"01:00-02:00", "5.00", "0.00", "100.00%", "2.00"}));
    for (std::size_t H = 4; H < 24; ++H)
        EXPECT_EQ(Rows[1 + H], (TTextRow{Rows[1 + H][0], "-", "-", "-", "-"})) << H;
}

}  // namespace
