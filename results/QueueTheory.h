// Queueing theory's exact answers, for the few cases that have one: M/M/c (Erlang C) and the
// mean wait of M/G/1 with a constant or uniform process time (Pollaczek-Khinchine). The
// validation cases check the engine against these very functions, and the Charts page and the
// batch runner show them beside a run; a case that is none of these gets no theory at all, so
// that no approximation is ever shown as if it were exact.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/SimUnit.h"

// The probability that an arriving job has to wait in M/M/c with C servers and offered load
// A = lambda / mu (A < C).
double ErlangC(int C, double A);

// Mean wait in queue of M/G/1: lambda E[S^2] / (2 (1 - rho)), S the process time with the given
// mean and variance, rho = lambda mean (< 1).
double PollaczekKhinchine(double Lambda, double MeanS, double VarS);

// The steady-state figures of M/M/c.
struct TErlangCFigures {
    double WaitProbability = 0;  // Erlang C
    double MeanWait = 0;         // Wq = C(c, a) / (c mu - lambda)
    double MeanWaiting = 0;      // Lq = lambda Wq
    double Utilisation = 0;      // rho = lambda / (c mu)
};
TErlangCFigures ErlangCFigures(int Servers, double Lambda, double MeanService);

enum class TTheoryKind { None, ErlangC, PollaczekKhinchine };

// Which theory answers a model exactly, with the model's parameters. Erlang C: one class with
// exponential arrivals, every server's only line is that class with an exponential process
// time of one common mean. Pollaczek-Khinchine: the same with one server whose process time is
// constant or uniform. In both, nobody gives up within the run length and the load is below 1
// (otherwise there is no steady state to compare with), and the rates stay the same all day:
// no arrival profile, no shifts.
struct TTheoryCase {
    TTheoryKind Kind = TTheoryKind::None;
    int Servers = 0;
    double Lambda = 0;
    double MeanService = 0;
    double ServiceVariance = 0;
    std::string Model;  // "M/M/2", "M/D/1", "M/U/1"; empty for None
    // For None when the case would qualify but for its jobs' patience: the maximum wait, within
    // the run length; NaN otherwise.
    double GiveUpAfter = std::numeric_limits<double>::quiet_NaN();
};
TTheoryCase TheoryCaseOf(const TSim& Sim, double RunLength);

// What a run measured of the quantities the theory gives (NaN where it has nothing).
struct TSimulatedFigures {
    double WaitProbability = 0;  // share of the served jobs that waited at all
    double MeanWait = 0;         // over the served jobs
    double MeanWaiting = 0;      // time average of the number waiting
    double Utilisation = 0;      // time average of the number in service over the servers
};

struct TTheoryRow {
    std::string Figure;
    double Theory = 0;
    double Simulated = 0;
    // (simulated - theory) / theory; NaN when the theory is 0 or the run measured nothing.
    double Difference() const;
};

// Erlang C: probability of waiting, mean wait, mean number waiting, utilisation;
// Pollaczek-Khinchine: mean wait. Empty for a case without theory.
std::vector<TTheoryRow> TheoryRows(const TTheoryCase& Case, const TSimulatedFigures& Simulated);
