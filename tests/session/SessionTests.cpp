// The run session both programs use: what it refuses and with which message, that a seed makes
// a run repeatable, that a caller's monitors and the finished hook are served, and that a stop
// from another thread ends the run with results over the time simulated.
#include <gtest/gtest.h>

#include <thread>

#include "CaseFixtures.h"
#include "results/ResultTables.h"
#include "session/RunSession.h"

namespace {

TEST(RunSession, RefusesAsTheRunCommandDoes) {
    TSim Sim;
    TRunSession Session(Sim);
    TCaseTables Empty;
    EXPECT_EQ(Session.Prepare(Empty.Custgrid, Empty.Servergrid, 3, TFormatSettings{}),
              "At least one Customer Class and one Server must be defined");

    TCaseTables NoServer;
    NoServer.Class({"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    EXPECT_EQ(Session.Prepare(NoServer.Custgrid, NoServer.Servergrid, 3, TFormatSettings{}),
              NoClassOrServerText);

    // The row at fault comes before the missing server: the line without a class is left out
    // of the model and would otherwise read as "no server".
    TCaseTables NoClassLine;
    NoClassLine.Class({"A", "", "Exponential", "2", "", "9999", "0", "0", "0"});
    NoClassLine.Line({"1", "S", "", "Exponential", "1", "", "0", "Time first"});
    EXPECT_NE(Session.Prepare(NoClassLine.Custgrid, NoClassLine.Servergrid, 3, TFormatSettings{})
                  .find("row 1 of the Servers table has no class"),
              std::string::npos);

    TCaseTables BadCell = ProposedCase();
    BadCell.Custgrid.SetCell(CustCol::MaxWait, 2, "abc");
    try {
        (void)Session.Prepare(BadCell.Custgrid, BadCell.Servergrid, 3, TFormatSettings{});
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& Error) {
        EXPECT_STREQ(Error.what(),
                     "'abc' is not a valid floating point value: row 1 of the "
                     "Customer/Job Classes table, column \"Max wait time\".");
    }

    TCaseTables Good = ProposedCase();
    EXPECT_EQ(Session.Prepare(Good.Custgrid, Good.Servergrid, 3, TFormatSettings{}), "");
    EXPECT_EQ(Sim.UnitSeconds, 60);
}

// The one door into a run: a request with every fault is refused for the first in one fixed
// order, whoever asks; putting that one right shows the next. What the request gives takes the
// place of the texts.
TEST(RunSession, TheDoorRefusesTheFirstFaultInOneOrder) {
    struct TFaults {
        bool Case, Length, Seed, WarmUp, Guard;
    };
    using TPart = TRunRefusal::TPart;
    const struct {
        TFaults Faults;
        TPart Part;
        const char* Says;
    } Steps[] = {
        {{true, true, true, true, true}, TPart::Case, "time between arrivals"},
        {{false, true, true, true, true}, TPart::RunLength, "'8 hours'"},
        {{false, false, true, true, true}, TPart::Study, "the Seed box"},
        {{false, false, false, true, true}, TPart::Study, "the Warm-up box"},
        {{false, false, false, false, true}, TPart::Guard, "memory"},
        {{false, false, false, false, false}, TPart::None, ""},
    };
    for (const auto& Step : Steps) {
        const TFaults& F = Step.Faults;
        TCaseTables Tables = ProposedCase();
        if (F.Case) Tables.Custgrid.SetCell(CustCol::MeanInterarrival, 2, "0");
        TRunRequest Request;
        Request.Custgrid = &Tables.Custgrid;
        Request.Servergrid = &Tables.Servergrid;
        Request.UnitsIndex = 3;
        Request.Settings = TFormatSettings{};
        Request.RunLengthText = F.Length ? "8 hours" : F.Guard ? "1e15" : "100";
        Request.SeedText = F.Seed ? "x" : "5";
        Request.WarmUpText = F.WarmUp ? "1e16" : "10";
        Request.KeepDetails = true;
        TSim Sim;
        TRunSession Session(Sim);
        const TRunRefusal Refusal = Session.Check(Request);
        EXPECT_EQ(Refusal.Part, Step.Part) << Refusal.Text;
        EXPECT_NE(Refusal.Text.find(Step.Says), std::string::npos) << Refusal.Text;
        if (Step.Part != TPart::None) continue;
        const TAcceptedRun& Accepted = Session.Accepted();
        EXPECT_EQ(Accepted.RunLength, 100);
        EXPECT_EQ(Accepted.Study.Seed, 5u);
        EXPECT_EQ(Accepted.Study.WarmUp, 10);
        EXPECT_EQ(Session.WarmUp, 10);

        // The request's own settings, where given, before the texts'.
        Request.RunLength = 50;
        Request.Seed = 9;
        Request.WarmUp = 20;
        Request.Replications = 3;
        ASSERT_FALSE(Session.Check(Request));
        EXPECT_EQ(Session.Accepted().RunLength, 50);
        EXPECT_EQ(Session.Accepted().Study.Seed, 9u);
        EXPECT_EQ(Session.Accepted().Study.WarmUp, 20);
        EXPECT_EQ(Session.Accepted().Study.Replications, 3);
        EXPECT_EQ(Session.Accepted().Texts.Seed, 5u);
    }
}

// Counts what a caller's monitor hears.
struct TCounting : TSimMonitor {
    int Starts = 0, Ends = 0, Departures = 0, GiveUps = 0;
    void RunStarted(const TSim&) override { ++Starts; }
    void RunEnded(const TSim&) override { ++Ends; }
    void Departed(const TCustQueueObj&, double) override { ++Departures; }
    void GaveUp(const TCustQueueObj&, double) override { ++GiveUps; }
};

TEST(RunSession, ASeedRepeatsTheRunAndCallersHearEveryEvent) {
    TCaseTables Tables = ProposedCase();
    auto RunOnce = [&](TCounting& Counting, int& Hooked) {
        TSim Sim;
        TRunSession Session(Sim);
        EXPECT_EQ(Session.Prepare(Tables.Custgrid, Tables.Servergrid, 3, TFormatSettings{}), "");
        Session.Seed = 11;
        Session.AddMonitor(Counting);
        Session.OnRunFinished = [&](TRunSession& Finished) {
            ++Hooked;
            EXPECT_FALSE(Finished.Running());
        };
        Session.Run(5000);
        TResultTables Tables;
        Tables.ShowResults(Session.Statistics());
        EXPECT_EQ(Session.Statistics().FinishedJobs(),
                  static_cast<std::size_t>(Counting.Departures + Counting.GiveUps));
        return Tables.GeneralSumryGrid.Row(4);
    };
    TCounting First, Second;
    int Hooked = 0;
    const TTextRow A = RunOnce(First, Hooked);
    const TTextRow B = RunOnce(Second, Hooked);
    EXPECT_EQ(A, B);
    EXPECT_EQ(First.Departures, Second.Departures);
    EXPECT_GT(First.Departures, 1000);
    EXPECT_EQ(First.Starts, 1);
    EXPECT_EQ(First.Ends, 1);
    EXPECT_EQ(Hooked, 2);
}

TEST(RunSession, AStopFromAnotherThreadGivesResultsOverTheTimeSimulated) {
    TCaseTables Tables;
    Tables.Class({"A", "", "Exponential", "1", "", "9999", "0", "0", "0"});
    Tables.Line({"1", "S", "A", "Exponential", "0.9", "", "2", "Time first"});
    TSim Sim;
    TRunSession Session(Sim);
    ASSERT_EQ(Session.Prepare(Tables.Custgrid, Tables.Servergrid, 3, TFormatSettings{}), "");
    std::jthread Stopper([&] {
        while (Session.Statistics().FinishedSoFar() < 20000) std::this_thread::yield();
        Session.Stop();
    });
    Session.Run(1e12);
    Stopper.join();
    const TRunStatistics& Statistics = Session.Statistics();
    ASSERT_TRUE(Statistics.Stopped());
    EXPECT_LT(Sim.SimTime, 1e6);
    EXPECT_EQ(Statistics.CoveredLength(), Sim.SimTime);
    // The server is charged for the time simulated, not for the run length.
    const TGeneralSums Sums = Statistics.GeneralSums();
    EXPECT_DOUBLE_EQ(Sums.ServerCost, 2 * Sim.SimTime);
    EXPECT_NEAR(Sums.Process / Sums.Length, 0.9, 0.05);
    TResultTables Results;
    Results.ShowResults(Session.Statistics(), TFormatSettings{});
    EXPECT_EQ(Results.RunNote.rfind("Stopped at ", 0), 0u);
    EXPECT_EQ(Results.RunNote.substr(Results.RunNote.size() - 8), " of 1E12") << Results.RunNote;
}

}  // namespace

namespace {

// Two agents of one server run as two servers of identical lines would, and the server summary
// shows them as one row: jobs and busy time together, utilisation per agent, and their count.
TEST(RunSession, AServerOfTwoAgentsRunsAsTwoServersAndShowsAsOneRow) {
    TCaseTables Agents;
    Agents.Class({"A", "", "Exponential", "1", "", "9999", "0", "0", "0"});
    Agents.Line({"1", "Desk", "A", "Exponential", "1.5", "", "2", "Time first", "", "2"});
    TCaseTables Separate;
    Separate.Class({"A", "", "Exponential", "1", "", "9999", "0", "0", "0"});
    Separate.Line({"1", "Desk", "A", "Exponential", "1.5", "", "2", "Time first"});
    Separate.Line({"2", "Desk", "A", "Exponential", "1.5", "", "2", "Time first"});
    std::vector<TTextRows> Summaries;
    std::vector<TTextRow> Servers;
    for (const TCaseTables* Case : {&Agents, &Separate}) {
        TSim Sim;
        TRunSession Session(Sim);
        ASSERT_EQ(Session.Prepare(Case->Custgrid, Case->Servergrid, 3, TFormatSettings{}), "");
        Session.Seed = 11;
        Session.Run(5000);
        TResultTables Tables;
        Tables.ShowResults(Session.Statistics(), TFormatSettings{});
        TTextRows General;
        for (int Row = 0; Row < Tables.GeneralSumryGrid.RowCount(); ++Row)
            General.push_back(Tables.GeneralSumryGrid.Row(Row));
        Summaries.push_back(General);
        if (Case == &Agents) {
            ASSERT_EQ(Tables.ServerSumryGrid.RowCount(), 2);
            EXPECT_EQ(Tables.ServerSumryGrid.Row(0).back(), "Agents");
            Servers.push_back(Tables.ServerSumryGrid.Row(1));
        }
    }
    EXPECT_EQ(Summaries[0], Summaries[1]);  // the server cost counts both agents as well
    ASSERT_EQ(Servers[0].size(), 6u);
    EXPECT_EQ(Servers[0][0], "1");
    EXPECT_EQ(Servers[0][5], "2");
    // Load 1.5 over two agents: each is busy about three quarters of the time.
    const double Utilisation = std::stod(Servers[0][4]);
    EXPECT_NEAR(Utilisation, 75, 3);
}

}  // namespace

namespace {

// On shifts, a server's time on duty is that of all its agents together, and its utilisation
// busy time over it: the same as two servers on the same shifts.
TEST(RunSession, AgentsOnShiftsAreOnDutySideBySide) {
    TCaseTables Case;
    Case.Class({"A", "", "Exponential", "0.5", "", "9999", "0", "0", "0"});
    Case.Line({"1", "Desk", "A", "Exponential", "0.8", "", "2", "Time first", "0-12", "2"});
    TSim Sim;
    TRunSession Session(Sim);
    ASSERT_EQ(Session.Prepare(Case.Custgrid, Case.Servergrid, 2, TFormatSettings{}), "");
    Session.Seed = 5;
    Session.Run(48);
    TResultTables Tables;
    Tables.ShowResults(Session.Statistics(), TFormatSettings{});
    ASSERT_EQ(Tables.ServerSumryGrid.Row(0), (TTextRow{"Server #", "Class", "Jobs", "Busy Time",
                                                       "Utilization", "On duty", "Agents"}));
    const TTextRow Row = Tables.ServerSumryGrid.Row(1);
    const double Busy = std::stod(Row[3]);
    const double OnDuty = std::stod(Row[5]);
    // Two agents, twelve hours a day for two days, and some overtime at each day's end.
    EXPECT_GE(OnDuty, 48);
    EXPECT_LT(OnDuty, 60);
    EXPECT_NEAR(std::stod(Row[4]), Busy / OnDuty * 100, 0.5);  // of texts with one decimal
    EXPECT_EQ(Row[6], "2");
}

}  // namespace
