#include "results/RunStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "results/Statsrec.h"

namespace {

constexpr double Never = std::numeric_limits<double>::infinity();
// The entries are settled once this many are kept (more in a model with many classes and
// servers to look at), and then again when twice the number left over is reached: the cost of
// finding the oldest job in the system stays small per event, and the kept entries stay in the
// nearest cache.
constexpr std::size_t SettleMinimum = 1024;

}  // namespace

void TRunStatistics::RunStarted(const TSim& Sim) {
    FClasses.clear();
    FServers.clear();
    FLetters.clear();
    FAnyShifts = false;
    for (const auto& Class : Sim.Classes) {
        TClassState State;
        State.Class = Class.get();
        State.Letter = Class->Letter;
        State.WaitCostRate = Class->WaitCostRate;
        FClasses.push_back(std::move(State));
        FLetters.push_back(Class->Letter);
    }
    for (const auto& Server : Sim.Servers) {
        TServerState State;
        State.Server = Server.get();
        State.ServerNbr = Server->ServerNbr;
        State.CostRate = Server->CostRate;
        State.Shifts = Server->Shifts;
        FAnyShifts = FAnyShifts || Server->Shifts.has_value();
        FServers.push_back(std::move(State));
    }
    FSystem = Sim.System();
    FWait.Clear();
    FWaitCost.Clear();
    FFinished = 0;
    FSeq = 0;
    FWarmUpRows = 0;
    FEntries.Clear();
    FSlots.clear();
    FSettleMinimum = std::max(SettleMinimum, 4 * (FClasses.size() + FServers.size()));
    FSettleAt = FSettleMinimum;
    FSweep = TShareSweep();
    if (FWarmUp > 0) FSweep.SetFrom(FWarmUp);
    FInterarrival.Clear();
    FAnyArrival = false;
    FChainStart = 0;
    FAnySettledArrival = false;
    FRows.Clear();
    FSimTime = 0;
    FEndTime = Sim.EndTime;
    FStopped = false;
    FUnitSeconds = Sim.UnitSeconds;
    FFinishedProgress.store(0, std::memory_order_relaxed);
    FClockProgress.store(0, std::memory_order_relaxed);
}

void TRunStatistics::Arrived(const TCustQueueObj& Job, double Time) {
    Log(Job.ArrivalTime, EntryArrival);
    // Between every two measured arrivals; the jobs still in the system at the end are taken
    // out again then.
    if (const double Arrival = Job.ArrivalTime; Measured(Arrival)) {
        if (!FAnyArrival) {
            FAnyArrival = true;
            FChainStart = Arrival;
        } else if (!(Arrival <= 2 * FLastArrival && FLastArrival <= 2 * Arrival)) {
            // A gap that may be rounded (rare: early in the run) is summed as it is, and the
            // exact gaps before it by their ends.
            FInterarrival.Add(FLastArrival);
            FInterarrival.Add(-FChainStart);
            FInterarrival.Add(Arrival - FLastArrival);
            FChainStart = Arrival;
        }
        FLastArrival = Arrival;
    }
    if (FKeepDetails) {
        TSlot Slot;
        Slot.Arrival = Job.ArrivalTime;
        FSlots.push_back(Slot);
    }
    FClockProgress.store(Time, std::memory_order_relaxed);
}

void TRunStatistics::ServiceStarted(const TCustQueueObj& Job, double Time) {
    TServerState& Server = FServers[ServerOf(Job)];
    const double Start = Job.ArrivalTime + Job.WaitTime;
    Server.Serving = true;
    Server.ServingArrival = Job.ArrivalTime;
    Server.ServingStart = Start;
    Log(Start, EntryStart);
    (void)Time;
}

void TRunStatistics::Departed(const TCustQueueObj& Job, double Time) {
    FServers[ServerOf(Job)].Serving = false;
    Finish(Job, true, Time);
}

