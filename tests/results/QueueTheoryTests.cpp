// Which cases the theory answers (a table of cases that do and do not qualify), its figures
// against known values, and the simulated side a run collects for it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "results/QueueTheory.h"
#include "results/RunCollector.h"
#include "results/ServiceLevels.h"

namespace {

// One service line for AddServer below. The members stand in the order the tables write them, so
// {"A", TDistKind::Gamma, 0.5, 2} is a gamma service time of mean 0.5 with a CV of 2.
struct TLine {
    std::string Letter;
    TDistKind Dist;
    double Mean;
    // Left at 0 by the rows whose distribution needs no separate spread; the gamma,
    // hyperexponential and lognormal lines set it.
    double CV = 0;
};

// One row of the table below. Build receives an empty TSim and adds the whole model to it, so a
// row depends on no other row; Name appears in the failure message.
struct TTheoryCaseRow {
    const char* Name;
    TTheoryKind Expected;
    std::function<void(TSim&)> Build;
};

// The defaults give a class that qualifies: exponential interarrival times of mean 1, so a rate of
// 1, and a maximum wait of 1e9, far beyond the run lengths used here. A test then changes just the
// property it is about.
void AddClass(TSim& Sim, const std::string& Letter, TDistKind Dist = TDistKind::Exponential,
              double Mean = 1.0, double MaxWait = 1e9) {
    Sim.AddClass(
        std::make_unique<TCustomerClass>(Letter, "Jobs", Dist, Mean, 0.0, MaxWait, 0.0, 0.0, 0.0));
}

// Servers are numbered from 1 in the order added, since the number is the count of servers already
// in Sim plus one. Sim takes ownership of the server, so a test that changes it afterwards reaches
// it through Sim.Servers.back().
void AddServer(TSim& Sim, const std::vector<TLine>& Lines) {
    auto Server = std::make_unique<TServer>(static_cast<int>(Sim.Servers.size()) + 1, "S");
    for (const TLine& Line : Lines)
        Server->AddLine(Line.Letter, Line.Dist, Line.Mean, 0, 0, "Time first", Line.CV);
    Sim.AddServer(std::move(Server));
}

constexpr TDistKind Exp = TDistKind::Exponential;

// The theory case is derived from the model and the run length passed in; no simulation is run
// here. Rows that expect None are built to break one condition while the rest still hold, so a
// failure points at the condition named in the row.
TEST(QueueTheory, QualifiesExactlyWhenTheModelIsOneTheTheoryDescribes) {
    const double RunLength = 1000;
    const std::vector<TTheoryCaseRow> Cases = {
        {"M/M/1", TTheoryKind::ErlangC,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", Exp, 0.5}});
         }},
        {"M/M/3", TTheoryKind::ErlangC,
         [](TSim& S) {
             AddClass(S, "A");
             // Rate 1 times mean 2.0 is a load of 2, which would swamp one server but is two
             // thirds of what three can do. The row therefore also shows that the load is judged
             // over all the servers together.
             for (int I = 0; I < 3; ++I) AddServer(S, {{"A", Exp, 2.0}});
         }},
        {"a line letter in the other case", TTheoryKind::ErlangC,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"a", Exp, 0.5}});
         }},
        {"M/D/1", TTheoryKind::PollaczekKhinchine,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", TDistKind::Constant, 0.5}});
         }},
        {"M/U/1", TTheoryKind::PollaczekKhinchine,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", TDistKind::Uniform, 0.5}});
         }},
        {"M/G/1, gamma", TTheoryKind::PollaczekKhinchine,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", TDistKind::Gamma, 0.5, 2}});
         }},
        {"M/H2/1", TTheoryKind::PollaczekKhinchine,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", TDistKind::Hyperexponential, 0.5, 1.5}});
         }},
        {"two lognormal servers", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             // The same kind of line on one server would be an M/G/1 queue; the
             // Pollaczek-Khinchine formula holds for a single server, so the second one rules it
             // out.
             AddServer(S, {{"A", TDistKind::Lognormal, 0.5, 1}});
             AddServer(S, {{"A", TDistKind::Lognormal, 0.5, 1}});
         }},
        {"exponential patience, however long", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             // An exponential patience has no lower limit: some job may draw one shorter than the
             // run, however large the maximum wait of 1e9 is. The comparison with the run length
             // that serves for a fixed patience cannot settle this case.
             S.Classes.back()->PatienceDist = TDistKind::Exponential;
             AddServer(S, {{"A", Exp, 0.5}});
         }},
        {"two classes", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             AddClass(S, "B");
             // The two classes together load the server to 0.2 + 0.2 = 0.4, so overload is not
             // what keeps this case out.
             AddServer(S, {{"A", Exp, 0.2}, {"B", Exp, 0.2}});
         }},
        {"uniform arrivals", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A", TDistKind::Uniform);
             AddServer(S, {{"A", Exp, 0.5}});
         }},
        {"constant arrivals", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A", TDistKind::Constant);
             AddServer(S, {{"A", Exp, 0.5}});
         }},
        {"servers with different means", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", Exp, 1.0}});
             AddServer(S, {{"A", Exp, 0.5}});
         }},
        {"give-ups within the run", TTheoryKind::None,
         [](TSim& S) {
             // A maximum wait of 5 against a run of 1000: jobs may leave the line, which Erlang C
             // does not allow for.
             AddClass(S, "A", Exp, 1.0, 5.0);
             AddServer(S, {{"A", Exp, 0.5}});
         }},
        {"a second line for a class that never comes", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             // No class B exists, so the line would never be used, but its presence is enough to
             // rule the case out.
             AddServer(S, {{"A", Exp, 0.5}, {"B", Exp, 0.5}});
         }},
        {"a server for another class", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", Exp, 0.5}});
             AddServer(S, {{"B", Exp, 0.5}});
         }},
        {"two constant servers", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", TDistKind::Constant, 0.5}});
             AddServer(S, {{"A", TDistKind::Constant, 0.5}});
         }},
        {"mixed distributions", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", Exp, 0.5}});
             AddServer(S, {{"A", TDistKind::Constant, 0.5}});
         }},
        {"overloaded", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             // The load is exactly 1 here, not above it. The waiting line has no steady state at
             // that point already, so the limit itself must count as overloaded.
             AddServer(S, {{"A", Exp, 1.0}});
         }},
        {"no server", TTheoryKind::None, [](TSim& S) { AddClass(S, "A"); }},
        {"an arrival profile", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             S.Classes.back()->ProfileText = "0:0.5;1:1.5";
             // The text and the parsed profile are separate members, so the row sets both, as the
             // shifts row below does.
             S.Classes.back()->Profile.emplace(ParseProfile("0:0.5;1:1.5").Periods, 60);
             AddServer(S, {{"A", Exp, 0.5}});
         }},
        {"a server on shifts", TTheoryKind::None,
         [](TSim& S) {
             AddClass(S, "A");
             AddServer(S, {{"A", Exp, 0.5}});
             // The server is off duty between 1 and 2, so it is not available all the time as the
             // formulas assume.
             S.Servers.back()->ShiftsText = "0-1;2-24";
             S.Servers.back()->Shifts.emplace(ParseShifts("0-1;2-24").Periods, 60);
         }},
    };
    for (const TTheoryCaseRow& Row : Cases) {
        TSim Sim;
        Row.Build(Sim);
        EXPECT_EQ(TheoryCaseOf(Sim, RunLength).Kind, Row.Expected) << Row.Name;
    }
    // A maximum wait of exactly the run length lets nobody give up within it.
    TSim Edge;
    // TheoryCaseOf is asked twice about this one model. With a run length of 1000 the maximum wait
    // of 1000 is not below it and the case qualifies; with 1001 it is, and the case drops out.
    // This pins the comparison to the exact boundary.
    AddClass(Edge, "A", Exp, 1.0, RunLength);
    AddServer(Edge, {{"A", Exp, 0.5}});
    EXPECT_EQ(TheoryCaseOf(Edge, RunLength).Kind, TTheoryKind::ErlangC);
    EXPECT_EQ(TheoryCaseOf(Edge, RunLength + 1).Kind, TTheoryKind::None);
}

