#include "engine/EventList.h"

#include <stdexcept>

#include "engine/NearlySorted.h"

void TQueue::SiftUp(std::size_t Pos, TCustQueueObj* Moving) {
    while (Pos > 0) {
        const std::size_t Parent = (Pos - 1) / 2;
        if (!Before(*Moving, *FHeap[Parent])) break;
        Place(Pos, FHeap[Parent]);
        Pos = Parent;
    }
    Place(Pos, Moving);
}

void TQueue::SiftDown(std::size_t Pos, TCustQueueObj* Moving) {
    const std::size_t Size = FHeap.size();
    for (;;) {
        std::size_t Child = 2 * Pos + 1;
        if (Child >= Size) break;
        if (Child + 1 < Size && Before(*FHeap[Child + 1], *FHeap[Child])) ++Child;
        if (!Before(*FHeap[Child], *Moving)) break;
        Place(Pos, FHeap[Child]);
        Pos = Child;
    }
    Place(Pos, Moving);
}

void TQueue::InsertByTime(TRecordPtr Record, double Time) {
    InsertKeyed(std::move(Record), Time, ++*FCounter);
    // The next insert compares first with the record at the parent of the next free place. In
    // a long queue filled in nearly ascending order (the finished jobs) that record is old and
    // out of the cache, and waiting for it was a tenth of a run; ask for it now instead.
    __builtin_prefetch(&FHeap[(FHeap.size() - 1) / 2]->EventTime);
}

void TQueue::InsertKeyed(TRecordPtr Record, double Time, std::uint64_t Seq) {
    if (FHeap.size() >= UINT32_MAX) throw std::length_error("queue full");
    Record->EventTime = Time;
    Record->FSeq = Seq;
    FHeap.push_back(Record.get());
    SiftUp(FHeap.size() - 1, Record.release());
    FOrderedValid = false;
}

void TQueue::Rekey(TCustQueueObj& Record, double Time, std::uint64_t Seq) {
    const std::size_t Pos = Record.FHeapPos;
    if (Pos >= FHeap.size() || FHeap[Pos] != &Record)
        throw std::logic_error("record is not in this queue");
    const bool Earlier = Time < Record.EventTime || (Time == Record.EventTime && Seq > Record.FSeq);
    Record.EventTime = Time;
    Record.FSeq = Seq;
    if (Earlier)
        SiftUp(Pos, &Record);
    else
        SiftDown(Pos, &Record);
    FOrderedValid = false;
}

TRecordPtr TQueue::TakeAt(std::size_t Pos) {
    TRecordPtr Taken(FHeap[Pos]);
    TCustQueueObj* const Last = FHeap.back();
    FHeap.pop_back();
    if (Pos < FHeap.size()) {
        if (Pos > 0 && Before(*Last, *FHeap[(Pos - 1) / 2]))
            SiftUp(Pos, Last);
        else
            SiftDown(Pos, Last);
    }
    FOrderedValid = false;
    return Taken;
}

TRecordPtr TQueue::PopFirst() {
    if (FHeap.empty()) return nullptr;
    return TakeAt(0);
}

TRecordPtr TQueue::Remove(TCustQueueObj* Record) {
    if (!Record) return nullptr;
    const std::size_t Pos = Record->FHeapPos;
    if (Pos >= FHeap.size() || FHeap[Pos] != Record)
        throw std::logic_error("record is not in this queue");
    return TakeAt(Pos);
}

TRecordPtr TQueue::RemoveByName(const TCustQueueObj& Record) {
    // Not used by the run loop; a plain search in queue order.
    for (TCustQueueObj* Candidate : Ordered())
        if (Candidate->JobName == Record.JobName) return Remove(Candidate);
    return nullptr;
}

void TQueue::FreeAll() {
    for (TCustQueueObj* Record : FHeap) TRecordDeleter()(Record);
    FHeap.clear();
    FOrdered.clear();
    FOrderedValid = true;
}

const std::vector<TCustQueueObj*>& TQueue::Ordered() const {
    if (!FOrderedValid) {
        // The sort keys sit next to the pointers, so that comparing two entries does not reach
        // into two records scattered over the heap. A heap filled in nearly ascending order
        // (the finished jobs, by arrival) is itself nearly in order, which the sort exploits.
        struct TKey {
            double Time;
            std::uint64_t Seq;
            TCustQueueObj* Record;
        };
        std::vector<TKey> Keys;
        Keys.reserve(FHeap.size());
        for (TCustQueueObj* Record : FHeap)
            Keys.push_back({Record->EventTime, Record->FSeq, Record});
        SortNearlySorted(Keys, [](const TKey& A, const TKey& B) {
            return A.Time < B.Time || (A.Time == B.Time && A.Seq > B.Seq);
        });
        FOrdered.clear();
        FOrdered.reserve(Keys.size());
        for (const TKey& Key : Keys) FOrdered.push_back(Key.Record);
        FOrderedValid = true;
    }
    return FOrdered;
}
