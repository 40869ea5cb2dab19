#include "tests/validation/ValidationCases.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "case/ProfileText.h"
#include "results/reference/RecordTables.h"
#include "session/RunSession.h"
#include "session/SummaryNumbers.h"

namespace {

constexpr double NoGiveUp = 1e18;  // a maximum wait no job reaches

// One class of exponential arrivals and Servers servers with the given service distribution
// (and its CV, for the kinds that take one).
TModelBuilder SingleClass(double Lambda, int Servers, TDistKind Service, double MeanService,
                          double ServiceCV = 0) {
    return [=](TSim& Sim) {
        Sim.AddClass(std::make_unique<TCustomerClass>("A", "Jobs", TDistKind::Exponential,
                                                      1 / Lambda, 0, NoGiveUp, 0, 0, 0));
        for (int Nbr = 1; Nbr <= Servers; ++Nbr) {
            auto Server = std::make_unique<TServer>(Nbr, "Server");
            Server->AddLine("A", Service, MeanService, 0, 0, "Time first", ServiceCV);
            Sim.AddServer(std::move(Server));
        }
    };
}

// Jobs of the letter (all jobs for an empty letter) that arrived in the window.
template <class F>
void ForJobsIn(const TSim& Sim, const TWindow& Window, const std::string& Letter, F&& Action) {
    for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
        if (Job->ArrivalTime < Window.From || Job->ArrivalTime >= Window.To) continue;
        if (!Letter.empty() && Job->JobClass->Letter != Letter) continue;
        Action(*Job);
    }
}

TValidationMeasure MeanWait(double Theory, const std::string& Letter = "") {
    return {Letter.empty() ? "mean wait Wq" : "mean wait Wq of class " + Letter, Theory,
            [Letter](const TSim& Sim, const TWindow& Window) {
                double Sum = 0;
                double Count = 0;
                ForJobsIn(Sim, Window, Letter, [&](const TCustQueueObj& Job) {
                    Sum += Job.WaitTime;
                    ++Count;
                });
                return Count > 0 ? Sum / Count : std::nan("");
            }};
}

TValidationMeasure WaitProbability(double Theory) {
    return {"probability of waiting", Theory, [](const TSim& Sim, const TWindow& Window) {
                double Waited = 0;
                double Count = 0;
                ForJobsIn(Sim, Window, "", [&](const TCustQueueObj& Job) {
                    Waited += Job.WaitTime > 0 ? 1 : 0;
                    ++Count;
                });
                return Count > 0 ? Waited / Count : std::nan("");
            }};
}

TValidationMeasure GiveUpProbability(double Theory) {
    return {"probability of giving up", Theory, [](const TSim& Sim, const TWindow& Window) {
                double GaveUp = 0;
                double Count = 0;
                ForJobsIn(Sim, Window, "", [&](const TCustQueueObj& Job) {
                    GaveUp += Job.EventKind == TEventKind::MaxWaitExceeded ? 1 : 0;
                    ++Count;
                });
                return Count > 0 ? GaveUp / Count : std::nan("");
            }};
}

// Share of the window's time the servers spent serving, over all servers.
TValidationMeasure Utilisation(double Theory) {
    return {"utilisation rho", Theory, [](const TSim& Sim, const TWindow& Window) {
                double Busy = 0;
                for (const TCustQueueObj* Job : Sim.DoneQueue.Ordered()) {
                    if (Job->EventKind != TEventKind::Departure) continue;
                    const double Start = Job->ArrivalTime + Job->WaitTime;
                    const double End = Start + Job->ProcessTime;
                    Busy += std::max(0.0, std::min(End, Window.To) - std::max(Start, Window.From));
                }
                return Busy / (static_cast<double>(Sim.Servers.size()) * (Window.To - Window.From));
            }};
}

// A figure of the general summary (row Row) over the whole run, as the result tables show it.
TValidationMeasure TableFigure(int Row, double Theory) {
    return {std::string("table: ") + GeneralSummaryLabels[static_cast<std::size_t>(Row)], Theory,
            [Row](const TSim& Sim, const TWindow&) {
                return GeneralSummaryNumbers(GeneralSumsOf(Sim))[static_cast<std::size_t>(Row)];
            }};
}

// The server summary's utilisation of the one server, in percent.
TValidationMeasure TableUtilisation(double Theory) {
    return {"table: utilization of server 1 (%)", Theory, [](const TSim& Sim, const TWindow&) {
                return ServerUtilisations(Sim, TallyServers(Sim)).at(0).Percent;
            }};
}

