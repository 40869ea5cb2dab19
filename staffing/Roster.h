// From an hourly requirement to shifts: the shift patterns a site may use (whole hours, a shift
// may run over midnight), and the cheapest roster of them whose agents on duty cover the agents
// each hour of the day needs, found as an integer program (GLPK solves it). Pure C++.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// A shift of Hours whole hours from the whole hour Start; past 24:00 it goes on the next day.
struct TShiftPattern {
    int Start = 0;  // 0 to 23
    int Hours = 8;  // 1 to 24
    bool operator==(const TShiftPattern&) const = default;
};

// "8-16", "22-6" over midnight, "0-24" all day.
std::string PatternText(const TShiftPattern& Pattern);
// The pattern as a server's shifts: "8-16", "22-24;0-6", "0-24".
std::string PatternShifts(const TShiftPattern& Pattern);
// Whether an agent of the pattern is on duty through the hour Hour to Hour + 1 of the day.
bool PatternCovers(const TShiftPattern& Pattern, int Hour);

// The patterns of a text, each once, in the order given: entries apart by ';', each "FROM-TO"
// in whole hours ("8-16"; TO before FROM runs over midnight, "22-6"; "0-24" is all day) or
// "Nh", N-hour shifts starting on every hour of the day ("8h"). Error: a sentence ending that
// says what is wrong ("entry 2, \"8-8\", ..."); empty when the text is patterns.
struct TPatternsParse {
    std::vector<TShiftPattern> Patterns;
    std::string Error;
};
TPatternsParse ParseShiftPatterns(std::string_view Text);

struct TRosterShift {
    TShiftPattern Pattern;
    int Agents = 0;  // at least 1
};

struct TRoster {
    std::vector<TRosterShift> Shifts;  // the patterns used, in the order they were given
    std::array<int, 24> OnDuty{};      // agents on duty in each hour of the day
    long long AgentHours = 0;
    double Cost = 0;  // AgentHours times the cost of an agent-hour
};

enum class TRosterStatus {
    Cheapest,     // the cheapest roster there is
    NotProven,    // the solver stopped at its time limit with this roster, maybe not the cheapest
    Uncovered,    // some hour needs agents and no pattern is on duty in it
    SolverFailed  // the solver gave no roster (Message says why)
};

struct TRosterSolution {
    TRosterStatus Status = TRosterStatus::SolverFailed;
    TRoster Roster;              // with Cheapest and NotProven
    std::vector<int> Uncovered;  // with Uncovered: those hours, in order
    std::string Message;         // with SolverFailed
};

// The roster of the fewest agent-hours (so the cheapest, every agent-hour costing CostPerHour)
// whose agents on duty are at least Need[h] in every hour h of the day. Need holds 24 whole
// numbers of at least 0. TimeLimitSeconds bounds the solver's search.
TRosterSolution CheapestRoster(const std::array<int, 24>& Need,
                               const std::vector<TShiftPattern>& Patterns, double CostPerHour,
                               double TimeLimitSeconds = 60);

// "00:00-01:00", the form the table by hour of day names an hour in.
std::string HourName(int Hour);
