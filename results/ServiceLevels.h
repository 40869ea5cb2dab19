// Service-level figures per class and for all classes: percentiles of the waiting time and of
// the time in system of the served jobs, the longest wait, the most jobs waiting at once, the
// share of served jobs that waited at most a target, and the share of jobs that gave up.
// Percentiles are exact where every job's row is kept (the detail list), otherwise taken from
// the run's sketches, within their relative error.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/FormatSettings.h"
#include "results/JobDetails.h"
#include "results/QueueTheory.h"
#include "results/ResultRows.h"
#include "results/RunCollector.h"

inline constexpr std::array<int, 4> ServicePercentiles = {50, 90, 95, 99};

struct TServiceFigures {
    TLetter Letter;  // "" for all classes
    std::uint64_t Served = 0;
    std::uint64_t GaveUp = 0;
    std::array<double, 4> Wait{};    // at ServicePercentiles; NaN without a served job
    std::array<double, 4> System{};  // the same for the time in system
    double MaxWait = 0;              // NaN without a served job
    std::int32_t MaxWaiting = 0;
    double WithinTarget = 0;  // share of the served jobs; NaN without a target or a served job
    double GaveUpShare = 0;   // share of the finished jobs; NaN without a finished job
};

struct TServiceLevels {
    bool Exact = false;
    std::optional<double> Target;
    std::vector<TServiceFigures> Rows;  // all classes first, then the classes by letter
};

// The figures of a run from its collector. With Rows (the run's detail list) the percentiles
// and the service level are exact; without, a target must be the one the collector counted.
TServiceLevels ServiceLevelsOf(const TRunCollector& Run, const TJobDetailList* Rows,
                               std::optional<double> Target);

// The exact percentiles of Values (reordered), by selection rather than a sort.
std::array<double, 4> ExactPercentiles(std::vector<double>& Values);

// The section as a table of text: a caption row ("Figure", "All", then the letters) and one
// row per figure; the target's row only with a target.
TTextRows ServiceLevelRows(const TServiceLevels& Levels,
                           const TFormatSettings& Settings = FormatSettings);
// A target wait as a short number: up to 7 significant digits, no trailing zeros.
std::string TargetWaitText(double Target, const TFormatSettings& Settings = FormatSettings);
// How the percentiles were found, in words.
std::string PercentileMethod(const TServiceLevels& Levels);

// The same figures as numbers, one per row and population, named for the replication table.
struct TNamedFigure {
    std::string Name;
    double Value = 0;
};
std::vector<TNamedFigure> ServiceLevelNumbers(const TServiceLevels& Levels);

// The theory table: caption row ("Figure", "Theory", "Simulated", "Difference") and its rows.
TTextRows TheoryTextRows(const std::vector<TTheoryRow>& Rows,
                         const TFormatSettings& Settings = FormatSettings);
// A title for the theory section, e.g. "M/M/2, Erlang C".
std::string TheoryTitle(const TTheoryCase& Case);
// Why a case that would otherwise qualify has no theory: "No theory: jobs may give up after
// 9999"; empty for every other case.
std::string TheoryNote(const TTheoryCase& Case, const TFormatSettings& Settings = FormatSettings);
