// The samplers of our own: the generator is the published SplitMix64, each sampler's first draws
// for a fixed seed are pinned (worked out once from the algorithm, so a change of method or of a
// table shows), the mean and variance of many draws of each match the theory, and so does the
// whole distribution (Kolmogorov-Smirnov), the exponential's tail beyond the ziggurat included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Distributions.h"

namespace {

TEST(RandomStreams, GeneratorIsSplitMix64) {
    // The reference outputs of SplitMix64 for the seed 1234567.
    Random::TStream Stream(1234567);
    EXPECT_EQ(Stream.Bits(), 6457827717110365317ull);
    EXPECT_EQ(Stream.Bits(), 3203168211198807973ull);
    EXPECT_EQ(Stream.Key(), 9817491932198370423ull);
}

TEST(RandomStreams, EachSourceAndEachJobPurposeHasItsOwnSeed) {
    const std::uint64_t Seeds[] = {Random::StreamSeed(12, "arrivals:A"),
                                   Random::StreamSeed(12, "keys:A"),
                                   Random::StreamSeed(12, "arrivals:B"),
                                   Random::StreamSeed(13, "arrivals:A"),
                                   Random::JobStream(99, Random::ProcessTag).State(),
                                   Random::JobStream(99, Random::PatienceTag).State(),
                                   Random::JobStream(98, Random::ProcessTag).State()};
    for (std::size_t I = 0; I < std::size(Seeds); ++I)
        for (std::size_t J = I + 1; J < std::size(Seeds); ++J) EXPECT_NE(Seeds[I], Seeds[J]);
    // FNV-1a as published ("a" hashes to 0xAF63DC4C8601EC8C).
    EXPECT_EQ(Random::Fnv1a("a"), 0xAF63DC4C8601EC8Cull);
}

struct TPinnedCase {
    const char* Name;
    std::function<double(Random::TStream&)> Draw;
    double First[4];
};

TEST(Samplers, FirstDrawsOfEverySamplerArePinned) {
    const TSampler Gamma1 = SamplerOf(TDistKind::Gamma, 0.5);
    const TSampler Gamma2 = SamplerOf(TDistKind::Gamma, 2);
    const TSampler Lognormal = SamplerOf(TDistKind::Lognormal, 0.5);
    const TSampler Hyper = SamplerOf(TDistKind::Hyperexponential, 2);
    const TPinnedCase Cases[] = {
        {"exponential",
         [](Random::TStream& S) { return SampleExponential(S, 1, 0); },
         {2.996345532440523, 1.0180529340230586, 1.0014793535484938, 0.13713351075918342}},
        {"normal",
         StandardNormal,
         {1.1476571554367572, 1.5631988959655787, 0.87005496714470176, -0.70595929201506258}},
        {"uniform",
         [](Random::TStream& S) { return SampleUniform(S, 1, 0); },
         {0.28429155397756367, 1.0567452321170858, 0.6653100895675641, 1.2304511615845897}},
        {"gamma CV 0.5",
         [&](Random::TStream& S) { return Gamma1(S, 1, 0); },
         {1.583134768725279, 0.6967047110039889, 0.61854463406012816, 1.262413764359132}},
        {"gamma CV 2 (shape below 1)",
         [&](Random::TStream& S) { return Gamma2(S, 1, 0); },
         {0.0010167148860367999, 0.017811493521085919, 1.3175508881069955, 0.030377291712401493}},
        {"lognormal CV 0.5",
         [&](Random::TStream& S) { return Lognormal(S, 1, 0); },
         {1.5381176227096041, 1.8717115045948545, 1.3490834316122744, 0.64079009582158686}},
        {"hyperexponential CV 2",
         [&](Random::TStream& S) { return Hyper(S, 1, 0); },
         {0.57368130554319452, 0.077275875209322054, 2.651825924981233, 11.293659746808384}},
    };
    for (const TPinnedCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        Random::TStream Stream(2026);
        for (const double Expected : C.First) EXPECT_EQ(C.Draw(Stream), Expected);
    }
}

// A sampler and the first four raw moments of what it draws.
struct TMomentCase {
    std::string Name;
    std::function<double(Random::TStream&)> Draw;
    double Raw[4];
};

double Factorial(int N) { return N <= 1 ? 1 : N * Factorial(N - 1); }

TMomentCase GammaCase(double CV) {
    const double K = 1 / (CV * CV);
    TMomentCase C{"gamma CV " + std::to_string(CV),
                  [S = SamplerOf(TDistKind::Gamma, CV)](Random::TStream& R) { return S(R, 1, 0); },
                  {}};
    double Rising = 1;
    for (int N = 1; N <= 4; ++N) C.Raw[N - 1] = (Rising *= (K + N - 1) / K);
    return C;
}

TMomentCase LognormalCase(double CV) {
    const double S2 = std::log1p(CV * CV);
    TMomentCase C{
        "lognormal CV " + std::to_string(CV),
        [S = SamplerOf(TDistKind::Lognormal, CV)](Random::TStream& R) { return S(R, 1, 0); },
        {}};
    for (int N = 1; N <= 4; ++N) C.Raw[N - 1] = std::exp(-N * S2 / 2 + N * N * S2 / 2);
    return C;
}

TMomentCase HyperCase(double CV) {
    const double CV2 = CV * CV;
    const double P = (1 + std::sqrt((CV2 - 1) / (CV2 + 1))) / 2;
    TMomentCase C{
        "hyperexponential CV " + std::to_string(CV),
        [S = SamplerOf(TDistKind::Hyperexponential, CV)](Random::TStream& R) { return S(R, 1, 0); },
        {}};
    for (int N = 1; N <= 4; ++N)
        C.Raw[N - 1] = Factorial(N) *
                       (P * std::pow(1 / (2 * P), N) + (1 - P) * std::pow(1 / (2 * (1 - P)), N));
    return C;
}

class SamplerMoments : public testing::TestWithParam<int> {};

TEST_P(SamplerMoments, MeanAndVarianceMatchTheTheory) {
    const TMomentCase Cases[] = {
        {"exponential", UnitExponential, {1, 2, 6, 24}},
        {"uniform", [](Random::TStream& S) { return SampleUniform(S, 1, 0); }, {1, 4. / 3, 2, 3.2}},
        {"normal", StandardNormal, {0, 1, 0, 3}},
        GammaCase(0.5),
        GammaCase(2),
        LognormalCase(0.5),
        LognormalCase(1),
        HyperCase(2),
    };
    const TMomentCase& C = Cases[GetParam()];
    SCOPED_TRACE(C.Name);
    // Ten million draws in an optimised build; the unoptimised (sanitizer) build takes fewer,
    // and the tolerances, in standard errors, widen with them.
#ifdef NDEBUG
    const int N = 10'000'000;
#else
    const int N = 1'000'000;
#endif
    Random::TStream Stream(77 + static_cast<std::uint64_t>(GetParam()));
    double Sum = 0, SumSq = 0;
    const double Shift = C.Raw[0];  // sums about the mean keep their digits
    for (int I = 0; I < N; ++I) {
        const double X = C.Draw(Stream) - Shift;
        Sum += X;
        SumSq += X * X;
    }
    const double M1 = C.Raw[0], M2 = C.Raw[1], M3 = C.Raw[2], M4 = C.Raw[3];
    const double Variance = M2 - M1 * M1;
    const double Central4 = M4 - 4 * M3 * M1 + 6 * M2 * M1 * M1 - 3 * M1 * M1 * M1 * M1;
    const double Mean = Sum / N;
    const double SampleVariance = (SumSq - N * Mean * Mean) / (N - 1);
    // Five standard errors: of the mean, and of the sample variance ((mu4 - sigma^4) / N).
    EXPECT_NEAR(Mean + Shift, M1, 5 * std::sqrt(Variance / N));
    EXPECT_NEAR(SampleVariance, Variance, 5 * std::sqrt((Central4 - Variance * Variance) / N));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SamplerMoments, testing::Range(0, 8));

// The regularised lower incomplete gamma function P(A, X): its series below A + 1, the continued
// fraction of the upper one above.
double LowerGammaShare(double A, double X) {
    if (X <= 0) return 0;
    const double Front = std::exp(-X + A * std::log(X) - std::lgamma(A));
    if (X < A + 1) {
        double Term = 1 / A, Sum = Term;
        for (int N = 1; N < 10000 && Term > Sum * 1e-17; ++N) Sum += (Term *= X / (A + N));
        return Front * Sum;
    }
    const double Tiny = 1e-300;
    double B = X + 1 - A, C = 1 / Tiny, D = 1 / B, H = D;
    for (int I = 1; I < 10000; ++I) {
        const double An = -I * (I - A);
        B += 2;
        D = An * D + B;
        D = std::abs(D) < Tiny ? 1 / Tiny : 1 / D;
        C = B + An / C;
        if (std::abs(C) < Tiny) C = Tiny;
        H *= D * C;
        if (std::abs(D * C - 1) < 1e-16) break;
    }
    return 1 - Front * H;
}

double NormalShare(double Z) { return 0.5 * std::erfc(-Z / std::sqrt(2.0)); }

struct TShareCase {
    std::string Name;
    std::function<double(Random::TStream&)> Draw;
    std::function<double(double)> Share;  // the distribution function
};

TShareCase GammaShares(double CV) {
    const double K = 1 / (CV * CV);
    return {"gamma CV " + std::to_string(CV),
            [S = SamplerOf(TDistKind::Gamma, CV)](Random::TStream& R) { return S(R, 1, 0); },
            [K](double X) { return LowerGammaShare(K, K * X); }};
}

TShareCase LognormalShares(double CV) {
    const double S2 = std::log1p(CV * CV);
    return {"lognormal CV " + std::to_string(CV),
            [S = SamplerOf(TDistKind::Lognormal, CV)](Random::TStream& R) { return S(R, 1, 0); },
            [S2](double X) {
                return X <= 0 ? 0 : NormalShare((std::log(X) + S2 / 2) / std::sqrt(S2));
            }};
}

TShareCase HyperShares(double CV) {
    const double CV2 = CV * CV;
    const double P = (1 + std::sqrt((CV2 - 1) / (CV2 + 1))) / 2;
    return {
        "hyperexponential CV " + std::to_string(CV),
        [S = SamplerOf(TDistKind::Hyperexponential, CV)](Random::TStream& R) { return S(R, 1, 0); },
        [P](double X) {
            return 1 - P * std::exp(-2 * P * X) - (1 - P) * std::exp(-2 * (1 - P) * X);
        }};
}

class SamplerShares : public testing::TestWithParam<int> {};

TEST_P(SamplerShares, TheDrawsFollowTheDistributionFunction) {
    const TShareCase Cases[] = {
        {"exponential", UnitExponential, [](double X) { return 1 - std::exp(-X); }},
        {"uniform", [](Random::TStream& S) { return SampleUniform(S, 1, 0); },
         [](double X) { return std::clamp(X / 2, 0.0, 1.0); }},
        {"normal", StandardNormal, NormalShare},
        GammaShares(0.5),
        GammaShares(2),
        LognormalShares(0.5),
        LognormalShares(1),
        HyperShares(2),
    };
    const TShareCase& C = Cases[GetParam()];
    SCOPED_TRACE(C.Name);
#ifdef NDEBUG
    const int N = 1'000'000;
#else
    const int N = 100'000;
#endif
    Random::TStream Stream(505 + static_cast<std::uint64_t>(GetParam()));
    std::vector<double> Draws(N);
    for (double& X : Draws) X = C.Draw(Stream);
    std::sort(Draws.begin(), Draws.end());
    double Largest = 0;  // the Kolmogorov-Smirnov distance
    for (int I = 0; I < N; ++I) {
        const double F = C.Share(Draws[I]);
        Largest =
            std::max({Largest, F - static_cast<double>(I) / N, static_cast<double>(I + 1) / N - F});
    }
    // Above 1.95 / sqrt(N) one sample in a thousand of the true distribution.
    EXPECT_LT(Largest * std::sqrt(N), 1.95);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SamplerShares, testing::Range(0, 8));

TEST(Samplers, TheExponentialsTailBeyondTheZigguratIsExponential) {
    // Past its last layer (R = 7.697...) the ziggurat adds R to a new draw: the share beyond R is
    // exp(-R) and what lies beyond it is again exponential of mean 1.
#ifdef NDEBUG
    const int N = 20'000'000;
#else
    const int N = 2'000'000;
#endif
    Random::TStream Stream(8);
    const double R = Ziggurat::ExpR;
    int Beyond = 0, BeyondTwice = 0;
    double Excess = 0;
    for (int I = 0; I < N; ++I) {
        const double X = UnitExponential(Stream);
        if (X <= R) continue;
        ++Beyond;
        Excess += X - R;
        BeyondTwice += X > 2 * R;
    }
    const double Expected = N * std::exp(-R);  // 9080 (908 unoptimised)
    EXPECT_NEAR(Beyond, Expected, 5 * std::sqrt(Expected));
    EXPECT_NEAR(Excess / Beyond, 1, 5 / std::sqrt(Expected));
    EXPECT_LE(BeyondTwice, 5);  // expected 0.004 (0.0004)
}

}  // namespace
