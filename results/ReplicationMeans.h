// The summary tables of several replications: each general value and each server's
// utilisation as mean ± 95% half-width, the job counts as means, and a note that says how many
// replications they are over. The detail list (and the charts) stay those of replication 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/FormatSettings.h"
#include "results/GeneralSummary.h"
#include "results/JobCounts.h"
#include "results/ResultTables.h"

// A mean over replications and the half-width of its 95% confidence interval (NaN: none).
struct TMeanAndHalfWidth {
    double Mean = 0;
    double HalfWidth = 0;
};

struct TReplicationMeans {
    int Replications = 0;
    std::array<TMeanAndHalfWidth, GeneralSummaryRowCount> General{};
    struct TServer {
        std::int32_t ServerNbr = 0;
        TMeanAndHalfWidth Utilisation;  // percent
        double Jobs = 0, BusyTime = 0;  // means
    };
    std::vector<TServer> Servers;
    struct TClass {
        TLetter Letter;
        double Entered = 0, Processed = 0, GaveUp = 0, Total = 0, Waiting = 0;
    };
    std::vector<TClass> Classes;
};

// "12.34±0.56": the value with its half-width ("-" for no value, no "±" without a width).
std::string MeanText(const TMeanAndHalfWidth& Value, int Precision, int Digits,
                     const TFormatSettings& Settings = FormatSettings);

// The means as figures: the job counts and the servers' jobs and busy time as means, the
// general values and the utilisations with their half-widths.
TFigures ReplicationMeanFigures(const TReplicationMeans& Means);
// Writes the means into the summary tables that replication 1 filled; the detail list is left.
void ShowReplicationMeans(TResultTables& Tables, const TReplicationMeans& Means,
                          const TFormatSettings& Settings = FormatSettings);