void TRunStatistics::GaveUp(const TCustQueueObj& Job, double Time) {
    Log(Job.ArrivalTime + Job.WaitTime, EntryStart);
    Finish(Job, false, Time);
}

void TRunStatistics::Finish(const TCustQueueObj& Job, bool Served, double Time) {
    // The very sums the stored-record timeline makes, so that the times agree to the bit.
    const double Start = Job.ArrivalTime + Job.WaitTime;
    Log(Start + Job.ProcessTime, EntryEnd);
    if (!Measured(Job.ArrivalTime)) {
        // Still part of the timeline (it was in the system) and of the detail list, but of no
        // figure.
        if (FKeepDetails) FillSlot(Job, Served);
        ++FSeq;
        FClockProgress.store(Time, std::memory_order_relaxed);
        if (FEntries.Size() >= FSettleAt) Settle(Time);
        return;
    }
    // The process times are summed by server only: a job that gave up adds 0.
    FWait.Add(Job.WaitTime);
    TClassState& Class = FClasses[ClassOf(Job)];
    if (Class.WaitCostRate != 0) FWaitCost.Add(Class.WaitCostRate * Job.WaitTime);
    if (Served) {
        ++Class.Processed;
        TServerState& Server = FServers[ServerOf(Job)];
        // Among equal arrival times the job that finished last stands first.
        if (Server.Jobs == 0 || Job.ArrivalTime < Server.FirstArrival ||
            Job.ArrivalTime == Server.FirstArrival) {
            Server.FirstArrival = Job.ArrivalTime;
            Server.FirstSeq = FSeq;
        }
        ++Server.Jobs;
        Server.Busy.Add(Job.ProcessTime);
        if (Server.Shifts)
            Server.Overtime.Add(Server.Shifts->OffDutyTime(Start, Start + Job.ProcessTime));
    } else {
        ++Class.GaveUp;
    }
    if (FKeepDetails) FillSlot(Job, Served);
    ++FFinished;
    ++FSeq;
    FFinishedProgress.store(FFinished, std::memory_order_relaxed);
    FClockProgress.store(Time, std::memory_order_relaxed);
    if (FEntries.Size() >= FSettleAt) Settle(Time);
}

void TRunStatistics::FillSlot(const TCustQueueObj& Job, bool Served) {
    // The job's arrival is among the kept ones (it was in the system until now); any free slot
    // of its arrival time will do, the order among equal times is settled when they go out.
    const double Arrival = Job.ArrivalTime;
    std::size_t Low = 0, High = FSlots.size();
    while (Low < High) {  // first entry after Arrival
        const std::size_t Mid = (Low + High) / 2;
        if (FSlots[Mid].Arrival <= Arrival)
            Low = Mid + 1;
        else
            High = Mid;
    }
    for (std::size_t I = Low; I-- > 0 && FSlots[I].Arrival == Arrival;) {
        TSlot& Slot = FSlots[I];
        if (Slot.Filled) continue;
        Slot.Wait = Job.WaitTime;
        Slot.Process = Job.ProcessTime;
        Slot.Seq = FSeq;
        Slot.Letter = static_cast<std::uint32_t>(ClassOf(Job));
        Slot.Processed = Served;
        Slot.Filled = true;
        return;
    }
}

void TRunStatistics::Settle(double Now) {
    // Every job that will still finish arrived at or after the oldest job in the system, or
    // arrives from now on; its entries all lie at or after that time. A class's line is in
    // arrival order, its front the oldest waiting job.
    double Oldest = Now;
    for (std::size_t C = 0; C < FClasses.size(); ++C) {
        if (const TCustQueueObj* Job = FSystem.LongestWaitingOf(C))
            Oldest = std::min(Oldest, Job->ArrivalTime);
    }
    for (const TServerState& Server : FServers)
        if (Server.Serving) Oldest = std::min(Oldest, Server.ServingArrival);
    // Recomputed starts and ends may lie a rounding step from the clock; keep a margin.
    const double Limit = Oldest - (std::fabs(Oldest) * 1e-12 + 1e-300);
    SettleBefore(Limit);
    if (FKeepDetails) SettleSlotsBefore(Limit);
    FSettleAt = std::max(FSettleMinimum, 2 * FEntries.Size());
}

