// A streaming quantile sketch with logarithmic buckets: a value's bucket is its binary exponent
// and the top mantissa bits, so every bucket spans at most 1/128 of its lower edge and the
// value reported for it (the point of least relative error between its edges) is within
// 1/257 (0.39%) of every value it holds. Counts are exact, so the bucket that holds a given
// rank is known exactly; only the place inside it is not. Memory is bounded: past MaxBuckets
// (64 binary orders of magnitude) the lowest buckets are merged, as in DDSketch.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

class TQuantileSketch {
public:
    static constexpr int MantissaBits = 7;
    static constexpr double RelativeError = 1.0 / 257;
    static constexpr std::size_t MaxBuckets = 8192;

    // Values are times: 0 and below (and NaN) count in the exact zero bucket.
    void Add(double X) {
        if (!TryAdd(X)) {
            Extend(X);
            AddOutside(KeyOf(X), 1);
        }
    }
    // The same where no bucket has to be made for X; false (and nothing added) otherwise. For
    // a caller that adds several values and grows the buckets in one rare call afterwards.
    bool TryAdd(double X) {
        if (!(X > 0)) {
            ++FZeros;
            Extend(0.0);
            return true;
        }
        const std::uint64_t Slot = KeyOf(X) - FLowKey;
        if (Slot >= FSize) [[unlikely]]
            return false;
        ++FLow[Slot];
        Extend(X);
        return true;
    }

    // Adds every value of Other, as if each had been added here.
    void Merge(const TQuantileSketch& Other);

    std::uint64_t Count() const { return FCount; }
    std::uint64_t Zeros() const { return FZeros; }    // values of 0 and below
    double Min() const { return FCount ? FMin : 0; }  // exact; 0 when empty
    double Max() const { return FCount ? FMax : 0; }  // exact; 0 when empty

    // The value of nearest rank ceil(Percent n / 100) (the smallest value with at least Percent
    // percent of the values at or below it), within RelativeError; NaN when empty.
    double Percentile(int Percent) const;

    // The 1-based nearest rank of a percentile among N values.
    static std::uint64_t RankOf(int Percent, std::uint64_t N);

    // Where the value of 1-based rank Rank lies: in the zero bucket, or among the positive
    // values whose keys lie in [KeyLow, KeyHigh], with Below values in lower buckets and InBucket
    // values in this one.
    struct TRankBucket {
        bool Zero = false;
        std::uint64_t KeyLow = 0;
        std::uint64_t KeyHigh = 0;
        std::uint64_t Below = 0;
        std::uint64_t InBucket = 0;
    };
    TRankBucket BucketOfRank(std::uint64_t Rank) const;

    // For positive values the bit pattern orders like the number, so the key is a shift.
    static std::uint64_t KeyOf(double X) {
        return std::bit_cast<std::uint64_t>(X) >> (52 - MantissaBits);
    }
    // The lower edge of a key's bucket.
    static double LowerEdge(std::uint64_t Key) {
        return std::bit_cast<double>(Key << (52 - MantissaBits));
    }
    // The value reported for a bucket: 2 a b / (a + b) has the same relative error to both edges.
    static double Representative(std::uint64_t Key);

    // Buckets in use (for the memory bound).
    std::size_t BucketCount() const { return FLow.size(); }

private:
    // Counts X and widens the extremes to it. They start at the far ends, so that the first
    // value sets both (Min() and Max() read 0 while the sketch is empty).
    void Extend(double X) {
        ++FCount;
        FMin = std::min(FMin, X);
        FMax = std::max(FMax, X);
        if ((FCount & (FoldEvery - 1)) == 0) [[unlikely]]
            Fold();
    }
    // Grows or merges the buckets for a key outside them.
    void AddOutside(std::uint64_t Key, std::uint64_t Count) {
        Place(Key, Count);
        FSize = FLow.size();
    }
    void Place(std::uint64_t Key, std::uint64_t Count);
    std::uint64_t CountAt(std::size_t I) const { return FHigh[I] + FLow[I]; }
    void AddAt(std::size_t I, std::uint64_t Count) { FHigh[I] += Count; }
    // Moves the small counts into the large ones before any can overflow.
    [[gnu::noinline]] void Fold();
    // Inserts Count empty buckets before bucket I (I may be the end).
    void InsertEmpty(std::size_t I, std::size_t Count);

    // Bucket i counts key FLowKey + i, in two parts: the values added one by one since the
    // last fold, in 16 bits, so that the buckets a run fills lie close together and stay in
    // the cache; and the rest. A fold whenever a value added brings the count to a multiple
    // of FoldEvery keeps the small part below 2 FoldEvery (a merge adds to the large part
    // only, though it may jump over a multiple).
    static constexpr std::uint64_t FoldEvery = 32768;
    std::vector<std::uint16_t> FLow;
    std::vector<std::uint64_t> FHigh;
    std::uint64_t FSize = 0;  // FLow.size(), at hand for every value added
    std::uint64_t FLowKey = 0;
    bool FCollapsed = false;  // bucket 0 also holds every key below FLowKey
    std::uint64_t FZeros = 0;
    std::uint64_t FCount = 0;
    double FMin = std::numeric_limits<double>::infinity();
    double FMax = -std::numeric_limits<double>::infinity();
};