// Where only the jobs' patience keeps a case out, one line says so; where anything else does
// as well, nothing is said.
TEST(QueueTheory, SaysWhenOnlyPatienceKeepsTheTheoryOut) {
    TSim Impatient;
    AddClass(Impatient, "A", Exp, 1.0, 9999);
    AddServer(Impatient, {{"A", Exp, 0.5}});
    EXPECT_EQ(TheoryNote(TheoryCaseOf(Impatient, 20000)), "No theory: jobs may give up after 9999");
    // With the run as long as the maximum wait the theory applies, so there is nothing to explain.
    EXPECT_EQ(TheoryNote(TheoryCaseOf(Impatient, 9999)), "");
    TSim Half;
    AddClass(Half, "A", Exp, 1.0, 2.5);
    AddServer(Half, {{"A", Exp, 0.5}});
    // The settings have a decimal comma, so the 2.5 must come out as 2,5: the note follows the
    // user's format.
    EXPECT_EQ(TheoryNote(TheoryCaseOf(Half, 100), TFormatSettings{",", ".", ":"}),
              "No theory: jobs may give up after 2,5");
    TSim Overloaded;
    AddClass(Overloaded, "A", Exp, 1.0, 5);
    // A load of 2.0 keeps the theory out whatever the patience, so naming patience as the reason
    // would mislead.
    AddServer(Overloaded, {{"A", Exp, 2.0}});
    EXPECT_EQ(TheoryNote(TheoryCaseOf(Overloaded, 100)), "");
    TSim Profiled;
    AddClass(Profiled, "A", Exp, 1.0, 5);
    // Here the arrival profile is the second reason, and the note stays empty again.
    Profiled.Classes.back()->Profile.emplace(ParseProfile("0:1;8:2").Periods, 60);
    AddServer(Profiled, {{"A", Exp, 0.5}});
    EXPECT_EQ(TheoryNote(TheoryCaseOf(Profiled, 100)), "");
}

