/*
 * Supplies the model's records and the containers a run works with: classes that fill arriving
 * jobs, servers with their process lines, a pool for job records, a time-ordered heap and one
 * waiting line per class. A job record has one owner at a time and is handed on by owning pointer,
 * from the pending events to a waiting line to the finished jobs. Heap and lines both order by
 * time and, at equal times, put the higher insertion number first; the simulation makes them count
 * on one counter so that the numbers compare. Queues have to be emptied before classes and servers
 * go, because records point at both.
 */
#include "engine/SimUnit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "engine/NearlySorted.h"
#include "engine/RunState.h"

// ---------------------------------------------------------------------------------------------
// Name tables

const char* const ProtocolNames[2] = {"Class first", "Time first"};

// Only the bytes a to z change, whatever the locale, so the bytes of a multi-byte UTF-8 character
// stay intact; an accented small letter and its capital therefore remain different letters.
std::string AsciiUpper(std::string_view Text) {
    std::string Result(Text);
    for (char& C : Result)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return Result;
}

// Gives the same answer as comparing two AsciiUpper results, but without building the strings.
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

// The result is an index into ProtocolNames, so the table's order and the protocol numbers must
// stay in step. Text that matches neither name, empty text included, gives 0, "Class first".
int ProtocolOf(std::string_view Text) {
    for (int Protocol = 0; Protocol < 2; ++Protocol)
        if (SameTextAscii(Text, ProtocolNames[Protocol])) return Protocol;
    return 0;
}

// Reads the length of a UTF-8 character from its lead byte: C3 A9 gives two bytes, while C3 41
// gives only C3 because 41 is no continuation byte. Empty text gives an empty letter.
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
    // A sequence cut off by the end of the text must not make the loop below read past it.
    Length = std::min(Length, Text.size());
    // Continuation bytes only; a broken sequence falls back to its first byte.
    for (std::size_t I = 1; I < Length; ++I)
        if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80) Length = 1;
    return TLetter(Text.substr(0, Length));
}

// The length is checked before anything is written, so a name that is too long throws and leaves
// the old one in place.
void TJobName::Assign(std::string_view Text) {
    if (Text.size() > Capacity) throw std::length_error("job name too long");
    std::memcpy(FText, Text.data(), Text.size());
    FLength = static_cast<std::uint8_t>(Text.size());
}

namespace {

// The letter and the number right-aligned in five places ("%5d"), written by hand: printf
// would cost more than the rest of a job's handling.
std::size_t NumberedText(char* Out, std::string_view Letter, std::uint32_t Number) {
    // Out needs room for Capacity letters and ten digits, the most a 32-bit number has; the
    // callers' buffers of Capacity + 16 cover that.
    std::size_t Length = Letter.copy(Out, TJobName::Capacity);
    char Digits[12];
    int Count = 0;
    // Digits come out lowest first and are written back in reverse. For "A" and 42 the buffer
    // holds '2', '4'; three blanks fill up to five places and the name becomes "A   42". A number
    // of more than five digits gets no blanks and is written in full.
    for (std::uint32_t Value = Number; Value; Value /= 10)
        Digits[Count++] = static_cast<char>('0' + Value % 10);
    for (int Pad = Count; Pad < 5; ++Pad) Out[Length++] = ' ';
    while (Count) Out[Length++] = Digits[--Count];
    return Length;
}

}  // namespace

// Usually stores just the parts of the name and leaves the formatting to Write, so a job whose
// name is never read does not pay for it.
void TJobName::SetNumbered(std::string_view Letter, std::uint32_t Number) {
    if (Letter.size() > 4) {
        // Longer than any one character: written at once, as a text.
        char Name[Capacity + 16];
        Assign(std::string_view(Name, NumberedText(Name, Letter, Number)));
        return;
    }
    // The packed form, which Write must read the same way: the letter's bytes from 0, their count
    // in byte 4, the number from byte 8. Unwritten in FLength marks that FText holds these parts
    // and not text.
    std::memcpy(FText, Letter.data(), Letter.size());
    FText[4] = static_cast<char>(Letter.size());
    std::memcpy(FText + 8, &Number, sizeof Number);
    FLength = Unwritten;
}

