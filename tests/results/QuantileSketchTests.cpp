// The log-bucket sketch: its error bound on values over many orders of magnitude, and its
// memory bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "results/QuantileSketch.h"

namespace {

TEST(QuantileSketch, EveryPercentileWithinTheBoundOfTheExactValue) {
    std::mt19937_64 Random(11);
    std::lognormal_distribution<double> Spread(0.0, 4.0);
    TQuantileSketch Sketch;
    std::vector<double> Values;
    for (int I = 0; I < 200000; ++I) {
        const double X = I % 7 == 0 ? 0.0 : Spread(Random);
        Sketch.Add(X);
        Values.push_back(X);
    }
    std::sort(Values.begin(), Values.end());
    EXPECT_EQ(Sketch.Count(), Values.size());
    EXPECT_EQ(Sketch.Min(), 0);
    EXPECT_EQ(Sketch.Max(), Values.back());
    for (int Percent = 1; Percent <= 100; ++Percent) {
        const double Exact = Values[TQuantileSketch::RankOf(Percent, Values.size()) - 1];
        EXPECT_LE(std::abs(Sketch.Percentile(Percent) - Exact),
                  Exact * TQuantileSketch::RelativeError)
            << Percent << "%";
    }
    EXPECT_LE(TQuantileSketch::RelativeError, 0.005);
}

TEST(QuantileSketch, MemoryStaysBoundedAndTheHighValuesKeepTheirBound) {
    TQuantileSketch Sketch;
    // 1e-300 to 1e300: far more orders of magnitude than the buckets hold.
    for (int E = -300; E <= 300; ++E) Sketch.Add(std::pow(10.0, E));
    EXPECT_LE(Sketch.BucketCount(), TQuantileSketch::MaxBuckets);
    const double Top = std::pow(10.0, 300);
    EXPECT_EQ(Sketch.Percentile(100), Top);
    const double P99 = Sketch.Percentile(99);
    const double Exact = std::pow(10.0, 294);  // rank 595 of 601
    EXPECT_LE(std::abs(P99 - Exact), Exact * TQuantileSketch::RelativeError);
}

TEST(QuantileSketch, RanksInWholeNumbers) {
    EXPECT_EQ(TQuantileSketch::RankOf(95, 20), 19u);
    EXPECT_EQ(TQuantileSketch::RankOf(50, 5), 3u);
    EXPECT_EQ(TQuantileSketch::RankOf(99, 1), 1u);
    EXPECT_EQ(TQuantileSketch::RankOf(90, 10), 9u);
    EXPECT_TRUE(std::isnan(TQuantileSketch().Percentile(50)));
}

}  // namespace
