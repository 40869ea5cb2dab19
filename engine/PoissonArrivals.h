// Exponential arrivals made so that a class arriving faster in one case than in another keeps
// every arrival of the slower one and only adds others: the two cases then meet their busy spells
// at the same times, which makes a comparison of them far less noisy than intervals drawn one
// after the other (a shorter mean would shift every later arrival earlier).
//
// The arrivals are a thinned Poisson process. Candidates come with a mean gap of three quarters of
// a power of two, the one at or above half the class's mean interval and below the whole (so a
// mean of 1, 2, 5, 10 or 20 changed by 10% either way keeps it): each candidate draws, from the
// class's arrival stream and in this order, its exponential gap after the one before (our
// ziggurat) and a uniform mark, and it is an arrival when its mark is below the candidates' mean
// gap over the class's mean interval. A higher rate keeps every candidate a lower one kept. The
// n-th candidate's key, for its job, is the n-th output of SplitMix64 from a seed of its own,
// worked out only for the arrivals. An arrival takes two candidates at most on average, and
// nothing is sorted or tabled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/Random.h"

class TPoissonArrivals {
public:
    // Whether arrivals of mean interval Mean can come so: a positive, finite mean.
    static bool Fits(double Mean);
    // From the start of the run, for arrivals of mean interval Mean (Fits(Mean)).
    void Start(std::uint64_t Seed, double Mean);
    // The next arrival after the last one given, and its job's key.
    std::pair<double, std::uint64_t> Next();

private:
    void Fill();

    // Candidates are drawn a batch at a time and the arrivals among them kept without a branch:
    // whether a candidate arrives is as random as its mark, and a branch on it would be guessed
    // wrong at every other rejection. The draws are the same, in the same order.
    static constexpr std::size_t Batch = 16;
    struct TArrival {
        double Time;
        std::uint64_t Candidate;  // its number, for its key
    };
    TArrival FArrivals[Batch] = {};
    std::size_t FCount = 0;
    std::size_t FNext = 0;
    Random::TStream FStream;
    std::uint64_t FKeySeed = 0;
    std::uint64_t FCandidates = 0;
    double FGap = 1;   // the candidates' mean gap
    double FKeep = 1;  // the share of candidates that arrive, in [1/2, 1)
    double FTime = 0;
};