// Turns the packed parts into text in place, which is why a const method changes FText and
// FLength. It may only run while FLength is Unwritten; on finished text it would take characters
// for the length and the number.
void TJobName::Write() const {
    std::uint32_t Number;
    std::memcpy(&Number, FText + 8, sizeof Number);
    char Letter[4];
    const auto LetterLength = static_cast<std::size_t>(FText[4]);
    // Letter and number are copied out first because the finished text goes over the same bytes.
    std::memcpy(Letter, FText, LetterLength);
    char Name[Capacity + 16];
    const std::size_t Length = NumberedText(Name, std::string_view(Letter, LetterLength), Number);
    std::memcpy(FText, Name, Length);
    FLength = static_cast<std::uint8_t>(Length);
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

// Makes a record of its own on the heap instead of taking one from the pool, as the run does.
std::unique_ptr<TCustQueueObj> TCustomerClass::NewArrival(double Now) {
    auto Record = std::make_unique<TCustQueueObj>();
    FillArrival(*Record, Now);
    return Record;
}

// Sets the arrival time, key, name, class and kind, and leaves EventTime to whoever schedules the
// record. The other fields are expected to be in their constructed state, which
// TRecordPool::Release restores.
void TCustomerClass::FillArrival(TCustQueueObj& Record, double Now) {
    if (!Sampler) throw std::logic_error("class " + Letter + " has no interarrival distribution");
    // Checked before the increment, since overflowing a signed count is undefined; a throw here
    // also leaves the count and the streams as they were.
    if (JobCount == INT32_MAX) throw std::overflow_error("too many jobs of class " + Letter);
    ++JobCount;
    if (Thinned) {
        // Time and key come as a pair from one generator here, so Now, ArrivalStream and KeyStream
        // play no part.
        std::tie(Record.ArrivalTime, Record.Key) = PoissonArrivals.Next();
    } else {
        Record.ArrivalTime =
            Profile ? ProfiledArrival(Now)
                    : Now + Sampler(ArrivalStream, MeanInterarrival, InterarrivalBound);
        // The key comes from a stream of its own, so the number of draws an interarrival time
        // takes cannot shift the keys. StartService derives the job's process time from this key.
        Record.Key = KeyStream.Key();
    }
    Record.JobName.SetNumbered(Letter, static_cast<std::uint32_t>(JobCount));
    Record.JobClass = this;
    Record.EventKind = TEventKind::Arrival;
}

// Both branches return a point in time, not an interval, as FillArrival stores the result directly
// as ArrivalTime.
double TCustomerClass::ProfiledArrival(double Now) {
    // Exponential arrivals follow the profile exactly; the others stretch their interval.
    if (ArrivalDist == TDistKind::Exponential)
        return Profile->NextExponential(ArrivalStream, Now, MeanInterarrival);
    return Profile->Stretch(Now, Sampler(ArrivalStream, MeanInterarrival, InterarrivalBound));
}

// Seeds depend only on the run's seed and Identity, so the same seed and identity repeat the same
// arrivals and keys. Thinned is decided anew here, so a change to the profile, the distribution or
// the mean needs another call before the next arrival.
void TCustomerClass::SeedStreams(std::uint64_t RunSeed, std::string_view Identity) {
    const std::string Name(Identity);
    ArrivalStream = Random::TStream(Random::StreamSeed(RunSeed, "arrivals:" + Name));
    KeyStream = Random::TStream(Random::StreamSeed(RunSeed, "keys:" + Name));
    // A profile of one factor is a constant rate: the same arrivals as without it at factor 1.
    double Factor = Profile ? 0 : 1;
    // With a mean of 6 and a single period of factor 2, Mean below becomes 3. A profile of several
    // periods keeps factor 0 and so gets Mean 0, as does a single factor of 0.
    if (Profile && Profile->Periods().size() == 1) Factor = Profile->Periods()[0].Factor;
    const double Mean = Factor > 0 ? MeanInterarrival / Factor : 0;
    Thinned = ArrivalDist == TDistKind::Exponential && TPoissonArrivals::Fits(Mean);
    if (Thinned) PoissonArrivals.Start(Random::StreamSeed(RunSeed, "arrivals:" + Name), Mean);
}

// The distribution and ProcessCV are fixed into Sampler here, while StartService passes the mean
// and the bound at each draw. A later change to ProcessDist alone would not change what is drawn.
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

// The order of the calls matters: a line's position is its rank under "Class first", and of two
// lines for one letter the earlier decides the process.
void TServer::AddLine(const TLetter& Letter, TDistKind ProcessDist, double MeanProcessTime,
                      double ProcessBound, double LineCostRate, std::string_view ProtocolText,
                      double ProcessCV) {
    auto Process = std::make_unique<TProcess>(ProcessDist, MeanProcessTime, ProcessBound,
                                              LineCostRate, ProcessCV);
    // The server as a whole carries the rate of the line added last.
    CostRate = LineCostRate;
    TimeFirst = AsciiUpper(ProtocolText) != AsciiUpper(ProtocolNames[0]);
    ClassLines.push_back({Letter, std::move(Process)});
}

bool TServer::Handles(std::string_view Letter) const { return FindProcessLine(Letter) != nullptr; }

// The first matching line wins, the same rule by which TSim::Prepare ignores later lines for a
// class already served.
TProcess* TServer::FindProcessLine(std::string_view Letter) const {
    for (const auto& Line : ClassLines)
        if (SameTextAscii(Line.Letter, Letter)) return Line.Process.get();
    return nullptr;
}

// Leaves out FSeq, FHeapPos and FNextFree: they describe where a record itself sits, and copying
// them would give the copy another record's place in the heap or the free list. TSim::Ordered sets
// FSeq on its copies itself.
void TCustQueueObj::CopyFrom(const TCustQueueObj& Other) {
    JobName = Other.JobName;
    EventTime = Other.EventTime;
    ArrivalTime = Other.ArrivalTime;
    WaitTime = Other.WaitTime;
    ProcessTime = Other.ProcessTime;
    Key = Other.Key;
    EventKind = Other.EventKind;
    JobClass = Other.JobClass;
    Server = Other.Server;
}

// ---------------------------------------------------------------------------------------------
// TRecordPool

TCustQueueObj* TRecordPool::Fresh() {
    // Also true on the very first call, when both are 0. Block sizes run 256, 256, 512, 1024 and
    // so on, each as large as all before it together, up to 65536 records.
    if (FUsedInLast == FLastSize) {
        // Blocks grow with the run, from a few pages to a few megabytes.
        FLastSize = std::clamp<std::size_t>(FAllocated, 256, std::size_t{1} << 16);
        // The vector may move its pointers as it grows, but the arrays stay where they are, so
        // records already handed out keep their addresses.
        FBlocks.push_back(std::make_unique<TCustQueueObj[]>(FLastSize));
        FUsedInLast = 0;
        FAllocated += FLastSize;
    }
    return &FBlocks.back()[FUsedInLast++];
}

void TRecordPool::Release(TCustQueueObj* Record) noexcept {
    // Back to the constructed state, so that Acquire needs to set nothing.
    Record->JobName = TJobName();
    Record->EventTime = Record->ArrivalTime = Record->WaitTime = Record->ProcessTime = 0;
    Record->Key = 0;
    Record->JobClass = nullptr;
    Record->Server = nullptr;
    Record->FSeq = 0;
    Record->FHeapPos = 0;
    Record->EventKind = TEventKind::Arrival;
    // The free list runs through the records themselves, so releasing allocates nothing and can be
    // noexcept.
    Record->FNextFree = FFree;
    FFree = Record;
    --FLive;
}

// Does nothing while a single record is still out, because freeing the blocks would leave its
// owner with a dangling pointer. The free list points into the blocks and has to go with them.
void TRecordPool::Trim() {
    if (FLive != 0) return;
    FBlocks.clear();
    FFree = nullptr;
    FUsedInLast = FLastSize = FAllocated = 0;
}

// ---------------------------------------------------------------------------------------------
// TQueue: an indexed binary heap

void TQueue::SiftUp(std::size_t Pos, TCustQueueObj* Moving) {
    // Moves a gap instead of swapping: each parent that belongs after Moving steps down into the
    // gap, and Moving is written once at the end. The entry at Pos is overwritten, so the caller
    // must hold it already.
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
        // Takes the earlier of the two children; lifting the later one would put it above a
        // sibling that belongs before it. For Pos 3 the children are 7 and 8, and the last place
        // may have only the first of them.
        if (Child + 1 < Size && Before(*FHeap[Child + 1], *FHeap[Child])) ++Child;
        if (!Before(*FHeap[Child], *Moving)) break;
        Place(Pos, FHeap[Child]);
        Pos = Child;
    }
    Place(Pos, Moving);
}

