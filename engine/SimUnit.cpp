#include "engine/SimUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "engine/NearlySorted.h"

// ---------------------------------------------------------------------------------------------
// Name tables

const char* const ProtocolNames[2] = {"Class first", "Time first"};

std::string AsciiUpper(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return Result;
}

bool SameTextAscii(std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
        char X = A[I], Y = B[I];
        if (X >= 'a' && X <= 'z') X = static_cast<char>(X - 'a' + 'A');
        if (Y >= 'a' && Y <= 'z') Y = static_cast<char>(Y - 'a' + 'A');
        if (X != Y) return false;
    }
    return true;
}

int ProtocolOf(std::string_view Text) {
    for (int Protocol = 0; Protocol < 2; ++Protocol)
        if (SameTextAscii(Text, ProtocolNames[Protocol])) return Protocol;
    return 0;
}

TLetter FirstCharacter(std::string_view Text) {
    if (Text.empty()) return {};
    const auto Lead = static_cast<unsigned char>(Text[0]);
    std::size_t Length = 1;
    if (Lead >= 0xF0)
        Length = 4;
    else if (Lead >= 0xE0)
        Length = 3;
    else if (Lead >= 0xC0)
        Length = 2;
    Length = std::min(Length, Text.size());
    // Continuation bytes only; a broken sequence falls back to its first byte.
    for (std::size_t I = 1; I < Length; ++I)
        if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80) Length = 1;
    return TLetter(Text.substr(0, Length));
}

void TJobName::Assign(std::string_view Text) {
    if (Text.size() > Capacity) throw std::length_error("job name too long");
    std::memcpy(FText, Text.data(), Text.size());
    FLength = static_cast<std::uint8_t>(Text.size());
}

// ---------------------------------------------------------------------------------------------
// Model records

TCustomerClass::TCustomerClass(TLetter Letter, std::string ClassName, TDistKind ArrivalDist,
                               double MeanInterarrival, double InterarrivalBound, double MaxWait,
                               double JobProfit, double WaitCostRate, double GiveUpCost,
                               double ArrivalCV)
    : ClassName(std::move(ClassName)),
      Letter(std::move(Letter)),
      ArrivalDist(ArrivalDist),
      MeanInterarrival(MeanInterarrival),
      InterarrivalBound(InterarrivalBound),
      MaxWait(MaxWait),
      Sampler(SamplerOf(ArrivalDist, ArrivalCV)),
      JobProfit(JobProfit),
      GiveUpCost(GiveUpCost),
      WaitCostRate(WaitCostRate),
      ArrivalCV(ArrivalCV) {}

std::unique_ptr<TCustQueueObj> TCustomerClass::NewArrival(double Now) {
    if (!Sampler) throw std::logic_error("class " + Letter + " has no interarrival distribution");
    const double Interval = Sampler(MeanInterarrival, InterarrivalBound);
    auto Record = std::make_unique<TCustQueueObj>(Now + Interval);
    if (JobCount == INT32_MAX) throw std::overflow_error("too many jobs of class " + Letter);
    ++JobCount;
    // The letter and the count right-aligned in five places ("%5d"), written by hand: this runs
    // once per job and printf would be a fifth of the whole run.
    char Name[TJobName::Capacity + 16];
    std::size_t Length = Letter.copy(Name, TJobName::Capacity);
    char Digits[12];
    int Count = 0;
    for (std::uint32_t Value = static_cast<std::uint32_t>(JobCount); Value; Value /= 10)
        Digits[Count++] = static_cast<char>('0' + Value % 10);
    for (int Pad = Count; Pad < 5; ++Pad) Name[Length++] = ' ';
    while (Count) Name[Length++] = Digits[--Count];
    Record->JobName = std::string_view(Name, Length);
    Record->JobClass = this;
    Record->EventKind = TEventKind::Arrival;
    return Record;
}

TProcess::TProcess(TDistKind ProcessDist, double MeanProcessTime, double ProcessBound,
                   double CostRate, double ProcessCV)
    : ProcessDist(ProcessDist),
      MeanProcessTime(MeanProcessTime),
      ProcessBound(ProcessBound),
      CostRate(CostRate),
      Sampler(SamplerOf(ProcessDist, ProcessCV)),
      ProcessCV(ProcessCV) {}