TValidationCase MakeCase(std::string Name, std::string Formula, TModelBuilder Build,
                         int Replications, double RunLength, double WarmUp, double Tail,
                         std::vector<TValidationMeasure> Measures, double Scale,
                         int MinReplications = 4) {
    TValidationCase Case;
    Case.Name = std::move(Name);
    Case.Formula = std::move(Formula);
    Case.Build = std::move(Build);
    Case.Replications =
        std::max(MinReplications, static_cast<int>(std::lround(Replications * std::sqrt(Scale))));
    Case.RunLength = RunLength * std::sqrt(Scale);
    Case.Window = {WarmUp, Case.RunLength - Tail};
    Case.Measures = std::move(Measures);
    return Case;
}

}  // namespace

TErlangA ErlangA(int C, double Lambda, double Mu, double Theta) {
    // The number in the system is a birth-death chain: births at Lambda, deaths at n Mu up to C
    // and at C Mu + (n - C) Theta above, where the waiting jobs give up. Its weights, summed
    // until they no longer count, give the mean number waiting; by Little, the mean wait, and
    // the rate of giving up Theta E[Q] over the arrival rate, the share of jobs that give up.
    double Weight = 1;  // of state n, relative to state 0
    double Total = 0;
    double Waiting = 0;
    for (int N = 0; N < 100000; ++N) {
        Total += Weight;
        if (N > C) Waiting += (N - C) * Weight;
        const double Death = N + 1 <= C ? (N + 1) * Mu : C * Mu + (N + 1 - C) * Theta;
        Weight *= Lambda / Death;
        if (N > C && Weight < 1e-18 * Total) break;
    }
    const double MeanQueue = Waiting / Total;
    return {Theta * MeanQueue / Lambda, MeanQueue / Lambda};
}

bool TValidationResult::Covered() const {
    return std::abs(Simulated.Mean - Theory) <= Simulated.HalfWidth;
}

