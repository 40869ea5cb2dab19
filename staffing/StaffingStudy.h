// The staffing search of one server of a case, from the case tables to the answer: the formulas'
// first guess, every count of agents run with the same replication seeds, and what the window
// needs to follow it as it goes. Pure C++; the desktop's Staffing page runs it on a worker.
#pragma once

#include <atomic>
#include <string>

#include "staffing/StaffingCase.h"
#include "staffing/StaffingSearch.h"
#include "staffing/StudyRuns.h"

struct TStaffingStudyInput {
    TStudyCase Case;     // Servergrid holds the case's servers; Stop may stop the search
    std::string Server;  // the number cell of the staffed server
    TStaffingTargets Targets;
    int MaxReplications = 0;  // of one count; 0: the search's default
};

// What the search is doing, for a progress display on another thread.
struct TStaffingProgress {
    std::atomic<int> Agents{0};        // the count being run
    std::atomic<int> Replications{0};  // run so far, all counts together
};

struct TStaffingStudyResult {
    TStaffingAnalysis Analysis;
    int FirstGuess = 1;
    std::string GuessFrom;  // "Erlang A", "Erlang C" or "the offered load"
    TStaffingResult Search;
};

// Raises what building the model raises for a bad case.
TStaffingStudyResult RunStaffingStudy(const TStaffingStudyInput& Input,
                                      TStaffingProgress* Progress = nullptr);