TServer::TServer(std::int32_t ServerNbr, std::string ServerName)
    : ServerNbr(ServerNbr), ServerName(std::move(ServerName)) {}

void TServer::AddLine(const TLetter& Letter, TDistKind ProcessDist, double MeanProcessTime,
                      double ProcessBound, double LineCostRate, std::string_view ProtocolText,
                      double ProcessCV) {
    auto Process = std::make_unique<TProcess>(ProcessDist, MeanProcessTime, ProcessBound,
                                              LineCostRate, ProcessCV);
    CostRate = LineCostRate;
    TimeFirst = AsciiUpper(ProtocolText) != AsciiUpper(ProtocolNames[0]);
    ClassLines.push_back({Letter, std::move(Process)});
}

bool TServer::Handles(std::string_view Letter) const { return FindProcessLine(Letter) != nullptr; }

TProcess* TServer::FindProcessLine(std::string_view Letter) const {
    for (const auto& Line : ClassLines)
        if (SameTextAscii(Line.Letter, Letter)) return Line.Process.get();
    return nullptr;
}

void TCustQueueObj::CopyFrom(const TCustQueueObj& Other) {
    JobName = Other.JobName;
    EventTime = Other.EventTime;
    ArrivalTime = Other.ArrivalTime;
    WaitTime = Other.WaitTime;
    ProcessTime = Other.ProcessTime;
    EventKind = Other.EventKind;
    JobClass = Other.JobClass;
    Server = Other.Server;
}

// ---------------------------------------------------------------------------------------------
// TQueue: an indexed binary heap

void TQueue::Place(std::size_t Pos, std::unique_ptr<TCustQueueObj> Record) {
    Record->FHeapPos = static_cast<std::uint32_t>(Pos);
    FHeap[Pos] = std::move(Record);
}

void TQueue::SiftUp(std::size_t Pos) {
    auto Moving = std::move(FHeap[Pos]);
    while (Pos > 0) {
        const std::size_t Parent = (Pos - 1) / 2;
        if (!Before(*Moving, *FHeap[Parent])) break;
        Place(Pos, std::move(FHeap[Parent]));
        Pos = Parent;
    }
    Place(Pos, std::move(Moving));
}

void TQueue::SiftDown(std::size_t Pos) {
    const std::size_t Size = FHeap.size();
    auto Moving = std::move(FHeap[Pos]);
    for (;;) {
        std::size_t Child = 2 * Pos + 1;
        if (Child >= Size) break;
        if (Child + 1 < Size && Before(*FHeap[Child + 1], *FHeap[Child])) ++Child;
        if (!Before(*FHeap[Child], *Moving)) break;
        Place(Pos, std::move(FHeap[Child]));
        Pos = Child;
    }
    Place(Pos, std::move(Moving));
}

void TQueue::InsertByTime(std::unique_ptr<TCustQueueObj> Record, double Time) {
    if (FHeap.size() >= UINT32_MAX) throw std::length_error("queue full");
    Record->EventTime = Time;
    Record->FSeq = ++*FCounter;
    FHeap.push_back(nullptr);
    Place(FHeap.size() - 1, std::move(Record));
    SiftUp(FHeap.size() - 1);
    FOrderedValid = false;
    // The next insert compares first with the record at the parent of the next free place. In
    // a long queue filled in nearly ascending order (the finished jobs) that record is old and
    // out of the cache, and waiting for it was a tenth of a run; ask for it now instead.
    __builtin_prefetch(&FHeap[(FHeap.size() - 1) / 2]->EventTime);
}

std::unique_ptr<TCustQueueObj> TQueue::TakeAt(std::size_t Pos) {
    auto Taken = std::move(FHeap[Pos]);
    auto Last = std::move(FHeap.back());
    FHeap.pop_back();
    if (Pos < FHeap.size()) {
        Place(Pos, std::move(Last));
        if (Pos > 0 && Before(*FHeap[Pos], *FHeap[(Pos - 1) / 2]))
            SiftUp(Pos);
        else
            SiftDown(Pos);
    }
    FOrderedValid = false;
    return Taken;
}

