#include "results/JobCounts.h"

#include <map>

const TTextRows& JobCountCaptions() {
    static const TTextRows Captions = {
        {"Class", "Entered", "Departed", "Departed", "Departed", "Waiting"},
        {"", "System", "Processed", "Gave Up", "Total", ""},
    };
    return Captions;
}

namespace {

class TCounter {
public:
    TJobCount& For(const TCustQueueObj& Job) {
        // Nearly every name starts with a letter A-Z; those need no text of their own.
        const std::string_view Name = Job.JobName.View();
        if (!Name.empty() && Name[0] >= 'A' && Name[0] <= 'Z') {
            TJobCount& Slot = FAlphabet[static_cast<std::size_t>(Name[0] - 'A')];
            if (Slot.Letter.empty()) Slot.Letter = TLetter(1, Name[0]);
            return Slot;
        }
        TLetter Letter = FirstCharacter(Name);
        if (Letter.size() == 1 && Letter[0] >= 'A' && Letter[0] <= 'Z') {
            TJobCount& Slot = FAlphabet[static_cast<std::size_t>(Letter[0] - 'A')];
            if (Slot.Letter.empty()) Slot.Letter = std::move(Letter);
            return Slot;
        }
        TJobCount& Slot = FOthers[Letter];
        Slot.Letter = std::move(Letter);
        return Slot;
    }

    std::vector<TJobCount> Entries() const {
        std::vector<TJobCount> Out;
        for (const TJobCount& Slot : FAlphabet)
            if (Slot.Entered > 0) Out.push_back(Slot);
        for (const auto& [Letter, Slot] : FOthers)
            if (Slot.Entered > 0) Out.push_back(Slot);
        return Out;
    }

private:
    std::array<TJobCount, 26> FAlphabet;
    std::map<TLetter, TJobCount> FOthers;
};

}  // namespace

std::vector<TJobCount> CountJobs(const TSim& Sim) {
    TCounter Counter;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        TJobCount& Count = Counter.For(*Job);
        ++Count.Entered;
        if (Job->EventKind == TEventKind::Departure) {
            ++Count.Processed;
            ++Count.Total;
        } else if (Job->EventKind == TEventKind::MaxWaitExceeded) {
            ++Count.GaveUp;
            ++Count.Total;
        }
    }
    for (const TCustQueueObj* Job : Sim.WaitQueue.Ordered()) {
        TJobCount& Count = Counter.For(*Job);
        ++Count.Entered;
        ++Count.Waiting;
    }
    return Counter.Entries();
}

TTextRows JobCountRows(const TSim& Sim) {
    TTextRows Rows;
    for (const TJobCount& Count : CountJobs(Sim))
        Rows.push_back({Count.Letter, std::to_string(Count.Entered),
                        std::to_string(Count.Processed), std::to_string(Count.GaveUp),
                        std::to_string(Count.Total), std::to_string(Count.Waiting)});
    if (Rows.empty()) Rows.emplace_back(JobCountColCount);
    return Rows;
}
