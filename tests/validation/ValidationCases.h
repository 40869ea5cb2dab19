// Queueing models with known answers, run as replications and compared with queueing theory.
// Shared by the validation tests and by the program that writes the table of docs/validation.md.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/SimUnit.h"
#include "results/QueueTheory.h"
#include "session/Replications.h"

// The part of a run that is measured: jobs that arrived in [From, To). Leaving out the start
// removes the bias of a system that starts empty; leaving out the end keeps jobs that were still
// waiting or in service when the run stopped from being missed.
struct TWindow {
    double From = 0;
    double To = 0;
};

struct TValidationMeasure {
    std::string Quantity;  // what is measured, e.g. "mean wait Wq"
    double Theory = 0;
    std::function<double(const TSim& Sim, const TWindow& Window)> Measure;
};

struct TValidationCase {
    std::string Name;     // e.g. "M/M/1, rho = 0.9"
    std::string Formula;  // where the theory comes from
    TModelBuilder Build;
    int Replications = 10;
    double RunLength = 0;
    TWindow Window;
    std::vector<TValidationMeasure> Measures;
};

// The cases. Scale (0 < Scale <= 1) shortens the runs and the number of replications, for
// builds that run slowly (Debug, sanitizers); the confidence intervals widen accordingly.
std::vector<TValidationCase> ValidationCases(double Scale = 1.0);

struct TValidationResult {
    std::string Case;
    std::string Quantity;
    double Theory = 0;
    TMeanCI Simulated;
    bool Covered() const;  // the 95% interval holds the theoretical value
};

std::vector<TValidationResult> RunValidationCase(const TValidationCase& Case, std::uint64_t Seed,
                                                 int Threads);

// Erlang A, M/M/c+M: C servers of rate Mu, arrivals at rate Lambda, every waiting job giving up
// at rate Theta (exponential patience of mean 1 / Theta). The share of jobs that give up, and
// the mean time a job waits (until its service or until it gives up).
struct TErlangA {
    double GiveUp = 0;
    double MeanWait = 0;
};
TErlangA ErlangA(int C, double Lambda, double Mu, double Theta);
