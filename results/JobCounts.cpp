/*
 * Tallies jobs per class letter and writes the tallies as table text. For hands out a slot by
 * reference and the caller raises its numbers; Entries copies the slots whose Entered is above
 * zero, and JobCountRows turns such copies into cells.
 */
#include "results/JobCounts.h"

#include "platform/AsciiText.h"
#include "platform/Messages.h"

TTextRows JobCountCaptions() {
    return {
        {Tr("Results", "Class"), Tr("Results", "Entered"), Tr("Results", "Departed"),
         Tr("Results", "Departed"), Tr("Results", "Departed"), Tr("Results", "Waiting")},
        {"", Tr("Results", "System"), Tr("Results", "Processed"), Tr("Results", "Gave Up"),
         Tr("Results", "Total"), ""},
    };
}

TJobCount& TJobCounter::For(std::string_view Name) {
    // Nearly every letter is one of A-Z; those need no text of their own.
    if (!Name.empty() && Name[0] >= 'A' && Name[0] <= 'Z') {
        // Only the first character picks the slot: "C" and "Cx" both give index 2.
        TJobCount& Slot = FAlphabet[static_cast<std::size_t>(Name[0] - 'A')];
        if (Slot.Letter.empty()) Slot.Letter = TLetter(1, Name[0]);
        return Slot;
    }
    TLetter Letter = FirstCharacter(Name);
    TJobCount& Slot = FOthers[Letter];
    // The map has copied Letter as its key by now; moving the text before the lookup would file
    // the slot under a moved-from key.
    Slot.Letter = std::move(Letter);
    return Slot;
}

std::vector<TJobCount> TJobCounter::Entries() const {
    std::vector<TJobCount> Out;
    for (const TJobCount& Slot : FAlphabet)
        if (Slot.Entered > 0) Out.push_back(Slot);
    for (const auto& [Letter, Slot] : FOthers)
        if (Slot.Entered > 0) Out.push_back(Slot);
    return Out;
}

TTextRows JobCountRows(const std::vector<TJobCount>& Counts) {
    TTextRows Rows;
    for (const TJobCount& Count : Counts)
        Rows.push_back({Count.Letter, std::to_string(Count.Entered),
                        std::to_string(Count.Processed), std::to_string(Count.GaveUp),
                        std::to_string(Count.Total), std::to_string(Count.Waiting)});
    if (Rows.empty()) Rows.emplace_back(JobCountColCount);
    return Rows;
}
