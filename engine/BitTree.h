// Two small index structures for the run's routing tables: a set of positions that finds its
// lowest member in a few word operations however large it is, and a tournament that keeps the
// smallest of many keys while single keys change.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// A set of positions 0 .. Size-1. Each level keeps one bit per word of the level below that is
// not zero, so Set, Clear and First cost one word per level: one level up to 64 positions,
// two up to 4096, three up to 262,144.
class TBitTree {
public:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    explicit TBitTree(std::size_t Size = 0) { Resize(Size); }

    void Resize(std::size_t Size) {
        FWords.clear();
        FLevelStart.clear();
        std::size_t Words = (Size + 63) / 64;
        if (Words == 0) Words = 1;
        for (;;) {
            FLevelStart.push_back(FWords.size());
            FWords.resize(FWords.size() + Words, 0);
            if (Words == 1) break;
            Words = (Words + 63) / 64;
        }
        FLevels = FLevelStart.size();
    }

    void Set(std::size_t Pos) {
        std::uint64_t* Words = FWords.data();
        if (FLevels == 1) {
            Words[0] |= std::uint64_t{1} << Pos;
            return;
        }
        for (std::size_t L = 0; L < FLevels; ++L) {
            std::uint64_t& Word = Words[FLevelStart[L] + (Pos >> 6)];
            const bool WasEmpty = Word == 0;
            Word |= std::uint64_t{1} << (Pos & 63);
            if (!WasEmpty) return;
            Pos >>= 6;
        }
    }

    void Clear(std::size_t Pos) {
        std::uint64_t* Words = FWords.data();
        if (FLevels == 1) {
            Words[0] &= ~(std::uint64_t{1} << Pos);
            return;
        }
        for (std::size_t L = 0; L < FLevels; ++L) {
            std::uint64_t& Word = Words[FLevelStart[L] + (Pos >> 6)];
            Word &= ~(std::uint64_t{1} << (Pos & 63));
            if (Word != 0) return;
            Pos >>= 6;
        }
    }

    std::size_t First() const {
        const std::uint64_t* Words = FWords.data();
        if (FLevels == 1)
            return Words[0] ? static_cast<std::size_t>(std::countr_zero(Words[0])) : None;
        std::size_t Pos = 0;
        for (std::size_t L = FLevels; L-- > 0;) {
            const std::uint64_t Word = Words[FLevelStart[L] + Pos];
            if (Word == 0) return None;
            Pos = Pos * 64 + static_cast<std::size_t>(std::countr_zero(Word));
        }
        return Pos;
    }

private:
    std::vector<std::uint64_t> FWords;  // every level, leaves first
    std::vector<std::size_t> FLevelStart;
    std::size_t FLevels = 1;
};

// The smallest of Size keys, each either set or absent; changing one key costs O(log Size).
// Keys are (time, insertion number), earlier time first and among equal times the larger
// number, as every queue of the engine orders its records.
class TTournament {
public:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    explicit TTournament(std::size_t Size = 0) { Resize(Size); }

    void Resize(std::size_t Size) {
        FLeaves = 1;
        while (FLeaves < Size) FLeaves *= 2;
        FKeys.assign(FLeaves, TKey{});
        FWinner.assign(2 * FLeaves, None);
    }

    void Put(std::size_t Leaf, double Time, std::uint64_t Seq) {
        FKeys[Leaf] = {Time, Seq, true};
        Replay(Leaf);
    }

    void Remove(std::size_t Leaf) {
        FKeys[Leaf].Present = false;
        Replay(Leaf);
    }

    // The leaf with the smallest key, or None when no key is present.
    std::size_t First() const { return FWinner[1]; }

private:
    struct TKey {
        double Time = 0;
        std::uint64_t Seq = 0;
        bool Present = false;
    };

    std::size_t Better(std::size_t A, std::size_t B) const {
        if (A == None) return B;
        if (B == None) return A;
        const TKey& X = FKeys[A];
        const TKey& Y = FKeys[B];
        return (X.Time < Y.Time || (X.Time == Y.Time && X.Seq > Y.Seq)) ? A : B;
    }

    void Replay(std::size_t Leaf) {
        std::size_t Node = FLeaves + Leaf;
        FWinner[Node] = FKeys[Leaf].Present ? Leaf : None;
        for (Node /= 2; Node >= 1; Node /= 2)
            FWinner[Node] = Better(FWinner[2 * Node], FWinner[2 * Node + 1]);
    }

    std::size_t FLeaves = 1;
    std::vector<TKey> FKeys;
    std::vector<std::size_t> FWinner;  // node 1 is the root; leaves from FLeaves on
};
