// What the batch runner prints, gathered before it is written in one of the output forms.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Replications.h"
#include "platform/FormatSettings.h"
#include "results/ResultReport.h"
#include "results/ResultRows.h"
#include "results/ResultTables.h"

<<<<<<< HEAD
// The run's settings, printed ahead of the results so that any run can be repeated.
struct TRunHeader {
    std::string CasePath;
    std::uint64_t Seed = 0;
    double RunLength = 0;
    std::string Units;  // the time unit's name, "" when the case selects none
    int Replications = 1;
    // A precision study: the target relative half-width of the figure PrecisionOf (0: none),
    // what was achieved and whether that met the target.
    double PrecisionTarget = 0;
    std::string PrecisionOf;
    double PrecisionAchieved = 0;
    bool PrecisionReached = false;
};

// A single run: the four result tables as the desktop program fills them. The detail list is
// summarised by its caption, "Total" and "Average" rows (the job rows go to the detail file).
struct TSingleReport {
    TRunHeader Header;
    TTextRows JobCounts;     // two caption rows, then the body
    TTextRows General;       // label, value
    TTextRows Servers;       // caption row, then the body
    TTextRows DetailTotals;  // caption row, "Total", "Average"
    std::size_t FinishedJobs = 0;
};

// The detail list comes as its summary: the job rows are only needed for the detail file.
TSingleReport MakeSingleReport(const TRunHeader& Header, const TResultTables& Tables,
                               const TJobDetailSummary& Details);

=======
>>>>>>> main
// Replications: per figure its mean and confidence half-width, and every run's figures.
struct TReplicationReport {
    TRunHeader Header;
    std::vector<std::string> FigureNames;   // the general summary labels, then one per server
    std::vector<TMeanCI> Statistics;        // one per figure
    std::vector<std::uint64_t> Seeds;       // one per replication
    std::vector<std::size_t> FinishedJobs;  // one per replication
    std::vector<std::vector<double>> Runs;  // per replication, one value per figure
    // The service levels: per figure and class its mean and half-width over the replications.
    std::vector<std::string> LevelNames;
    std::vector<TMeanCI> LevelStatistics;
    std::string PercentileMethod;
    // The theory beside the means; empty when the case has none.
    std::string TheoryTitle;
    std::vector<TTheoryRow> Theory;  // Simulated holds the mean over the replications
    std::vector<TMeanCI> TheoryStatistics;
};

void WriteText(std::ostream& Out, const TSingleReport& Report);
void WriteJson(std::ostream& Out, const TSingleReport& Report);

// Text shows the numbers with Settings' separators; CSV and JSON write plain numbers.
void WriteText(std::ostream& Out, const TReplicationReport& Report,
               const TFormatSettings& Settings);
void WriteCsv(std::ostream& Out, const TReplicationReport& Report);
void WriteJson(std::ostream& Out, const TReplicationReport& Report);
<<<<<<< HEAD

// Cases compared with common random numbers: per figure each case's mean and half-width, and
// each later case's difference to the first with its paired confidence interval.
struct TCompareReport {
    std::vector<TRunHeader> Cases;  // the first is the base
    std::uint64_t Seed = 0;
    int Replications = 0;
    std::vector<std::string> FigureNames;
    std::vector<std::vector<TMeanCI>> Statistics;   // per case, per figure (Count 0: no figure)
    std::vector<std::vector<TMeanCI>> Differences;  // per later case, per figure
};

// Whether a difference's interval leaves out 0.
bool ExcludesZero(const TMeanCI& Difference);

void WriteText(std::ostream& Out, const TCompareReport& Report, const TFormatSettings& Settings);
void WriteCsv(std::ostream& Out, const TCompareReport& Report);
void WriteJson(std::ostream& Out, const TCompareReport& Report);

// The whole detail list as CSV: caption row, one row per finished job, "Total", "Average".
void WriteDetailsCsv(std::ostream& Out, const TJobDetailList& Details);

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& Text);
=======
>>>>>>> main
