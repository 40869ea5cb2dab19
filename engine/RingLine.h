// A double-ended line of move-only elements in one ring of slots: pushing at the back and
// taking the front cost a few instructions and no allocation once the ring is large enough
// (std::deque pays for its blocks on both). Inserting or erasing elsewhere moves the elements
// behind the place, which a waiting line needs only rarely.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <typename T>
class TRingLine {
public:
    bool empty() const { return FSize == 0; }
    std::size_t size() const { return FSize; }
    T& operator[](std::size_t Pos) { return FSlots[(FHead + Pos) & FMask]; }
    const T& operator[](std::size_t Pos) const { return FSlots[(FHead + Pos) & FMask]; }
    T& front() { return FSlots[FHead]; }
    const T& front() const { return FSlots[FHead]; }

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
        FSlots[FHead] = T();
        FHead = (FHead + 1) & FMask;
        --FSize;
    }
    void erase(std::size_t Pos) {
        for (std::size_t I = Pos; I + 1 < FSize; ++I) (*this)[I] = std::move((*this)[I + 1]);
        (*this)[FSize - 1] = T();
        --FSize;
    }
    void clear() {
        FSlots = std::vector<T>();  // gives the slots back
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
    auto begin() const { return TIterator<const TRingLine, const T>(this, 0); }
    auto end() const { return TIterator<const TRingLine, const T>(this, FSize); }

private:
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
