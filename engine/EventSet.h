// The run's pending events as keys in fixed slots: a tournament over the slots that keeps the
// earliest. Pure C++.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

// Each slot holds at most one key (time, insertion number) or none; the earliest key wins,
// among equal times the larger insertion number, as in every queue of the engine. The keys
// live in the tree's nodes, 16 bytes each and side by side, so that a change walks up one path
// of a few cache lines and stops where the node's key stays the same; no record is read.
// A slot stands for one kind of pending event of one class or server (the class's next arrival,
// a server's departure, ...), so the tree's size is fixed for a run.
class TEventSet {
public:
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

    explicit TEventSet(std::size_t Slots = 0) { Resize(Slots); }

    // Slots 0 .. Slots-1, all empty.
    void Resize(std::size_t Slots) {
        FLeaves = 1;
        while (FLeaves < Slots) FLeaves *= 2;
        FKeys.assign(2 * FLeaves, Empty);
        FWinner.assign(2 * FLeaves, None);
        for (std::size_t Leaf = 0; Leaf < FLeaves; ++Leaf)
            FWinner[FLeaves + Leaf] = static_cast<std::uint32_t>(Leaf);
    }

    void Put(std::uint32_t Slot, double Time, std::uint64_t Seq) { Replay(Slot, KeyOf(Time, Seq)); }
    void Clear(std::uint32_t Slot) { Replay(Slot, Empty); }

    // The slot with the earliest key, or None when every slot is empty.
    std::uint32_t First() const {
        if (FLeaves <= Scanned) {
            // A few slots (M/M/2 has four): looking at each costs less than keeping the tree.
            const TKey* const Leaves = FKeys.data() + FLeaves;
            std::size_t Best = 0;
            for (std::size_t Leaf = 1; Leaf < FLeaves; ++Leaf)
                Best = Leaves[Leaf] < Leaves[Best] ? Leaf : Best;
            return Leaves[Best] == Empty ? None : static_cast<std::uint32_t>(Best);
        }
        return FKeys[1] == Empty ? None : FWinner[1];
    }

    // A key is one unsigned 128-bit number, so that two compare in two instructions and the
    // winner is picked without a branch: the time's bits made to order as the times do (minus
    // zero as zero, a time that is no number before every other), then the insertion number
    // turned round, so that among equal times the larger number comes first. Insertion numbers
    // start at 1, so no key present is the empty one.
    __extension__ typedef unsigned __int128 TKey;
    static constexpr TKey Empty = ~TKey{0};
    // Also the order of the waiting lines' heads, which the servers compare.
    static TKey KeyOf(double Time, std::uint64_t Seq) {
        std::uint64_t Bits = 0;
        const double Zeroed = Time + 0.0;
        std::memcpy(&Bits, &Zeroed, sizeof Bits);
        // Positive times get the sign bit set, negative ones all bits turned round.
        Bits ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(Bits) >> 63) |
                (std::uint64_t{1} << 63);
        if (Time != Time) Bits = 0;
        return (TKey{Bits} << 64) | ~Seq;
    }

private:
    static constexpr std::size_t Scanned = 8;

    void Replay(std::uint32_t Slot, TKey Key) {
        if (FLeaves <= Scanned) {
            FKeys[FLeaves + Slot] = Key;
            return;
        }
        // Plain pointers: a store through a key would otherwise make the compiler fetch the
        // vectors' places again at every level.
        TKey* const Keys = FKeys.data();
        std::uint32_t* const Winner = FWinner.data();
        std::size_t Node = FLeaves + Slot;
        Keys[Node] = Key;
        while (Node > 1) {
            const std::size_t Left = Node & ~std::size_t{1};
            const std::size_t Won = Left + (Keys[Left + 1] < Keys[Left]);
            Node /= 2;
            // Above a node whose key stays the same nothing changes. The insertion number alone
            // tells two keys apart: each number is given with one time only, and the empty
            // key's low half is one no number present has.
            if (static_cast<std::uint64_t>(Keys[Node]) == static_cast<std::uint64_t>(Keys[Won]))
                break;
            Keys[Node] = Keys[Won];
            Winner[Node] = Winner[Won];
        }
    }

    std::size_t FLeaves = 1;
    std::vector<TKey> FKeys;             // node 1 is the root; the slots from FLeaves on
    std::vector<std::uint32_t> FWinner;  // the slot whose key each node holds
};
