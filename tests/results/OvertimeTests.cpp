// A server on shifts finishes the job in hand after its shift ends: that overtime is time on
// duty, so its utilisation stays at most 100%, and it is paid for its time on duty only. Both
// the figures gathered as the run goes and those from the stored records.
#include <gtest/gtest.h>

#include <memory>

#include "case/ShiftsText.h"
#include "results/GeneralSummary.h"
#include "results/RunStatistics.h"
#include "results/ServerSummary.h"
#include "results/reference/RecordTables.h"

namespace {

TEST(Overtime, CountsAsTimeOnDutyAndIsPaidForLikeIt) {
    const struct {
        const char* Shifts;
        double Process;
        double OnDuty;  // hours on duty, overtime included
        const char* Utilization;
    } Cases[] = {
        // Arrivals every 0.4 hours wait for 1:00; the second job runs from 1:45 to 2:30.
        {"1-2", 0.75, 1.5, "100.0%"},
        // The job of 0:48 runs to 1:06, a tenth of an hour past the shift.
        {"0-1", 0.3, 1.1, "54.5%"},
        // No job outlasts its shift: the shift alone.
        {"0-1;2-3", 0.2, 2, "60.0%"},
    };
    const double CostRate = 10;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Shifts);
        TSim Sim;
        Sim.UnitSeconds = 3600;
        Sim.AddClass(
            std::make_unique<TCustomerClass>("A", "", TDistKind::Constant, 0.4, 0, 1e9, 0, 0, 0));
        auto Server = std::make_unique<TServer>(1, "S");
        Server->AddLine("A", TDistKind::Constant, C.Process, 0, CostRate, "Class first");
        Server->ShiftsText = C.Shifts;
        Server->Shifts.emplace(ParseShifts(C.Shifts).Periods, Sim.UnitSeconds);
        Sim.AddServer(std::move(Server));
        TRunStatistics Statistics;
        Sim.Subscribe(Statistics);
        Sim.FixedSeed = 1;
        Sim.Run(3);

        for (const auto& Tallies : {Statistics.ServerTallies(), TallyServers(Sim)}) {
            ASSERT_EQ(Tallies.size(), 1u);
            EXPECT_NEAR(Tallies[0].OnDutyTime, C.OnDuty, 1e-12);
            EXPECT_EQ(ServerSummaryRows(Tallies, Sim.SimTime, TFormatSettings{})[0][4],
                      C.Utilization);
        }
        EXPECT_NEAR(Statistics.GeneralSums().ServerCost, CostRate * C.OnDuty, 1e-9);
        EXPECT_NEAR(GeneralSumsOf(Sim).ServerCost, CostRate * C.OnDuty, 1e-9);
    }
}

}  // namespace
