// The studies' results as data (--format csv and json of --sweep, --staff, --staff-by-hour and
// --roster), in the layout of every other output: the tidy table of figures
// (table,class,server,figure,value,half_width) with the columns that say which version of the
// case a row belongs to in front (the swept values, the count of agents, the hour, the shift)
// and its verdict, and JSON documents of docs/results.schema.json whose figures carry the same.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "results/ResultFigures.h"
#include "results/ResultReport.h"
#include "staffing/StaffingSearch.h"

// A study's figure and the version of the case it is of; Figure.Hour gives the hour.
struct TStudyFigure {
    TFigure Figure;
    std::vector<std::string> Values;  // of the swept keys, as the sweep set them
    std::optional<int> Agents;        // the count of agents tried
    std::string Shift;                // the roster's shift pattern ("8-16")
    std::string Verdict;              // StudyVerdictName; "" for a figure of the whole study
};
using TStudyFigures = std::vector<TStudyFigure>;

// A figure of a study: Value and, with Stat's count above 1, its interval.
TFigure MakeStudyFigure(std::string Table, std::string Id, std::string Label, std::string Unit,
                        double Value, std::int32_t Server = 0, int Hour = -1);
TFigure MakeStudyFigure(std::string Table, std::string Id, std::string Label, std::string Unit,
                        const TMeanCI& Stat, double Scale, std::int32_t Server = 0, int Hour = -1);

// The verdicts as data: "meets", "fails", "unclear", "no_jobs" for an hour nobody arrived in
// (judged as meeting its targets), and "not_reachable" for an hour not met that more agents of
// the staffed server did not make better.
const char* StudyVerdictName(TVerdict Verdict, bool NoJobs = false, bool NotReachable = false);

// The columns in front of the figure columns, in this order where present.
struct TStudyColumns {
    std::vector<std::string> Keys;  // the swept keys, each a column named by its key
    bool Agents = false, Shift = false, Hour = false, Verdict = false;
};
void WriteStudyCsv(std::ostream& Out, const TStudyColumns& Columns, const TStudyFigures& Figures);

// The document's start: schemaVersion, kind, run (the case, seed, run length, time unit,
// warm-up, target wait of the service level, how a stop ended it).
nlohmann::ordered_json StudyDocument(const char* Kind, const TRunHeader& Header, std::uint64_t Seed,
                                     std::optional<double> TargetWait, const std::string& Stopped);
// The targets of a staffing study, every key present (null where not given), shares in percent.
nlohmann::ordered_json StudyTargetsJson(const TStaffingTargets& Targets);
// The figures as the document's "figures"; Keys name the swept values.
nlohmann::ordered_json StudyFiguresJson(const TStudyFigures& Figures,
                                        const std::vector<std::string>& Keys = {});
void WriteStudyJson(std::ostream& Out, const nlohmann::ordered_json& Document);
