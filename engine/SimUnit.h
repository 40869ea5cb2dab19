// The simulation engine: model records, samplers, time-ordered queues and the event loop.
// Pure C++; nothing here knows about windows.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ArrivalProfile.h"
#include "engine/Distributions.h"
#include "engine/Random.h"
#include "engine/RingLine.h"
#include "engine/Shifts.h"
#include "engine/SimMonitor.h"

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

extern const char* const ProtocolNames[2];  // "Class first", "Time first"

int ProtocolOf(std::string_view Text);  // 0 "Class first", 1 "Time first"

// Upper-cases ASCII letters only, as every name comparison of the model does.
std::string AsciiUpper(std::string_view Text);
bool SameTextAscii(std::string_view A, std::string_view B);

// A class letter is one character of the user's text; we keep it as UTF-8 so that a letter
// outside A-Z survives intact.
using TLetter = std::string;

// First character (code point) of a UTF-8 text; empty for an empty text.
TLetter FirstCharacter(std::string_view Text);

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

class TCustomerClass {
public:
    TCustomerClass(TLetter Letter, std::string ClassName, TDistKind ArrivalDist,
                   double MeanInterarrival, double InterarrivalBound, double MaxWait,
                   double JobProfit, double WaitCostRate, double GiveUpCost, double ArrivalCV = 0);

    // A new job arriving one sampled interval after Now; the caller owns it.
    std::unique_ptr<TCustQueueObj> NewArrival(double Now);
    // The same into a record the caller provides in its constructed state.
    void FillArrival(TCustQueueObj& Record, double Now);

    std::string ClassName;
    TLetter Letter;
    std::int32_t JobCount = 0;
    TDistKind ArrivalDist = TDistKind::Unknown;
    double MeanInterarrival = 0;
    double InterarrivalBound = 0;
    double MaxWait = 0;
    TSampler Sampler;
    double JobProfit = 0;
    double GiveUpCost = 0;
    double WaitCostRate = 0;
    // Position in the engine's Classes, set when a run starts.
    std::uint32_t EngineIndex = 0;
    double ArrivalCV = 0;  // for the kinds that take one; NaN when the table gives none
    // How long a job is willing to wait: MaxWait itself (Constant, the default) or a time drawn
    // for each waiting job from the exponential distribution of mean MaxWait.
    TDistKind PatienceDist = TDistKind::Constant;

    // The patience of a job that has to wait (draws a number only for exponential patience).
    double DrawPatience() const {
        return PatienceDist == TDistKind::Exponential ? SampleExponential(MaxWait, 0) : MaxWait;
    }
    // With one patience for all its jobs a class's waiting jobs give up in the order they
    // arrived; with drawn patience they do not, and each needs its own pending give-up.
    bool GivesUpInArrivalOrder() const { return PatienceDist != TDistKind::Exponential; }

    // The arrival profile as the case gives it ("" for none), and laid on the model's clock
    // when it is one.
    std::string ProfileText;
    std::optional<TArrivalProfile> Profile;

private:
    double ProfiledArrival(double Now) const;
};

class TProcess {
public:
    TProcess(TDistKind ProcessDist, double MeanProcessTime, double ProcessBound, double CostRate,
             double ProcessCV = 0);

    TDistKind ProcessDist = TDistKind::Unknown;
    double MeanProcessTime = 0;
    double ProcessBound = 0;
    double CostRate = 0;
    TSampler Sampler;
    double ProcessCV = 0;  // for the kinds that take one; NaN when the table gives none
};

struct TClassLine {
    TLetter Letter;  // the class letter, one character
    std::unique_ptr<TProcess> Process;
};

class TServer {
public:
    TServer(std::int32_t ServerNbr, std::string ServerName);

    void AddLine(const TLetter& Letter, TDistKind ProcessDist, double MeanProcessTime,
                 double ProcessBound, double CostRate, std::string_view ProtocolText,
                 double ProcessCV = 0);
    bool Handles(std::string_view Letter) const;
    TProcess* FindProcessLine(std::string_view Letter) const;

    std::int32_t ServerNbr = 0;
    std::string ServerName;
    bool TimeFirst = false;
    std::vector<TClassLine> ClassLines;
    double CostRate = 0;
    bool Busy = false;
    // Position in the engine's Servers, set when a run starts.
    std::uint32_t EngineIndex = 0;
    // The shifts as the case gives them ("" for none: on duty the whole run), and laid on the
    // model's clock when they are shifts. Off duty the server takes no new job.
    std::string ShiftsText;
    std::optional<TDutyRoster> Shifts;
    bool OffDuty = false;
    // A server may stand for several identical agents: the model then holds that many servers
    // of one number, with the same lines, name and shifts, one after the other. Agents is their
    // count (on each of them), Agent this one's place among them: the first (0) stands for the
    // server wherever servers are listed (the file, the server summary).
    std::int32_t Agents = 1;
    std::int32_t Agent = 0;
    // What becomes of the jobs waiting when its day's last shift ends (with shifts only).
    TClosing Closing = TClosing::Wait;
    std::string ClosingText;  // as the case gives it ("" for none), kept for saving
    // Serving the jobs that were waiting at its closing, in overtime after ClosedAt.
    bool InOvertime = false;
    double ClosedAt = 0;
    bool IsFirstAgent() const { return Agent == 0; }
    // The time it is on duty within [From, To]: all of it without shifts.
    double OnDutyTime(double From, double To) const {
        if (!Shifts) return To > From ? To - From : 0;
        return Shifts->OnDutyTime(From, To);
    }
};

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
    TCustomerClass* JobClass = nullptr;
    TServer* Server = nullptr;

private:
    friend class TQueue;
    friend class TWaitQueue;
    friend class TSim;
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
    // Declared last only so that it packs next to the bookkeeping: a record is 88 bytes.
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
        TRingLine<TRecordPtr> Jobs;  // in queue order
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

