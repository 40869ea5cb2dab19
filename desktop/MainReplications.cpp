// Replications in the desktop program: replication 1 is the ordinary run (animation, detail
// list and charts included); the others then run side by side on the machine's cores, off the
// window's thread, with the progress and Stop of a long run. Stop keeps the replications that
// finished. The summary shows means with their 95% half-widths, and so does the theory beside
// the run: one replication alone may lie far from the steady state the theory describes.
#include <QEventLoop>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "case/BuildModel.h"
#include "desktop/MainUnit.h"
#include "desktop/RunStatus.h"
#include "results/ReplicationMeans.h"
#include "results/qt/ResultPages.h"
#include "session/MemoryWatch.h"
#include "session/Replications.h"
#include "session/RunSession.h"
#include "session/SummaryNumbers.h"

namespace {

// One replication's figures: the general values, then per server of the model its utilisation,
// jobs and busy time, then per class of the model its five counts.
std::vector<double> Figures(const TSim& Sim, TRunStatistics& Statistics) {
    const auto General = GeneralSummaryNumbers(Statistics.GeneralSums());
    std::vector<double> Values(General.begin(), General.end());
    const std::vector<TServerTally> Tallies = Statistics.ServerTallies();
    for (const TServerUtilisation& Server : ServerUtilisations(Sim, Tallies, Statistics.WarmUp()))
        Values.insert(Values.end(), {Server.Percent, Server.Jobs, Server.BusyTime});
    const std::vector<TJobCount> Counts = Statistics.JobCounts();
    for (const auto& Class : Sim.Classes) {
        TJobCount Count;
        for (const TJobCount& Entry : Counts)
            if (Entry.Letter == Class->Letter) Count = Entry;
        Values.insert(Values.end(),
                      {double(Count.Entered), double(Count.Processed), double(Count.GaveUp),
                       double(Count.Total), double(Count.Waiting)});
    }
    return Values;
}

TMeanAndHalfWidth Statistic(const std::vector<std::vector<double>>& Runs, std::size_t Figure) {
    std::vector<double> Column;
    for (const auto& Run : Runs) Column.push_back(Run[Figure]);
    const TMeanCI Stat = MeanWithCI(Column);
    return {Stat.Mean, Stat.HalfWidth};
}

}  // namespace

