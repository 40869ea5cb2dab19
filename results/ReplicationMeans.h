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
    // Why the replications stopped short of those planned, when not by the user ("" otherwise),
    // and how many were planned then.
    std::string StopReason;
    int Planned = 0;
    // The simulated figures of the theory, row by row as TheoryRows gives them; empty for a case
    // without theory.
    std::vector<TMeanCI> Theory;
    // The table by hour of day, figure by figure as HourOfDayNumbers gives them; empty for a
    // case without the table.
    std::vector<TMeanCI> HourOfDay;
    // A precision study: the figure and the relative half-width aimed at (0: none), what was
    // achieved and whether that met the aim.
    std::string PrecisionOf;
    double PrecisionTarget = 0;
    double PrecisionAchieved = 0;
    bool PrecisionReached = false;
};

// "12.34±0.56": the value with its half-width to two significant digits, the value to the same
// decimal place, both in fixed form ("1320400±5300"). Without a half-width, or one of 0, the
// value as a single run writes it with Precision and Digits ("-" for no value, no "±" without a
// width, "±0" for a width of exactly 0: every replication gave the same value).
std::string MeanText(const TMeanCI& Value, int Precision, int Digits,
                     const TFormatSettings& Settings = FormatSettings);

// The means as figures: the job counts and the servers' jobs and busy time as means, the
// general values and the utilisations with their half-widths.
TFigures ReplicationMeanFigures(const TReplicationMeans& Means);
// Writes the means into the summary tables that replication 1 filled; the detail list is left.
void ShowReplicationMeans(TResultTables& Tables, const TReplicationMeans& Means,
                          const TFormatSettings& Settings = FormatSettings);

// The theory beside replications, as the batch runner shows it: the theory, the replications'
// mean with its half-width, and the difference of the mean from the theory. Rows are those of
// one replication (their simulated figures are replaced by Means, row by row).
TTextRows TheoryMeanTextRows(std::vector<TTheoryRow> Rows, const std::vector<TMeanCI>& Means,
                             const TFormatSettings& Settings = FormatSettings);
