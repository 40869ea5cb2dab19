#include "results/RunStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "results/Statsrec.h"

namespace {

constexpr double Never = std::numeric_limits<double>::infinity();
// The entries are settled once this many are kept, and then again when twice the number left
// over is reached: the cost of finding the oldest job in the system stays small per event.
constexpr std::size_t SettleMinimum = 4096;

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
    FJustArrived = nullptr;
    FWait.Clear();
    FProcess.Clear();
    FWaitCost.Clear();
    FFinished = 0;
    FSeq = 0;
    FWarmUpRows = 0;
    FArrivals.Clear();
    FSlots.Clear();
    FStarts.Clear();
    FEnds.Clear();
    FSettleAt = SettleMinimum;
    FSweep = TShareSweep();
    if (FWarmUp > 0) FSweep.SetFrom(FWarmUp);
    FInterarrival.Clear();
    FAnyArrival = false;
    FRows.Clear();
    FSimTime = 0;
    FEndTime = Sim.EndTime;
    FStopped = false;
    FUnitSeconds = Sim.UnitSeconds;
    FFinishedProgress.store(0, std::memory_order_relaxed);
    FClockProgress.store(0, std::memory_order_relaxed);
}

void TRunStatistics::Arrived(const TCustQueueObj& Job, double Time) {
    FClasses[ClassOf(Job)].Waiting.PushBack({Job.ArrivalTime, false});
    FArrivals.PushBack(Job.ArrivalTime);
    if (FKeepDetails) FSlots.PushBack(TSlot{});
    FJustArrived = &Job;
    FClockProgress.store(Time, std::memory_order_relaxed);
}

void TRunStatistics::LeaveWaiting(TClassState& Class, double Arrival) {
    // A class's waiting jobs leave its line from the front when the patience is one time for
    // all: servers take the head of a class and such give-ups come in arrival order. Any other
    // is found by its arrival time (the line is in arrival order) and marked.
    TRing<TWaiting>& Waiting = Class.Waiting;
    if (Waiting.Empty()) return;
    if (Waiting.Front().Arrival == Arrival && !Waiting.Front().Gone) {
        Waiting.PopFront();
    } else {
        std::size_t Low = 0, High = Waiting.Size();
        while (Low < High) {  // first entry not before Arrival
            const std::size_t Mid = (Low + High) / 2;
            if (Waiting[Mid].Arrival < Arrival)
                Low = Mid + 1;
            else
                High = Mid;
        }
        for (std::size_t I = Low; I < Waiting.Size() && Waiting[I].Arrival == Arrival; ++I)
            if (!Waiting[I].Gone) {
                Waiting[I].Gone = true;
                ++Class.Gone;
                break;
            }
    }
    while (!Waiting.Empty() && Waiting.Front().Gone) {
        Waiting.PopFront();
        --Class.Gone;
    }
}

void TRunStatistics::PushSorted(TRing<double>& Log, double Time) {
    // Starts and ends are recomputed from the job's times as the stored-record timeline does,
    // which may put one a rounding step before the entry logged just before it.
    Log.PushBack(Time);
    for (std::size_t I = Log.Size() - 1; I > 0 && Log[I] < Log[I - 1]; --I)
        std::swap(Log[I], Log[I - 1]);
}

void TRunStatistics::ServiceStarted(const TCustQueueObj& Job, double Time) {
    TClassState& Class = FClasses[ClassOf(Job)];
    if (&Job == FJustArrived)
        Class.Waiting.PopBack();  // served on arrival: it never waited
    else
        LeaveWaiting(Class, Job.ArrivalTime);
    FJustArrived = nullptr;
    TServerState& Server = FServers[ServerOf(Job)];
    const double Start = Job.ArrivalTime + Job.WaitTime;
    Server.Serving = true;
    Server.ServingArrival = Job.ArrivalTime;
    Server.ServingStart = Start;
    PushSorted(FStarts, Start);
    (void)Time;
}

void TRunStatistics::Departed(const TCustQueueObj& Job, double Time) {
    FJustArrived = nullptr;
    FServers[ServerOf(Job)].Serving = false;
    Finish(Job, true, Time);
}

void TRunStatistics::GaveUp(const TCustQueueObj& Job, double Time) {
    FJustArrived = nullptr;
    LeaveWaiting(FClasses[ClassOf(Job)], Job.ArrivalTime);
    PushSorted(FStarts, Job.ArrivalTime + Job.WaitTime);
    Finish(Job, false, Time);
}

