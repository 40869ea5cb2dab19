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
#include "results/MeanCI.h"
#include "results/QueueTheory.h"
#include "results/ResultRows.h"
#include "results/ResultTables.h"

struct TReplicationMeans {
    int Replications = 0;
    std::array<TMeanCI, GeneralSummaryRowCount> General{};
    struct TServer {
        std::int32_t ServerNbr = 0;
        TMeanCI Utilisation;            // percent
        double Jobs = 0, BusyTime = 0;  // means
    };
    std::vector<TServer> Servers;
    struct TClass {
        TLetter Letter;
        double Entered = 0, Processed = 0, GaveUp = 0, Total = 0, Waiting = 0;
    };
    std::vector<TClass> Classes;
    // The theory beside the means: each row's Simulated is the mean over the replications,
    // with its half-width alongside; empty for a case without theory.
    std::vector<TTheoryRow> Theory;
    std::vector<TMeanCI> TheoryStatistics;
    // A precision study: the figure and the relative half-width aimed at (0: none), what was
    // achieved and whether that met the aim.
    std::string PrecisionOf;
    double PrecisionTarget = 0;
    double PrecisionAchieved = 0;
    bool PrecisionReached = false;
};

// The theory's rows beside the means: figure, theory, mean, 95% half-width, difference.
TTextRows TheoryMeanTextRows(const std::vector<TTheoryRow>& Rows,
                             const std::vector<TMeanCI>& Statistics,
                             const TFormatSettings& Settings = FormatSettings);

// "12.34±0.56": the value with its half-width ("-" for no value, no "±" without a width).
std::string MeanText(const TMeanCI& Value, int Precision, int Digits,
                     const TFormatSettings& Settings = FormatSettings);

// Writes the means into the summary tables that replication 1 filled; the detail list is left.
void ShowReplicationMeans(TResultTables& Tables, const TReplicationMeans& Means,
                          const TFormatSettings& Settings = FormatSettings);
