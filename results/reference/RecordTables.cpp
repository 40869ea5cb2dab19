/*
 * Works out a run's result tables by walking the job records it left behind. The gathering
 * functions only read the simulation and reduce its records to plain sums; overloads taking those
 * sums turn them into text, and the Show functions put the text into a TResultTables. Job times go
 * through TExactSum, so a total is the same whatever order the records come in. ShowResults
 * gathers afresh for each table, so the simulation must not change in between.
 */
#include "results/reference/RecordTables.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "results/ExactSum.h"
#include "results/ResultFigures.h"
#include "results/ResultTables.h"
#include "results/Statsrec.h"
#include "results/reference/RecordTimeline.h"

// A run stopped at 40 of 100 covered 40. One that was stopped when its clock had already reached
// the end, or was not stopped, counts as the full EndTime.
double CoveredLength(const TSim& Sim) {
    return Sim.Stopped && Sim.SimTime < Sim.EndTime ? Sim.SimTime : Sim.EndTime;
}

// Each job counts as entered once, whichever queue holds it; Total takes only the departures and
// give-ups of the finished queue. Five departures, two give-ups and three waiting jobs of one name
// give Entered 10, Processed 5, GaveUp 2, Total 7 and Waiting 3.
std::vector<TJobCount> CountJobs(const TSim& Sim) {
    TJobCounter Counter;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        TJobCount& Count = Counter.For(Job->JobName.View());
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
        TJobCount& Count = Counter.For(Job->JobName.View());
        ++Count.Entered;
        ++Count.Waiting;
    }
    return Counter.Entries();
}

TTextRows JobCountRows(const TSim& Sim) { return JobCountRows(CountJobs(Sim)); }

// Service runs from arrival plus wait for the process time: arrival 10, wait 2 and process time 5
// ask the shifts about 12 to 17. A job without a server, or whose server has no shifts, has no
// overtime.
double OvertimeOf(const TCustQueueObj& Job) {
    if (!Job.Server || !Job.Server->Shifts) return 0;
    const double Start = Job.ArrivalTime + Job.WaitTime;
    return Job.Server->Shifts->OffDutyTime(Start, Start + Job.ProcessTime);
}

// Only servers with some overtime get an entry, so callers look up with find and take a missing
// one as zero. A positive OvertimeOf also implies that Job->Server is not null, which makes it fit
// as the key.
std::unordered_map<const TServer*, TExactSum> OvertimeByServer(const TSim& Sim) {
    std::unordered_map<const TServer*, TExactSum> Overtime;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Records())
        if (const double Extra = OvertimeOf(*Job); Extra > 0) Overtime[Job->Server].Add(Extra);
    return Overtime;
}

TGeneralSums GeneralSumsOf(const TSim& Sim) {
    TExactSum Wait;
    TExactSum Process;
    TExactSum Profit;
    TExactSum GiveUp;
    TExactSum WaitCost;
    TGeneralSums Sums;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        ++Sums.Jobs;
        Wait.Add(Job->WaitTime);
        Process.Add(Job->ProcessTime);
        const TCustomerClass* Class = Job->JobClass;
        const double WaitCostRate = Class ? Class->WaitCostRate : 0;
        // Departures earn the profit and give-ups cost GiveUpCost, but both pay for the wait: a
        // rate of 2 and a wait of 3 add 6 to WaitCost either way. A job without a class adds
        // nothing here.
        if (Job->EventKind == TEventKind::Departure) {
            Profit.Add(Class ? Class->JobProfit : 0);
            WaitCost.Add(WaitCostRate * Job->WaitTime);
        } else if (Job->EventKind == TEventKind::MaxWaitExceeded) {
            GiveUp.Add(Class ? Class->GiveUpCost : 0);
            WaitCost.Add(WaitCostRate * Job->WaitTime);
        }
    }
    Sums.Wait = Wait.Value();
    Sums.Process = Process.Value();
    Sums.Profit = Profit.Value();
    Sums.GiveUp = GiveUp.Value();
    Sums.WaitCost = WaitCost.Value();
    Sums.Length = CoveredLength(Sim);
    TStatsrec ServerCostStats;
    // A server on shifts is paid for its time on duty, overtime included.
    const auto Overtime = OvertimeByServer(Sim);
    for (const auto& Server : Sim.Servers) {
        // A server without shifts is paid for the whole covered length. With shifts, 60 on duty
        // within a length of 100 plus 3 overtime make 63 paid, so a cost rate of 2 adds 126.
        double Paid = Sums.Length;
        if (Server->Shifts) {
            Paid = Server->OnDutyTime(0, Sums.Length);
            if (const auto Found = Overtime.find(Server.get()); Found != Overtime.end())
                Paid += Found->second.Value();
        }
        ServerCostStats.AddValue(Server->CostRate * Paid);
    }
    Sums.ServerCost = ServerCostStats.Sum;
    Sums.Shares = TimelineShares(Sim.DoneQueue);
    return Sums;
}

