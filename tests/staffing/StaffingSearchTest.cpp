// The search on figures whose answer is known: each count's replications are drawn around a
// true value, so the answer is the fewest count whose true value clears the target by a margin.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>

#include "staffing/StaffingSearch.h"

namespace {

// Replication I of N agents: the true level of N plus noise that depends on (N, I) only.
struct TSynthetic {
    std::function<double(int)> Level;
    std::function<double(int)> Abandon = [](int) { return 0.0; };
    double Noise = 0.03;
    std::vector<std::array<int, 3>> Calls;  // (agents, first replication, count) of each call
    TStaffEvaluator Evaluator() {
        return [this](int N, int First, int Count) {
            Calls.push_back({N, First, Count});
            std::vector<TStaffSample> Samples;
            for (int I = First; I < First + Count; ++I) {
                std::mt19937_64 Random(static_cast<std::uint64_t>(N) * 100003 + I);
                std::normal_distribution<double> Normal(0, Noise);
                Samples.push_back(
                    {Level(N) + Normal(Random), Abandon(N) + Normal(Random) / 10, 1.0 / N});
            }
            return Samples;
        };
    }
};

double Rising(int N) { return 1 - std::exp(-0.3 * (N - 3)); }  // 0.8 reached at N = 8.4

TStaffingTargets Level80() {
    TStaffingTargets T;
    T.Level = 0.8;
    return T;
}

TEST(StaffingSearch, FindsTheFewestCountFromAGuessAboveBelowOrFarOff) {
    for (const int Guess : {9, 12, 5, 1, 60}) {
        TSynthetic Run{Rising};
        TStaffingPlan Plan;
        Plan.FirstGuess = Guess;
        const TStaffingResult Result = SearchStaffing(Level80(), Plan, Run.Evaluator());
        ASSERT_TRUE(Result.Answer.has_value()) << Guess;
        EXPECT_EQ(*Result.Answer, 9) << Guess;
        // The neighbour below was tried and does not meet the target.
        bool Below = false;
        for (const TCountTrial& Trial : Result.Trials) {
            if (Trial.Agents == 8) Below = Trial.Verdict != TVerdict::Meets;
            if (Trial.Verdict == TVerdict::Meets) EXPECT_GE(Trial.Agents, 9);
        }
        EXPECT_TRUE(Below) << Guess;
        // By count, each tried once.
        for (std::size_t I = 1; I < Result.Trials.size(); ++I)
            EXPECT_LT(Result.Trials[I - 1].Agents, Result.Trials[I].Agents);
    }
}

TEST(StaffingSearch, AddsReplicationsWithTheSameSeedsUntilTheVerdictIsClear) {
    // At 9 agents the level is 0.835: ten replications of noise 0.1 do not settle it.
    TSynthetic Run{Rising};
    Run.Noise = 0.1;
    TStaffingPlan Plan;
    Plan.FirstGuess = 9;
    const TStaffingResult Result = SearchStaffing(Level80(), Plan, Run.Evaluator());
    ASSERT_TRUE(Result.Answer.has_value());
    EXPECT_EQ(*Result.Answer, 9);
    const TCountTrial& Nine = *std::find_if(Result.Trials.begin(), Result.Trials.end(),
                                            [](const TCountTrial& T) { return T.Agents == 9; });
    EXPECT_GT(Nine.Replications, 10);
    EXPECT_EQ(Nine.Verdict, TVerdict::Meets);
    EXPECT_GT(Nine.Level.Mean - Nine.Level.HalfWidth, 0.8);
    // Each call for a count went on where its last one ended: replication i of every count is
    // the same replication.
    std::map<int, int> Next;
    for (const auto& [N, First, Count] : Run.Calls) {
        EXPECT_EQ(First, Next[N]) << N;
        Next[N] = First + Count;
    }
    EXPECT_EQ(Next[9], Nine.Replications);
}

TEST(StaffingSearch, ACountStillUnclearAtTheCapDoesNotMeetTheTarget) {
    // 9 agents sit exactly on the target: never clear.
    TSynthetic Run{[](int N) { return N >= 10 ? 0.95 : N == 9 ? 0.8 : 0.5; }};
    TStaffingPlan Plan;
    Plan.FirstGuess = 9;
    Plan.MaxReplications = 80;
    const TStaffingResult Result = SearchStaffing(Level80(), Plan, Run.Evaluator());
    ASSERT_TRUE(Result.Answer.has_value());
    EXPECT_EQ(*Result.Answer, 10);
    for (const TCountTrial& Trial : Result.Trials)
        if (Trial.Agents == 9) {
            EXPECT_EQ(Trial.Verdict, TVerdict::Unclear);
            EXPECT_EQ(Trial.Replications, 80);
        }
}

// With an indifference zone, a count right at its target is judged by its mean once its
// interval lies within the zone, long before the cap; counts clear of it are found as without.
TEST(StaffingSearch, AnIndifferenceZoneJudgesACountAtItsTargetByItsMean) {
    struct TCase {
        double AtNine;  // the true level of 9 agents
        double Zone;
        int Answer;
    };
    std::vector<int> AtTarget;  // the replications of 9 agents right at the target
    for (const TCase& C : {TCase{0.8, 0.01, 0}, TCase{0.8, 0, 10}, TCase{0.83, 0.01, 9}}) {
        TSynthetic Run{[&](int N) { return N >= 10 ? 0.95 : N == 9 ? C.AtNine : 0.5; }};
        TStaffingPlan Plan;
        Plan.FirstGuess = 9;
        Plan.Indifference = C.Zone;
        const TStaffingResult Result = SearchStaffing(Level80(), Plan, Run.Evaluator());
        ASSERT_TRUE(Result.Answer.has_value());
        const TCountTrial& Nine = *std::find_if(Result.Trials.begin(), Result.Trials.end(),
                                                [](const TCountTrial& T) { return T.Agents == 9; });
        if (C.AtNine == 0.8 && C.Zone > 0) {
            EXPECT_TRUE(Nine.ByMean);
            EXPECT_LT(Nine.Replications, 200);
            EXPECT_LE(Nine.Level.Mean + Nine.Level.HalfWidth, 0.8 + C.Zone);
            EXPECT_GE(Nine.Level.Mean - Nine.Level.HalfWidth, 0.8 - C.Zone);
            EXPECT_EQ(Nine.Verdict, Nine.Level.Mean >= 0.8 ? TVerdict::Meets : TVerdict::Fails);
            EXPECT_EQ(*Result.Answer, Nine.Verdict == TVerdict::Meets ? 9 : 10);
        } else {
            EXPECT_FALSE(Nine.ByMean) << C.AtNine;
            EXPECT_EQ(*Result.Answer, C.Answer) << C.AtNine;
        }
        if (C.AtNine == 0.8) AtTarget.push_back(Nine.Replications);
    }
    ASSERT_EQ(AtTarget.size(), 2u);
    EXPECT_LT(AtTarget[0], AtTarget[1]);
    // A clear case is searched as without the zone: the same counts, replications and verdicts.
    std::vector<std::array<int, 3>> Calls[2];
    for (int Z = 0; Z < 2; ++Z) {
        TSynthetic Run{Rising};
        TStaffingPlan Plan;
        Plan.FirstGuess = 12;
        Plan.Indifference = Z * 0.005;
        EXPECT_EQ(*SearchStaffing(Level80(), Plan, Run.Evaluator()).Answer, 9);
        Calls[Z] = Run.Calls;
    }
    EXPECT_EQ(Calls[0], Calls[1]);
}

TEST(StaffingSearch, EveryTargetMustBeMet) {
    // The level is met from 9 on, the share giving up falls below 5% only from 12 on.
    TSynthetic Run{Rising, [](int N) { return 0.3 / N - (N >= 12 ? 0.01 : 0.0); }};
    TStaffingTargets Targets = Level80();
    Targets.MaxAbandon = 0.025;
    TStaffingPlan Plan;
    Plan.FirstGuess = 9;
    const TStaffingResult Result = SearchStaffing(Targets, Plan, Run.Evaluator());
    ASSERT_TRUE(Result.Answer.has_value());
    EXPECT_EQ(*Result.Answer, 12);
}

TEST(StaffingSearch, NoAnswerWhenEvenTheMostDoNot) {
    TSynthetic Run{[](int) { return 0.5; }};
    TStaffingPlan Plan;
    Plan.FirstGuess = 3;
    Plan.Most = 20;
    const TStaffingResult Result = SearchStaffing(Level80(), Plan, Run.Evaluator());
    EXPECT_FALSE(Result.Answer.has_value());
    EXPECT_FALSE(Result.Stopped);
    EXPECT_EQ(Result.Trials.back().Agents, 20);
}

TEST(StaffingSearch, VerdictsByIntervals) {
    const TStaffingTargets T = Level80();
    const TMeanCI None{0, 0, 10};
    EXPECT_EQ(VerdictOf(T, {0.85, 0.04, 10}, None, None), TVerdict::Meets);
    EXPECT_EQ(VerdictOf(T, {0.85, 0.06, 10}, None, None), TVerdict::Unclear);
    EXPECT_EQ(VerdictOf(T, {0.75, 0.04, 10}, None, None), TVerdict::Fails);
    EXPECT_EQ(VerdictOf(T, {1.0, 0.0, 10}, None, None), TVerdict::Meets);  // every run perfect
    EXPECT_EQ(VerdictOf(T, {0.9, std::nan(""), 1}, None, None), TVerdict::Unclear);
}

}  // namespace
