#include <gtest/gtest.h>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "staffing/StaffingCase.h"

namespace {

// 120 calls an hour, 4 minutes each, in seconds; patience exponential of mean 2 minutes.
struct TClassic {
    TStringTable Cust = NewCustTable();
    TStringTable Server = NewServerTable();
    TSim Sim;
    explicit TClassic(const char* Patience = "Exponential") {
        Cust.SetRow(2, {"A", "Calls", "Exponential", "30", "", "120", "0", "0", "0", Patience});
        Server.SetRow(2, {"1", "Agents", "A", "Exponential", "240", "", "0", "Time first"});
        BuildModel(Sim, Cust, Server, 4);
    }
};

TEST(StaffingCase, TheClassicCallCentreByTheFormulas) {
    const TClassic Case;
    const TStaffingAnalysis A = AnalyseStaffing(Case.Sim, 1, 28800);
    ASSERT_TRUE(A.Holds);
    ASSERT_TRUE(A.Theta.has_value());
    EXPECT_DOUBLE_EQ(A.Load, 8);
    TStaffingTargets Targets;
    Targets.Level = 0.8;
    Targets.LevelWait = 20;
    EXPECT_EQ(AnalyticStaffing(A, Targets, 1000), 9);
    Targets.OfOffered = true;
    EXPECT_EQ(AnalyticStaffing(A, Targets, 1000), 10);
    TStaffingAnalysis WithoutGivingUp = A;
    WithoutGivingUp.Theta.reset();
    EXPECT_EQ(AnalyticStaffing(WithoutGivingUp, Targets, 1000), 11);
    // At most 5% giving up as well: 11 by Erlang A (10 agents lose 6.8%).
    Targets.MaxAbandon = 0.05;
    EXPECT_EQ(AnalyticStaffing(A, Targets, 1000), 11);
}

TEST(StaffingCase, TheFormulasHoldOnlyWhereTheirAssumptionsDo) {
    const TClassic Constant("");
    const TStaffingAnalysis C = AnalyseStaffing(Constant.Sim, 1, 28800);
    EXPECT_TRUE(C.Holds);
    EXPECT_FALSE(C.Theta.has_value());
    EXPECT_TRUE(C.GivesUp);  // a patience of 120 within a run of 28800
    TClassic Uniform;
    Uniform.Server.SetCell(ServerCol::ProcessDist, 2, "Uniform");
    BuildModel(Uniform.Sim, Uniform.Cust, Uniform.Server, 4);
    const TStaffingAnalysis U = AnalyseStaffing(Uniform.Sim, 1, 28800);
    EXPECT_FALSE(U.Holds);
    EXPECT_DOUBLE_EQ(U.Load, 8);  // the load still gives a first guess
    TStaffingTargets Targets;
    Targets.Level = 0.8;
    EXPECT_FALSE(AnalyticStaffing(U, Targets, 1000).has_value());
    EXPECT_FALSE(AnalyseStaffing(Uniform.Sim, 2, 28800).Holds);  // no server 2
}

}  // namespace