std::vector<TValidationCase> ValidationCases(double Scale) {
    std::vector<TValidationCase> Cases;
    for (const double Rho : {0.5, 0.9}) {
        const double Wq = Rho / (1 - Rho);
        std::vector<TValidationMeasure> Measures = {MeanWait(Wq), WaitProbability(Rho),
                                                    Utilisation(Rho)};
        if (Rho == 0.5) {
            // The result tables' own figures, over the whole run: at this load the empty start
            // and the end of the run are too short to show. Nobody waits when at most one job
            // is in the system: P(no job waiting) = 1 - rho^2.
            Measures.push_back(TableFigure(0, Rho));
            Measures.push_back(TableFigure(4, Wq));
            Measures.push_back(TableFigure(6, 1 - Rho));
            Measures.push_back(TableFigure(7, 1 - Rho * Rho));
            Measures.push_back(TableUtilisation(100 * Rho));
        }
        Cases.push_back(MakeCase(
            Rho == 0.5 ? "M/M/1, rho = 0.5" : "M/M/1, rho = 0.9",
            "Wq = rho / (mu - lambda); P(wait) = rho; P(nobody waiting) = 1 - rho^2",
            SingleClass(Rho, 1, TDistKind::Exponential, 1), 10, Rho == 0.5 ? 100000 : 400000,
            Rho == 0.5 ? 200 : 2000, 400, std::move(Measures), Scale));
    }
    for (const int C : {2, 5}) {
        const double Rho = 0.8;
        const double Lambda = Rho * C;
        const double P = ErlangC(C, Lambda);
        Cases.push_back(
            MakeCase("M/M/" + std::to_string(C) + ", rho = 0.8",
                     "Erlang C: P(wait) = C(c, a); Wq = C(c, a) / (c mu - lambda)",
                     SingleClass(Lambda, C, TDistKind::Exponential, 1), 10, 100000, 500, 300,
                     {MeanWait(P / (C - Lambda)), WaitProbability(P), Utilisation(Rho)}, Scale));
    }
    const double Lambda = 0.8;
    Cases.push_back(MakeCase("M/D/1, rho = 0.8", "Pollaczek-Khinchine, Var(S) = 0",
                             SingleClass(Lambda, 1, TDistKind::Constant, 1), 10, 100000, 500, 300,
                             {MeanWait(PollaczekKhinchine(Lambda, 1, 0)), Utilisation(0.8)},
                             Scale));
    Cases.push_back(MakeCase(
        "M/U/1, rho = 0.8", "Pollaczek-Khinchine, S uniform on (0, 2 mean]: Var(S) = mean^2 / 3",
        SingleClass(Lambda, 1, TDistKind::Uniform, 1), 10, 100000, 500, 300,
        {MeanWait(PollaczekKhinchine(Lambda, 1, 1.0 / 3)), Utilisation(0.8)}, Scale));

    // Service times of the kinds given by mean and CV: Var(S) = (CV mean)^2. A CV of 2 makes
    // long services rare but long, so those runs are longer; and the mean of a few replications
    // of such a skewed quantity is far from normal, so there are twice as many (and never fewer
    // than ten in the shortened runs).
    const struct {
        TDistKind Kind;
        double CV;
        const char* Name;
    } Variable[] = {{TDistKind::Gamma, 0.5, "M/G/1, gamma service CV 0.5 (Erlang-4), rho = 0.8"},
                    {TDistKind::Gamma, 2, "M/G/1, gamma service CV 2, rho = 0.8"},
                    {TDistKind::Lognormal, 0.5, "M/G/1, lognormal service CV 0.5, rho = 0.8"},
                    {TDistKind::Lognormal, 2, "M/G/1, lognormal service CV 2, rho = 0.8"},
                    {TDistKind::Hyperexponential, 2, "M/H2/1, service CV 2, rho = 0.8"}};
    for (const auto& V : Variable) {
        std::vector<TValidationMeasure> Measures = {
            MeanWait(PollaczekKhinchine(Lambda, 1, V.CV * V.CV))};
        // The busy share of a window with rare, very long services is too skewed for the
        // interval of a few short replications; the samplers' means are checked directly.
        if (V.CV < 1) Measures.push_back(Utilisation(0.8));
        Cases.push_back(MakeCase(V.Name, "Pollaczek-Khinchine, Var(S) = (CV mean)^2",
                                 SingleClass(Lambda, 1, V.Kind, 1, V.CV), 20,
                                 V.CV > 1 ? 400000 : 100000, 500, 300, std::move(Measures), Scale,
                                 10));
    }

    // Exponential patience: M/M/c+M, against the Erlang A answers. Three servers at full load
    // would never settle without giving up; impatience of mean 2 keeps the line short.
    {
        const int C = 3;
        const double LambdaA = 3;
        const double Patience = 2;
        const TErlangA Theory = ErlangA(C, LambdaA, 1, 1 / Patience);
        auto Impatient = [=](TSim& Sim) {
            auto Class = std::make_unique<TCustomerClass>("A", "Jobs", TDistKind::Exponential,
                                                          1 / LambdaA, 0, Patience, 0, 0, 0);
            Class->PatienceDist = TDistKind::Exponential;
            Sim.AddClass(std::move(Class));
            for (int Nbr = 1; Nbr <= C; ++Nbr) {
                auto Server = std::make_unique<TServer>(Nbr, "Server");
                Server->AddLine("A", TDistKind::Exponential, 1, 0, 0, "Time first");
                Sim.AddServer(std::move(Server));
            }
        };
        Cases.push_back(MakeCase(
            "M/M/3+M, rho = 1, exponential patience of mean 2",
            "Erlang A: P(give up) = theta E[Q] / lambda; W = E[Q] / lambda (waits of all jobs, "
            "given up or served)",
            Impatient, 10, 100000, 500, 300,
            {GiveUpProbability(Theory.GiveUp), MeanWait(Theory.MeanWait)}, Scale));
    }

    // A two-period profile whose periods are long against the time the queue takes to settle:
    // the run is the two stationary M/M/2 systems one after the other, so its utilisation is
    // the time average of theirs and its mean wait their average weighted by arrivals. A model
    // time unit of a second makes each half day 43200 units long.
    {
        const int C = 2;
        const double Low = 0.6;   // arrivals per unit from 0:00 to 12:00
        const double High = 1.5;  // from 12:00 to 24:00
        const TErlangCFigures A = ErlangCFigures(C, Low, 1);
        const TErlangCFigures B = ErlangCFigures(C, High, 1);
        auto Profiled = [=](TSim& Sim) {
            Sim.UnitSeconds = 1;
            auto Class = std::make_unique<TCustomerClass>("A", "Jobs", TDistKind::Exponential, 1, 0,
                                                          NoGiveUp, 0, 0, 0);
            Class->ProfileText = "0:" + std::to_string(Low) + ";12:" + std::to_string(High);
            Class->Profile.emplace(ParseProfile(Class->ProfileText).Periods, Sim.UnitSeconds);
            Sim.AddClass(std::move(Class));
            for (int Nbr = 1; Nbr <= C; ++Nbr) {
                auto Server = std::make_unique<TServer>(Nbr, "Server");
                Server->AddLine("A", TDistKind::Exponential, 1, 0, 0, "Time first");
                Sim.AddServer(std::move(Server));
            }
        };
        TValidationCase Case = MakeCase(
            "M/M/2, two-period profile (rho 0.3 and 0.75, half a day each)",
            "time average of the two stationary Erlang C answers: rho = (rho1 + rho2) / 2; "
            "Wq = (lambda1 Wq1 + lambda2 Wq2) / (lambda1 + lambda2)",
            Profiled, 10, 0, 0, 0,
            {MeanWait((Low * A.MeanWait + High * B.MeanWait) / (Low + High)),
             Utilisation((A.Utilisation + B.Utilisation) / 2)},
            Scale);
        // Whole days only, so that both periods weigh the same; the few jobs still in the
        // system at the end are left out by a short margin after the window.
        const double Days = std::max(1.0, std::round(10 * std::sqrt(Scale)));
        Case.Window = {0, Days * 86400};
        Case.RunLength = Days * 86400 + 300;
        Cases.push_back(std::move(Case));
    }

    // Two classes, one server taking A before B ("Class first"), exponential service, mean 1.
    // Cobham: W0 = sum lambda_i E[S_i^2] / 2; Wq_k = W0 / ((1 - sigma_{k-1}) (1 - sigma_k)).
    const double LambdaA = 0.3;
    const double LambdaB = 0.4;
    const double W0 = (LambdaA + LambdaB) * 2.0 / 2;
    auto Priority = [=](TSim& Sim) {
        for (const auto& [Letter, Rate] : {std::pair{"A", LambdaA}, std::pair{"B", LambdaB}})
            Sim.AddClass(std::make_unique<TCustomerClass>(Letter, "Jobs", TDistKind::Exponential,
                                                          1 / Rate, 0, NoGiveUp, 0, 0, 0));
        auto Server = std::make_unique<TServer>(1, "Server");
        Server->AddLine("A", TDistKind::Exponential, 1, 0, 0, "Class first");
        Server->AddLine("B", TDistKind::Exponential, 1, 0, 0, "Class first");
        Sim.AddServer(std::move(Server));
    };
    Cases.push_back(
        MakeCase("Two classes, \"Class first\", rho = 0.7",
                 "Cobham (non-preemptive priority): Wq_k = W0 / ((1 - sigma_k-1)(1 - sigma_k))",
                 Priority, 10, 100000, 500, 300,
                 {MeanWait(W0 / (1 - LambdaA), "A"),
                  MeanWait(W0 / ((1 - LambdaA) * (1 - LambdaA - LambdaB)), "B"), Utilisation(0.7)},
                 Scale));
    return Cases;
}

