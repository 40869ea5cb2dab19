// A finished run's results as one report of text tables, and the report as CSV: the batch
// runner prints it (`--format csv`), the desktop program's "Export results..." writes the very
// same cells to a file.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/FormatSettings.h"
#include "results/HourOfDay.h"
#include "results/ResultFigures.h"
#include "results/ResultRows.h"
#include "results/ResultTables.h"
#include "results/RunCollector.h"
#include "results/ServiceLevels.h"

// The run's settings, printed ahead of the results so that any run can be repeated.
struct TRunHeader {
    std::string CasePath;
    std::uint64_t Seed = 0;
    double RunLength = 0;
    std::string Units;  // the time unit's name, "" when the case selects none
    int Replications = 1;
    std::optional<double> Target;  // the target wait of the service level, when one was asked
    // A precision study: the target relative half-width of the figure PrecisionOf (0: none),
    // what was achieved and whether that met the target.
    double WarmUp = 0;  // figures from this time on
    double PrecisionTarget = 0;
    std::string PrecisionOf;
    double PrecisionAchieved = 0;
    bool PrecisionReached = false;
    // After a stop signal: "at <time> of <run length> (SIGINT)"; empty for a whole run.
    std::string Stopped;
    // Which figures are what, where the tables mix means and one replication; empty otherwise.
    std::string Figures;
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
    // The service levels: caption row, then one row per figure; empty when not collected.
    TTextRows ServiceLevels;
    bool ExactPercentiles = false;
    std::string PercentileMethod;
    // The theory beside the run: caption row and rows; empty when the case has none.
    std::string TheoryTitle;
    TTextRows Theory;
    // Without a theory table, why a case that nearly qualifies has none; empty otherwise.
    std::string TheoryNote;
    // Results by hour of the day: caption row and 24 rows; empty unless a class has a profile.
    TTextRows HourOfDay;
    // Every figure above as a number, for the CSV and JSON forms.
    TFigures Figures;
};

// The detail list comes as its summary: the job rows are only needed for the detail file.
TSingleReport MakeSingleReport(const TRunHeader& Header, const TResultTables& Tables,
                               const TJobDetailSummary& Details);

// Adds the service levels and, when the case has one, the theory table.
void AddServiceLevels(TSingleReport& Report, const TServiceLevels& Levels, const TRunCollector& Run,
                      const TFormatSettings& Settings = FormatSettings);

// After replications: the theory's simulated figures as the means of Means (one per theory row,
// with their half-widths, as the window shows them), the theory's own values kept. Whether the
// means were taken (they are not when they do not match the theory's rows).
bool UseTheoryMeans(TSingleReport& Report, const TRunCollector& Run,
                    const std::vector<TMeanCI>& Means,
                    const TFormatSettings& Settings = FormatSettings);

// Adds the table by hour of the day, as text and as figures.
void AddHourOfDay(TSingleReport& Report, const THourOfDayCollector& Hours,
                  const TFormatSettings& Settings = FormatSettings);

// The figures as one tidy table: a header, then one row per figure with the same six columns
// (table, class, server, figure, value, half_width), numbers written in full and with a point.
void WriteCsv(std::ostream& Out, const TSingleReport& Report);
// The header of that table; with a case column ahead of the others for comparisons.
void WriteFigureCsvHeader(std::ostream& Out, bool WithCase = false);
// One figure's row; Case > 0 writes the case column first.
void WriteFigureCsvRow(std::ostream& Out, const TFigure& Figure, int Case = 0);

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& Text);
// One CSV line: the table's name, the kind of row, then the cells.
void WriteCsvRow(std::ostream& Out, const std::string& Table, const std::string& Kind,
                 const TTextRow& Cells);
// The settings rows ("Case", "Seed", ...) as label and value.
TTextRows HeaderRows(const TRunHeader& Header);
// What a precision study achieved: '95% half-width of "Of" within 2% of its mean (1.93%)', or
// "NOT within" with the reason.
std::string PrecisionSentence(const std::string& Of, double Target, double Achieved, bool Reached);
// The shortest text that reads back as the same number; "" for NaN and infinities.
std::string PlainNumber(double Value);
