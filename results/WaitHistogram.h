// Histograms of the waiting times of the served jobs, from the detail list's rows: for all
// classes and for each class, equal bins from 0 to the population's longest wait, all in one
// pass over the rows.
#pragma once

#include <cstdint>
#include <vector>

#include "results/JobDetails.h"

struct TWaitHistogram {
    double BinWidth = 0;  // 0 when nobody waited
    // Bin i holds waits in [i, i + 1) bin widths; the last one also the longest wait itself.
    std::vector<std::uint64_t> Counts;
    std::uint64_t Served = 0;
};

// One histogram per letter; an empty letter stands for all classes.
std::vector<TWaitHistogram> WaitHistograms(const TJobDetailList& Rows,
                                           const std::vector<TLetter>& Letters,
                                           const std::vector<double>& MaxWaits, int Bins);