using TEventObserver = std::function<void(TCustQueueObj& Record)>;

struct TRunState;
struct TLineEntry;

class TSim : public TQueue {
public:
    TSim();
    ~TSim() override;

    void AddClass(std::unique_ptr<TCustomerClass> Class);
    void AddServer(std::unique_ptr<TServer> Server);
    TServer* FindServer(std::int32_t ServerNbr) const;
    TServer* FindIdleServer(std::string_view Letter) const;
    TCustQueueObj* SelectNextJob(TServer& Server);
    void Run(double RunLength);
    void ResetQueues();
    void ClearModel();
    bool Running() const { return FRunning.load(std::memory_order_acquire); }

    // The event list as the model describes it: besides the records the loop will take, one
    // give-up copy (MaxWaitExceeded, at the time the job would give up) for every waiting job.
    // The loop itself keeps only the one of each class that falls due first (a class's jobs
    // give up in the order they arrive); the others are shown by copies made here, valid until
    // the next call or the next event.
    const std::vector<TCustQueueObj*>& Ordered() const;
    std::size_t Count() const;
    bool Empty() const { return Count() == 0; }

    // Monitors told of every event of the following runs, in subscription order. Not owned.
    // Subscribing is refused during a run; unsubscribing takes effect at once.
    void Subscribe(TSimMonitor& Monitor);
    void Unsubscribe(TSimMonitor& Monitor);

    // A fixed seed makes every following run repeatable; without one each run reseeds from the
    // time of day, as the desktop program does.
    std::optional<std::uint64_t> FixedSeed;
    std::uint64_t LastSeed = 0;  // the seed the last run used

    // Declared before every queue so that it outlives the records they hold.
    TRecordPool Pool;
    std::vector<std::unique_ptr<TCustomerClass>> Classes;
    std::vector<std::unique_ptr<TServer>> Servers;
    TWaitQueue WaitQueue;
    TQueue DoneQueue;
    double SimTime = 0;
    double EndTime = 0;
    TEventObserver OnEvent;
    // True: every finished job stays in DoneQueue for the result tables, as the tables after a
    // run expect. False: a finished job is told to the monitors and freed at once, so a run's
    // memory no longer grows with its length (results are then the monitors' business).
    bool KeepFinished = true;
    // A stop request, tested by the run loop after every event; set from any thread.
    std::atomic<bool> Stopped = false;
    std::int32_t UnitSeconds = 1;

private:
    template <bool Told>
    void Loop();
    template <bool Told>
    void HandleArrival(TRecordPtr Record);
    template <bool Told>
    void HandleDeparture(TRecordPtr Record);
    template <bool Told>
    void HandleGiveUp(TRecordPtr Record);
    template <bool Told>
    void HandleDuty(TRecordPtr Record);
    template <bool Told>
    void TakeNext(TServer& Server);
    template <bool Told>
    void Take(TServer& Server, const TLineEntry& Entry);
    // At its closing: the jobs that only it could serve give up, or it serves those waiting.
    template <bool Told>
    void Close(TServer& Server);
    // In overtime: the next job, by its protocol, of those that began to wait by its closing.
    const TLineEntry* NextOvertimeEntry(const TServer& Server) const;
    void ScheduleDuty(TServer& Server);
    template <bool Told>
    void StartService(TCustQueueObj& Record, TServer& Server, const TProcess& Line);
    // A job that departed or gave up, after the monitors heard of it.
    void Finish(TRecordPtr Record);
    void Prepare();
    void SetBusy(std::uint32_t Server, bool Busy);
    const TLineEntry* NextEntry(std::uint32_t Server) const;
    void Wait(std::uint32_t Class, TRecordPtr Record);
    TRecordPtr TakeWaiting(std::uint32_t Class, std::size_t Pos);
    void AddOwnGiveUp(TCustQueueObj& Job);
    TRecordPtr DropOwnGiveUp(TCustQueueObj& Job);
    bool HasOwnCopy(const TCustQueueObj& Job) const;
    void HeadChanged(std::uint32_t Class, bool WasEmpty);
    void FindFront(std::uint32_t Class);
    void ScheduleGiveUp(std::uint32_t Class);
    void FillGiveUp(TCustQueueObj& Copy);

    void Notify(TCustQueueObj& Record) {
        if (!OnEvent) return;
        // The observer may detach itself (the animation window closing) while it runs; calling a
        // copy keeps the callable alive until it returns.
        const TEventObserver Observer = OnEvent;
        Observer(Record);
    }
    template <bool Told, typename F>
    void Tell(F&& Call) {
        if constexpr (Told) {
            for (std::size_t I = 0; I < FMonitors.size(); ++I)
                if (TSimMonitor* Monitor = FMonitors[I]) Call(*Monitor);
        }
    }
    std::atomic<bool> FRunning = false;
    std::vector<TSimMonitor*> FMonitors;
    std::unique_ptr<TRunState> FRun;
    // The waiting job whose give-up copy is out of the event list for the moment: the one a
    // server is taking, or the one whose give-up is being handled.
    const TCustQueueObj* FNoCopy = nullptr;
    std::size_t FPendingGiveUps = 0;  // give-up records in the heap
    std::size_t FPendingDuty = 0;     // duty change records in the heap
    mutable std::vector<TRecordPtr> FShownCopies;
    mutable std::vector<TCustQueueObj*> FShown;
    // The first server of each number, kept by AddServer: a build of many servers looks each
    // row's server up at once instead of scanning those made so far.
    std::unordered_map<std::int32_t, TServer*> FServerIndex;
    std::size_t FIndexedServers = 0;
};

// The program's one engine object, created before any window.
extern TSim TheSim;