void TRunStatistics::SettleBefore(double Limit) {
    // In timeline order, as the stored-record timeline is walked; the changes of the waiting
    // and in-service counts by kind. The walk works on a copy, which the compiler can keep in
    // registers.
    static constexpr int WaitingChange[] = {+1, -1, 0};
    static constexpr int InServiceChange[] = {0, +1, -1};
    TShareSweep Sweep = FSweep;
    const std::size_t Settled = FEntries.TakeWhile([&](TEntry Entry) {
        if (!(Entry.Time < Limit)) return false;
        Sweep.Step(Entry.Time, WaitingChange[Entry.Kind], InServiceChange[Entry.Kind]);
        return true;
    });
    FSweep = Sweep;
    for (std::size_t I = Settled; I-- > 0;)
        if (FEntries[I].Kind == EntryArrival) {
            FLastSettledArrival = FEntries[I].Time;
            FAnySettledArrival = true;
            break;
        }
    FEntries.PopFront(Settled);
}

void TRunStatistics::SettleSlotsBefore(double Limit) {
    // Every arrival of one time goes out at once; among them the job that finished last stands
    // first, as in the finished-job list.
    while (!FSlots.empty() && FSlots.front().Arrival < Limit) {
        const double Arrival = FSlots.front().Arrival;
        std::size_t Count = 1;
        while (Count < FSlots.size() && FSlots[Count].Arrival == Arrival) ++Count;
        if (Count > 1) {
            std::vector<TSlot> Group;
            for (std::size_t I = 0; I < Count; ++I) Group.push_back(FSlots[I]);
            std::sort(Group.begin(), Group.end(),
                      [](const TSlot& A, const TSlot& B) { return A.Seq > B.Seq; });
            for (std::size_t I = 0; I < Count; ++I) FSlots[I] = Group[I];
        }
        for (std::size_t I = 0; I < Count; ++I) {
            const bool WarmUp = !Measured(Arrival);
            if (WarmUp) ++FWarmUpRows;
            const TSlot& Slot = FSlots.front();
            const TJobDetailRow Row{Arrival, Slot.Wait, Slot.Process, Slot.Letter, Slot.Processed};
            if (FDetailSink)
                FDetailSink(Row, WarmUp);
            else
                FRows.PushBack(Row);
            FSlots.pop_front();
        }
    }
}

