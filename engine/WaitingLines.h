// The waiting lines: the jobs waiting for a server, one line per class. Pure C++.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/EventList.h"
#include "engine/Model.h"
#include "engine/Record.h"
#include "engine/Ring.h"

// The waiting jobs: one line per class, each in queue order, sharing one tie counter, so that
// a server finds its next job by looking at the heads of the classes it serves instead of
// scanning every waiting job. A class's jobs begin to wait in the order they arrive, so a new
// one nearly always joins the back of its line and a server always takes a head: both O(1).
// Ordered() still gives the whole waiting line in time order.
class TWaitQueue {
public:
    struct TLine {
        const TCustomerClass* Class = nullptr;
        TLetter Letter;
        TRing<TRecordPtr> Jobs;  // in queue order
    };

    TWaitQueue();
    void InsertByTime(TRecordPtr Record, double Time);
    TRecordPtr Remove(TCustQueueObj* Record);
    TRecordPtr RemoveByName(const TCustQueueObj& Record);
    TRecordPtr PopFirst();
    void FreeAll();
    std::size_t Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    const std::vector<TCustQueueObj*>& Ordered() const;
    // The earliest waiting job whose class letter is exactly Letter; none if there is none.
    TCustQueueObj* FirstOfLetter(std::string_view Letter) const;
    // The earliest waiting job whose class letter matches Letter without regard to ASCII case.
    TCustQueueObj* FirstOfLetterAnyCase(std::string_view Letter) const;
    void ShareCounter(std::uint64_t* Counter) { FCounter = Counter; }

    // For the engine: one line per class, line I for class I (EngineIndex), emptied.
    void Prepare(const std::vector<std::unique_ptr<TCustomerClass>>& Classes);
    TLine& Line(std::size_t Index) { return FLines[Index]; }
    const TLine& Line(std::size_t Index) const { return FLines[Index]; }
    // Puts Record into Line at Time; returns its position there.
    std::size_t InsertInto(TLine& Line, TRecordPtr Record, double Time);
    TRecordPtr TakeFrom(TLine& Line, std::size_t Pos);

private:
    TLine& LineFor(const TCustomerClass* Class);
    std::deque<TLine> FLines;  // a deque: lines never move
    std::uint64_t FOwnCounter = 0;
    std::uint64_t* FCounter = &FOwnCounter;
    std::size_t FCount = 0;
    mutable std::vector<TCustQueueObj*> FOrdered;
};
