// The values behind the general summary and the server utilisations, as numbers, so that
// replications can be averaged. They are the quantities the result tables write as text.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/SimUnit.h"
#include "results/GeneralSummary.h"
#include "results/RunStatistics.h"
#include "results/ServerSummary.h"

struct TServerUtilisation {
    std::int32_t ServerNbr = 0;
    // busy time over the final clock (less a warm-up), times 100; NaN if that is 0
    double Percent = 0;
    double Jobs = 0;      // the jobs it finished
    double BusyTime = 0;  // their process time
};

// One entry per server of the model, in model order (not the table's order, which depends on
// which server finished a job first and so differs between replications).
std::vector<TServerUtilisation> ServerUtilisations(const TSim& Sim,
                                                   const std::vector<TServerTally>& Tallies,
                                                   double WarmUp = 0);
