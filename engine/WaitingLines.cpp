/*
 * Holds each waiting job in the line of its class and finds the earliest by comparing line heads,
 * which works because each line stays in queue order. Jobs enter through InsertInto and leave
 * singly through TakeFrom, so FCount matches the lines; FreeAll empties them in bulk. The lines
 * own the records, while lookups and Ordered() hand out plain pointers.
 */
#include "engine/WaitingLines.h"

#include <algorithm>
#include <stdexcept>

#include "platform/AsciiText.h"

TWaitQueue::TWaitQueue() = default;

// Lines keep plain pointers to the classes, so Classes must outlive their use here.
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
    // The pointer is checked as well as the index, so a class from another model cannot land in a
    // line that merely shares its number.
    if (Class && Class->EngineIndex < FLines.size() && FLines[Class->EngineIndex].Class == Class)
        return FLines[Class->EngineIndex];
    for (auto& Line : FLines)
        if (Line.Class == Class) return Line;
    // A class without a line, or a null class, gets one at the end, after the prepared lines.
    FLines.push_back({Class, Class ? Class->Letter : TLetter(), {}});
    return FLines.back();
}

// Stamps the record, then walks back past later jobs. With times 5 and 8 waiting, a job at 6
// starts at position 2, stops at 1 and goes between them.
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
    // The line is looked up before the move, which empties Record.
    TLine& Line = LineFor(Record->JobClass);
    InsertInto(Line, std::move(Record), Time);
}

TRecordPtr TWaitQueue::Remove(TCustQueueObj* Record) {
    if (!Record) return nullptr;
    // Only the line of the record's class is searched, so JobClass must not change while a job
    // waits.
    TLine& Line = LineFor(Record->JobClass);
    for (std::size_t Pos = 0; Pos < Line.Jobs.size(); ++Pos)
        if (Line.Jobs[Pos].get() == Record) return TakeFrom(Line, Pos);
    throw std::logic_error("record is not waiting");
}

TRecordPtr TWaitQueue::RemoveByName(const TCustQueueObj& Record) {
    // The loop ends at the first match in time order, so the earliest job of that name leaves.
    for (TCustQueueObj* Candidate : Ordered())
        if (Candidate->JobName == Record.JobName) return Remove(Candidate);
    return nullptr;
}

TRecordPtr TWaitQueue::PopFirst() {
    TLine* Earliest = nullptr;
    for (auto& Line : FLines)
        if (!Line.Jobs.empty() &&
            (!Earliest || TQueue::Before(*Line.Jobs.front(), *Earliest->Jobs.front())))
            Earliest = &Line;
    if (!Earliest) return nullptr;
    return TakeFrom(*Earliest, 0);
}

void TWaitQueue::FreeAll() {
    for (auto& Line : FLines) Line.Jobs.release();
    FCount = 0;
    // Cleared too, since its pointers would outlive the records. The tie counter runs on.
    FOrdered.clear();
}

TCustQueueObj* TWaitQueue::FirstOfLetter(std::string_view Letter) const {
    TCustQueueObj* Found = nullptr;
    // Several classes may share a letter, so the search goes through all lines.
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

const std::vector<TCustQueueObj*>& TWaitQueue::Ordered() const {
    // Rebuilt at each call, so a later call overwrites the list an earlier caller still refers to.
    FOrdered.clear();
    FOrdered.reserve(FCount);
    for (const auto& Line : FLines)
        for (const auto& Job : Line.Jobs) FOrdered.push_back(Job.get());
    std::sort(FOrdered.begin(), FOrdered.end(), [](const TCustQueueObj* A, const TCustQueueObj* B) {
        return TQueue::Before(*A, *B);
    });
    return FOrdered;
}
