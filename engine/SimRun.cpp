// TSim's run: the routing worked out at the start, the event loop and its handlers.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/GiveUps.h"
#include "engine/RunState.h"
#include "engine/SimUnit.h"
#include "platform/Messages.h"

namespace {

// Above this many classes a server keeps an index of its classes' lines instead of looking at
// each one when it frees.
constexpr std::size_t IndexedFrom = 32;

// Events at one moment beyond which the clock counts as stopped: a million, and eight for each
// record in the lists when the moment came (a shift's start serving every waiting job at once).
std::uint64_t StalledAfter(std::size_t Records) { return 1'000'000 + 8 * std::uint64_t{Records}; }

std::string Number(double Value) {
    char Buffer[32];
    return std::string(Buffer, std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr);
}

std::string StalledText(double SimTime, double EndTime, std::uint64_t Events) {
    return TrArgs(Tr("Engine",
                     "Time cannot advance: the clock stayed at %1 of the run length %2 "
                     "for %3 events, so the run would never end and was stopped (the "
                     "case's times are too small for the clock there: give longer "
                     "times or a shorter run length)"),
                  {Number(SimTime), Number(EndTime), std::to_string(Events)});
}

std::string NoNumberText(double SimTime, double EndTime) {
    return TrArgs(Tr("Engine",
                     "Time cannot advance: a time that is no number came up at %1 of the "
                     "run length %2, so the run was stopped (a value of the case is out "
                     "of range for its distribution)"),
                  {Number(SimTime), Number(EndTime)});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The pending events

void TSim::PrepareSlots() {
    const auto C = static_cast<std::uint32_t>(Classes.size());
    const auto S = static_cast<std::uint32_t>(Servers.size());
    const bool AnyShifts = std::any_of(Servers.begin(), Servers.end(), [](const auto& Server) {
        return Server->Shifts && !Server->Shifts->Always();
    });
    FreeSlots();
    FGiveUpSlots = C;
    FDepartureSlots = 2 * C;
    FDutySlots = 2 * C + S;
    // At least one slot, so that a prepared run is told by its slots.
    FSlotRecords.assign(std::max<std::size_t>(FDutySlots + (AnyShifts ? S : 0), 1), nullptr);
    FEvents.Resize(FSlotRecords.size());
}

void TSim::FreeSlots() {
    for (TCustQueueObj*& Record : FSlotRecords)
        if (Record) TRecordDeleter()(std::exchange(Record, nullptr));
    FSlotRecords.clear();
    FInSlots = 0;
    FStale = TEventSet::None;
    FGiveUpSlots = FDepartureSlots = FDutySlots = 0;
    FEvents.Resize(0);
}

void TSim::PlaceKeyed(std::uint32_t Slot, TRecordPtr Record, double Time, std::uint64_t Seq) {
    if (FSlotRecords[Slot]) {
        PutAside(std::move(Record), Time, Seq);
        return;
    }
    Record->EventTime = Time;
    Record->FSeq = Seq;
    FSlotRecords[Slot] = Record.release();
    ++FInSlots;
    FEvents.Put(Slot, Time, Seq);
    if (Slot == FStale) FStale = TEventSet::None;
}

void TSim::RekeySlot(std::uint32_t Slot, double Time, std::uint64_t Seq) {
    TCustQueueObj& Record = *FSlotRecords[Slot];
    Record.EventTime = Time;
    Record.FSeq = Seq;
    FEvents.Put(Slot, Time, Seq);
}

TRecordPtr TSim::TakeSlot(std::uint32_t Slot) {
    TRecordPtr Taken(std::exchange(FSlotRecords[Slot], nullptr));
    --FInSlots;
    FEvents.Clear(Slot);
    if (Slot == FStale) FStale = TEventSet::None;
    return Taken;
}

void TSim::PutAside(TRecordPtr Record, double Time, std::uint64_t Seq) {
    TQueue::InsertKeyed(std::move(Record), Time, Seq);
}

TRecordPtr TSim::TakeAside(TCustQueueObj* Record) { return TQueue::Remove(Record); }

TRecordPtr TSim::PopFirst() {
    if (FSlotRecords.empty()) return TQueue::PopFirst();
    if (FStale != TEventSet::None) {
        FEvents.Clear(FStale);
        FStale = TEventSet::None;
    }
    for (;;) {
        // The earlier of the slots' first and the queue's, by the order the queue keeps.
        const std::uint32_t Slot = FEvents.First();
        TCustQueueObj* Next = Slot == TEventSet::None ? nullptr : FSlotRecords[Slot];
        const TCustQueueObj* Aside = TQueue::First();
        const bool FromAside = Aside && (!Next || TQueue::Before(*Aside, *Next));
        const double Time = FromAside ? Aside->EventTime : Next ? Next->EventTime : 0;
        if ((FromAside || Next) && Time >= FGiveUps->WakeAt()) [[unlikely]] {
            FGiveUps->Wake();
            continue;
        }
        if (FromAside) return TQueue::PopFirst();
        if (!Next) return nullptr;
        FSlotRecords[Slot] = nullptr;
        --FInSlots;
        FStale = Slot;
        return TRecordPtr(Next);
    }
}

// ---------------------------------------------------------------------------------------------
// Routing

void TSim::SeedClassStreams() {
    // A class is named by its letter (and, for a second class of the same letter, its count),
    // so that adding or moving a class leaves the others' streams as they were.
    std::unordered_map<std::string, int> Seen;
    for (const auto& Class : Classes) {
        const std::string Letter = AsciiUpper(Class->Letter);
        const int Count = ++Seen[Letter];
        Class->SeedStreams(LastSeed, Count == 1 ? Letter : Letter + "#" + std::to_string(Count));
    }
}

void TSim::Prepare() {
    for (std::size_t I = 0; I < Classes.size(); ++I)
        Classes[I]->EngineIndex = static_cast<std::uint32_t>(I);
    for (std::size_t I = 0; I < Servers.size(); ++I)
        Servers[I]->EngineIndex = static_cast<std::uint32_t>(I);
    WaitQueue.Prepare(Classes);
    FRun = std::make_unique<TRunState>();
    TRunState& R = *FRun;
    R.Classes.resize(Classes.size());
    R.Servers.resize(Servers.size());
    R.Heads.assign(Classes.size(), nullptr);
    R.HeadKeys.assign(Classes.size(), TEventSet::Empty);

    // A line's letter matches class letters without regard to ASCII case.
    std::unordered_map<std::string, std::vector<std::uint32_t>> ByLetter;
    for (std::size_t I = 0; I < Classes.size(); ++I) {
        ByLetter[AsciiUpper(Classes[I]->Letter)].push_back(static_cast<std::uint32_t>(I));
        R.Classes[I].Line = &WaitQueue.Line(I);
    }
    FGiveUps->Prepare(Classes, WaitQueue, *this, Pool);
    PrepareSlots();

    // Each server's classes in its line order; a later line for a class already served adds
    // nothing (the first line decides the process, and under "Class first" the priority).
    std::vector<std::uint32_t> SeenBy(Classes.size(), UINT32_MAX);
    std::vector<std::vector<std::uint32_t>> Candidates(Classes.size());
    for (std::uint32_t S = 0; S < Servers.size(); ++S) {
        TServer& Server = *Servers[S];
        TServerRoute& Route = R.Servers[S];
        Route.Server = &Server;
        Route.Protocol = Server.Protocol;
        for (std::uint32_t Rank = 0; Rank < Server.ClassLines.size(); ++Rank) {
            const TClassLine& Line = Server.ClassLines[Rank];
            const auto Found = ByLetter.find(AsciiUpper(Line.Letter));
            if (Found == ByLetter.end()) continue;
            for (std::uint32_t Class : Found->second) {
                if (SeenBy[Class] == S) continue;
                SeenBy[Class] = S;
                Route.Entries.push_back({Class, Rank, Line.Process.get()});
                Candidates[Class].push_back(S);
                R.Classes[Class].ProcessAt.push_back(Line.Process.get());
            }
        }
        Route.Indexed = Route.Entries.size() > IndexedFrom;
        if (Route.Indexed) {
            const bool TimeFirst = Route.Protocol == TProtocol::TimeFirst;
            if (TimeFirst)
                Route.Heads.Resize(Route.Entries.size());
            else
                Route.Waiting.Resize(Route.Entries.size());
            for (std::uint32_t E = 0; E < Route.Entries.size(); ++E) {
                TClassRoute& Class = R.Classes[Route.Entries[E].Class];
                (TimeFirst ? Class.TimeFirst : Class.ClassFirst).push_back({S, E});
            }
        }
    }

    // Classes served by the same servers share one group of idle marks.
    std::map<std::vector<std::uint32_t>, std::uint32_t> GroupOf;
    for (std::size_t C = 0; C < Classes.size(); ++C) {
        const auto [Where, Added] =
            GroupOf.try_emplace(Candidates[C], static_cast<std::uint32_t>(R.Groups.size()));
        if (Added) {
            TIdleGroup& Group = R.Groups.emplace_back();
            Group.Servers = Candidates[C];
            Group.Idle.Resize(Group.Servers.size());
            for (std::uint32_t Pos = 0; Pos < Group.Servers.size(); ++Pos) {
                const std::uint32_t S = Group.Servers[Pos];
                R.Servers[S].Groups.emplace_back(Where->second, Pos);
                if (!Servers[S]->Busy && !Servers[S]->OffDuty) Group.Idle.Set(Pos);
            }
        }
        R.Classes[C].IdleGroup = Where->second;
    }
    // The groups are all made: each server's marks can be pointed at.
    for (TServerRoute& Route : R.Servers)
        for (const auto& [Group, Pos] : Route.Groups)
            Route.IdleMarks.push_back({&R.Groups[Group].Idle, Pos});
}

void TSim::SetBusy(std::uint32_t Server, bool Busy) {
    TServerRoute& Route = FRun->Servers[Server];
    Route.Server->Busy = Busy;
    for (const auto& [Idle, Pos] : Route.IdleMarks) {
        if (Busy)
            Idle->Clear(Pos);
        else
            Idle->Set(Pos);
    }
}

const TLineEntry* TSim::NextEntry(std::uint32_t Server) const {
    if (WaitQueue.Empty()) return nullptr;
    const TRunState& R = *FRun;
    const TServerRoute& Route = R.Servers[Server];
    const auto& Entries = Route.Entries;
    const TEventSet::TKey* const Keys = R.HeadKeys.data();
    // From entry First on, the earliest head among the entries of First's rank (an empty
    // line's key comes after every head's).
    const auto SameRank = [&](std::size_t First) {
        std::size_t Best = First;
        const std::uint32_t Rank = Entries[First].Rank;
        for (std::size_t E = First + 1; E < Entries.size() && Entries[E].Rank == Rank; ++E)
            if (Keys[Entries[E].Class] < Keys[Entries[Best].Class]) Best = E;
        return &Entries[Best];
    };
    // Each protocol's rule; a server with many lines reads its index instead of every head.
    switch (Route.Protocol) {
        case TProtocol::TimeFirst: {
            // The longest-waiting job of any class the server serves.
            if (Route.Indexed) {
                const std::size_t Leaf = Route.Heads.First();
                return Leaf == TTournament::None ? nullptr : &Entries[Leaf];
            }
            // Without a branch on which head is earlier: that is as random as the arrivals.
            std::size_t Best = 0;
            TEventSet::TKey BestKey = TEventSet::Empty;
            for (std::size_t E = 0; E < Entries.size(); ++E) {
                const TEventSet::TKey Key = Keys[Entries[E].Class];
                const bool Earlier = Key < BestKey;
                Best = Earlier ? E : Best;
                BestKey = Earlier ? Key : BestKey;
            }
            return BestKey == TEventSet::Empty ? nullptr : &Entries[Best];
        }
        case TProtocol::ClassFirst: {
            // The first line, in the server's order, with someone waiting.
            if (Route.Indexed) {
                const std::size_t First = Route.Waiting.First();
                if (First == TBitTree::None) return nullptr;
                return SameRank(First);
            }
            for (std::size_t E = 0; E < Entries.size(); ++E)
                if (Keys[Entries[E].Class] != TEventSet::Empty) return SameRank(E);
            return nullptr;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The waiting lines and their give-ups

void TSim::HeadChanged(std::uint32_t Class, bool WasEmpty) {
    TRunState& R = *FRun;
    const auto& Jobs = FRun->Classes[Class].Line->Jobs;
    TCustQueueObj* Head = Jobs.empty() ? nullptr : Jobs.front().get();
    R.Heads[Class] = Head;
    R.HeadKeys[Class] = Head ? TEventSet::KeyOf(Head->EventTime, Head->FSeq) : TEventSet::Empty;
    const TClassRoute& Route = R.Classes[Class];
    if (WasEmpty != !Head)
        for (const TWatch& Watch : Route.ClassFirst) {
            if (Head)
                R.Servers[Watch.Server].Waiting.Set(Watch.Entry);
            else
                R.Servers[Watch.Server].Waiting.Clear(Watch.Entry);
        }
    for (const TWatch& Watch : Route.TimeFirst) {
        if (Head)
            R.Servers[Watch.Server].Heads.Put(Watch.Entry, Head->EventTime, Head->FSeq);
        else
            R.Servers[Watch.Server].Heads.Remove(Watch.Entry);
    }
}

void TSim::Wait(std::uint32_t Class, TRecordPtr Record) {
    auto& Line = *FRun->Classes[Class].Line;
    const std::size_t Size = Line.Jobs.size();
    const std::size_t Pos = WaitQueue.InsertInto(Line, std::move(Record), SimTime);
    // The job's own give-up record would take the next insertion number; keep it free.
    ++*Counter();
    if (Pos == 0) HeadChanged(Class, Size == 0);
    FGiveUps->Joined(Class, Pos, Size, SimTime);
}

TRecordPtr TSim::TakeWaiting(std::uint32_t Class, std::size_t Pos) {
    TRecordPtr Taken = WaitQueue.TakeFrom(*FRun->Classes[Class].Line, Pos);
    FGiveUps->Left(Class, Pos);
    if (Pos == 0) HeadChanged(Class, false);
    return Taken;
}

// ---------------------------------------------------------------------------------------------
// The event loop

template <bool Told>
void TSim::StartService(TCustQueueObj& Record, TServer& Server, const TProcess& Line) {
    SetBusy(Server.EngineIndex, true);
    if (!Line.Sampler)
        throw std::logic_error("server " + std::to_string(Server.ServerNbr) +
                               " has no process time distribution for class " +
                               Record.JobClass->Letter);
    // From the job's own stream, whichever line serves it: a case with another server or mean
    // keeps every job's draw.
    Random::TStream Stream = Random::JobStream(Record.Key, Random::ProcessTag);
    Record.ProcessTime = Line.Sampler(Stream, Line.MeanProcessTime, Line.ProcessBound);
    Record.Server = &Server;
    Record.EventKind = TEventKind::StartProcess;
    Tell<Told>([&](TSimMonitor& M) { M.ServiceStarted(Record, SimTime); });
    Notify(Record);
    Record.EventKind = TEventKind::Departure;
}

template <bool Told>
void TSim::HandleArrival(TRecordPtr Record) {
    TCustomerClass& Class = *Record->JobClass;
    Tell<Told>([&](TSimMonitor& M) { M.Arrived(*Record, SimTime); });
    TRecordPtr Next = Pool.Acquire();
    Class.FillArrival(*Next, SimTime);
    const double NextTime = Next->ArrivalTime;
    const std::uint32_t C = Class.EngineIndex;
    Place(ArrivalSlot(C), std::move(Next), NextTime);

    const TClassRoute& Route = FRun->Classes[C];
    const TIdleGroup& Group = FRun->Groups[Route.IdleGroup];
    const std::size_t Pos = Group.Idle.First();
    if (Pos != TBitTree::None) {
        TServer& Server = *Servers[Group.Servers[Pos]];
        StartService<Told>(*Record, Server, *Route.ProcessAt[Pos]);
        const double Leaves = SimTime + Record->ProcessTime;
        Place(DepartureSlot(Server.EngineIndex), std::move(Record), Leaves);
        return;
    }
    Wait(C, std::move(Record));
}

template <bool Told>
void TSim::HandleDeparture(TRecordPtr Record) {
    TServer& Server = *Record->Server;
    Tell<Told>([&](TSimMonitor& M) { M.Departed(*Record, SimTime); });
    Finish(std::move(Record));
    if (Server.OffDuty) [[unlikely]] {
        // Its shift has ended: it finishes this job and takes no other (it was never marked
        // idle), unless it serves in overtime those who were waiting at its closing.
        Server.Busy = false;
        if (Server.InOvertime) {
            if (const TLineEntry* Entry = NextOvertimeEntry(Server))
                Take<Told>(Server, *Entry);
            else
                Server.InOvertime = false;
        }
        return;
    }
    SetBusy(Server.EngineIndex, false);
    TakeNext<Told>(Server);
}

template <bool Told>
void TSim::TakeNext(TServer& Server) {
    const TLineEntry* Entry = NextEntry(Server.EngineIndex);
    if (!Entry) return;
    Take<Told>(Server, *Entry);
}

const TLineEntry* TSim::NextOvertimeEntry(const TServer& Server) const {
    const TRunState& R = *FRun;
    const TServerRoute& Route = R.Servers[Server.EngineIndex];
    const TLineEntry* Best = nullptr;
    const TCustQueueObj* BestHead = nullptr;
    // A class's line is in the order its jobs began to wait, so its head is the one to look at.
    for (const TLineEntry& Entry : Route.Entries) {
        const TCustQueueObj* Head = R.Heads[Entry.Class];
        if (!Head || Head->EventTime > Server.ClosedAt) continue;
        // "Class first": the first line in the server's order (the earliest head among lines of
        // one rank); "Time first": the earliest head of all.
        if (Best && Route.Protocol == TProtocol::ClassFirst && Entry.Rank != Best->Rank) break;
        if (!BestHead || TQueue::Before(*Head, *BestHead)) {
            Best = &Entry;
            BestHead = Head;
        }
    }
    return Best;
}

template <bool Told>
void TSim::Close(TServer& Server) {
    if (Server.Closing == TClosing::Serve) {
        Server.InOvertime = true;
        Server.ClosedAt = SimTime;
        return;
    }
    // Leave: the waiting jobs of each class it serves that no server still on duty serves.
    TRunState& R = *FRun;
    for (const TLineEntry& Entry : R.Servers[Server.EngineIndex].Entries) {
        const std::uint32_t Class = Entry.Class;
        TClassRoute& Route = R.Classes[Class];
        const TIdleGroup& Group = R.Groups[Route.IdleGroup];
        const bool Served = std::any_of(Group.Servers.begin(), Group.Servers.end(),
                                        [&](std::uint32_t S) { return !Servers[S]->OffDuty; });
        if (Served) continue;
        while (!Route.Line->Jobs.empty()) {
            FGiveUps->Leaving(*Route.Line->Jobs.front());
            TRecordPtr Leaving = TakeWaiting(Class, 0);
            Leaving->EventKind = TEventKind::MaxWaitExceeded;
            Leaving->EventTime = SimTime;
            Leaving->ProcessTime = 0;
            Leaving->WaitTime = SimTime - Leaving->ArrivalTime;
            Leaving->Server = nullptr;
            Notify(*Leaving);
            Tell<Told>([&](TSimMonitor& M) { M.GaveUp(*Leaving, SimTime); });
            Finish(std::move(Leaving));
        }
        FGiveUps->Settled(Class);
    }
}

template <bool Told>
void TSim::Take(TServer& Server, const TLineEntry& Entry) {
    const std::uint32_t Class = Entry.Class;
    TCustQueueObj& Next = *FRun->Heads[Class];
    Next.Server = &Server;
    FGiveUps->Taking(Next);
    Next.WaitTime = SimTime - Next.ArrivalTime;
    StartService<Told>(Next, Server, *Entry.Process);
    TRecordPtr Taken = TakeWaiting(Class, 0);
    FGiveUps->Settled(Class);
    const double Leaves = SimTime + Taken->ProcessTime;
    Place(DepartureSlot(Server.EngineIndex), std::move(Taken), Leaves);
}

template <bool Told>
void TSim::HandleGiveUp(TRecordPtr Record) {
    // Record is the class's give-up record, filled as the copy of the job that gives up.
    const std::uint32_t Class = Record->JobClass->EngineIndex;
    Record->ProcessTime = 0;
    Record->WaitTime = SimTime - Record->ArrivalTime;
    Tell<Told>([&](TSimMonitor& M) { M.GaveUp(*Record, SimTime); });
    Finish(std::move(Record));
    TakeWaiting(Class, FGiveUps->GivingUp());
    FGiveUps->Settled(Class);
}

void TSim::ScheduleDuty(TServer& Server) {
    TRecordPtr Record = Pool.Acquire();
    Record->EventKind = Server.OffDuty ? TEventKind::DutyStart : TEventKind::DutyEnd;
    Record->Server = &Server;
    ++FPendingDuty;
    const double At = Server.Shifts->NextChange(SimTime);
    Place(DutySlot(Server.EngineIndex), std::move(Record), At);
}

template <bool Told>
void TSim::HandleDuty(TRecordPtr Record) {
    TServer& Server = *Record->Server;
    --FPendingDuty;
    Record.reset();
    const bool Starts = Server.OffDuty;
    Server.OffDuty = !Starts;
    ScheduleDuty(Server);
    const bool Closes =
        !Starts && Server.Closing != TClosing::Wait && Server.Shifts->ClosesAt(SimTime);
    if (Starts) Server.InOvertime = false;
    if (Server.Busy) {
        // The job in service finishes; the marks follow at its departure.
        if (Closes) Close<Told>(Server);
        return;
    }
    if (!Starts) {
        // Idle and going off duty: no longer found by arriving jobs.
        SetBusy(Server.EngineIndex, true);
        Server.Busy = false;
        if (Closes) {
            Close<Told>(Server);
            if (Server.InOvertime) {
                if (const TLineEntry* Entry = NextOvertimeEntry(Server))
                    Take<Told>(Server, *Entry);
                else
                    Server.InOvertime = false;
            }
        }
        return;
    }
    SetBusy(Server.EngineIndex, false);
    TakeNext<Told>(Server);
}

void TSim::Finish(TRecordPtr Record) {
    if (!KeepFinished) return;  // the record goes back to the pool here
    const double Arrived = Record->ArrivalTime;
    DoneQueue.InsertByTime(std::move(Record), Arrived);
}

template <bool Told>
void TSim::Loop() {
    // The last line of defence against a clock that no longer moves (times too small to add to
    // it, drawn zeros): no model makes more events at one moment than a few for each record it
    // holds when the moment comes, so far more than that is a run that would never end.
    std::uint64_t AtThisMoment = 0;
    const auto Records = [&] {
        return TQueue::Count() + FInSlots + FGiveUps->Unscheduled() + WaitQueue.Count();
    };
    std::uint64_t Allowed = StalledAfter(Records());
    while (!Stopped.load(std::memory_order_relaxed) && SimTime < EndTime) {
        TRecordPtr Record = PopFirst();
        if (!Record) {
            SimTime = EndTime;
            continue;
        }
        if (Record->EventTime != SimTime) {
            // A time that is no number would end the run at once and unnoticed, as if it had
            // reached its length.
            if (std::isnan(Record->EventTime)) [[unlikely]]
                throw std::runtime_error(NoNumberText(SimTime, EndTime));
            AtThisMoment = 0;
            Allowed = StalledAfter(Records());
        } else if (++AtThisMoment > Allowed) [[unlikely]] {
            throw std::runtime_error(StalledText(SimTime, EndTime, AtThisMoment));
        }
        SimTime = Record->EventTime;
        if (Record->EventKind == TEventKind::MaxWaitExceeded) FGiveUps->Fill(*Record);
        if (!Stopped.load(std::memory_order_relaxed)) Notify(*Record);
        switch (Record->EventKind) {
            case TEventKind::Arrival:
                HandleArrival<Told>(std::move(Record));
                break;
            case TEventKind::Departure:
                HandleDeparture<Told>(std::move(Record));
                break;
            case TEventKind::MaxWaitExceeded:
                HandleGiveUp<Told>(std::move(Record));
                break;
            case TEventKind::DutyStart:
            case TEventKind::DutyEnd:
                HandleDuty<Told>(std::move(Record));
                break;
            default:
                break;  // dropped without effect
        }
    }
}

void TSim::Run(double RunLength) {
    if (FRunning.exchange(true)) throw std::logic_error("a run is already in progress");
    struct TRunningGuard {
        std::atomic<bool>& Flag;
        ~TRunningGuard() { Flag.store(false, std::memory_order_release); }
    } Guard{FRunning};

    LastSeed = FixedSeed ? *FixedSeed : Random::ClockSeed();
    Random::ResetDrawCount();
    SeedClassStreams();
    SimTime = 0;
    ResetQueues();
    EndTime = RunLength;
    FMonitors.erase(std::remove(FMonitors.begin(), FMonitors.end(), nullptr), FMonitors.end());
    // A server whose shifts do not hold 0:00 starts the run off duty.
    for (const auto& Server : Servers) Server->InOvertime = false;
    for (const auto& Server : Servers)
        Server->OffDuty =
            Server->Shifts && !Server->Shifts->Always() && !Server->Shifts->OnDutyAt(0);
    Prepare();
    Tell<true>([&](TSimMonitor& M) { M.RunStarted(*this); });
    for (const auto& Class : Classes) {
        TRecordPtr First = Pool.Acquire();
        Class->FillArrival(*First, SimTime);
        const double Time = First->ArrivalTime;
        Place(ArrivalSlot(Class->EngineIndex), std::move(First), Time);
    }
    for (const auto& Server : Servers)
        if (Server->Shifts && !Server->Shifts->Always()) ScheduleDuty(*Server);
    Stopped = false;
    // A run nobody listens to takes the loop without a single test for monitors.
    if (FMonitors.empty())
        Loop<false>();
    else
        Loop<true>();
    Tell<true>([&](TSimMonitor& M) { M.RunEnded(*this); });
}

// ---------------------------------------------------------------------------------------------
// The model's own lookups, by letter (for callers outside the loop)

TCustQueueObj* TSim::SelectNextJob(TServer& Server) {
    if (WaitQueue.Empty()) return nullptr;
    TCustQueueObj* Found = nullptr;
    // A line's letter matches class letters without regard to ASCII case, under both protocols.
    switch (Server.Protocol) {
        case TProtocol::TimeFirst:
            // The longest-waiting job of any class the server handles.
            for (const auto& Line : Server.ClassLines) {
                TCustQueueObj* Head = WaitQueue.FirstOfLetterAnyCase(Line.Letter);
                if (Head && (!Found || TQueue::Before(*Head, *Found))) Found = Head;
            }
            break;
        case TProtocol::ClassFirst:
            // The first line, in the server's order, with someone of its class waiting.
            for (const auto& Line : Server.ClassLines) {
                Found = WaitQueue.FirstOfLetterAnyCase(Line.Letter);
                if (Found) break;
            }
            break;
    }
    if (Found) Found->Server = &Server;
    return Found;
}

// ---------------------------------------------------------------------------------------------
// The event list as the model describes it

std::size_t TSim::Count() const {
    // Jobs with their own copy have it in the heap already; the others are shown by a copy
    // each, except the one whose copy is out of the list for the moment.
    const TGiveUps& GiveUps = *FGiveUps;
    const TCustQueueObj* NoCopy = GiveUps.Unshown();
    const bool Unshown = NoCopy && !GiveUps.HasOwnRecord(*NoCopy);
    return TQueue::Count() + FInSlots - GiveUps.Pending() - FPendingDuty + WaitQueue.Count() -
           GiveUps.OwnRecords() - (Unshown ? 1 : 0);
}

const std::vector<TCustQueueObj*>& TSim::Ordered() const {
    FShown.clear();
    FShownCopies.clear();
    const auto Show = [&](TCustQueueObj* Record) {
        const bool Pending = FGiveUps->IsClassRecord(*Record);
        const bool Duty =
            Record->EventKind == TEventKind::DutyStart || Record->EventKind == TEventKind::DutyEnd;
        if (!Pending && !Duty) FShown.push_back(Record);
    };
    for (TCustQueueObj* Record : TQueue::Records()) Show(Record);
    for (TCustQueueObj* Record : FSlotRecords)
        if (Record) Show(Record);
    for (const TCustQueueObj* Job : WaitQueue.Ordered()) {
        if (Job == FGiveUps->Unshown() || FGiveUps->HasOwnRecord(*Job)) continue;
        auto Copy = std::make_unique<TCustQueueObj>(Job->ArrivalTime);
        Copy->CopyFrom(*Job);
        Copy->EventKind = TEventKind::MaxWaitExceeded;
        Copy->EventTime = Job->EventTime + (Job->JobClass ? Job->JobClass->MaxWait : 0);
        Copy->FSeq = Job->FSeq + 1;
        FShown.push_back(Copy.get());
        FShownCopies.push_back(std::move(Copy));
    }
    std::sort(FShown.begin(), FShown.end(), [](const TCustQueueObj* A, const TCustQueueObj* B) {
        return TQueue::Before(*A, *B);
    });
    return FShown;
}
