#include "results/QuantileSketch.h"

#include <algorithm>
#include <limits>

void TQuantileSketch::Place(std::uint64_t Key, std::uint64_t Count) {
    if (FCounts.empty()) {
        FLowKey = Key;
        FCounts.assign(1, Count);
        return;
    }
    if (Key >= FLowKey && Key - FLowKey < FCounts.size()) {
        FCounts[static_cast<std::size_t>(Key - FLowKey)] += Count;
        return;
    }
    const std::uint64_t Size = FCounts.size();
    if (Key < FLowKey) {
        if (FCollapsed) {
            FCounts[0] += Count;
            return;
        }
        // Grow downwards by at least a quarter, so that ever smaller values do not move the
        // array each time, but never past the bound: lower keys then share the lowest bucket.
        const std::uint64_t High = FLowKey + Size - 1;
        const std::uint64_t Floor = High + 1 >= MaxBuckets ? High + 1 - MaxBuckets : 0;
        const std::uint64_t Low =
            std::max(std::min(Key, FLowKey - std::min(FLowKey, Size / 4)), Floor);
        FCounts.insert(FCounts.begin(), static_cast<std::size_t>(FLowKey - Low), 0);
        FLowKey = Low;
        if (Key < Low) FCollapsed = true;
        FCounts[static_cast<std::size_t>(Key < Low ? 0 : Key - Low)] += Count;
        return;
    }
    // Above the highest bucket: extend; beyond the bound, merge the lowest buckets into one.
    const std::uint64_t Needed = Key - FLowKey + 1;
    if (Needed > MaxBuckets) {
        const std::uint64_t Drop = Needed - MaxBuckets;
        const auto Cut = static_cast<std::ptrdiff_t>(std::min(Drop, Size));
        std::uint64_t Merged = 0;
        for (auto I = FCounts.begin(); I != FCounts.begin() + Cut; ++I) Merged += *I;
        FCounts.erase(FCounts.begin(), FCounts.begin() + Cut);
        FLowKey += Drop;
        if (FCounts.empty()) FCounts.assign(1, 0);
        FCounts[0] += Merged;
        FCollapsed = true;
    }
    FCounts.resize(static_cast<std::size_t>(Key - FLowKey + 1), 0);
    FCounts.back() += Count;
}

void TQuantileSketch::Merge(const TQuantileSketch& Other) {
    if (Other.FCount == 0) return;
    FMin = std::min(FMin, Other.FMin);
    FMax = std::max(FMax, Other.FMax);
    FCount += Other.FCount;
    FZeros += Other.FZeros;
    for (std::size_t I = 0; I < Other.FCounts.size(); ++I)
        if (Other.FCounts[I] > 0) AddOutside(Other.FLowKey + I, Other.FCounts[I]);
}

double TQuantileSketch::Representative(std::uint64_t Key) {
    const double A = LowerEdge(Key);
    const double B = LowerEdge(Key + 1);
    return 2 * A * (B / (A + B));
}

std::uint64_t TQuantileSketch::RankOf(int Percent, std::uint64_t N) {
    const std::uint64_t P = static_cast<std::uint64_t>(std::clamp(Percent, 0, 100));
    // In whole numbers, so that 95 % of 20 is exactly rank 19.
    const std::uint64_t Rank = (P * N + 99) / 100;
    return std::clamp<std::uint64_t>(Rank, 1, std::max<std::uint64_t>(N, 1));
}

TQuantileSketch::TRankBucket TQuantileSketch::BucketOfRank(std::uint64_t Rank) const {
    TRankBucket Found;
    if (Rank <= FZeros) {
        Found.Zero = true;
        Found.InBucket = FZeros;
        return Found;
    }
    std::uint64_t Below = FZeros;
    for (std::size_t I = 0; I < FCounts.size(); ++I) {
        if (Below + FCounts[I] >= Rank) {
            Found.KeyLow = I == 0 && FCollapsed ? 0 : FLowKey + I;
            Found.KeyHigh = FLowKey + I;
            Found.Below = Below;
            Found.InBucket = FCounts[I];
            return Found;
        }
        Below += FCounts[I];
    }
    Found.KeyLow = Found.KeyHigh = FCounts.empty() ? 0 : FLowKey + FCounts.size() - 1;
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