void TRunStatistics::SettleEnd() {
    // The jobs still in the system never finished: their arrivals, and the starts of those in
    // service, leave the kept entries before the rest is settled.
    std::vector<double> Unfinished;
    std::vector<double> UnfinishedStarts;
    // Sized at once: in an overloaded run these are most of the jobs, and a growing list would
    // hold up to three times as many while it moves.
    Unfinished.reserve(FSystem.Waiting() + FServers.size());
    UnfinishedStarts.reserve(FServers.size());
    for (std::size_t C = 0; C < FClasses.size(); ++C) {
        std::int32_t Waiting = 0;
        FSystem.ForEachWaitingOf(C, [&](const TCustQueueObj& Job) {
            Unfinished.push_back(Job.ArrivalTime);
            // Those that arrived before the warm-up count in no column.
            if (Measured(Job.ArrivalTime)) ++Waiting;
        });
        FClasses[C].WaitingAtEnd = Waiting;
    }
    for (const TServerState& Server : FServers)
        if (Server.Serving) {
            Unfinished.push_back(Server.ServingArrival);
            UnfinishedStarts.push_back(Server.ServingStart);
        }
    std::sort(Unfinished.begin(), Unfinished.end());
    std::sort(UnfinishedStarts.begin(), UnfinishedStarts.end());

    // Jobs of one arrival time are alike here, so the unfinished are taken out by time.
    // Compacted in place: a long run's kept entries are not copied at its end.
    std::size_t Kept = 0;
    std::size_t A = 0, S = 0;
    auto Drop = [](const std::vector<double>& Gone, std::size_t& G, double Time) {
        while (G < Gone.size() && Gone[G] < Time) ++G;
        if (G < Gone.size() && Gone[G] == Time) {
            ++G;
            return true;
        }
        return false;
    };
    // The gaps between the kept arrivals replace those taken as they came: both chains start
    // at the last settled arrival, when it was measured (the measured ones come last).
    const bool FromSettled = FAnySettledArrival && Measured(FLastSettledArrival);
    bool AnyAll = FromSettled, AnyKept = FromSettled;
    double LastAll = FLastSettledArrival, LastKept = FLastSettledArrival;
    for (std::size_t I = 0; I < FEntries.Size(); ++I) {
        const TEntry Entry = FEntries[I];
        const bool Arrival = Entry.Kind == EntryArrival;
        if (Arrival && Measured(Entry.Time)) {
            if (AnyAll) FInterarrival.Add(-(Entry.Time - LastAll));
            LastAll = Entry.Time;
            AnyAll = true;
        }
        if (Arrival && Drop(Unfinished, A, Entry.Time)) continue;
        if (Entry.Kind == EntryStart && Drop(UnfinishedStarts, S, Entry.Time)) continue;
        if (Arrival && Measured(Entry.Time)) {
            if (AnyKept) FInterarrival.Add(Entry.Time - LastKept);
            LastKept = Entry.Time;
            AnyKept = true;
        }
        FEntries.Set(Kept++, Entry);
    }
    FEntries.Truncate(Kept);
    if (FKeepDetails) {
        // The slots know which jobs finished.
        std::size_t KeptSlots = 0;
        for (std::size_t I = 0; I < FSlots.size(); ++I)
            if (FSlots[I].Filled) FSlots[KeptSlots++] = FSlots[I];
        FSlots.truncate(KeptSlots);
        SettleSlotsBefore(Never);
    }
    SettleBefore(Never);
}

void TRunStatistics::RunEnded(const TSim& Sim) {
    SettleEnd();
    FSimTime = Sim.SimTime;
    FEndTime = Sim.EndTime;
    FStopped = Sim.Stopped && Sim.SimTime < Sim.EndTime;
    FClockProgress.store(Sim.SimTime, std::memory_order_relaxed);
}

std::vector<TJobCount> TRunStatistics::JobCounts() const {
    TJobCounter Counter;
    for (const TClassState& Class : FClasses) {
        TJobCount& Count = Counter.For(Class.Letter);
        Count.Processed += Class.Processed;
        Count.GaveUp += Class.GaveUp;
        Count.Total += Class.Processed + Class.GaveUp;
        Count.Waiting += Class.WaitingAtEnd;
        Count.Entered += Class.Processed + Class.GaveUp + Class.WaitingAtEnd;
    }
    return Counter.Entries();
}

TGeneralSums TRunStatistics::GeneralSums() const {
    TGeneralSums Sums;
    Sums.Jobs = static_cast<std::size_t>(FFinished);
    Sums.Wait = FWait.Value();
    Sums.Process = ProcessSum().Value();
    // Every served job of a class earns the same profit: count times profit, exactly.
    TExactSum Profit;
    TExactSum GiveUp;
    auto AddProduct = [](TExactSum& Sum, double Count, double Value) {
        const double Product = Count * Value;
        Sum.Add(Product);
        Sum.Add(std::fma(Count, Value, -Product));
    };
    for (const TClassState& Class : FClasses) {
        AddProduct(Profit, Class.Processed, Class.Class->JobProfit);
        AddProduct(GiveUp, Class.GaveUp, Class.Class->GiveUpCost);
    }
    Sums.Profit = Profit.Value();
    Sums.GiveUp = GiveUp.Value();
    Sums.WaitCost = FWaitCost.Value();
    Sums.Length = CoveredLength() - FWarmUp;
    TStatsrec ServerCost;
    // A server on shifts is paid for its time on duty, overtime included.
    for (const TServerState& Server : FServers)
        ServerCost.AddValue(Server.CostRate * (Server.Shifts
                                                   ? DutyTime(Server, FWarmUp, CoveredLength())
                                                   : Sums.Length));
    Sums.ServerCost = ServerCost.Sum;
    Sums.Shares = FSweep.Shares();
    return Sums;
}