// The time averages the theory compares with are measured after the warm-up, as every other
// figure. Arrivals every 1 from time 1 at a server of 2 each: from time 1 on the server is never
// idle and the line grows; from 5 to 10 it holds 2, 3, 3, 4 and 4 jobs a unit each.
TEST(QueueTheory, TheTimeAveragesAreMeasuredAfterTheWarmUp) {
    TSim Sim;
    AddClass(Sim, "A", TDistKind::Constant, 1.0);
    AddServer(Sim, {{"A", TDistKind::Constant, 2.0}});
    Sim.FixedSeed = 1;
    TRunCollector Collector;
    // Set before the run starts. Without a warm-up the idle unit before the first arrival would
    // count, giving a utilisation of 0.9, and the short early line would pull the mean waiting
    // down to 20 / 10 = 2.
    Collector.SetWarmUp(5);
    Sim.Subscribe(Collector);
    Sim.Run(10);
    const TSimulatedFigures Figures = Collector.Simulated();
    EXPECT_DOUBLE_EQ(Figures.Utilisation, 1.0);
    // The jobs waiting add up to 2 + 3 + 3 + 4 + 4 = 16 over the five units measured.
    EXPECT_DOUBLE_EQ(Figures.MeanWaiting, 16.0 / 5);
}

TEST(QueueTheory, AVariableServiceTimeGivesItsVarianceFromTheCV) {
    TSim Sim;
    // One arrival every 2 on average against a mean service of 1.5 is a load of 0.75, so the case
    // qualifies and gets a variance.
    AddClass(Sim, "A", Exp, 2.0);
    AddServer(Sim, {{"A", TDistKind::Lognormal, 1.5, 2}});
    const TTheoryCase Case = TheoryCaseOf(Sim, 1000);
    EXPECT_EQ(Case.Model, "M/G/1");
    EXPECT_DOUBLE_EQ(Case.ServiceVariance, 9.0);  // (2 x 1.5)^2
}

