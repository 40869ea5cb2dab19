// The theory beside a run, from the model to its figures: for every case the theory answers,
// the figures TheoryRows gives for a model built as a case builds it, against values worked out
// here by hand from the textbook formulas; and long runs whose measured mean wait agrees with
// the product's own theory row.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "results/QueueTheory.h"
#include "results/RunCollector.h"

namespace {

struct TTheoryModel {
    const char* Model;
    double Lambda;
    int Servers;
    TDistKind Dist;
    double Mean;
    double Bound;
    double CV;
    // Probability of waiting, mean wait, mean number waiting, utilisation (Erlang C), or the
    // mean wait alone (Pollaczek-Khinchine: lambda E[S^2] / (2 (1 - rho))).
    std::vector<double> Figures;
};

void Build(TSim& Sim, const TTheoryModel& M) {
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Jobs", TDistKind::Exponential, 1 / M.Lambda,
                                                  0.0, 1e18, 0.0, 0.0, 0.0));
    for (int S = 1; S <= M.Servers; ++S) {
        auto Server = std::make_unique<TServer>(S, "S");
        Server->AddLine("A", M.Dist, M.Mean, M.Bound, 0, "Time first", M.CV);
        Sim.AddServer(std::move(Server));
    }
}

const TTheoryModel Models[] = {
    // a = 0.8: C = rho; Wq = rho / (mu - lambda) = 4; Lq = lambda Wq.
    {"M/M/1", 0.8, 1, TDistKind::Exponential, 1, 0, 0, {0.8, 4, 3.2, 0.8}},
    // a = 1.6: (a^2/2! x 2/0.4) / (1 + a + 6.4) = 6.4 / 9 ; Wq = C / 0.4.
    {"M/M/2",
     1.6,
     2,
     TDistKind::Exponential,
     1,
     0,
     0,
     {6.4 / 9, 6.4 / 9 / 0.4, 1.6 * 6.4 / 9 / 0.4, 0.8}},
    // a = 2.4: a^3/3! x 3/0.6 = 11.52 over 1 + 2.4 + 2.88 + 11.52; Wq = C / 0.6.
    {"M/M/3",
     2.4,
     3,
     TDistKind::Exponential,
     1,
     0,
     0,
     {11.52 / 17.8, 11.52 / 17.8 / 0.6, 2.4 * 11.52 / 17.8 / 0.6, 0.8}},
    // Means of 2 each, lambda 0.5 per server-mean: rho 0.5 with 4 servers of mean 2 at a = 2:
    // (2^4/4! x 4/2) / (1 + 2 + 2 + 4/3 + 4/3) = (4/3) / (23/3) = 4/23; Wq = C / (4/2 - 1).
    {"M/M/4", 1, 4, TDistKind::Exponential, 2, 0, 0, {4.0 / 23, 4.0 / 23, 4.0 / 23, 0.5}},
    // E[S^2] = 1.
    {"M/D/1", 0.8, 1, TDistKind::Constant, 1, 0, 0, {0.8 * 1 / 0.4}},
    // S on (0, 2]: E[S^2] = 1 + 4/12.
    {"M/U/1", 0.8, 1, TDistKind::Uniform, 1, 0, 0, {0.8 * (1 + 4.0 / 12) / 0.4}},
    // S on (0.5, 1.5]: E[S^2] = 1 + 1/12.
    {"M/U/1", 0.8, 1, TDistKind::Uniform, 1, 0.5, 0, {0.8 * (1 + 1.0 / 12) / 0.4}},
    // S on (0, 4], rho 0.5: E[S^2] = 4 + 16/12.
    {"M/U/1", 0.25, 1, TDistKind::Uniform, 2, 0, 0, {0.25 * (4 + 16.0 / 12) / 1.0}},
    // Mean 1.5, CV 2: Var 9, E[S^2] = 11.25, rho 0.75.
    {"M/G/1", 0.5, 1, TDistKind::Lognormal, 1.5, 0, 2, {0.5 * 11.25 / 0.5}},
    // Mean 1, CV 0.5: E[S^2] = 1.25.
    {"M/G/1", 0.8, 1, TDistKind::Gamma, 1, 0, 0.5, {0.8 * 1.25 / 0.4}},
    // Mean 1, CV 2: E[S^2] = 5, rho 0.5.
    {"M/H2/1", 0.5, 1, TDistKind::Hyperexponential, 1, 0, 2, {0.5 * 5 / 1.0}},
};

TEST(TheoryFigures, EachCaseTheTheoryAnswersGivesTheTextbookFigures) {
    for (const TTheoryModel& M : Models) {
        TSim Sim;
        Build(Sim, M);
        const TTheoryCase Case = TheoryCaseOf(Sim, 1000);
        EXPECT_EQ(Case.Model, M.Model);
        const std::vector<TTheoryRow> Rows = TheoryRows(Case, TSimulatedFigures{});
        ASSERT_EQ(Rows.size(), M.Figures.size()) << M.Model;
        for (std::size_t I = 0; I < Rows.size(); ++I)
            EXPECT_NEAR(Rows[I].Theory, M.Figures[I], 1e-9 * M.Figures[I])
                << M.Model << " bound " << M.Bound << ": " << Rows[I].Figure;
    }
}

TEST(TheoryFigures, ALongRunAgreesWithTheTheoryRowBesideIt) {
    // The run and the row come from the same model: a slip in either (a variance off by a
    // factor, a bound left out) shows as a difference far beyond the run's own noise, which at
    // a load of 0.7 over 300,000 time units is a few percent.
    for (const auto& [Dist, Bound, CV] : {std::tuple{TDistKind::Uniform, 0.0, 0.0},
                                          {TDistKind::Uniform, 0.6, 0.0},
                                          {TDistKind::Gamma, 0.0, 1.5}}) {
        TSim Sim;
        Build(Sim, {"", 0.7, 1, Dist, 1, Bound, CV, {}});
        Sim.FixedSeed = 21;
        TRunCollector Collector;
        Sim.Subscribe(Collector);
        Sim.Run(300000);
        const auto Rows = TheoryRows(Collector.Theory(), Collector.Simulated());
        ASSERT_EQ(Rows.size(), 1u);
        EXPECT_LT(std::abs(Rows[0].Difference()), 0.08)
            << Collector.Theory().Model << " bound " << Bound << " CV " << CV << ": theory "
            << Rows[0].Theory << ", run " << Rows[0].Simulated;
    }
}

}  // namespace