void TRunStatistics::Finish(const TCustQueueObj& Job, bool Served, double Time) {
    // The very sums the stored-record timeline makes, so that the times agree to the bit.
    const double Start = Job.ArrivalTime + Job.WaitTime;
    PushSorted(FEnds, Start + Job.ProcessTime);
    if (!Measured(Job.ArrivalTime)) {
        // Still part of the timeline (it was in the system) and of the detail list, but of no
        // figure.
        if (FKeepDetails) FillSlot(Job, Served);
        ++FSeq;
        FClockProgress.store(Time, std::memory_order_relaxed);
        if (FArrivals.Size() + FStarts.Size() + FEnds.Size() >= FSettleAt) Settle(Time);
        return;
    }
    FWait.Add(Job.WaitTime);
    FProcess.Add(Job.ProcessTime);
    TClassState& Class = FClasses[ClassOf(Job)];
    FWaitCost.Add(Class.Class->WaitCostRate * Job.WaitTime);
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
    } else {
        ++Class.GaveUp;
    }
    if (FKeepDetails) FillSlot(Job, Served);
    ++FFinished;
    ++FSeq;
    FFinishedProgress.store(FFinished, std::memory_order_relaxed);
    FClockProgress.store(Time, std::memory_order_relaxed);
    if (FArrivals.Size() + FStarts.Size() + FEnds.Size() >= FSettleAt) Settle(Time);
}

void TRunStatistics::FillSlot(const TCustQueueObj& Job, bool Served) {
    // The job's arrival is among the kept ones (it was in the system until now); any free slot
    // of its arrival time will do, the order among equal times is settled when they go out.
    const double Arrival = Job.ArrivalTime;
    std::size_t Low = 0, High = FArrivals.Size();
    while (Low < High) {  // first entry after Arrival
        const std::size_t Mid = (Low + High) / 2;
        if (FArrivals[Mid] <= Arrival)
            Low = Mid + 1;
        else
            High = Mid;
    }
    for (std::size_t I = Low; I-- > 0 && FArrivals[I] == Arrival;) {
        TSlot& Slot = FSlots[I];
        if (Slot.Filled) continue;
        Slot = {Job.WaitTime, Job.ProcessTime,
                FSeq,         static_cast<std::uint32_t>(ClassOf(Job)),
                Served,       true};
        return;
    }
}

void TRunStatistics::Settle(double Now) {
    // Every job that will still finish arrived at or after the oldest job in the system, or
    // arrives from now on; its entries all lie at or after that time.
    double Oldest = Now;
    for (const TClassState& Class : FClasses)
        if (!Class.Waiting.Empty()) Oldest = std::min(Oldest, Class.Waiting.Front().Arrival);
    for (const TServerState& Server : FServers)
        if (Server.Serving) Oldest = std::min(Oldest, Server.ServingArrival);
    // Recomputed starts and ends may lie a rounding step from the clock; keep a margin.
    SettleBefore(Oldest - (std::fabs(Oldest) * 1e-12 + 1e-300));
    FSettleAt = std::max(SettleMinimum, 2 * (FArrivals.Size() + FStarts.Size() + FEnds.Size()));
}

void TRunStatistics::EmitArrivals() {
    // Every arrival of this time goes out at once; among them the job that finished last
    // stands first, as in the finished-job list.
    const double Arrival = FArrivals.Front();
    std::size_t Count = 1;
    while (Count < FArrivals.Size() && FArrivals[Count] == Arrival) ++Count;
    if (FKeepDetails && Count > 1) {
        std::vector<TSlot> Group;
        for (std::size_t I = 0; I < Count; ++I) Group.push_back(FSlots[I]);
        std::sort(Group.begin(), Group.end(),
                  [](const TSlot& A, const TSlot& B) { return A.Seq > B.Seq; });
        for (std::size_t I = 0; I < Count; ++I) FSlots[I] = Group[I];
    }
    for (std::size_t I = 0; I < Count; ++I) {
        FSweep.Step(Arrival, TEventKind::Arrival);
        if (Measured(Arrival)) {
            if (FAnyArrival) FInterarrival.Add(Arrival - FLastArrival);
            FLastArrival = Arrival;
            FAnyArrival = true;
        }
        if (FKeepDetails) {
            if (!Measured(Arrival)) ++FWarmUpRows;
            const TSlot& Slot = FSlots.Front();
            FRows.PushBack({Arrival, Slot.Wait, Slot.Process, Slot.Letter, Slot.Processed});
            FSlots.PopFront();
        }
        FArrivals.PopFront();
    }
}

