// Exponential arrivals laid down slot by slot, so that a class arriving faster in one case than in
// another keeps every arrival of the slower one and only adds others: the two cases then meet
// their busy spells at the same times, which makes a comparison of them far less noisy than
// intervals drawn one after the other (a shorter mean would shift every later arrival earlier).
//
// The clock is cut into slots of equal width W, the power of two with 8 <= W / Mean < 16 (so a
// mean changed by a few per cent nearly always keeps it). Slot k has a generator of its own, the
// k-th output of SplitMix64 from the class's arrival seed; from it, the slot's count of arrivals,
// Poisson of mean W / Mean by inversion of one uniform (a larger mean never gives a smaller
// count), then a uniform place and a job key for each arrival, in that order. The arrivals are the
// places sorted: a Poisson process of rate 1 / Mean, each arrival with its key.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class TPoissonArrivals {
public:
    // From the start of the run, for arrivals of mean interval Mean (> 0).
    void Start(std::uint64_t Seed, double Mean);
    // The next arrival after the last one given, and its job's key.
    std::pair<double, std::uint64_t> Next();

private:
    void Fill();

    std::uint64_t FSeed = 0;
    double FWidth = 1;
    double FCountMean = 1;
    std::int64_t FSlot = -1;  // the slot of FPoints
    std::vector<std::pair<double, std::uint64_t>> FPoints;
    std::size_t FNext = 0;
};
