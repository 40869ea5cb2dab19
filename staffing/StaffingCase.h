// What the formulas know of a staffing question on a case: when the case is one the Erlang
// formulas describe (one class of exponential arrivals without a profile, served only by the
// staffed server with an exponential process time, no shifts), its rates, and the analytic
// figures for a count of agents; and the first guess of the search. Pure C++.
#pragma once

#include <optional>
#include <string>

#include "engine/SimUnit.h"
#include "staffing/Erlang.h"
#include "staffing/StaffingSearch.h"

struct TStaffingAnalysis {
    bool Holds = false;  // the formulas describe the case
    double Lambda = 0, Mu = 0;
    std::optional<double> Theta;  // exponential patience: Erlang A applies as well
    bool GivesUp = false;         // a constant patience shorter than the run: Erlang C only guesses
    double Load = 0;              // offered load on the server in agents, where it is known
};

// The analysis of Sim (built from the case) for the server numbered ServerNbr over RunLength.
TStaffingAnalysis AnalyseStaffing(const TSim& Sim, std::int32_t ServerNbr, double RunLength);

// The figures of a formula as the targets count them, for N agents.
std::optional<TErlangFigures> ErlangCFor(const TStaffingAnalysis& Analysis, int N, double Wait);
std::optional<TErlangFigures> ErlangAFor(const TStaffingAnalysis& Analysis, int N, double Wait);

// Whether formula figures meet every target.
bool FiguresMeet(const TStaffingTargets& Targets, const TErlangFigures& Figures);

// The fewest agents up to Most that meet every target by Erlang A where it applies, else by
// Erlang C; none when the formulas do not hold or no count does.
std::optional<int> AnalyticStaffing(const TStaffingAnalysis& Analysis,
                                    const TStaffingTargets& Targets, int Most);
