// The staffing search by hour of the day of one server of a case, from the case tables to the
// hourly requirement: each hour's offered load, the formulas' count for each hour taken alone
// (the first guess where they hold), and the plans of whole days simulated with the same
// replication seeds until the counts settle. Pure C++; the batch runner prints it, the
// desktop's Staffing page runs it on a worker and draws it.
#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <string>

#include "staffing/HourlyStaffing.h"
#include "staffing/StaffingCase.h"
#include "staffing/StudyRuns.h"

struct THourlyStudyInput {
    TStudyCase Case;     // Servergrid holds the case's servers; Stop may stop the search
    std::string Server;  // the number cell of the staffed server
    TStaffingTargets Targets;
    int MaxReplications = 0;  // of one plan; 0: the search's default
    int MaxRounds = 0;        // 0: the search's default
};

// What the search is doing, for a progress display on another thread.
struct THourlyProgress {
    std::atomic<int> Plans{0};         // plans of a day simulated so far
    std::atomic<int> Replications{0};  // run so far, all plans together
};

struct THourlyStudyResult {
    // Whether a class the server serves arrives by a profile; without one nothing is searched.
    bool Profiled = false;
    // The run measures less than one whole day after its warm-up: hours it never reaches would
    // be staffed by nothing, so nothing is searched.
    bool ShortOfADay = false;
    std::array<double, 24> Load{};      // each hour's offered load on the server, in agents
    TStaffingAnalysis Analysis;         // of the case without its profile and the server's shifts
    std::optional<THourCounts> Erlang;  // each hour taken alone by the formulas, where they hold
    THourCounts FirstGuess{};
    std::string GuessFrom;  // "Erlang A for each hour taken alone", ...
    int Replications = 0;   // of each plan in the first round
    THourlyResult Search;
};

// Raises what building the model raises for a bad case.
THourlyStudyResult RunHourlyStudy(const THourlyStudyInput& Input,
                                  THourlyProgress* Progress = nullptr);
