/*
 * Estimates percentiles from counts kept in buckets ordered by key. Place holds the buckets as one
 * unbroken run of keys from FLowKey, extends it either way and merges the lowest keys once
 * MaxBuckets is reached. Percentile turns a percentage into a rank, finds the bucket holding that
 * rank and returns a value from within it. Zeros are counted apart in FZeros and rank below the
 * buckets. FLow and FHigh are parallel arrays and must keep equal lengths.
 */
#include "results/QuantileSketch.h"

#include <algorithm>
#include <limits>

void TQuantileSketch::InsertEmpty(std::size_t I, std::size_t Count) {
    FLow.insert(FLow.begin() + static_cast<std::ptrdiff_t>(I), Count, 0);
    FHigh.insert(FHigh.begin() + static_cast<std::ptrdiff_t>(I), Count, 0);
}

// Moves the counts of FLow into FHigh; the sum of the two at each index stays the same.
void TQuantileSketch::Fold() {
    for (std::size_t I = 0; I < FLow.size(); ++I) {
        FHigh[I] += FLow[I];
        FLow[I] = 0;
    }
}

void TQuantileSketch::Place(std::uint64_t Key, std::uint64_t Count) {
    if (FLow.empty()) {
        FLowKey = Key;
        InsertEmpty(0, 1);
        AddAt(0, Count);
        return;
    }
    const std::uint64_t Size = FLow.size();
    if (Key >= FLowKey && Key - FLowKey < Size) {
        AddAt(static_cast<std::size_t>(Key - FLowKey), Count);
        return;
    }
    if (Key < FLowKey) {
        // Once collapsed, the lowest bucket stands for all lower keys too, so the run no longer
        // grows downwards.
        if (FCollapsed) {
            AddAt(0, Count);
            return;
        }
        // Grow downwards by at least a quarter, so that ever smaller values do not move the
        // array each time, but never past the bound: lower keys then share the lowest bucket.
        const std::uint64_t High = FLowKey + Size - 1;
        const std::uint64_t Floor = High + 1 >= MaxBuckets ? High + 1 - MaxBuckets : 0;
        // The inner minimum keeps the unsigned subtraction from wrapping below 0. With FLowKey
        // 100, Size 40 and Key 95, Low becomes 90 unless Floor is higher, and the key lands at
        // index 5.
        const std::uint64_t Low =
            std::max(std::min(Key, FLowKey - std::min(FLowKey, Size / 4)), Floor);
        InsertEmpty(0, static_cast<std::size_t>(FLowKey - Low));
        FLowKey = Low;
        if (Key < Low) FCollapsed = true;
        AddAt(static_cast<std::size_t>(Key < Low ? 0 : Key - Low), Count);
        return;
    }
    // Above the highest bucket: extend; beyond the bound, merge the lowest buckets into one.
    const std::uint64_t Needed = Key - FLowKey + 1;
    if (Needed > MaxBuckets) {
        const std::uint64_t Drop = Needed - MaxBuckets;
        // A key far above the run can ask to drop more buckets than exist. Then all are cut, and
        // one empty bucket is put back to take the merged count.
        const auto Cut = static_cast<std::size_t>(std::min(Drop, Size));
        std::uint64_t Merged = 0;
        for (std::size_t I = 0; I < Cut; ++I) Merged += CountAt(I);
        FLow.erase(FLow.begin(), FLow.begin() + static_cast<std::ptrdiff_t>(Cut));
        FHigh.erase(FHigh.begin(), FHigh.begin() + static_cast<std::ptrdiff_t>(Cut));
        FLowKey += Drop;
        if (FLow.empty()) InsertEmpty(0, 1);
        AddAt(0, Merged);
        FCollapsed = true;
    }
    InsertEmpty(FLow.size(), static_cast<std::size_t>(Key - FLowKey + 1) - FLow.size());
    AddAt(FLow.size() - 1, Count);
}

void TQuantileSketch::Merge(const TQuantileSketch& Other) {
    if (Other.FCount == 0) return;
    FMin = std::min(FMin, Other.FMin);
    FMax = std::max(FMax, Other.FMax);
    FCount += Other.FCount;
    FZeros += Other.FZeros;
    for (std::size_t I = 0; I < Other.FLow.size(); ++I)
        if (const std::uint64_t Count = Other.CountAt(I)) AddOutside(Other.FLowKey + I, Count);
}

// The harmonic mean of the bucket's edges, which has the same relative error at both: edges 2 and
// 3 give 2.4, off by 20% of either. Dividing first avoids the product A * B, which could overflow.
double TQuantileSketch::Representative(std::uint64_t Key) {
    const double A = LowerEdge(Key);
    const double B = LowerEdge(Key + 1);
    return 2 * A * (B / (A + B));
}

std::uint64_t TQuantileSketch::RankOf(int Percent, std::uint64_t N) {
    const std::uint64_t P = static_cast<std::uint64_t>(std::clamp(Percent, 0, 100));
    // In whole numbers, so that 95 % of 20 is exactly rank 19.
    const std::uint64_t Rank = (P * N + 99) / 100;
    // Percent 0 gives rank 1, the smallest value; the upper bound stays at least 1 so that the
    // clamp is valid for N = 0.
    return std::clamp<std::uint64_t>(Rank, 1, std::max<std::uint64_t>(N, 1));
}

// Walks up the cumulative counts to the first bucket that reaches Rank, which must be at least 1.
// With 3 zeros and buckets of 4 and 2, rank 8 passes 3 + 4 = 7 and stops in the second bucket.
TQuantileSketch::TRankBucket TQuantileSketch::BucketOfRank(std::uint64_t Rank) const {
    TRankBucket Found;
    if (Rank <= FZeros) {
        Found.Zero = true;
        Found.InBucket = FZeros;
        return Found;
    }
    std::uint64_t Below = FZeros;
    for (std::size_t I = 0; I < FLow.size(); ++I) {
        const std::uint64_t Count = CountAt(I);
        if (Below + Count >= Rank) {
            // A collapsed lowest bucket may hold any key from 0 up to its own.
            Found.KeyLow = I == 0 && FCollapsed ? 0 : FLowKey + I;
            Found.KeyHigh = FLowKey + I;
            Found.Below = Below;
            Found.InBucket = Count;
            return Found;
        }
        Below += Count;
    }
    Found.KeyLow = Found.KeyHigh = FLow.empty() ? 0 : FLowKey + FLow.size() - 1;
    Found.Below = Below;
    return Found;
}

double TQuantileSketch::Percentile(int Percent) const {
    if (FCount == 0) return std::numeric_limits<double>::quiet_NaN();
    const TRankBucket Bucket = BucketOfRank(RankOf(Percent, FCount));
    if (Bucket.Zero) return 0;
    // The exact extremes are tighter than the bucket's value where the bucket holds one of them.
    return std::clamp(Representative(Bucket.KeyHigh), FMin, FMax);
}
