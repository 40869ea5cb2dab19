// The simulation engine: model records, samplers, time-ordered queues and the event loop.
// Pure C++; nothing here knows about windows.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Distributions.h"
#include "engine/Random.h"
#include "engine/SimMonitor.h"

// What a job record stands for at the moment.
enum class TEventKind : std::uint8_t {
    Arrival = 0,
    Departure = 1,
    MaxWaitExceeded = 2,
    StartProcess = 3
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
// the record instead of in a heap-allocated string: a run of ten million jobs stays small.
class TJobName {
public:
    static constexpr std::size_t Capacity = 15;
    TJobName() = default;
    TJobName(std::string_view Text) { Assign(Text); }  // NOLINT: implicit by design
    TJobName& operator=(std::string_view Text) {
        Assign(Text);
        return *this;
    }
    std::string_view View() const { return {FText, FLength}; }
    std::string Str() const { return std::string(View()); }
    operator std::string() const { return Str(); }  // NOLINT
    bool operator==(const TJobName& Other) const { return View() == Other.View(); }
    bool operator==(std::string_view Other) const { return View() == Other; }
    bool Empty() const { return FLength == 0; }

private:
    void Assign(std::string_view Text);
    char FText[Capacity] = {};
    std::uint8_t FLength = 0;
};

class TCustQueueObj;
class TQueue;

class TCustomerClass {
public:
    TCustomerClass(TLetter Letter, std::string ClassName, TDistKind ArrivalDist,
                   double MeanInterarrival, double InterarrivalBound, double MaxWait,
                   double JobProfit, double WaitCostRate, double GiveUpCost, double ArrivalCV = 0);

    // A new job arriving one sampled interval after Now; the caller owns it.
    std::unique_ptr<TCustQueueObj> NewArrival(double Now);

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

    // The other half of a waiting job: the waiting record points to its give-up copy in the
    // event list and back. Kept by identity so that two jobs with one name never get mixed up.
    TCustQueueObj* Partner = nullptr;

private:
    friend class TQueue;
    std::uint64_t FSeq = 0;      // insertion number: among equal times the newest comes first
    std::uint32_t FHeapPos = 0;  // position in the owning queue's heap

public:
    // Declared last only so that it packs next to the bookkeeping: a record is 88 bytes.
    TEventKind EventKind = TEventKind::Arrival;
};

// Records ordered by ascending EventTime; among equal times the record inserted last comes
// first. Kept as an indexed binary heap: insert, pop and removal of a known record are
// O(log n). Ordered() gives the whole content in queue order.
class TQueue {
public:
    TQueue() = default;
    TQueue(const TQueue&) = delete;
    TQueue& operator=(const TQueue&) = delete;
    virtual ~TQueue() = default;

    void InsertByTime(std::unique_ptr<TCustQueueObj> Record, double Time);
    // Removes the record nearest the front whose JobName equals Record's; none if no match.
    std::unique_ptr<TCustQueueObj> RemoveByName(const TCustQueueObj& Record);
    // Removes exactly this record (it must be in this queue).
    std::unique_ptr<TCustQueueObj> Remove(TCustQueueObj* Record);
    std::unique_ptr<TCustQueueObj> PopFirst();
    TCustQueueObj* First() const { return FHeap.empty() ? nullptr : FHeap.front().get(); }
    void FreeAll();

    std::size_t Count() const { return FHeap.size(); }
    bool Empty() const { return FHeap.empty(); }
    // The records in queue order (earliest first, ties newest first). O(n log n) per call
    // unless nothing changed since the last call.
    const std::vector<TCustQueueObj*>& Ordered() const;

    // Lets several queues share one insertion counter, so their tie order can be compared.
    void ShareCounter(std::uint64_t* Counter) { FCounter = Counter; }
    static bool Before(const TCustQueueObj& A, const TCustQueueObj& B) {
        return A.EventTime < B.EventTime || (A.EventTime == B.EventTime && A.FSeq > B.FSeq);
    }

private:
    void SiftUp(std::size_t Pos);
    void SiftDown(std::size_t Pos);
    void Place(std::size_t Pos, std::unique_ptr<TCustQueueObj> Record);
    std::unique_ptr<TCustQueueObj> TakeAt(std::size_t Pos);

