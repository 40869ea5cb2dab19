// A job record and the pool records come from: what a job is at each moment of its way through
// the system (its event, its times, its class and server), with the bookkeeping the event list
// and the waiting lines keep in it. Pure C++.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCustomerClass;
class TServer;

// What a job record stands for at the moment.
enum class TEventKind : std::uint8_t {
    Arrival = 0,
    Departure = 1,
    MaxWaitExceeded = 2,
    StartProcess = 3,
    // A server with shifts comes on duty or goes off duty (the record's Server); no job.
    DutyStart = 4,
    DutyEnd = 5
};

// Job names are short ("A    1", never more than a letter and ten digits), so they live inline in
// the record instead of in a heap-allocated string: a run of ten million jobs stays small. A
// numbered name keeps its letter and number and writes the text only when it is first read:
// most runs show no name at all. (That first read writes into the record, so two threads must
// not read one record's name for the first time at once.)
class TJobName {
public:
    static constexpr std::size_t Capacity = 15;
    TJobName() = default;
    TJobName(std::string_view Text) { Assign(Text); }  // NOLINT: implicit by design
    TJobName& operator=(std::string_view Text) {
        Assign(Text);
        return *this;
    }
    // The letter followed by the number right-aligned in five places ("%5d").
    void SetNumbered(std::string_view Letter, std::uint32_t Number);
    std::string_view View() const {
        if (FLength == Unwritten) Write();
        return {FText, FLength};
    }
    std::string Str() const { return std::string(View()); }
    operator std::string() const { return Str(); }  // NOLINT
    bool operator==(const TJobName& Other) const { return View() == Other.View(); }
    bool operator==(std::string_view Other) const { return View() == Other; }
    bool Empty() const { return FLength == 0; }

private:
    static constexpr std::uint8_t Unwritten = 0xFF;
    void Assign(std::string_view Text);
    void Write() const;
    // Unwritten: the letter's bytes from 0, its length at 4, the number at 8.
    mutable char FText[Capacity] = {};
    mutable std::uint8_t FLength = 0;
};

class TCustQueueObj;
class TQueue;
class TRecordPool;

// Gives a record back where it came from: to its engine's pool, or to the free store for one
// made with std::make_unique. A plain std::unique_ptr<TCustQueueObj> converts to TRecordPtr.
struct TRecordDeleter {
    TRecordDeleter() noexcept = default;
    TRecordDeleter(std::default_delete<TCustQueueObj>) noexcept {}  // NOLINT: implicit by design
    void operator()(TCustQueueObj* Record) const noexcept;
};
using TRecordPtr = std::unique_ptr<TCustQueueObj, TRecordDeleter>;

class TCustQueueObj {
public:
    explicit TCustQueueObj(double ArrivalTime = 0) : ArrivalTime(ArrivalTime) {}
    TCustQueueObj(const TCustQueueObj&) = delete;
    TCustQueueObj& operator=(const TCustQueueObj&) = delete;

    // Copies every field of the model record (not the queue bookkeeping).
    void CopyFrom(const TCustQueueObj& Other);

    TJobName JobName;
    double EventTime = 0;
    double ArrivalTime = 0;
    double WaitTime = 0;
    double ProcessTime = 0;
    std::uint64_t Key = 0;  // the job's own random key, drawn as it is made (see Random.h)
    TCustomerClass* JobClass = nullptr;
    TServer* Server = nullptr;

private:
    friend class TQueue;
    friend class TWaitQueue;
    friend class TSim;
    friend class TGiveUps;
    friend class TRecordPool;
    friend struct TRecordDeleter;
    // The pool the record came from (none: the free store); while the record is in the pool,
    // the next free record instead.
    union {
        TRecordPool* FPool = nullptr;
        TCustQueueObj* FNextFree;
    };
    std::uint64_t FSeq = 0;      // insertion number: among equal times the newest comes first
    std::uint32_t FHeapPos = 0;  // position in the owning queue's heap

public:
    // Declared last only so that it packs next to the bookkeeping: a record is 96 bytes.
    TEventKind EventKind = TEventKind::Arrival;
};

// Records for one engine, handed out and taken back without a trip to the free store each time:
// a run of millions of jobs reuses the records of the finished ones. Records come in blocks that
// the pool owns; TRecordPtr gives a record back when it is dropped. Not for use by two threads.
class TRecordPool {
public:
    TRecordPool() = default;
    TRecordPool(const TRecordPool&) = delete;
    TRecordPool& operator=(const TRecordPool&) = delete;

    // A record in its constructed state.
    TRecordPtr Acquire() {
        TCustQueueObj* Record = FFree;
        if (Record)
            FFree = Record->FNextFree;
        else
            Record = Fresh();
        Record->FPool = this;
        ++FLive;
        return TRecordPtr(Record);
    }
    void Release(TCustQueueObj* Record) noexcept;
    std::size_t Live() const { return FLive; }
    std::size_t Allocated() const { return FAllocated; }
    // Gives the blocks back to the free store once every record has come back.
    void Trim();

private:
    TCustQueueObj* Fresh();

    std::vector<std::unique_ptr<TCustQueueObj[]>> FBlocks;
    std::size_t FUsedInLast = 0;
    std::size_t FLastSize = 0;
    std::size_t FAllocated = 0;
    std::size_t FLive = 0;
    TCustQueueObj* FFree = nullptr;
};

inline void TRecordDeleter::operator()(TCustQueueObj* Record) const noexcept {
    if (Record->FPool)
        Record->FPool->Release(Record);
    else
        std::default_delete<TCustQueueObj>()(Record);
}