std::array<std::string, GeneralSummaryRowCount> GeneralSummaryValues(
    const TSim& Sim, const TFormatSettings& Settings) {
    return GeneralSummaryValues(GeneralSumsOf(Sim), Settings);
}

TTextRows GeneralSummaryRows(const TSim& Sim, const TFormatSettings& Settings) {
    return GeneralSummaryRows(GeneralSumsOf(Sim), Settings);
}

std::vector<TServerTally> TallyServers(const TSim& Sim) {
    std::vector<TServerTally> Entries(Sim.Servers.size());
    int InUse = 0;
    // Entries by server number: a case may have as many servers as jobs.
    std::unordered_map<std::int32_t, int> EntryOf;
    EntryOf.reserve(Sim.Servers.size());
    // Gives the entry index of a server number, handing out the next free slot at first sight:
    // numbers 7, 3, 7 yield 0, 1, 0. It may grow Entries, so references into Entries must be taken
    // after the call.
    auto Take = [&](std::int32_t ServerNbr) {
        const auto [Found, New] = EntryOf.try_emplace(ServerNbr, InUse);
        if (New) {
            // More numbers than model servers can only come from records the model does not
            // know; they still get an entry instead of writing past the table.
            if (InUse == static_cast<int>(Entries.size())) Entries.emplace_back();
            Entries[static_cast<std::size_t>(InUse++)].ServerNbr = ServerNbr;
        }
        return Found->second;
    };
    // Busy times are exact sums, equal whatever order the jobs come in.
    std::vector<TExactSum> Busy(Entries.size());
    const TServer* Last = nullptr;
    int LastEntry = -1;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        if (!Job->Server) continue;
        // Consecutive jobs often share a server; skip the search for them.
        if (Job->Server != Last) {
            Last = Job->Server;
            LastEntry = Take(Last->ServerNbr);
        }
        TServerTally& Entry = Entries[static_cast<std::size_t>(LastEntry)];
        ++Entry.Jobs;
        if (Busy.size() < Entries.size()) Busy.resize(Entries.size());
        Busy[static_cast<std::size_t>(LastEntry)].Add(Job->ProcessTime);
    }
    for (const auto& Server : Sim.Servers) Take(Server->ServerNbr);
    // Servers sharing a number share one entry, which leaves unused slots at the end to cut off.
    Entries.resize(static_cast<std::size_t>(InUse));
    for (TServerTally& Entry : Entries)
        if (const TServer* Server = Sim.FindServer(Entry.ServerNbr)) Entry.Agents = Server->Agents;
    // Both bounds matter: with jobs recorded for servers 9 and 1 and a model of 1 and 2, the idle
    // server 2 makes a third entry while Busy still has two. Such an entry has no jobs and keeps
    // its initial BusyTime.
    for (std::size_t I = 0; I < Entries.size() && I < Busy.size(); ++I)
        Entries[I].BusyTime = Busy[I].Value();
    const bool AnyShifts =
        std::any_of(Sim.Servers.begin(), Sim.Servers.end(),
                    [](const auto& Server) { return Server->Shifts.has_value(); });
    // One server with shifts is enough to give every server of the model an on-duty time; with no
    // shifts at all OnDutyTime stays as initialised.
    if (AnyShifts) {
        const auto Overtime = OvertimeByServer(Sim);
        // The agents of a server are on duty side by side: their times add up.
        std::unordered_map<std::int32_t, double> OnDuty;
        for (const auto& Server : Sim.Servers) {
            double& Time = OnDuty[Server->ServerNbr];
            Time += Server->OnDutyTime(0, Sim.SimTime);
            if (const auto Found = Overtime.find(Server.get()); Found != Overtime.end())
                Time += Found->second.Value();
        }
        for (TServerTally& Entry : Entries)
            if (const auto Found = OnDuty.find(Entry.ServerNbr); Found != OnDuty.end())
                Entry.OnDutyTime = Found->second;
    }
    return Entries;
}

