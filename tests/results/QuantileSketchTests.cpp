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

TEST(QuantileSketch, OneBucketCountsFarMoreValuesThanItsSmallCounterHolds) {
    // A constant time puts every job in one bucket. Zeros between them, each where the count
    // reaches a multiple of 32,768, and a merge of a second sketch must not let the bucket's
    // count wrap.
    TQuantileSketch Sketch, Other;
    std::uint64_t Ones = 0;
    for (int I = 1; I <= 300000; ++I) {
        const bool Zero = (Sketch.Count() + 1) % 32768 == 0;
        Sketch.Add(Zero ? 0.0 : 1.0);
        Ones += !Zero;
        if (I == 1000) {
            for (int J = 0; J < 5000; ++J) Other.Add(1.0);
            Sketch.Merge(Other);
            Ones += 5000;
        }
    }
    EXPECT_EQ(Sketch.Count(), 305000u);
    EXPECT_EQ(Sketch.Zeros(), 305000u - Ones);
    const auto Bucket = Sketch.BucketOfRank(Sketch.Count());
    EXPECT_FALSE(Bucket.Zero);
    EXPECT_EQ(Bucket.InBucket, Ones);
    EXPECT_EQ(Sketch.Percentile(50), 1.0);
}

TEST(QuantileSketch, RanksInWholeNumbers) {
    EXPECT_EQ(TQuantileSketch::RankOf(95, 20), 19u);
    EXPECT_EQ(TQuantileSketch::RankOf(50, 5), 3u);
    EXPECT_EQ(TQuantileSketch::RankOf(99, 1), 1u);
    EXPECT_EQ(TQuantileSketch::RankOf(90, 10), 9u);
    EXPECT_TRUE(std::isnan(TQuantileSketch().Percentile(50)));
}

}  // namespace