std::vector<TServerTally> TRunStatistics::ServerTallies() const {
    // One entry per server number, in the order the numbers are first met among the finished
    // jobs in arrival order, then the numbers that finished no job, in model order.
    struct TEntry {
        TServerTally Tally;
        TExactSum Busy;
        bool Met = false;
        double FirstArrival = 0;
        std::uint64_t FirstSeq = 0;
        std::size_t ModelOrder = 0;
    };
    std::vector<TEntry> Entries;
    Entries.reserve(FServers.size());
    std::unordered_map<std::int32_t, std::size_t> EntryOf;  // by server number
    EntryOf.reserve(FServers.size());
    for (std::size_t I = 0; I < FServers.size(); ++I) {
        const TServerState& Server = FServers[I];
        const auto [At, New] = EntryOf.try_emplace(Server.ServerNbr, Entries.size());
        if (New) Entries.emplace_back();
        TEntry* Found = &Entries[At->second];
        if (New) {
            Found->Tally.ServerNbr = Server.ServerNbr;
            Found->Tally.Agents = Server.Server->Agents;
            Found->ModelOrder = I;
            if (FAnyShifts) Found->Tally.OnDutyTime = 0;
        }
        // The agents of a server are on duty side by side: their times add up.
        if (FAnyShifts)
            Found->Tally.OnDutyTime += Server.Shifts ? DutyTime(Server, FWarmUp, FSimTime)
                                                     : std::max(0.0, FSimTime - FWarmUp);
        Found->Tally.Jobs += Server.Jobs;
        Found->Busy += Server.Busy;
        if (Server.Jobs > 0 &&
            (!Found->Met || Server.FirstArrival < Found->FirstArrival ||
             (Server.FirstArrival == Found->FirstArrival && Server.FirstSeq > Found->FirstSeq))) {
            Found->Met = true;
            Found->FirstArrival = Server.FirstArrival;
            Found->FirstSeq = Server.FirstSeq;
        }
    }
    std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
        if (A.Met != B.Met) return A.Met;
        if (!A.Met) return A.ModelOrder < B.ModelOrder;
        if (A.FirstArrival != B.FirstArrival) return A.FirstArrival < B.FirstArrival;
        return A.FirstSeq > B.FirstSeq;
    });
    std::vector<TServerTally> Tallies;
    for (TEntry& Entry : Entries) {
        Entry.Tally.BusyTime = Entry.Busy.Value();
        Tallies.push_back(Entry.Tally);
    }
    return Tallies;
}

double TRunStatistics::DutyTime(const TServerState& Server, double From, double To) {
    return Server.Shifts->OnDutyTime(From, To) + Server.Overtime.Value();
}

TJobDetailSummary TRunStatistics::DetailSummary(const TFormatSettings& Settings) const {
    return SummariseJobDetails(static_cast<std::size_t>(FFinished), InterarrivalSum().Value(),
                               FWait.Value(), ProcessSum().Value(), Settings);
}

TExactSum TRunStatistics::ProcessSum() const {
    TExactSum Sum;
    for (const TServerState& Server : FServers) Sum += Server.Busy;
    return Sum;
}

TExactSum TRunStatistics::InterarrivalSum() const {
    TExactSum Sum = FInterarrival;
    if (FAnyArrival) {
        Sum.Add(FLastArrival);
        Sum.Add(-FChainStart);
    }
    return Sum;
}
