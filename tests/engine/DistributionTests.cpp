// The distribution table and the samplers made from it: names, which kinds take a CV and
// which CVs they take, the mean and CV of a million draws of every kind, and that a seed
// repeats every kind's draws.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "EngineFixtures.h"

namespace {

struct TKindCase {
    TDistKind Kind;
    const char* Name;
    bool TakesCV;
    const char* Rule;             // "" for the kinds without a CV
    std::vector<double> Taken;    // CVs the kind takes
    std::vector<double> Refused;  // CVs it cannot take
};

TEST(DistributionTable, EveryKindWithItsNameRuleAndSampler) {
    const double NaN = std::nan("");
    const TKindCase Cases[] = {
        {TDistKind::Unknown, "Unknown", false, "", {}, {}},
        {TDistKind::Exponential, "Exponential", false, "", {0, NaN, -1}, {}},
        {TDistKind::Uniform, "Uniform", false, "", {0}, {}},
        {TDistKind::Constant, "Constant", false, "", {0}, {}},
        {TDistKind::Gamma, "Gamma", true, "greater than 0", {0.01, 0.5, 1, 2}, {0, -1, NaN}},
        {TDistKind::Lognormal, "Lognormal", true, "greater than 0", {0.5, 3}, {0, -0.5, NaN}},
        {TDistKind::Hyperexponential,
         "Hyperexponential",
         true,
         "at least 1",
         {1, 2, 10},
         {0.99, 0, NaN}},
    };
    ASSERT_EQ(DistTable().size(), std::size(Cases));
    for (const TKindCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(DistTable()[static_cast<std::size_t>(C.Kind)].Kind, C.Kind);
        EXPECT_EQ(DistName(C.Kind), C.Name);
        EXPECT_EQ(DistKindOf(AsciiUpper(C.Name)), C.Kind);
        EXPECT_EQ(TakesCV(C.Kind), C.TakesCV);
        EXPECT_EQ(CVRule(C.Kind), C.Rule);
        for (const double CV : C.Taken) {
            EXPECT_FALSE(CVProblem(C.Kind, CV)) << CV;
            EXPECT_EQ(static_cast<bool>(SamplerOf(C.Kind, CV)), C.Kind != TDistKind::Unknown);
        }
        for (const double CV : C.Refused) {
            EXPECT_EQ(CVProblem(C.Kind, CV), "must be " + std::string(C.Rule)) << CV;
            EXPECT_FALSE(SamplerOf(C.Kind, CV)) << CV;
        }
        const auto Offered = OfferedDistKinds();
        EXPECT_EQ(std::count(Offered.begin(), Offered.end(), C.Kind),
                  C.Kind == TDistKind::Unknown ? 0 : 1);
    }
    EXPECT_EQ(OfferedDistNames(),
              "Exponential, Uniform, Constant, Gamma, Lognormal and Hyperexponential");
    // The described kinds keep their plain samplers.
    EXPECT_EQ(SamplerOf(TDistKind::Exponential), &SampleExponential);
    EXPECT_EQ(SamplerOf(TDistKind::Uniform, 3), &SampleUniform);
    EXPECT_EQ(SamplerOf(TDistKind::Constant), &SampleConstant);
}

struct TMomentCase {
    TDistKind Kind;
    double CV;
    double CVTolerance;  // relative; the heavy lognormal tail makes its sample CV wander more
};

TEST(Samplers, MeanAndCVOfAMillionDraws) {
    const TMomentCase Cases[] = {
        {TDistKind::Gamma, 0.5, 0.01},  // Erlang-4
        {TDistKind::Gamma, 2, 0.02},
        {TDistKind::Lognormal, 0.5, 0.01},
        {TDistKind::Lognormal, 2, 0.08},
        {TDistKind::Hyperexponential, 1, 0.01},
        {TDistKind::Hyperexponential, 2, 0.02},
    };
    const int N = 1000000;
    const double Mean = 3;
    for (const TMomentCase& C : Cases) {
        SCOPED_TRACE(DistName(C.Kind) + " CV " + std::to_string(C.CV));
        const TSampler Sampler = SamplerOf(C.Kind, C.CV);
        ASSERT_TRUE(Sampler);
        Random::TStream Stream(11);
        double Sum = 0, SumSq = 0;
        for (int I = 0; I < N; ++I) {
            const double X = Sampler(Stream, Mean, 0);
            ASSERT_TRUE(std::isfinite(X));
            ASSERT_GE(X, 0);
            Sum += X;
            SumSq += X * X;
        }
        const double M = Sum / N;
        const double SD = std::sqrt((SumSq - N * M * M) / (N - 1));
        // The standard error of the mean is Mean * CV / 1000; five of them.
        EXPECT_NEAR(M, Mean, 5 * Mean * C.CV / std::sqrt(N));
        EXPECT_NEAR(SD / M, C.CV, C.CVTolerance * C.CV);
    }
}

TEST(Samplers, ShapedDrawsComeFromTheSeededSource) {
    for (const TDistKind Kind :
         {TDistKind::Gamma, TDistKind::Lognormal, TDistKind::Hyperexponential}) {
        const TSampler Sampler = SamplerOf(Kind, 1.5);
        std::vector<double> First, Second;
        Random::TStream Stream(5);
        Random::ResetDrawCount();
        for (int I = 0; I < 100; ++I) First.push_back(Sampler(Stream, 1, 0));
        EXPECT_GT(Random::DrawCount(), 0u);
        Stream = Random::TStream(5);
        for (int I = 0; I < 100; ++I) Second.push_back(Sampler(Stream, 1, 0));
        // No spare value carried from one call to the next: a seed repeats the draws exactly.
        EXPECT_EQ(First, Second) << DistName(Kind);
    }
}

TEST(Samplers, ARunWithShapedKindsRepeatsWithItsSeed) {
    auto Build = [](TSim& Sim) {
        Sim.AddClass(
            std::make_unique<TCustomerClass>("A", "", TDistKind::Lognormal, 1, 0, 2, 0, 0, 0, 0.7));
        auto Server = std::make_unique<TServer>(1, "S");
        Server->AddLine("A", TDistKind::Gamma, 0.9, 0, 0, "Time first", 0.5);
        Sim.AddServer(std::move(Server));
    };
    std::vector<double> Waits[2];
    for (auto& W : Waits) {
        TSim Sim;
        Build(Sim);
        Sim.FixedSeed = 3;
        Sim.Run(2000);
        for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) W.push_back(Job->WaitTime);
    }
    EXPECT_GT(Waits[0].size(), 1000u);
    EXPECT_EQ(Waits[0], Waits[1]);
}

// A CV the kind's rule takes but whose square overflows or underflows makes a shape that draws
// no numbers: no sampler, rather than one whose times are NaN or infinite.
TEST(Distributions, ShapesThatCannotDrawNumbersGiveNoSampler) {
    for (const auto& [Kind, CV] : {std::pair{TDistKind::Gamma, 1e308},
                                   {TDistKind::Lognormal, 1e308},
                                   {TDistKind::Hyperexponential, 1e308},
                                   {TDistKind::Gamma, 1e-160}})
        EXPECT_FALSE(SamplerOf(Kind, CV)) << DistName(Kind) << " " << CV;
}

}  // namespace