    std::vector<std::unique_ptr<TCustQueueObj>> FHeap;
    std::uint64_t FOwnCounter = 0;
    std::uint64_t* FCounter = &FOwnCounter;
    mutable std::vector<TCustQueueObj*> FOrdered;
    mutable bool FOrderedValid = true;
};

// The waiting jobs: one queue per class letter sharing one tie counter, so that a server finds
// its next job by looking at the heads of the few letters it serves instead of scanning every
// waiting job. Ordered() still gives the whole waiting line in time order.
class TWaitQueue {
public:
    TWaitQueue();
    void InsertByTime(std::unique_ptr<TCustQueueObj> Record, double Time);
    std::unique_ptr<TCustQueueObj> Remove(TCustQueueObj* Record);
    std::unique_ptr<TCustQueueObj> RemoveByName(const TCustQueueObj& Record);
    std::unique_ptr<TCustQueueObj> PopFirst();
    void FreeAll();
    std::size_t Count() const { return FCount; }
    bool Empty() const { return FCount == 0; }
    const std::vector<TCustQueueObj*>& Ordered() const;
    // The earliest waiting job whose class letter is exactly Letter; none if there is none.
    TCustQueueObj* FirstOfLetter(std::string_view Letter) const;
    // The earliest waiting job whose class letter matches Letter without regard to ASCII case.
    TCustQueueObj* FirstOfLetterAnyCase(std::string_view Letter) const;

private:
    struct TSlot {
        TLetter Letter;
        std::unique_ptr<TQueue> Queue;
    };
    TQueue& QueueFor(std::string_view Letter);
    TQueue* FindQueue(std::string_view Letter) const;
    // A case has a handful of letters, so a short list beats a tree or a hash here.
    std::vector<TSlot> FSlots;
    std::uint64_t FCounter = 0;
    std::size_t FCount = 0;
    mutable std::vector<TCustQueueObj*> FOrdered;
};

using TEventObserver = std::function<void(TCustQueueObj& Record)>;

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

    // Monitors told of every event of the following runs, in subscription order. Not owned.
    void Subscribe(TSimMonitor& Monitor);
    void Unsubscribe(TSimMonitor& Monitor);

    // A fixed seed makes every following run repeatable; without one each run reseeds from the
    // time of day, as the desktop program does.
    std::optional<std::uint64_t> FixedSeed;
    std::uint64_t LastSeed = 0;  // the seed the last run used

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
    void HandleArrival(std::unique_ptr<TCustQueueObj> Record);
    void HandleDeparture(std::unique_ptr<TCustQueueObj> Record);
    void HandleGiveUp(std::unique_ptr<TCustQueueObj> Record);
    void StartService(TCustQueueObj& Record, TServer& Server);
    // A job that departed or gave up, after the monitors heard of it.
    void Finish(std::unique_ptr<TCustQueueObj> Record);
    void Notify(TCustQueueObj& Record) {
        if (!OnEvent) return;
        // The observer may detach itself (the animation window closing) while it runs; calling a
        // copy keeps the callable alive until it returns.
        const TEventObserver Observer = OnEvent;
        Observer(Record);
    }
    template <typename F>
    void Tell(F&& Call) {
        for (TSimMonitor* Monitor : FMonitors) Call(*Monitor);
    }
    std::atomic<bool> FRunning = false;
    std::vector<TSimMonitor*> FMonitors;
    // The first server of each number, kept by AddServer: a build of many servers looks each
    // row's server up at once instead of scanning those made so far.
    std::unordered_map<std::int32_t, TServer*> FServerIndex;
    std::size_t FIndexedServers = 0;
};

// The program's one engine object, created before any window.
extern TSim TheSim;