// ErlangC takes the number of servers and the offered load, which is the arrival rate times the
// mean service time. For 2 servers at 1.6 the load per server is r = 0.8 and the result 2 x 0.8^2
// / 1.8 = 0.7111.
TEST(QueueTheory, ErlangCAgainstKnownFigures) {
    EXPECT_NEAR(ErlangC(1, 0.9), 0.9, 1e-12);  // M/M/1: P(wait) = rho
    EXPECT_NEAR(ErlangC(2, 1.6), 0.7111111111, 1e-9);
    EXPECT_NEAR(ErlangC(5, 4.0), 0.5541, 1e-4);
    // A call centre of 10 agents at 8 Erlang: P(wait) 0.4092.
    EXPECT_NEAR(ErlangC(10, 8.0), 0.4092, 1e-4);
    // M/M/2, lambda 1.6, mean 1: Wq = C / (c mu - lambda) = 0.7111 / 0.4, Lq = 1.6 Wq.
    const TErlangCFigures F = ErlangCFigures(2, 1.6, 1.0);
    EXPECT_NEAR(F.MeanWait, 1.7777777778, 1e-9);
    EXPECT_NEAR(F.MeanWaiting, 2.8444444444, 1e-9);
    EXPECT_NEAR(F.Utilisation, 0.8, 1e-12);
    // M/D/1 at rho 0.8: Wq = rho / (2 mu (1 - rho)) = 2; M/U/1 on (0, 2]: Var 1/3.
    EXPECT_NEAR(PollaczekKhinchine(0.8, 1, 0), 2.0, 1e-12);
    // The arguments are arrival rate, mean and variance of the service time. The mean square is 1
    // + 1/3 = 4/3, and the divisor is 2 x (1 - 0.8) = 0.4.
    EXPECT_NEAR(PollaczekKhinchine(0.8, 1, 1.0 / 3), 0.8 * (4.0 / 3) / 0.4, 1e-12);
}

// Checks theory and simulation against each other. Interarrival times of mean 1 / 1.6 at two
// servers of mean 1 give a load of 0.8 each, and about 320,000 jobs arrive, enough for the
// averages to settle. The fixed seed keeps the outcome the same from one test run to the next.
TEST(QueueTheory, TheoryRowsBesideALongRun) {
    TSim Sim;
    AddClass(Sim, "A", Exp, 1 / 1.6);
    AddServer(Sim, {{"A", Exp, 1.0}});
    AddServer(Sim, {{"A", Exp, 1.0}});
    Sim.FixedSeed = 9;
    TRunCollector Collector;
    Sim.Subscribe(Collector);
    Sim.Run(200000);
    const TTheoryCase& Case = Collector.Theory();
    ASSERT_EQ(Case.Kind, TTheoryKind::ErlangC);
    EXPECT_EQ(Case.Model, "M/M/2");
    const auto Rows = TheoryRows(Case, Collector.Simulated());
    ASSERT_EQ(Rows.size(), 4u);
    EXPECT_EQ(Rows[0].Figure, "Probability of waiting");
    // The difference may have either sign, so its size is what is limited.
    for (const TTheoryRow& Row : Rows) EXPECT_LT(std::abs(Row.Difference()), 0.05) << Row.Figure;

    // No theory, no rows.
    EXPECT_TRUE(TheoryRows(TTheoryCase{}, Collector.Simulated()).empty());
}

}  // namespace
