#include <gtest/gtest.h>

#include <cmath>

#include "staffing/Erlang.h"

namespace {

TEST(Erlang, BAndCAtKnownValues) {
    EXPECT_NEAR(ErlangB(10, 8), 0.121661, 1e-6);
    EXPECT_NEAR(ErlangCWaiting(10, 8), 0.409180, 1e-6);  // 10 agents at 8 Erlang
    EXPECT_EQ(ErlangCWaiting(8, 8), 1);
    EXPECT_EQ(ErlangB(0, 3), 1);
}

TEST(Erlang, CGivesTheShareWithinTheTargetAndTheMeanWait) {
    // 120 calls an hour, 4 minutes each: 8 Erlang; 20 seconds target.
    const auto Ten = ErlangC(2, 0.25, 10, 1.0 / 3);
    ASSERT_TRUE(Ten.has_value());
    EXPECT_NEAR(Ten->WithinOfAnswered, 1 - 0.409180 * std::exp(-0.5 / 3), 1e-6);
    EXPECT_EQ(Ten->WithinOfOffered, Ten->WithinOfAnswered);
    EXPECT_NEAR(Ten->MeanWait, 0.409180 / 0.5, 1e-6);
    EXPECT_EQ(Ten->Abandon, 0);
    EXPECT_FALSE(ErlangC(2, 0.25, 8, 1.0 / 3).has_value());
    // The fewest that answer 80% within 20 seconds: 11.
    EXPECT_LT(ErlangC(2, 0.25, 10, 1.0 / 3)->WithinOfAnswered, 0.8);
    EXPECT_GE(ErlangC(2, 0.25, 11, 1.0 / 3)->WithinOfAnswered, 0.8);
}

TEST(Erlang, AOnTheClassicCallCentre) {
    // Patience of mean 2 minutes. Values from an independent computation of the same chain.
    struct TRow {
        int N;
        double Answered, Offered, Abandon;
    };
    const TRow Rows[] = {{8, 0.748086, 0.626344, 0.162738},
                         {9, 0.825488, 0.735958, 0.108457},
                         {10, 0.885747, 0.825157, 0.068405},
                         {11, 0.929543, 0.891688, 0.040725}};
    for (const TRow& R : Rows) {
        const TErlangFigures F = ErlangA(2, 0.25, 0.5, R.N, 1.0 / 3);
        EXPECT_NEAR(F.WithinOfAnswered, R.Answered, 2e-6) << R.N;
        EXPECT_NEAR(F.WithinOfOffered, R.Offered, 2e-6) << R.N;
        EXPECT_NEAR(F.Abandon, R.Abandon, 2e-6) << R.N;
        EXPECT_NEAR(F.MeanWait, R.Abandon / 0.5, 1e-5) << R.N;
    }
}

TEST(Erlang, AWithHardlyAnyGivingUpIsErlangC) {
    const TErlangFigures A = ErlangA(2, 0.25, 1e-7, 10, 1.0 / 3);
    const TErlangFigures C = *ErlangC(2, 0.25, 10, 1.0 / 3);
    EXPECT_NEAR(A.WithinOfAnswered, C.WithinOfAnswered, 1e-5);
    EXPECT_NEAR(A.Abandon, 0, 1e-5);
}

TEST(Erlang, LargeAndOverloadedCentresStayNumbers) {
    // 2000 agents at 1950 Erlang, and 100 agents at 200 Erlang (only patience keeps it finite).
    const TErlangFigures Big = ErlangA(1950, 1, 0.5, 2000, 0.05);
    EXPECT_TRUE(std::isfinite(Big.WithinOfAnswered));
    EXPECT_GT(Big.WithinOfAnswered, 0.5);
    EXPECT_LE(Big.WithinOfAnswered, 1);
    const TErlangFigures Over = ErlangA(200, 1, 1, 100, 0.1);
    EXPECT_GT(Over.Abandon, 0.45);
    EXPECT_LT(Over.Abandon, 0.55);
    EXPECT_NEAR(ErlangCWaiting(3000, 2900), ErlangCWaiting(3000, 2900), 0);
    EXPECT_TRUE(std::isfinite(ErlangCWaiting(3000, 2900)));
}

}  // namespace

namespace {

TEST(Erlang, ALongOrNoTargetWait) {
    // Within no time: only the calls that find an agent free, 1 - P(wait) without giving up.
    EXPECT_NEAR(ErlangA(2, 0.25, 1e-7, 10, 0).WithinOfOffered, 1 - 0.409180, 1e-5);
    // Within a day: every answered call.
    const TErlangFigures Day = ErlangA(2, 0.25, 0.5, 9, 1440);
    EXPECT_NEAR(Day.WithinOfAnswered, 1, 1e-12);
    EXPECT_NEAR(Day.WithinOfOffered, 1 - Day.Abandon, 1e-12);
}

}  // namespace
