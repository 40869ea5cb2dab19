#include "engine/Record.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

void TJobName::Assign(std::string_view Text) {
    if (Text.size() > Capacity) throw std::length_error("job name too long");
    std::memcpy(FText, Text.data(), Text.size());
    FLength = static_cast<std::uint8_t>(Text.size());
}

namespace {

// The letter and the number right-aligned in five places ("%5d"), written by hand: printf
// would cost more than the rest of a job's handling.
std::size_t NumberedText(char* Out, std::string_view Letter, std::uint32_t Number) {
    std::size_t Length = Letter.copy(Out, TJobName::Capacity);
    char Digits[12];
    int Count = 0;
    for (std::uint32_t Value = Number; Value; Value /= 10)
        Digits[Count++] = static_cast<char>('0' + Value % 10);
    for (int Pad = Count; Pad < 5; ++Pad) Out[Length++] = ' ';
    while (Count) Out[Length++] = Digits[--Count];
    return Length;
}

}  // namespace

void TJobName::SetNumbered(std::string_view Letter, std::uint32_t Number) {
    if (Letter.size() > 4) {
        // Longer than any one character: written at once, as a text.
        char Name[Capacity + 16];
        Assign(std::string_view(Name, NumberedText(Name, Letter, Number)));
        return;
    }
    std::memcpy(FText, Letter.data(), Letter.size());
    FText[4] = static_cast<char>(Letter.size());
    std::memcpy(FText + 8, &Number, sizeof Number);
    FLength = Unwritten;
}

void TJobName::Write() const {
    std::uint32_t Number;
    std::memcpy(&Number, FText + 8, sizeof Number);
    char Letter[4];
    const auto LetterLength = static_cast<std::size_t>(FText[4]);
    std::memcpy(Letter, FText, LetterLength);
    char Name[Capacity + 16];
    const std::size_t Length = NumberedText(Name, std::string_view(Letter, LetterLength), Number);
    std::memcpy(FText, Name, Length);
    FLength = static_cast<std::uint8_t>(Length);
}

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
    if (FUsedInLast == FLastSize) {
        // Blocks grow with the run, from a few pages to a few megabytes.
        FLastSize = std::clamp<std::size_t>(FAllocated, 256, std::size_t{1} << 16);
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
    Record->FNextFree = FFree;
    FFree = Record;
    --FLive;
}

void TRecordPool::Trim() {
    if (FLive != 0) return;
    FBlocks.clear();
    FFree = nullptr;
    FUsedInLast = FLastSize = FAllocated = 0;
}
