// The simulation: the model, its event list and waiting lines, and the event loop that runs
// them (TSim, TheSim). Pure C++; nothing here knows about windows.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/EventList.h"
#include "engine/EventSet.h"
#include "engine/Model.h"
#include "engine/Record.h"
#include "engine/SimMonitor.h"
#include "engine/WaitingLines.h"

// What a monitor may see of the jobs in the system, read-only, during a run and after it: how
// many wait, of each class, who has waited longest, who is in service. It says nothing of how
// the engine keeps its lines and its event list, so that those may change without the monitors.
// Classes are numbered as in the engine's Classes (EngineIndex); valid from RunStarted on.
class TSim;

class TSystemView {
public:
    TSystemView() = default;
    explicit TSystemView(const TSim& Sim) : FSim(&Sim) {}

    std::size_t Waiting() const;
    std::size_t WaitingOf(std::size_t Class) const;
    // The class's job that has waited longest (its lines are in arrival order); none if none.
    const TCustQueueObj* LongestWaitingOf(std::size_t Class) const;
    // Visit(Job) for each waiting job of the class, longest waiting first.
    template <typename F>
    void ForEachWaitingOf(std::size_t Class, F&& Visit) const;
    // Visit(Job) for each job in service, in no order; its EventTime is when it will leave.
    template <typename F>
    void ForEachInService(F&& Visit) const;

private:
    const TSim* FSim = nullptr;
};

using TEventObserver = std::function<void(TCustQueueObj& Record)>;

struct TRunState;
struct TLineEntry;
class TGiveUps;

class TSim : public TQueue {
    friend class TSystemView;
    friend class TGiveUps;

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
    // The jobs in the system as the monitors may see them.
    TSystemView System() const { return TSystemView(*this); }

    // The next event of the run, none when nothing is pending. Records put in from outside
    // the run's own handlers (InsertByTime, a scripted arrival) come in the same order as the
    // run's own, which wait in the slots of its event set.
    TRecordPtr PopFirst();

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
    void SeedClassStreams();
    void SetBusy(std::uint32_t Server, bool Busy);
    const TLineEntry* NextEntry(std::uint32_t Server) const;
    void Wait(std::uint32_t Class, TRecordPtr Record);
    TRecordPtr TakeWaiting(std::uint32_t Class, std::size_t Pos);
    void HeadChanged(std::uint32_t Class, bool WasEmpty);

    // The pending events: each in its slot of the event set (a class's next arrival and its
    // give-up, a server's departure and its duty change), or, when its slot is taken or it has
    // none (a job's own give-up, a record put in from outside), in the queue this class is;
    // the next event is the earlier of the two firsts. Every record gets its insertion number as it
    // would in one queue of all of them, so ties fall exactly as they would there.
    void PrepareSlots();
    void Place(std::uint32_t Slot, TRecordPtr Record, double Time) {
        PlaceKeyed(Slot, std::move(Record), Time, ++*Counter());
    }
    void PlaceKeyed(std::uint32_t Slot, TRecordPtr Record, double Time, std::uint64_t Seq);
    void RekeySlot(std::uint32_t Slot, double Time, std::uint64_t Seq);
    TRecordPtr TakeSlot(std::uint32_t Slot);
    void PutAside(TRecordPtr Record, double Time, std::uint64_t Seq);
    TRecordPtr TakeAside(TCustQueueObj* Record);
    std::uint32_t ArrivalSlot(std::uint32_t Class) const { return Class; }
    std::uint32_t GiveUpSlot(std::uint32_t Class) const { return FGiveUpSlots + Class; }
    std::uint32_t DepartureSlot(std::uint32_t Server) const { return FDepartureSlots + Server; }
    std::uint32_t DutySlot(std::uint32_t Server) const { return FDutySlots + Server; }
    void FreeSlots();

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
    std::unique_ptr<TGiveUps> FGiveUps;
    std::size_t FPendingDuty = 0;  // duty change records pending
    TEventSet FEvents;
    std::vector<TCustQueueObj*> FSlotRecords;  // owned; none in an empty slot
    std::uint32_t FGiveUpSlots = 0, FDepartureSlots = 0, FDutySlots = 0;
    std::size_t FInSlots = 0;  // records in the slots
    // The slot of the event in hand, still holding its key: the handler nearly always fills it
    // again (an arrival brings the next), which replays the tree once instead of twice.
    std::uint32_t FStale = TEventSet::None;
    mutable std::vector<TRecordPtr> FShownCopies;
    mutable std::vector<TCustQueueObj*> FShown;
    // The first server of each number, kept by AddServer: a build of many servers looks each
    // row's server up at once instead of scanning those made so far.
    std::unordered_map<std::int32_t, TServer*> FServerIndex;
    std::size_t FIndexedServers = 0;
};

inline std::size_t TSystemView::Waiting() const { return FSim->WaitQueue.Count(); }
inline std::size_t TSystemView::WaitingOf(std::size_t Class) const {
    return FSim->WaitQueue.Line(Class).Jobs.size();
}
inline const TCustQueueObj* TSystemView::LongestWaitingOf(std::size_t Class) const {
    const auto& Jobs = FSim->WaitQueue.Line(Class).Jobs;
    return Jobs.empty() ? nullptr : Jobs.front().get();
}
template <typename F>
void TSystemView::ForEachWaitingOf(std::size_t Class, F&& Visit) const {
    for (const auto& Job : FSim->WaitQueue.Line(Class).Jobs)
        Visit(static_cast<const TCustQueueObj&>(*Job));
}
template <typename F>
void TSystemView::ForEachInService(F&& Visit) const {
    for (const TCustQueueObj* Record : FSim->TQueue::Records())
        if (Record->EventKind == TEventKind::Departure) Visit(*Record);
    for (std::uint32_t S = 0; S < FSim->FDutySlots - FSim->FDepartureSlots; ++S)
        if (const TCustQueueObj* Record = FSim->FSlotRecords[FSim->FDepartureSlots + S])
            if (Record->EventKind == TEventKind::Departure) Visit(*Record);
}

// The program's one engine object, created before any window.
extern TSim TheSim;
