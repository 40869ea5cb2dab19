// The search by hour on figures whose answer is known, and the plan laid on servers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "staffing/HourlyStaffing.h"

namespace {

TStaffingTargets Level80() {
    TStaffingTargets T;
    T.Level = 0.8;
    T.LevelWait = 1.0 / 3;  // 20 seconds in minutes
    return T;
}

// Hours as the formulas see them: 4 minutes a call, exponential patience of 2 minutes, the
// rate of each hour (calls a minute) piecewise constant.
constexpr double Mu = 0.25, Theta = 0.5;
double RateOf(int H) { return H < 7 ? 0.2 : H < 12 ? 2 : H < 17 ? 1.2 : 0.5; }

// Replication I: the hour's Erlang A level for its count (and, with Carry, a shortfall left by
// an hour before it with fewer agents than its own hour's answer), plus noise of (plan, I).
struct THourModel {
    bool Carry = false;
    double Noise = 0.02;
    THourlyEvaluator Evaluator() {
        return [this](const THourCounts& Counts, int First, int Count) {
            std::vector<THourSamples> Runs;
            for (int I = First; I < First + Count; ++I) {
                std::mt19937_64 Random(static_cast<std::uint64_t>(I) * 7919);
                std::normal_distribution<double> Normal(0, Noise);
                THourSamples Run;
                for (int H = 0; H < 24; ++H) {
                    const TErlangFigures F = ErlangA(RateOf(H), Mu, Theta, Counts[H], 1.0 / 3);
                    double Level = F.WithinOfAnswered;
                    if (Carry && H > 0 && Counts[H - 1] < Counts[H]) Level -= 0.05;
                    Run.Hours[H] = {Level + Normal(Random), F.Abandon, F.MeanWait};
                }
                Runs.push_back(Run);
            }
            return Runs;
        };
    }
};

TStaffingAnalysis Stationary() {
    TStaffingAnalysis A;
    A.Holds = true;
    A.Lambda = 1;
    A.Mu = Mu;
    A.Theta = Theta;
    A.Load = 1 / Mu;
    return A;
}

std::array<double, 24> Factors() {
    std::array<double, 24> F{};
    for (int H = 0; H < 24; ++H) F[H] = RateOf(H);
    return F;
}

TEST(HourlyStaffing, IndependentHoursSettleWithinOneOfEachHoursErlangCount) {
    const std::optional<THourCounts> Erlang =
        ErlangByHour(Stationary(), Factors(), Level80(), 1000);
    ASSERT_TRUE(Erlang.has_value());
    EXPECT_LT((*Erlang)[0], (*Erlang)[8]);
    // From the formulas' answer and from a plan far off on either side.
    for (const int Shift : {0, -4, 6}) {
        THourlyPlan Plan;
        for (int H = 0; H < 24; ++H) Plan.FirstGuess[H] = std::max(0, (*Erlang)[H] + Shift);
        THourModel Model;
        const THourlyResult Result = SearchHourlyStaffing(Level80(), Plan, Model.Evaluator());
        ASSERT_TRUE(Result.Settled) << Shift;
        for (int H = 0; H < 24; ++H) {
            EXPECT_NEAR(Result.Counts[H], (*Erlang)[H], 1) << "hour " << H << ", from " << Shift;
            EXPECT_EQ(Result.Hours[H].Verdict, TVerdict::Meets) << H;
        }
        // Settled: the last round changed nothing, so its plan is the answer.
        EXPECT_EQ(Result.Rounds.back().Counts, Result.Counts);
    }
}

TEST(HourlyStaffing, HoursThatHangTogetherSettleWithEveryHourMet) {
    THourlyPlan Plan;
    Plan.FirstGuess.fill(1);
    THourModel Model;
    Model.Carry = true;
    const THourlyResult Result = SearchHourlyStaffing(Level80(), Plan, Model.Evaluator());
    ASSERT_TRUE(Result.Settled);
    for (int H = 0; H < 24; ++H) EXPECT_EQ(Result.Hours[H].Verdict, TVerdict::Meets) << H;
}

TEST(HourlyStaffing, HoursNobodyArrivesInNeedNobodyEvenBesideOneAgent) {
    // Jobs in the first hour only (a run shorter than a day): one agent meets the target there.
    const THourlyEvaluator FirstHour = [](const THourCounts& Counts, int, int Count) {
        std::vector<THourSamples> Runs(Count);
        for (int I = 0; I < Count; ++I) {
            for (TStaffSample& S : Runs[I].Hours) S = {NAN, NAN, NAN};
            Runs[I].Hours[0] = {Counts[0] > 0 ? 0.9 + 0.01 * (I % 3) : 0.0, 0, 0};
        }
        return Runs;
    };
    THourlyPlan Plan;
    Plan.FirstGuess.fill(3);
    const THourlyResult Result = SearchHourlyStaffing(Level80(), Plan, FirstHour);
    ASSERT_TRUE(Result.Settled);
    THourCounts Expected{};
    Expected[0] = 1;
    EXPECT_EQ(Result.Counts, Expected);
}

TEST(HourlyStaffing, StopsUnsettledAtTheCapAndWhenTheRunsStop) {
    // Figures that rise with every agent but too slowly to clear the target within the cap:
    // each round adds an agent everywhere.
    const THourlyEvaluator Never = [](const THourCounts& Counts, int, int Count) {
        std::vector<THourSamples> Runs(Count);
        for (int I = 0; I < Count; ++I)
            for (int H = 0; H < 24; ++H)
                Runs[I].Hours[H] = {0.5 + 0.001 * Counts[H] + 0.01 * (I % 3), 0, 0};
        return Runs;
    };
    THourlyPlan Plan;
    Plan.FirstGuess.fill(2);
    Plan.MaxRounds = 5;
    THourlyResult Result = SearchHourlyStaffing(Level80(), Plan, Never);
    EXPECT_FALSE(Result.Settled);
    EXPECT_FALSE(Result.Stopped);
    ASSERT_EQ(Result.Rounds.size(), 5u);
    EXPECT_EQ(Result.Counts[0], 6);

    const THourlyEvaluator Short = [](const THourCounts&, int, int Count) {
        return std::vector<THourSamples>(Count / 2);
    };
    Result = SearchHourlyStaffing(Level80(), Plan, Short);
    EXPECT_TRUE(Result.Stopped);
    EXPECT_TRUE(Result.Rounds.empty());
}

TEST(HourlyStaffing, AnHourThatMoreAgentsDoNotHelpIsHeldAndNamed) {
    // Hour 10's jobs wait for something no agent of this server changes: their level stops
    // rising at 70% (seen against the plan with one agent fewer in every hour), or it is set by
    // the hour before's count alone (seen against the round before, when hour 9 no longer
    // moves). Each time every other hour settles and meets its target, and hour 10 is held
    // about where it stopped getting better, instead of climbing by one a round to the cap.
    struct TCase {
        const char* Name;
        double (*Level)(const THourCounts& Counts, double Erlang);
    };
    const TCase Cases[] = {
        {"capped", [](const THourCounts&, double E) { return std::min(E, 0.7); }},
        {"set by the hour before",
         [](const THourCounts& C, double) { return 0.5 + 0.01 * std::min(C[9], 30); }},
    };
    for (const TCase& C : Cases) {
        for (const bool Carry : {false, true}) {
            THourModel Model;
            Model.Carry = Carry;
            const THourlyEvaluator Base = Model.Evaluator();
            const THourlyEvaluator Stuck = [&](const THourCounts& Counts, int First, int Count) {
                std::vector<THourSamples> Runs = Base(Counts, First, Count);
                for (THourSamples& Run : Runs)
                    Run.Hours[10].Level = C.Level(Counts, Run.Hours[10].Level);
                return Runs;
            };
            THourlyPlan Plan;
            Plan.FirstGuess.fill(1);
            Plan.MaxReplications = 160;
            const THourlyResult Result = SearchHourlyStaffing(Level80(), Plan, Stuck);
            ASSERT_TRUE(Result.Settled) << C.Name << Carry;
            for (int H = 0; H < 24; ++H) {
                EXPECT_EQ(Result.NotReachable[H], H == 10) << C.Name << Carry << " hour " << H;
                if (H != 10) {
                    EXPECT_EQ(Result.Hours[H].Verdict, TVerdict::Meets) << H;
                }
            }
            EXPECT_NE(Result.Hours[10].Verdict, TVerdict::Meets) << C.Name << Carry;
            // Hour 9 needs 9 or 10 agents, and hour 10 reaches 70% with 9.
            EXPECT_LE(Result.Counts[10], 11) << C.Name << Carry;
        }
    }
}

TEST(HourlyStaffing, ThePlanOnServersHasEachHoursAgentsOnDuty) {
    TStringTable Servers = NewServerTable();
    auto Line = [&](int Row, const char* Number, const char* Letter) {
        Servers.SetRowCount(std::max(Servers.RowCount(), Row + 1));
        Servers.SetRow(Row, {Number, "Desk", Letter, "Exponential", "4", "", "0", "1", "", "", ""});
    };
    Line(2, "1", "A");
    Line(3, "1", "B");
    Line(4, "3", "A");
    THourCounts Counts{};
    for (int H = 8; H < 18; ++H) Counts[H] = 2;
    Counts[12] = 5;
    Counts[23] = Counts[0] = 1;  // over midnight
    const TStringTable Plan = HourlyServers(Servers, "1", Counts);

    TStringTable Classes = NewCustTable();
    Classes.SetRow(2, {"A", "a", "Exponential", "1", "", "10", "0", "0", "0", "", ""});
    Classes.SetRow(3, {"B", "b", "Exponential", "1", "", "10", "0", "0", "0", "", ""});
    TSim Sim;
    BuildModel(Sim, Classes, Plan, 3, TFormatSettings{});  // minutes
    for (int H = 0; H < 24; ++H) {
        int OnDuty = 0, Other = 0;
        for (const auto& S : Sim.Servers) {
            const bool On = !S->Shifts || S->Shifts->OnDutyAt(60.0 * H + 30);
            (S->ServerNbr == 3 ? Other : OnDuty) += On;
            // Every agent of the plan serves both lines of the server.
            if (S->ServerNbr != 3) EXPECT_TRUE(S->FindProcessLine("B")) << S->ServerNbr;
        }
        EXPECT_EQ(OnDuty, Counts[H]) << "hour " << H;
        EXPECT_EQ(Other, 1) << "hour " << H;
    }
}

}  // namespace