std::unique_ptr<TCustQueueObj> TQueue::PopFirst() {
    if (FHeap.empty()) return nullptr;
    return TakeAt(0);
}

std::unique_ptr<TCustQueueObj> TQueue::Remove(TCustQueueObj* Record) {
    if (!Record) return nullptr;
    const std::size_t Pos = Record->FHeapPos;
    if (Pos >= FHeap.size() || FHeap[Pos].get() != Record)
        throw std::logic_error("record is not in this queue");
    return TakeAt(Pos);
}

std::unique_ptr<TCustQueueObj> TQueue::RemoveByName(const TCustQueueObj& Record) {
    // Not used by the run loop; a plain search in queue order.
    for (TCustQueueObj* Candidate : Ordered())
        if (Candidate->JobName == Record.JobName) return Remove(Candidate);
    return nullptr;
}

void TQueue::FreeAll() {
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
        for (const auto& Record : FHeap)
            Keys.push_back({Record->EventTime, Record->FSeq, Record.get()});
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

// ---------------------------------------------------------------------------------------------
// TWaitQueue

TWaitQueue::TWaitQueue() = default;

TQueue* TWaitQueue::FindQueue(std::string_view Letter) const {
    for (const auto& Slot : FSlots)
        if (Slot.Letter == Letter) return Slot.Queue.get();
    return nullptr;
}

TQueue& TWaitQueue::QueueFor(std::string_view Letter) {
    if (TQueue* Found = FindQueue(Letter)) return *Found;
    FSlots.push_back({TLetter(Letter), std::make_unique<TQueue>()});
    FSlots.back().Queue->ShareCounter(&FCounter);
    return *FSlots.back().Queue;
}

void TWaitQueue::InsertByTime(std::unique_ptr<TCustQueueObj> Record, double Time) {
    const TLetter& Letter = Record->JobClass ? Record->JobClass->Letter : TLetter();
    QueueFor(Letter).InsertByTime(std::move(Record), Time);
    ++FCount;
}

std::unique_ptr<TCustQueueObj> TWaitQueue::Remove(TCustQueueObj* Record) {
    if (!Record) return nullptr;
    TQueue* Queue = FindQueue(Record->JobClass ? std::string_view(Record->JobClass->Letter) : "");
    if (!Queue) throw std::logic_error("record is not waiting");
    auto Removed = Queue->Remove(Record);
    --FCount;
    return Removed;
}

std::unique_ptr<TCustQueueObj> TWaitQueue::RemoveByName(const TCustQueueObj& Record) {
    for (TCustQueueObj* Candidate : Ordered())
        if (Candidate->JobName == Record.JobName) return Remove(Candidate);
    return nullptr;
}

std::unique_ptr<TCustQueueObj> TWaitQueue::PopFirst() {
    TQueue* Earliest = nullptr;
    for (auto& Slot : FSlots)
        if (!Slot.Queue->Empty() &&
            (!Earliest || TQueue::Before(*Slot.Queue->First(), *Earliest->First())))
            Earliest = Slot.Queue.get();
    if (!Earliest) return nullptr;
    --FCount;
    return Earliest->PopFirst();
}

void TWaitQueue::FreeAll() {
    for (auto& Slot : FSlots) Slot.Queue->FreeAll();
    FCount = 0;
}

TCustQueueObj* TWaitQueue::FirstOfLetter(std::string_view Letter) const {
    const TQueue* Queue = FindQueue(Letter);
    return Queue ? Queue->First() : nullptr;
}

TCustQueueObj* TWaitQueue::FirstOfLetterAnyCase(std::string_view Letter) const {
    TCustQueueObj* Found = nullptr;
    for (const auto& Slot : FSlots) {
        TCustQueueObj* Head = Slot.Queue->First();
        if (Head && SameTextAscii(Slot.Letter, Letter) && (!Found || TQueue::Before(*Head, *Found)))
            Found = Head;
    }
    return Found;
}

const std::vector<TCustQueueObj*>& TWaitQueue::Ordered() const {
    FOrdered.clear();
    FOrdered.reserve(FCount);
    for (const auto& Slot : FSlots)
        FOrdered.insert(FOrdered.end(), Slot.Queue->Ordered().begin(), Slot.Queue->Ordered().end());
    std::sort(FOrdered.begin(), FOrdered.end(), [](const TCustQueueObj* A, const TCustQueueObj* B) {
        return TQueue::Before(*A, *B);
    });
    return FOrdered;
}

// ---------------------------------------------------------------------------------------------
// TSim

TSim TheSim;

TSim::TSim() = default;

TSim::~TSim() {
    // Records refer to classes and servers, so they go first.
    ResetQueues();
}

void TSim::AddClass(std::unique_ptr<TCustomerClass> Class) { Classes.push_back(std::move(Class)); }

void TSim::AddServer(std::unique_ptr<TServer> Server) {
    FServerIndex.try_emplace(Server->ServerNbr, Server.get());
    Servers.push_back(std::move(Server));
    FIndexedServers = Servers.size();
}

void TSim::Subscribe(TSimMonitor& Monitor) { FMonitors.push_back(&Monitor); }

void TSim::Unsubscribe(TSimMonitor& Monitor) {
    FMonitors.erase(std::remove(FMonitors.begin(), FMonitors.end(), &Monitor), FMonitors.end());
}

TServer* TSim::FindServer(std::int32_t ServerNbr) const {
    if (FIndexedServers == Servers.size()) {
        const auto Found = FServerIndex.find(ServerNbr);
        return Found == FServerIndex.end() ? nullptr : Found->second;
    }
    // Servers put into the list by hand are not indexed; search them as they stand.
    for (const auto& Server : Servers)
        if (Server->ServerNbr == ServerNbr) return Server.get();
    return nullptr;
}

TServer* TSim::FindIdleServer(std::string_view Letter) const {
    for (const auto& Server : Servers)
        if (!Server->Busy && Server->Handles(Letter)) return Server.get();
    return nullptr;
}

TCustQueueObj* TSim::SelectNextJob(TServer& Server) {
    if (WaitQueue.Empty()) return nullptr;
    TCustQueueObj* Found = nullptr;
    if (Server.TimeFirst) {
        // The longest-waiting job of any class the server handles; a line's letter matches class
        // letters without regard to ASCII case.
        for (const auto& Line : Server.ClassLines) {
            TCustQueueObj* Head = WaitQueue.FirstOfLetterAnyCase(Line.Letter);
            if (Head && (!Found || TQueue::Before(*Head, *Found))) Found = Head;
        }
    } else {
        // The first line, in the server's order, whose exact letter has someone waiting.
        for (const auto& Line : Server.ClassLines) {
            Found = WaitQueue.FirstOfLetter(Line.Letter);
            if (Found) break;
        }
    }
    if (Found) Found->Server = &Server;
    return Found;
}

void TSim::StartService(TCustQueueObj& Record, TServer& Server) {
    Server.Busy = true;
    const TProcess* Line = Server.FindProcessLine(Record.JobClass->Letter);
    if (!Line || !Line->Sampler)
        throw std::logic_error("server " + std::to_string(Server.ServerNbr) +
                               " has no process time distribution for class " +
                               Record.JobClass->Letter);
    Record.ProcessTime = Line->Sampler(Line->MeanProcessTime, Line->ProcessBound);
    Record.Server = &Server;
    Record.EventKind = TEventKind::StartProcess;
    Tell([&](TSimMonitor& M) { M.ServiceStarted(Record, SimTime); });
    Notify(Record);
    Record.EventKind = TEventKind::Departure;
}

void TSim::HandleArrival(std::unique_ptr<TCustQueueObj> Record) {
    TCustomerClass& Class = *Record->JobClass;
    Tell([&](TSimMonitor& M) { M.Arrived(*Record, SimTime); });
    auto Next = Class.NewArrival(SimTime);
    const double NextTime = Next->ArrivalTime;
    InsertByTime(std::move(Next), NextTime);

    if (TServer* Server = FindIdleServer(Class.Letter)) {
        StartService(*Record, *Server);
        const double Leaves = SimTime + Record->ProcessTime;
        InsertByTime(std::move(Record), Leaves);
        return;
    }
    auto GiveUp = std::make_unique<TCustQueueObj>(Record->ArrivalTime);
    TCustQueueObj& Waiting = *Record;
    WaitQueue.InsertByTime(std::move(Record), SimTime);
    GiveUp->CopyFrom(Waiting);
    GiveUp->EventKind = TEventKind::MaxWaitExceeded;
    GiveUp->Partner = &Waiting;
    Waiting.Partner = GiveUp.get();
    InsertByTime(std::move(GiveUp), SimTime + Class.DrawPatience());
}

void TSim::HandleDeparture(std::unique_ptr<TCustQueueObj> Record) {
    TServer* Server = Record->Server;
    Tell([&](TSimMonitor& M) { M.Departed(*Record, SimTime); });
    Finish(std::move(Record));
    Server->Busy = false;

    TCustQueueObj* Next = SelectNextJob(*Server);
    if (!Next) return;
    // The give-up copy is found by identity, never by name.
    Remove(Next->Partner);
    Next->Partner = nullptr;
    Next->WaitTime = SimTime - Next->ArrivalTime;
    StartService(*Next, *Server);
    auto Taken = WaitQueue.Remove(Next);
    const double Leaves = SimTime + Taken->ProcessTime;
    InsertByTime(std::move(Taken), Leaves);
}

void TSim::HandleGiveUp(std::unique_ptr<TCustQueueObj> Record) {
    Record->ProcessTime = 0;
    Record->WaitTime = SimTime - Record->ArrivalTime;
    Tell([&](TSimMonitor& M) { M.GaveUp(*Record, SimTime); });
    TCustQueueObj* Waiting = Record->Partner;
    Record->Partner = nullptr;
    Finish(std::move(Record));
    if (Waiting) WaitQueue.Remove(Waiting);
}

void TSim::Finish(std::unique_ptr<TCustQueueObj> Record) {
    if (!KeepFinished) return;  // the record is freed here
    const double Arrived = Record->ArrivalTime;
    DoneQueue.InsertByTime(std::move(Record), Arrived);
}

void TSim::Run(double RunLength) {
    if (FRunning.exchange(true)) throw std::logic_error("a run is already in progress");
    struct TRunningGuard {
        std::atomic<bool>& Flag;
        ~TRunningGuard() { Flag.store(false, std::memory_order_release); }
    } Guard{FRunning};

    LastSeed = FixedSeed ? *FixedSeed : Random::ClockSeed();
    Random::Seed(LastSeed);
    SimTime = 0;
    ResetQueues();
    EndTime = RunLength;
    Tell([&](TSimMonitor& M) { M.RunStarted(*this); });
    for (const auto& Class : Classes) {
        auto First = Class->NewArrival(SimTime);
        const double Time = First->ArrivalTime;
        InsertByTime(std::move(First), Time);
    }
    Stopped = false;
    while (!Stopped && SimTime < EndTime) {
        auto Record = PopFirst();
        if (!Record) {
            SimTime = EndTime;
            continue;
        }
        SimTime = Record->EventTime;
        if (!Stopped) Notify(*Record);
        switch (Record->EventKind) {
            case TEventKind::Arrival:
                HandleArrival(std::move(Record));
                break;
            case TEventKind::Departure:
                HandleDeparture(std::move(Record));
                break;
            case TEventKind::MaxWaitExceeded:
                HandleGiveUp(std::move(Record));
                break;
            default:
                break;  // dropped without effect
        }
    }
    Tell([&](TSimMonitor& M) { M.RunEnded(*this); });
}

void TSim::ResetQueues() {
    FreeAll();
    WaitQueue.FreeAll();
    DoneQueue.FreeAll();
    SimTime = 0;
}

void TSim::ClearModel() {
    if (FRunning) throw std::logic_error("the model cannot change during a run");
    ResetQueues();
    Servers.clear();
    FServerIndex.clear();
    FIndexedServers = 0;
    Classes.clear();
}
