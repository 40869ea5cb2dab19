// What a stop leaves behind: the next run of the same session goes its whole length however
// often its watcher passes the stop on, a stopped replication gives no figures to average, and
// a precision study's next batch is what is still missing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "CaseFixtures.h"
#include "session/Replications.h"
#include "session/RunSession.h"

namespace {

TEST(RunSession, AfterAStopTheNextLongRunGoesItsWholeLength) {
    TCaseTables Tables;
    Tables.Class({"A", "", "Exponential", "1", "", "9999", "0", "0", "0"});
    Tables.Line({"1", "S", "A", "Exponential", "0.9", "", "2", "Time first"});
    TSim Sim;
    TRunSession Session(Sim);
    ASSERT_EQ(Session.Prepare(Tables.Custgrid, Tables.Servergrid, 3, TFormatSettings{}), "");
    // The watcher passes a stop on to the engine all through each run, as the window's status
    // bar does (here at every job that leaves, so that it surely comes during the run).
    struct TWatcher : TSimMonitor {
        TRunSession* Session = nullptr;
        std::uint64_t StopAfter = 0;
        std::uint64_t Passes = 0;
        void Departed(const TCustQueueObj&, double) override {
            ++Passes;
            if (Passes == StopAfter) Session->Stop();
            Session->KeepStopping();
        }
    } Watcher;
    Watcher.Session = &Session;
    Session.AddMonitor(Watcher);
    Watcher.StopAfter = 1000;
    Session.Run(1e12);
    ASSERT_TRUE(Session.Statistics().Stopped());
    ASSERT_LT(Sim.SimTime, 1e12);

    Watcher.StopAfter = 0;
    Watcher.Passes = 0;
    Session.Run(10000);
    EXPECT_GT(Watcher.Passes, 8000u);
    EXPECT_FALSE(Session.StopRequested());
    EXPECT_FALSE(Session.Statistics().Stopped());
    EXPECT_EQ(Session.Statistics().CoveredLength(), 10000);
    Session.RemoveMonitor(Watcher);
}

TEST(Replications, AReplicationStoppedDuringItsRunGivesNoFigures) {
    // M/M/1 replications; the third one built stops them all after some jobs. Only whole runs
    // are measured, and a stopped one leaves its place empty.
    for (const int Threads : {1, 3}) {
        TReplicationStop Stop;
        TReplicationPlan Plan;
        Plan.Count = 6;
        Plan.Threads = Threads;
        Plan.BaseSeed = 5;
        Plan.RunLength = 2000;
        Plan.Stop = &Stop;
        // Stops the replication it listens to, and so all of them, once it has seen enough.
        struct TStopper : TSimMonitor {
            TReplicationStop* Stop = nullptr;
            int Departures = 0;
            void Departed(const TCustQueueObj&, double) override {
                if (++Departures == 300) Stop->StopAll();
            }
        };
        std::vector<std::unique_ptr<TStopper>> Stoppers;
        std::atomic<int> Built = 0;
        std::mutex Lock;
        const int Stopping = 2;
        const auto Build = [&](TSim& Sim) {
            Sim.AddClass(std::make_unique<TCustomerClass>("A", "A", TDistKind::Exponential, 1.0, 0,
                                                          1e9, 0, 0, 0));
            auto Server = std::make_unique<TServer>(1, "S");
            Server->AddLine("A", TDistKind::Exponential, 0.8, 0, 0, "Time first");
            Sim.AddServer(std::move(Server));
            // With several threads the others may be anywhere; with one they have finished.
            if (Built++ != Stopping) return;
            const std::lock_guard<std::mutex> Guard(Lock);
            Stoppers.push_back(std::make_unique<TStopper>());
            Stoppers.back()->Stop = &Stop;
            Sim.Subscribe(*Stoppers.back());
        };
        std::vector<int> Measured;
        const auto Runs = RunReplications(
            Plan, Build, AfterRun([&](TRunSession& Session, int Index, TReplicationFigures&) {
                // Only whole runs are measured.
                const TRunStatistics& Statistics = Session.Statistics();
                EXPECT_EQ(Statistics.CoveredLength(), Plan.RunLength) << "replication " << Index;
                EXPECT_FALSE(Statistics.Stopped()) << "replication " << Index;
                const std::lock_guard<std::mutex> Guard(Lock);
                Measured.push_back(Index);
            }));
        ASSERT_EQ(Runs.size(), 6u);
        ASSERT_TRUE(Stop.Requested());
        int Given = 0;
        for (const auto& Run : Runs) Given += Run.has_value();
        EXPECT_EQ(Given, static_cast<int>(Measured.size())) << Threads << " threads";
        if (Threads == 1) {
            EXPECT_EQ(Measured, (std::vector<int>{0, 1}));
            for (int I = Stopping; I < 6; ++I) EXPECT_FALSE(Runs[I].has_value()) << I;
        }
    }
}

TEST(Replications, APrecisionStudysNextBatchIsWhatIsStillMissing) {
    // Ten or twenty values, half of them 9, half 11: mean 10, and a half-width of
    // t(n-1) * s / sqrt(n) worked out by hand. The replications needed are 1.1 n (h / a)^2
    // for an allowed half-width a = Target * 10; the batch is those not yet run, at least ten,
    // never past Most.
    const std::vector<double> Ten = {9, 11, 9, 11, 9, 11, 9, 11, 9, 11};
    std::vector<double> Twenty = Ten;
    Twenty.insert(Twenty.end(), Ten.begin(), Ten.end());
    const std::vector<double> Same(10, 10.0);
    const struct {
        const std::vector<double>* Values;
        double Target;
        int Most;
        int Batch;
    } Cases[] = {
        {nullptr, 0.02, 1000, 10},                            // none yet: ten
        {nullptr, 0.02, 4, 4},      {&Ten, 0.02, 1000, 147},  // h = 0.754067: 157 needed, 147 more
        {&Ten, 0.02, 100, 90},                                // up to Most
        {&Ten, 0.0718, 1000, 10},    // 13 needed: three more, but at least ten
        {&Ten, 0.0755, 1000, 0},     // within the target
        {&Ten, 0.02, 10, 0},         // Most reached
        {&Twenty, 0.02, 1000, 107},  // h = 0.480167: 127 needed, 107 more
        {&Same, 0.001, 1000, 0},     // no spread at all
    };
    const std::vector<double> None;
    for (const auto& Case : Cases) {
        const std::vector<double>& Values = Case.Values ? *Case.Values : None;
        EXPECT_EQ(NextPrecisionBatch(Values, Case.Target, Case.Most), Case.Batch)
            << Values.size() << " values, target " << Case.Target << ", most " << Case.Most;
    }
    EXPECT_NEAR(MeanWithCI(Ten).HalfWidth, 0.754067, 1e-6);
    EXPECT_NEAR(MeanWithCI(Twenty).HalfWidth, 0.480167, 1e-6);
}

}  // namespace