bool TForm1::RunMoreReplications(const TStudySettings& Study, double RunLength) {
    std::vector<std::vector<double>> Runs = {Figures(TheSim, FSession->Statistics())};
    const std::uint64_t BaseSeed = TheSim.LastSeed;  // replication 1's, which is the base seed
    const std::size_t WaitRow = 4;                   // "Avg waiting time"
    auto NextBatch = [&] {
        if (Study.Precision > 0) {
            std::vector<double> Waits;
            for (const auto& Run : Runs) Waits.push_back(Run[WaitRow]);
            return NextPrecisionBatch(Waits, Study.Precision, Study.Replications);
        }
        return Study.Replications - static_cast<int>(Runs.size());
    };

    TReplicationPlan Plan;
    Plan.Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Plan.BaseSeed = BaseSeed;
    Plan.RunLength = RunLength;
    Plan.WarmUp = Study.WarmUp;
    std::atomic<int> Finished{1};
    std::atomic<int> Planned{static_cast<int>(Runs.size())};
    Plan.Finished = &Finished;
    TReplicationStop Stop;
    Plan.Stop = &Stop;
    const int Units = UnitsIndex();

    // The theory's simulated figures follow the other figures: replication 1's from the run's
    // own collector, the others' from a collector of their own (without the series), found
    // again by the engine when the replication is measured.
    const TRunCollector& First = FResults->Collector();
    const std::size_t TheoryCount = TheoryRows(First.Theory(), First.Simulated()).size();
    for (const TTheoryRow& Row : TheoryRows(First.Theory(), First.Simulated()))
        Runs.front().push_back(Row.Simulated);
    std::mutex CollectorsLock;
    std::map<const TSim*, std::unique_ptr<TRunCollector>> Collectors;

    SetRunActive(true);
    struct TActiveAgain {
        TForm1& Form;
        ~TActiveAgain() {
            Form.FReplicationStop = nullptr;
            if (Form.FRunStatus) {
                Form.FRunStatus->Replications = nullptr;
                Form.FRunStatus->ReplicationsStopping = nullptr;
            }
            Form.SetRunActive(false);
        }
    } Again{*this};
    FReplicationStop = &Stop;
    if (FRunStatus) {
        FRunStatus->Replications = [&] { return std::pair<int, int>(Finished, Planned); };
        FRunStatus->ReplicationsStopping = [&] { return Stop.Requested(); };
        FRunStatus->Begin(RunLength);
    }

    // The tables are not changed while a run is active, so the workers may read them.
    QEventLoop Loop;
    std::exception_ptr Failure;
    std::thread Worker([&] {
        try {
            for (int Count = NextBatch(); Count > 0 && !Stop.Requested(); Count = NextBatch()) {
                Plan.First = static_cast<int>(Runs.size());
                Plan.Count = Count;
                Planned += Count;
                const auto Batch = RunReplications(
                    Plan,
                    [&](TSim& Sim) {
                        ::BuildModel(Sim, CustTable, ServerTable, Units);
                        Sim.UnitSeconds = TheSim.UnitSeconds;
                        if (TheoryCount == 0) return;
                        auto Collector = std::make_unique<TRunCollector>();
                        Collector->SetWarmUp(Study.WarmUp);
                        Collector->SetSeriesKept(false);
                        Sim.Subscribe(*Collector);
                        const std::lock_guard<std::mutex> Guard(CollectorsLock);
                        Collectors[&Sim] = std::move(Collector);
                    },
                    [&](const TSim& Sim, TRunStatistics& Statistics, int) {
                        std::vector<double> Values = Figures(Sim, Statistics);
                        if (TheoryCount == 0) return Values;
                        std::unique_ptr<TRunCollector> Collector;
                        {
                            const std::lock_guard<std::mutex> Guard(CollectorsLock);
                            Collector = std::move(Collectors.extract(&Sim).mapped());
                        }
                        for (const TTheoryRow& Row :
                             TheoryRows(Collector->Theory(), Collector->Simulated()))
                            Values.push_back(Row.Simulated);
                        return Values;
                    });
                // A stopped replication gives no figures; the finished ones are kept.
                for (const auto& Run : Batch)
                    if (!Run.empty()) Runs.push_back(Run);
            }
        } catch (...) {
            Failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&Loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    Loop.exec();
    Worker.join();
    if (Failure) std::rethrow_exception(Failure);

    TReplicationMeans Means;
    Means.Replications = static_cast<int>(Runs.size());
    if (Stop.MemoryExhausted()) {
        Means.StopReason = MemoryStopText;
        Means.Planned = Planned;
    }
    std::size_t At = 0;
    for (; At < GeneralSummaryRowCount; ++At) Means.General[At] = Statistic(Runs, At);
    for (const auto& Server : TheSim.Servers) {
        TReplicationMeans::TServer Entry;
        Entry.ServerNbr = Server->ServerNbr;
        Entry.Utilisation = Statistic(Runs, At++);
        Entry.Jobs = Statistic(Runs, At++).Mean;
        Entry.BusyTime = Statistic(Runs, At++).Mean;
        Means.Servers.push_back(Entry);
    }
    for (const auto& Class : TheSim.Classes) {
        TReplicationMeans::TClass Entry;
        Entry.Letter = Class->Letter;
        double* Fields[] = {&Entry.Entered, &Entry.Processed, &Entry.GaveUp, &Entry.Total,
                            &Entry.Waiting};
        for (double* Field : Fields) *Field = Statistic(Runs, At++).Mean;
        Means.Classes.push_back(Entry);
    }
    for (std::size_t Row = 0; Row < TheoryCount; ++Row)
        Means.Theory.push_back(Statistic(Runs, At++));
    FResults->ShowReplicationMeans(Means);
    return true;
}
