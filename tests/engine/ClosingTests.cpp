// Closing time: what a server's shifts do with the jobs still waiting when the day's last shift
// ends. They wait for the next shift (no setting), are served in overtime (those that were
// waiting then, not those who come later), or leave as given up unless another server on duty
// serves them.
#include <gtest/gtest.h>

#include <map>

#include "EngineFixtures.h"
#include "case/ShiftsText.h"

namespace {

const double Never = 1e18;

TEST(DutyRoster, TheDaysLastShiftEndsBeforeTheLongestTimeOffDuty) {
    const TDutyRoster Split(ParseShifts("8-12;13-17").Periods, 3600);
    EXPECT_TRUE(Split.ClosesAt(17));
    EXPECT_TRUE(Split.ClosesAt(24 * 3 + 17));
    EXPECT_FALSE(Split.ClosesAt(12));
    // Over midnight the shift ends at 6, not at 24.
    const TDutyRoster Night(ParseShifts("0-6;22-24").Periods, 3600);
    EXPECT_TRUE(Night.ClosesAt(6));
    EXPECT_FALSE(Night.ClosesAt(24));
    const TDutyRoster Evening(ParseShifts("8-12;16-20").Periods, 60);
    EXPECT_TRUE(Evening.ClosesAt(20 * 60));
    EXPECT_FALSE(Evening.ClosesAt(12 * 60));
    EXPECT_FALSE(TDutyRoster(ParseShifts("0-24").Periods, 3600).ClosesAt(24));
}

struct TFinished {
    TEventKind Kind;
    double Wait;
};

// Hours: a job every hour from 1:00, each served in 1.5 hours, by one server on duty from 0:00
// to 4:30. At 4:30 the job of 3:00 is in service and the job of 4:00 waits.
std::map<std::string, TFinished> RunClosing(TClosing Closing, bool SecondServer = false) {
    TSim Sim;
    Sim.FixedSeed = 1;
    Sim.UnitSeconds = 3600;
    Sim.AddClass(MakeClass("A", TDistKind::Constant, 1, Never));
    auto Server = MakeServer(1, {{"A", TDistKind::Constant, 1.5}});
    const char* const Shifts = SecondServer ? "0-4.25" : "0-4.5";
    Server->ShiftsText = Shifts;
    Server->Shifts.emplace(ParseShifts(Shifts).Periods, 3600);
    Server->Closing = Closing;
    Sim.AddServer(std::move(Server));
    if (SecondServer) {
        // On duty all the run, and busy with the job of 2:00 until 12:00.
        auto Other = MakeServer(2, {{"A", TDistKind::Constant, 10}});
        Other->Shifts.emplace(ParseShifts("0-12").Periods, 3600);
        Sim.AddServer(std::move(Other));
    }
    Sim.Run(8);
    std::map<std::string, TFinished> Done;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered())
        Done[Job->JobName.Str()] = {Job->EventKind, Job->WaitTime};
    return Done;
}

TEST(Closing, WithoutTheSettingTheWaitingJobWaitsForTheNextShift) {
    const auto Done = RunClosing(TClosing::Wait);
    EXPECT_EQ(Done.size(), 3u);  // the jobs of 1:00, 2:00 and 3:00
    EXPECT_EQ(Done.count("A    4"), 0u);
}

TEST(Closing, ServedInOvertimeAreThoseWaitingAtTheClosingOnly) {
    const auto Done = RunClosing(TClosing::Serve);
    ASSERT_EQ(Done.count("A    4"), 1u);
    EXPECT_EQ(Done.at("A    4").Kind, TEventKind::Departure);
    EXPECT_DOUBLE_EQ(Done.at("A    4").Wait, 1.5);  // from 4:00 until the job of 3:00 ends
    // The job of 5:00 came after the closing: it waits for the next day.
    EXPECT_EQ(Done.count("A    5"), 0u);
    EXPECT_EQ(Done.size(), 4u);
}

TEST(Closing, LeavingJobsGiveUpAtTheClosing) {
    const auto Done = RunClosing(TClosing::Leave);
    ASSERT_EQ(Done.count("A    4"), 1u);
    EXPECT_EQ(Done.at("A    4").Kind, TEventKind::MaxWaitExceeded);
    EXPECT_DOUBLE_EQ(Done.at("A    4").Wait, 0.5);
    EXPECT_EQ(Done.at("A    3").Kind, TEventKind::Departure);  // the job in hand is finished
    EXPECT_EQ(Done.count("A    5"), 0u);
}

TEST(Closing, AJobAnotherServerOnDutyServesDoesNotLeave) {
    // Server 1 closes at 4:15 with the job of 4:00 waiting; server 2, on duty, will serve it.
    const auto Done = RunClosing(TClosing::Leave, true);
    EXPECT_EQ(Done.count("A    4"), 0u);
    EXPECT_EQ(Done.at("A    3").Kind, TEventKind::Departure);
}

}  // namespace