// Numbers rise with each insert and the higher number goes first at equal times, so of two records
// with the same time the one inserted last is popped first.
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
    // The heap gets the raw pointer while Record still owns it, so a failing push_back frees the
    // record and does not leak it. Ownership passes to the heap with release in the next step.
    FHeap.push_back(Record.get());
    SiftUp(FHeap.size() - 1, Record.release());
    FOrderedValid = false;
}

void TQueue::Rekey(TCustQueueObj& Record, double Time, std::uint64_t Seq) {
    // FHeapPos may be left over from another queue, so it counts only if the heap really holds
    // this record at that place.
    const std::size_t Pos = Record.FHeapPos;
    if (Pos >= FHeap.size() || FHeap[Pos] != &Record)
        throw std::logic_error("record is not in this queue");
    // Has to be worked out before the old key is overwritten. Going from time 5, number 10 to time
    // 5, number 12 moves the record forward, since the higher number comes first.
    const bool Earlier = Time < Record.EventTime || (Time == Record.EventTime && Seq > Record.FSeq);
    Record.EventTime = Time;
    Record.FSeq = Seq;
    if (Earlier)
        SiftUp(Pos, &Record);
    else
        SiftDown(Pos, &Record);
    FOrderedValid = false;
}

// Pos must be a valid place; the callers check it. The last record fills the gap, unless the gap
// was the last place itself.
TRecordPtr TQueue::TakeAt(std::size_t Pos) {
    TRecordPtr Taken(FHeap[Pos]);
    TCustQueueObj* const Last = FHeap.back();
    FHeap.pop_back();
    if (Pos < FHeap.size()) {
        // The last record may come from another branch and belong above the gap. In a heap with
        // times 1, 10, 2, 11, 12, 3, 4, taking out the 11 puts the 4 under the 10, so it has to go
        // up.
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

// Of several records with the same name the first in queue order goes. Null means that none
// matched.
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
    // An empty list is the right order of an empty heap, so nothing needs rebuilding.
    FOrderedValid = true;
}

// The sorted list is kept until the heap next changes. A change only marks it as outdated, so a
// reference held across one may still list records that have left the queue.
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
        // Must agree with Before, including the higher number first at equal times; otherwise this
        // list and repeated PopFirst would give different orders.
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

void TWaitQueue::Prepare(const std::vector<std::unique_ptr<TCustomerClass>>& Classes) {
    FreeAll();
    FLines.clear();
    FLines.resize(Classes.size());
    for (std::size_t I = 0; I < Classes.size(); ++I) {
        FLines[I].Class = Classes[I].get();
        FLines[I].Letter = Classes[I]->Letter;
    }
}

TWaitQueue::TLine& TWaitQueue::LineFor(const TCustomerClass* Class) {
    // The index alone is not enough: it may date from another model, so the line must also name
    // this very class.
    if (Class && Class->EngineIndex < FLines.size() && FLines[Class->EngineIndex].Class == Class)
        return FLines[Class->EngineIndex];
    for (auto& Line : FLines)
        if (Line.Class == Class) return Line;
    // A class that was not prepared gets its line on first use; jobs without a class share one
    // line with an empty letter.
    FLines.push_back({Class, Class ? Class->Letter : TLetter(), {}});
    return FLines.back();
}

// Returns the place taken, since TSim::Wait must refresh the class's head when that is 0. With
// jobs waiting since 3 and 5, a new one at 5 has the higher number and goes between them, at place
// 1.
std::size_t TWaitQueue::InsertInto(TLine& Line, TRecordPtr Record, double Time) {
    Record->EventTime = Time;
    Record->FSeq = ++*FCounter;
    // From the back: a class's jobs nearly always begin to wait in the order they arrive.
    std::size_t Pos = Line.Jobs.size();
    while (Pos > 0 && TQueue::Before(*Record, *Line.Jobs[Pos - 1])) --Pos;
    if (Pos == Line.Jobs.size())
        Line.Jobs.push_back(std::move(Record));
    else
        Line.Jobs.insert(Pos, std::move(Record));
    ++FCount;
    return Pos;
}

// Pos must exist. This touches only the line and the count; during a run jobs leave through
// TSim::TakeWaiting, which also updates the heads and the give-ups.
TRecordPtr TWaitQueue::TakeFrom(TLine& Line, std::size_t Pos) {
    TRecordPtr Taken = std::move(Line.Jobs[Pos]);
    if (Pos == 0)
        Line.Jobs.pop_front();
    else
        Line.Jobs.erase(Pos);
    --FCount;
    return Taken;
}

void TWaitQueue::InsertByTime(TRecordPtr Record, double Time) {
    TLine& Line = LineFor(Record->JobClass);
    InsertInto(Line, std::move(Record), Time);
}

TRecordPtr TWaitQueue::Remove(TCustQueueObj* Record) {
    if (!Record) return nullptr;
    TLine& Line = LineFor(Record->JobClass);
    for (std::size_t Pos = 0; Pos < Line.Jobs.size(); ++Pos)
        if (Line.Jobs[Pos].get() == Record) return TakeFrom(Line, Pos);
    throw std::logic_error("record is not waiting");
}

TRecordPtr TWaitQueue::RemoveByName(const TCustQueueObj& Record) {
    for (TCustQueueObj* Candidate : Ordered())
        if (Candidate->JobName == Record.JobName) return Remove(Candidate);
    return nullptr;
}

// Each line is in order, so comparing the front jobs is enough to find the earliest of all.
TRecordPtr TWaitQueue::PopFirst() {
    TLine* Earliest = nullptr;
    for (auto& Line : FLines)
        if (!Line.Jobs.empty() &&
            (!Earliest || TQueue::Before(*Line.Jobs.front(), *Earliest->Jobs.front())))
            Earliest = &Line;
    if (!Earliest) return nullptr;
    return TakeFrom(*Earliest, 0);
}

// Empties the lines but keeps them with their classes; the cached order goes too, as it points at
// the freed records.
void TWaitQueue::FreeAll() {
    for (auto& Line : FLines) Line.Jobs.clear();
    FCount = 0;
    FOrdered.clear();
}

// Several classes can share a letter, so the search looks at all lines and takes the earliest
// head. This one compares case exactly.
TCustQueueObj* TWaitQueue::FirstOfLetter(std::string_view Letter) const {
    TCustQueueObj* Found = nullptr;
    for (const auto& Line : FLines)
        if (!Line.Jobs.empty() && Line.Letter == Letter &&
            (!Found || TQueue::Before(*Line.Jobs.front(), *Found)))
            Found = Line.Jobs.front().get();
    return Found;
}

TCustQueueObj* TWaitQueue::FirstOfLetterAnyCase(std::string_view Letter) const {
    TCustQueueObj* Found = nullptr;
    for (const auto& Line : FLines)
        if (!Line.Jobs.empty() && SameTextAscii(Line.Letter, Letter) &&
            (!Found || TQueue::Before(*Line.Jobs.front(), *Found)))
            Found = Line.Jobs.front().get();
    return Found;
}

// Rebuilt at each call, unlike TQueue's list, and into the same vector, so a later call overwrites
// what an earlier reference shows.
const std::vector<TCustQueueObj*>& TWaitQueue::Ordered() const {
    FOrdered.clear();
    FOrdered.reserve(FCount);
    for (const auto& Line : FLines)
        for (const auto& Job : Line.Jobs) FOrdered.push_back(Job.get());
    std::sort(FOrdered.begin(), FOrdered.end(), [](const TCustQueueObj* A, const TCustQueueObj* B) {
        return TQueue::Before(*A, *B);
    });
    return FOrdered;
}

// ---------------------------------------------------------------------------------------------
// TSim

TSim TheSim;

// One counter for events and waiting jobs: TSim::Ordered sorts both together, and Wait reserves
// the number after a job's own for its give-up.
TSim::TSim() { WaitQueue.ShareCounter(Counter()); }

TSim::~TSim() {
    // Records refer to classes and servers, so they go first.
    ResetQueues();
}

void TSim::AddClass(std::unique_ptr<TCustomerClass> Class) { Classes.push_back(std::move(Class)); }

void TSim::AddServer(std::unique_ptr<TServer> Server) {
    // Must come before the move below, which empties Server. For a repeated number the first
    // server stays in the index, as a search from the front would find.
    FServerIndex.try_emplace(Server->ServerNbr, Server.get());
    Servers.push_back(std::move(Server));
    FIndexedServers = Servers.size();
}

void TSim::Subscribe(TSimMonitor& Monitor) {
    // The loop is chosen at the start of a run by whether anyone listens, so that a run nobody
    // listens to pays nothing for the monitors.
    if (FRunning) throw std::logic_error("monitors cannot subscribe during a run");
    // Only the address is kept, so a monitor must unsubscribe before it is destroyed.
    FMonitors.push_back(&Monitor);
}

void TSim::Unsubscribe(TSimMonitor& Monitor) {
    if (FRunning) {
        // The loop may be telling the monitors right now: leave a gap, closed after the run.
        std::replace(FMonitors.begin(), FMonitors.end(), &Monitor,
                     static_cast<TSimMonitor*>(nullptr));
        return;
    }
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

// Takes the first match in list order. The run itself finds idle servers by the marks of
// TIdleGroup, whose servers stand in the same order.
TServer* TSim::FindIdleServer(std::string_view Letter) const {
    for (const auto& Server : Servers)
        if (!Server->Busy && !Server->OffDuty && Server->Handles(Letter)) return Server.get();
    return nullptr;
}

// Also discards the finished jobs, so a run's results have to be read before the next one starts.
void TSim::ResetQueues() {
    // The run state holds plain pointers to waiting jobs and lines, so it goes before them.
    FRun.reset();
    FreeAll();
    FPendingGiveUps = 0;
    FPendingDuty = 0;
    FNoCopy = nullptr;
    WaitQueue.FreeAll();
    DoneQueue.FreeAll();
    FShownCopies.clear();
    SimTime = 0;
    // Only now, with the queues emptied, can the pool find no record in use and give its blocks
    // back.
    Pool.Trim();
    // The jobs in service went with the queues: a run that ended with its servers busy must
    // not leave them taken for the next one, which finds its idle servers by this flag.
    for (const auto& Server : Servers) Server->Busy = false;
}

void TSim::ClearModel() {
    if (FRunning) throw std::logic_error("the model cannot change during a run");
    // Records point at classes and servers, and the waiting lines at classes, so both are cleared
    // before the model's own lists.
    ResetQueues();
    WaitQueue.Prepare({});
    Servers.clear();
    FServerIndex.clear();
    FIndexedServers = 0;
    Classes.clear();
}