void TRunStatistics::SettleBefore(double Limit) {
    // Merged in time order as the stored-record timeline is walked: at equal times arrivals,
    // then starts, then ends.
    for (;;) {
        const double A = FArrivals.Empty() ? Never : FArrivals.Front();
        const double S = FStarts.Empty() ? Never : FStarts.Front();
        const double E = FEnds.Empty() ? Never : FEnds.Front();
        if (A <= S && A <= E && A < Limit) {
            EmitArrivals();
        } else if (S <= E && S < Limit) {
            FSweep.Step(S, TEventKind::StartProcess);
            FStarts.PopFront();
        } else if (E < Limit) {
            FSweep.Step(E, TEventKind::Departure);
            FEnds.PopFront();
        } else {
            return;
        }
    }
}

void TRunStatistics::SettleEnd() {
    // The jobs still in the system never finished: their arrivals, and the starts of those in
    // service, leave the kept entries before the rest is settled.
    std::vector<double> Unfinished;
    std::vector<double> UnfinishedStarts;
    for (const TClassState& Class : FClasses)
        for (std::size_t I = 0; I < Class.Waiting.Size(); ++I)
            if (!Class.Waiting[I].Gone) Unfinished.push_back(Class.Waiting[I].Arrival);
    for (const TServerState& Server : FServers)
        if (Server.Serving) {
            Unfinished.push_back(Server.ServingArrival);
            UnfinishedStarts.push_back(Server.ServingStart);
        }
    std::sort(Unfinished.begin(), Unfinished.end());
    std::sort(UnfinishedStarts.begin(), UnfinishedStarts.end());

    auto Remove = [](TRing<double>& Log, TRing<TSlot>* Slots, const std::vector<double>& Gone) {
        TRing<double> Kept;
        TRing<TSlot> KeptSlots;
        std::size_t G = 0;
        for (std::size_t I = 0; I < Log.Size(); ++I) {
            // With detail rows the slots know which jobs finished; without, the unfinished are
            // taken out by time (jobs of one arrival time are alike here).
            bool Drop;
            if (Slots) {
                Drop = !(*Slots)[I].Filled;
            } else {
                while (G < Gone.size() && Gone[G] < Log[I]) ++G;
                Drop = G < Gone.size() && Gone[G] == Log[I];
                if (Drop) ++G;
            }
            if (Drop) continue;
            Kept.PushBack(Log[I]);
            if (Slots) KeptSlots.PushBack((*Slots)[I]);
        }
        Log = std::move(Kept);
        if (Slots) *Slots = std::move(KeptSlots);
    };
    Remove(FArrivals, FKeepDetails ? &FSlots : nullptr, Unfinished);
    Remove(FStarts, nullptr, UnfinishedStarts);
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
        // Those that arrived before the warm-up count in no column.
        std::size_t InWindow = 0;
        for (std::size_t I = 0; I < Class.Waiting.Size(); ++I)
            if (!Class.Waiting[I].Gone && Measured(Class.Waiting[I].Arrival)) ++InWindow;
        const auto Waiting = static_cast<std::int32_t>(InWindow);
        Count.Processed += Class.Processed;
        Count.GaveUp += Class.GaveUp;
        Count.Total += Class.Processed + Class.GaveUp;
        Count.Waiting += Waiting;
        Count.Entered += Class.Processed + Class.GaveUp + Waiting;
    }
    return Counter.Entries();
}

TGeneralSums TRunStatistics::GeneralSums() const {
    TGeneralSums Sums;
    Sums.Jobs = static_cast<std::size_t>(FFinished);
    Sums.Wait = FWait.Value();
    Sums.Process = FProcess.Value();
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
    for (const TServerState& Server : FServers) ServerCost.AddValue(Server.CostRate * Sums.Length);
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
    for (std::size_t I = 0; I < FServers.size(); ++I) {
        const TServerState& Server = FServers[I];
        auto Found = std::find_if(Entries.begin(), Entries.end(), [&](const TEntry& E) {
            return E.Tally.ServerNbr == Server.ServerNbr;
        });
        if (Found == Entries.end()) {
            Entries.emplace_back();
            Found = Entries.end() - 1;
            Found->Tally.ServerNbr = Server.ServerNbr;
            Found->ModelOrder = I;
            if (FAnyShifts)
                Found->Tally.OnDutyTime = Server.Shifts
                                              ? Server.Shifts->OnDutyTime(FWarmUp, FSimTime)
                                              : std::max(0.0, FSimTime - FWarmUp);
        }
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

TJobDetailSummary TRunStatistics::DetailSummary(const TFormatSettings& Settings) const {
    return SummariseJobDetails(static_cast<std::size_t>(FFinished), FInterarrival.Value(),
                               FWait.Value(), FProcess.Value(), Settings);
}
