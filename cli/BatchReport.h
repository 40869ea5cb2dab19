// What the batch runner prints, gathered before it is written in one of the output forms.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/RunOptions.h"
#include "platform/FormatSettings.h"
#include "results/ResultFigures.h"
#include "results/ResultReport.h"
#include "results/ResultRows.h"
#include "results/ResultTables.h"
#include "session/Replications.h"

// Replications: per figure its mean and confidence half-width, and every run's figures.
struct TReplicationReport {
    TRunHeader Header;
    std::vector<std::string> FigureNames;      // the general summary labels, then one per server
    TFigures FigureKinds;                      // what each of FigureNames is, for the data forms
    std::vector<TMeanCI> Statistics;           // one per figure
    std::vector<std::uint64_t> Seeds;          // one per replication
    std::vector<std::size_t> FinishedJobs;     // one per replication
    std::vector<std::vector<double>> Runs;     // per replication, one value per figure
    std::vector<TReplicationFigures> Figures;  // per replication, all it measured
    // The service levels: per figure and class its mean and half-width over the replications.
    std::vector<std::string> LevelNames;
    TFigures LevelFigures;  // beside LevelNames
    std::vector<TMeanCI> LevelStatistics;
    std::string PercentileMethod;
    // The table by hour of day, for a case that has it: its figures' means and half-widths in
    // the order of HourOfDayNumbers.
    std::vector<TMeanCI> HourStatistics;
    // The theory beside the means; empty when the case has none.
    std::string TheoryTitle;
    std::vector<TTheoryRow> Theory;  // Simulated holds the mean over the replications
    std::vector<TMeanCI> TheoryStatistics;
    std::string TheoryNote;  // see TSingleReport
    // For comparisons: the names of each class's average waiting time (see
    // TReplicationFigures::ClassWaits).
    std::vector<std::string> ClassWaitNames;
    TFigures ClassWaitFigures;  // beside ClassWaitNames
};

// Cases compared with common random numbers: per figure each case's mean and half-width, and
// each later case's difference to the first with its paired confidence interval.
struct TCompareReport {
    std::vector<TRunHeader> Cases;  // the first is the base
    std::uint64_t Seed = 0;
    int Replications = 0;          // those compared: after a stop signal, those every case finished
    std::optional<double> Target;  // the target wait of the service levels compared, if any
    // After a stop signal: "after <k> of <R> replications (SIGINT)"; empty for a whole study.
    std::string Stopped;
    std::vector<std::string> FigureNames;
    TFigures Figures;                               // beside FigureNames
    std::vector<std::vector<TMeanCI>> Statistics;   // per case, per figure (Count 0: no figure)
    std::vector<std::vector<TMeanCI>> Differences;  // per later case, per figure
};

// Whether a difference's interval leaves out 0.
bool ExcludesZero(const TMeanCI& Difference);

void WriteText(std::ostream& Out, const TCompareReport& Report, const TFormatSettings& Settings);
void WriteCsv(std::ostream& Out, const TCompareReport& Report);
void WriteJson(std::ostream& Out, const TCompareReport& Report);

void WriteText(std::ostream& Out, const TSingleReport& Report);
void WriteJson(std::ostream& Out, const TSingleReport& Report);

// Text shows the numbers with Settings' separators; CSV and JSON write plain numbers.
void WriteText(std::ostream& Out, const TReplicationReport& Report,
               const TFormatSettings& Settings);
void WriteCsv(std::ostream& Out, const TReplicationReport& Report);
void WriteJson(std::ostream& Out, const TReplicationReport& Report);

// A report in the form asked for; the text form takes what its writer needs besides (the
// separators, for the reports that print means).
template <class TReport, class... TTextArgs>
void WriteReport(std::ostream& Out, TOutputFormat Format, const TReport& Report,
                 const TTextArgs&... TextArgs) {
    switch (Format) {
        case TOutputFormat::Text:
            WriteText(Out, Report, TextArgs...);
            return;
        case TOutputFormat::Csv:
            WriteCsv(Out, Report);
            return;
        case TOutputFormat::Json:
            WriteJson(Out, Report);
            return;
    }
}
