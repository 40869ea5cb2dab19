// The results as numbers for other programs: every figure of the result tables with a stable
// identifier beside its display label, its unit and, where replications give one, the
// half-width of its 95% confidence interval. The JSON and CSV outputs of both programs are
// written from these records, so that they carry full precision and no regional separators.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "results/GeneralSummary.h"
#include "results/HourOfDay.h"
#include "results/JobCounts.h"
#include "results/QueueTheory.h"
#include "results/ServerSummary.h"
#include "results/ServiceLevels.h"

inline constexpr double NoFigure = std::numeric_limits<double>::quiet_NaN();

struct TFigure {
    std::string Table;            // "job_counts", "general", "servers", "service_levels", ...
    std::string Class;            // the class letter; "" for a figure over all classes
    std::int32_t Server = 0;      // the server's number; 0 for none
    int Hour = -1;                // the hour of the day, 0-23; -1 for none
    std::string Id;               // stable, lower case with underscores
    std::string Label;            // as the window and the text report name it
    std::string Unit;             // "jobs", "time" (the case's time unit), "percent", ...
    double Value = NoFigure;      // NaN where the tables show "-"
    double HalfWidth = NoFigure;  // NaN where no interval exists
    int Count = 0;                // replications the mean is over; 0 for a single run
};
using TFigures = std::vector<TFigure>;

// The general summary's row identifiers and units, in its row order.
extern const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryIds;
extern const std::array<const char*, GeneralSummaryRowCount> GeneralSummaryUnits;

TFigures JobCountFigures(const std::vector<TJobCount>& Counts);
TFigures GeneralFigures(const std::array<double, GeneralSummaryRowCount>& Values);
// Per server in the tallies' order: jobs, busy time, utilisation over Clock (or over its time
// on duty when the tallies have one) and the time on duty.
TFigures ServerFigures(const std::vector<TServerTally>& Tallies, double Clock);
// One server's utilisation as the replication tables name it.
TFigure UtilisationFigure(std::int32_t ServerNbr, double Percent);
// In the order ServiceLevelNumbers gives (it names them from these). With Whole, also every
// class when there is only one and the served jobs, as a single run's table shows them.
TFigures ServiceLevelFigures(const TServiceLevels& Levels, bool Whole = false);
// Per row the simulated figure (id from its name) and the theory's ("<id>_theory").
TFigures TheoryFigures(const std::vector<TTheoryRow>& Rows);
// Per hour: arrivals per day, mean wait, service level (percent) and servers on duty; the id
// carries the hour ("mean_wait_h08") so that a row needs no column of its own.
TFigures HourOfDayFigures(const THourOfDayCollector& Hours);
// A class's average waiting time, as comparisons report it.
TFigure ClassWaitFigure(const std::string& Letter);

// "Mean # waiting" -> "mean_number_waiting".
std::string FigureId(const std::string& Label);