TTextRows ServerSummaryRows(const TSim& Sim, const TFormatSettings& Settings) {
    return ServerSummaryRows(TallyServers(Sim), Sim.SimTime, Settings);
}

TJobDetailSummary SummariseJobDetails(const TSim& Sim, const TFormatSettings& Settings) {
    // Exact sums: the totals do not depend on the order the jobs are taken in, so they equal
    // those gathered as the jobs finish.
    const auto& Done = Sim.DoneQueue.Ordered();
    TExactSum Interarrival;
    TExactSum Waiting;
    TExactSum Processing;
    for (std::size_t I = 0; I < Done.size(); ++I) {
        const TCustQueueObj& Job = *Done[I];
        // The first job has no predecessor, so arrivals at 2, 5 and 9 add 3 and 4. The gaps rely
        // on Ordered() being in arrival order.
        if (I > 0) Interarrival.Add(Job.ArrivalTime - Done[I - 1]->ArrivalTime);
        Waiting.Add(Job.WaitTime);
        Processing.Add(Job.ProcessTime);
    }
    return SummariseJobDetails(Done.size(), Interarrival.Value(), Waiting.Value(),
                               Processing.Value(), Settings);
}

void FillJobDetails(TJobDetailList& List, const TSim& Sim, const TFormatSettings& Settings) {
    TDetailRows Rows;
    std::vector<TLetter> Letters;
    std::unordered_map<const TCustomerClass*, std::uint32_t> LetterOf;
    // Neighbouring jobs mostly share a class; remember the last one instead of asking the map.
    const TCustomerClass* LastClass = nullptr;
    std::uint32_t LastLetter = 0;
    // A null class is a legitimate key, so a null LastClass cannot stand for no job seen yet.
    bool HaveLast = false;
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        if (!HaveLast || Job->JobClass != LastClass) {
            auto [It, New] = LetterOf.try_emplace(Job->JobClass, 0);
            if (New) {
                // The index is read before the push, so it points at the letter about to be added;
                // the rows store this index instead of the letter.
                It->second = static_cast<std::uint32_t>(Letters.size());
                Letters.push_back(Job->JobClass ? Job->JobClass->Letter : TLetter());
            }
            LastClass = Job->JobClass;
            LastLetter = It->second;
            HaveLast = true;
        }
        Rows.PushBack({Job->ArrivalTime, Job->WaitTime, Job->ProcessTime, LastLetter,
                       Job->EventKind == TEventKind::Departure});
    }
    List.Fill(std::move(Rows), std::move(Letters), Sim.UnitSeconds,
              SummariseJobDetails(Sim, Settings), Settings);
}

void ShowJobCounts(TResultTables& Tables, const TSim& Sim) {
    Tables.FillJobCounts(JobCountRows(Sim));
}

void ShowGeneralSummary(TResultTables& Tables, const TSim& Sim, const TFormatSettings& Settings) {
    Tables.FillGeneralSummary(GeneralSummaryValues(Sim, Settings));
}

void ShowServerSummary(TResultTables& Tables, const TSim& Sim, const TFormatSettings& Settings) {
    const std::vector<TServerTally> Tallies = TallyServers(Sim);
    Tables.FillServerSummary(ServerSummaryRows(Tallies, Sim.SimTime, Settings),
                             ServerSummaryCaptions(Tallies));
}

void ShowJobDetails(TResultTables& Tables, const TSim& Sim, const TFormatSettings& Settings) {
    FillJobDetails(Tables.DetailGrid, Sim, Settings);
}

void ShowResults(TResultTables& Tables, const TSim& Sim, const TFormatSettings& Settings) {
    ShowJobCounts(Tables, Sim);
    ShowGeneralSummary(Tables, Sim, Settings);
    ShowServerSummary(Tables, Sim, Settings);
    ShowJobDetails(Tables, Sim, Settings);
    Tables.Figures = JobCountFigures(CountJobs(Sim));
    for (TFigure& Figure : GeneralFigures(GeneralSummaryNumbers(GeneralSumsOf(Sim))))
        Tables.Figures.push_back(std::move(Figure));
    for (TFigure& Figure : ServerFigures(TallyServers(Sim), Sim.SimTime))
        Tables.Figures.push_back(std::move(Figure));
    // The same test as in CoveredLength; a full run clears the note left by an earlier one.
    Tables.RunNote = Sim.Stopped && Sim.SimTime < Sim.EndTime
                         ? StoppedNote(Sim.SimTime, Sim.EndTime, Settings)
                         : std::string();
}
