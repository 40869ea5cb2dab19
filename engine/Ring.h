// A double-ended list in one ring of slots, the one ring the program keeps its lines in (the
// waiting jobs of a class, the statistics' entries still to settle): pushing at the back and
// taking the front cost a few instructions and no allocation once the ring is large enough
// (std::deque pays for its blocks on both). Inserting or erasing elsewhere moves the elements
// behind the place, which a line needs only rarely. Elements may be move-only; a slot given up
// is reset only when its element holds something to let go of.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
class TRing {
public:
    bool empty() const { return FSize == 0; }
    std::size_t size() const { return FSize; }
    T& operator[](std::size_t Pos) { return FSlots[(FHead + Pos) & FMask]; }
    const T& operator[](std::size_t Pos) const { return FSlots[(FHead + Pos) & FMask]; }
    T& front() { return FSlots[FHead]; }
    const T& front() const { return FSlots[FHead]; }
    T& back() { return (*this)[FSize - 1]; }
    const T& back() const { return (*this)[FSize - 1]; }

    void push_back(T Item) {
        if (FSize == FSlots.size()) Grow();
        FSlots[(FHead + FSize) & FMask] = std::move(Item);
        ++FSize;
    }
    void insert(std::size_t Pos, T Item) {
        push_back(std::move(Item));
        for (std::size_t I = FSize - 1; I > Pos; --I) std::swap((*this)[I], (*this)[I - 1]);
    }
    void pop_front() {
        Reset(FSlots[FHead]);
        FHead = (FHead + 1) & FMask;
        --FSize;
    }
    void pop_front(std::size_t Count) {
        if constexpr (Owning)
            for (std::size_t I = 0; I < Count; ++I) Reset((*this)[I]);
        FHead = (FHead + Count) & FMask;
        FSize -= Count;
    }
    void pop_back() {
        Reset(back());
        --FSize;
    }
    // Keeps the first Size elements.
    void truncate(std::size_t Size) {
        if constexpr (Owning)
            for (std::size_t I = Size; I < FSize; ++I) Reset((*this)[I]);
        FSize = Size;
    }
    // Removes the element at Pos, keeping the order of the others.
    void erase(std::size_t Pos) {
        for (std::size_t I = Pos; I + 1 < FSize; ++I) (*this)[I] = std::move((*this)[I + 1]);
        pop_back();
    }
    // Empties the line and keeps its slots for the next run.
    void clear() {
        truncate(0);
        FHead = 0;
    }
    // Empties the line and gives the slots back.
    void release() {
        FSlots = std::vector<T>();
        FHead = FSize = 0;
        FMask = 0;
    }

    template <typename Line, typename Item>
    class TIterator {
    public:
        TIterator(Line* Owner, std::size_t Pos) : FOwner(Owner), FPos(Pos) {}
        Item& operator*() const { return (*FOwner)[FPos]; }
        TIterator& operator++() {
            ++FPos;
            return *this;
        }
        bool operator!=(const TIterator& Other) const { return FPos != Other.FPos; }

    private:
        Line* FOwner;
        std::size_t FPos;
    };
    auto begin() const { return TIterator<const TRing, const T>(this, 0); }
    auto end() const { return TIterator<const TRing, const T>(this, FSize); }

private:
    static constexpr bool Owning = !std::is_trivially_destructible_v<T>;
    static void Reset(T& Slot) {
        if constexpr (Owning) Slot = T();
    }
    void Grow() {
        std::vector<T> Slots(FSlots.empty() ? 8 : 2 * FSlots.size());
        for (std::size_t I = 0; I < FSize; ++I) Slots[I] = std::move((*this)[I]);
        FSlots = std::move(Slots);
        FHead = 0;
        FMask = FSlots.size() - 1;
    }

    std::vector<T> FSlots;  // a power of two of them
    std::size_t FHead = 0;
    std::size_t FSize = 0;
    std::size_t FMask = 0;
};
