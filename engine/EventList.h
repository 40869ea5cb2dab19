// The event list: records in time order, as an indexed binary heap. Pure C++.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Record.h"

// Records ordered by ascending EventTime; among equal times the record inserted last comes
// first. Kept as an indexed binary heap: insert, pop and removal of a known record are
// O(log n). Ordered() gives the whole content in queue order.
class TQueue {
public:
    TQueue() = default;
    TQueue(const TQueue&) = delete;
    TQueue& operator=(const TQueue&) = delete;
    virtual ~TQueue() { FreeAll(); }

    void InsertByTime(TRecordPtr Record, double Time);
    // Removes the record nearest the front whose JobName equals Record's; none if no match.
    TRecordPtr RemoveByName(const TCustQueueObj& Record);
    // Removes exactly this record (it must be in this queue).
    TRecordPtr Remove(TCustQueueObj* Record);
    TRecordPtr PopFirst();
    TCustQueueObj* First() const { return FHeap.empty() ? nullptr : FHeap.front(); }
    void FreeAll();

    std::size_t Count() const { return FHeap.size(); }
    bool Empty() const { return FHeap.empty(); }
    // The records in queue order (earliest first, ties newest first). O(n log n) per call
    // unless nothing changed since the last call.
    const std::vector<TCustQueueObj*>& Ordered() const;
    // The records in the heap's order, which is no order: for a look at every one of them.
    const std::vector<TCustQueueObj*>& Records() const { return FHeap; }

    // Lets several queues share one insertion counter, so their tie order can be compared.
    void ShareCounter(std::uint64_t* Counter) { FCounter = Counter; }
    static bool Before(const TCustQueueObj& A, const TCustQueueObj& B) {
        return A.EventTime < B.EventTime || (A.EventTime == B.EventTime && A.FSeq > B.FSeq);
    }

protected:
    friend class TGiveUps;
    std::uint64_t* Counter() const { return FCounter; }
    // Inserts with a given insertion number instead of the next one.
    void InsertKeyed(TRecordPtr Record, double Time, std::uint64_t Seq);
    // Gives a record already in the queue a new time and insertion number.
    void Rekey(TCustQueueObj& Record, double Time, std::uint64_t Seq);

private:
    void SiftUp(std::size_t Pos, TCustQueueObj* Moving);
    void SiftDown(std::size_t Pos, TCustQueueObj* Moving);
    void Place(std::size_t Pos, TCustQueueObj* Record) {
        Record->FHeapPos = static_cast<std::uint32_t>(Pos);
        FHeap[Pos] = Record;
    }
    TRecordPtr TakeAt(std::size_t Pos);

    // The records it owns, as plain pointers: sifting then moves a word per place, where an
    // owning pointer would also clear its old place and test the new one.
    std::vector<TCustQueueObj*> FHeap;
    std::uint64_t FOwnCounter = 0;
    std::uint64_t* FCounter = &FOwnCounter;
    mutable std::vector<TCustQueueObj*> FOrdered;
    mutable bool FOrderedValid = true;
};