std::vector<TValidationResult> RunValidationCase(const TValidationCase& Case, std::uint64_t Seed,
                                                 int Threads) {
    TReplicationPlan Plan;
    Plan.Count = Case.Replications;
    Plan.Threads = Threads;
    Plan.BaseSeed = Seed;
    Plan.RunLength = Case.RunLength;
    // The measures read the finished-job records, kept for them.
    Plan.KeepRecords = true;
    std::vector<std::vector<double>> Runs(static_cast<std::size_t>(Plan.Count));
    RunReplications(Plan, Case.Build,
                    AfterRun([&](TRunSession& Session, int Index, TReplicationFigures&) {
                        std::vector<double>& Values = Runs[static_cast<std::size_t>(Index)];
                        for (const TValidationMeasure& Measure : Case.Measures)
                            Values.push_back(Measure.Measure(Session.Sim(), Case.Window));
                    }));
    std::vector<TValidationResult> Results;
    for (std::size_t M = 0; M < Case.Measures.size(); ++M) {
        std::vector<double> Column;
        for (const auto& Run : Runs) Column.push_back(Run[M]);
        Results.push_back(
            {Case.Name, Case.Measures[M].Quantity, Case.Measures[M].Theory, MeanWithCI(Column)});
    }
    return Results;
}
