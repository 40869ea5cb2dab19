/*
 * Reads shift patterns from text and picks how many agents work each one so that every hour's need
 * is covered at the fewest agent-hours. A pattern is a start hour and a length, and PatternCovers
 * alone decides which hours it serves, so the check for uncovered hours, the solver's matrix and
 * the final duty counts agree. CheapestRoster settles uncovered hours and an all-zero need itself
 * and hands the rest to GLPK, whose status decides whether the roster counts as proven cheapest.
 */
#include "staffing/Roster.h"

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/Messages.h"

namespace {

// A whole number of hours from 0 to Most, as typed; -1 when the text is none.
int WholeHour(std::string_view Text, int Most) {
    // Two characters are enough for 24 and keep Value from overflowing. "08" reads as 8; "+8",
    // "8.5" and, with Most 24, "25" give -1.
    if (Text.empty() || Text.size() > 2) return -1;
    int Value = 0;
    for (const char C : Text) {
        if (C < '0' || C > '9') return -1;
        Value = Value * 10 + (C - '0');
    }
    return Value <= Most ? Value : -1;
}

// The result is a view into the caller's text, so it is valid only as long as that text is.
std::string_view Trimmed(std::string_view Text) {
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
    return Text;
}

struct TProblemDeleter {
    void operator()(glp_prob* Problem) const { glp_delete_prob(Problem); }
};

}  // namespace

std::string PatternText(const TShiftPattern& Pattern) {
    const int End = Pattern.Start + Pattern.Hours;
    // 22 + 8 = 30 is written as 6, but an end of exactly 24 stays 24, so a shift to midnight reads
    // "16-24" and not "16-0".
    return std::to_string(Pattern.Start) + "-" + std::to_string(End > 24 ? End - 24 : End);
}

std::string PatternShifts(const TShiftPattern& Pattern) {
    const int End = Pattern.Start + Pattern.Hours;
    if (End <= 24) return PatternText(Pattern);
    // The shifts of a server lie within the day: one over midnight is its two parts.
    return std::to_string(Pattern.Start) + "-24;0-" + std::to_string(End - 24);
}

bool PatternCovers(const TShiftPattern& Pattern, int Hour) {
    // Counts the hours since the shift began, wrapping at midnight; 24 is added because % keeps a
    // negative sign. For 22-6, hour 3 gives (3 - 22 + 24) % 24 = 5, below 8, so on duty; hour 6
    // gives 8, so off.
    return (Hour - Pattern.Start + 24) % 24 < Pattern.Hours;
}

std::string HourName(int Hour) {
    char Label[16];
    std::snprintf(Label, sizeof Label, "%02d:00-%02d:00", Hour, (Hour + 1) % 24);
    return Label;
}

TPatternsParse ParseShiftPatterns(std::string_view Text) {
    TPatternsParse Result;
    auto Add = [&](TShiftPattern Pattern) {
        // An all-day shift is the same whatever hour it starts at.
        if (Pattern.Hours == 24) Pattern.Start = 0;
        // A repeated pattern keeps its first place: "8-16;8h" gives 8-16 first and then the other
        // 23 starts.
        if (std::find(Result.Patterns.begin(), Result.Patterns.end(), Pattern) ==
            Result.Patterns.end())
            Result.Patterns.push_back(Pattern);
    };
    std::size_t Entry = 0;
    std::size_t From = 0;
    // The last entry sets From to one past the size, which ends the loop; <= lets an empty text
    // through once. Empty entries are skipped but still numbered, so in "8-16;;9" the error names
    // entry 3.
    while (From <= Text.size()) {
        const std::size_t Semicolon = std::min(Text.find(';', From), Text.size());
        const std::string_view Item = Trimmed(Text.substr(From, Semicolon - From));
        From = Semicolon + 1;
        ++Entry;
        if (Item.empty()) continue;
        const std::string Number = std::to_string(Entry);
        const std::string Typed(Item);
        // Tested before the dash, so "8-16h" is reported as a bad shift length and not as a bad
        // pair of hours.
        if (Item.back() == 'h' || Item.back() == 'H') {
            const int Hours = WholeHour(Trimmed(Item.substr(0, Item.size() - 1)), 24);
            if (Hours < 1) {
                Result.Error = TrArgs(Tr("Staffing",
                                         "entry %1, \"%2\", is not a shift length such as "
                                         "8h (1 to 24 whole hours)"),
                                      {Number, Typed});
                return Result;
            }
            // For "24h" all 24 starts fall together into the single pattern 0-24.
            for (int Start = 0; Start < 24; ++Start) Add({Start, Hours});
            continue;
        }
        const std::size_t Dash = Item.find('-');
        const int Start =
            Dash == std::string_view::npos ? -1 : WholeHour(Trimmed(Item.substr(0, Dash)), 24);
        const int End =
            Dash == std::string_view::npos ? -1 : WholeHour(Trimmed(Item.substr(Dash + 1)), 24);
        if (Start < 0 || End < 0) {
            Result.Error = TrArgs(Tr("Staffing",
                                     "entry %1, \"%2\", is not a start and an end hour "
                                     "such as 8-16 (whole hours from 0 to 24) or a "
                                     "shift length such as 8h"),
                                  {Number, Typed});
            return Result;
        }
        // 22-6 gives -16, and -16 + 24 = 8 hours. 0-24 needs its own case, since 24 % 24 would
        // make it look like a shift of no length.
        const int Hours = Start == 0 && End == 24 ? 24 : ((End - Start) % 24 + 24) % 24;
        if (Hours == 0) {
            Result.Error = TrArgs(Tr("Staffing",
                                     "entry %1, \"%2\", starts and ends at the same "
                                     "hour; an all-day shift is 0-24"),
                                  {Number, Typed});
            return Result;
        }
        // A start typed as 24 is midnight: "24-8" is kept as start 0 with 8 hours.
        Add({Start % 24, Hours});
    }
    if (Result.Patterns.empty() && Result.Error.empty())
        Result.Error = Tr("Staffing", "gives no shift; give shifts such as 8-16;10-18 or 8h");
    return Result;
}

TRosterSolution CheapestRoster(const std::array<int, 24>& Need,
                               const std::vector<TShiftPattern>& Patterns, double CostPerHour,
                               double TimeLimitSeconds) {
    TRosterSolution Solution;
    // Found before solving, so that the caller learns which hours lack a pattern; the solver would
    // only find the problem infeasible.
    for (int Hour = 0; Hour < 24; ++Hour)
        if (Need[Hour] > 0 && std::none_of(Patterns.begin(), Patterns.end(),
                                           [&](const auto& P) { return PatternCovers(P, Hour); }))
            Solution.Uncovered.push_back(Hour);
    if (!Solution.Uncovered.empty()) {
        Solution.Status = TRosterStatus::Uncovered;
        return Solution;
    }
    // Counts runs parallel to Patterns; patterns with no agents are left out of the roster. Three
    // agents on an 8-hour shift add 24 agent-hours.
    auto Finish = [&](const std::vector<int>& Counts) {
        TRoster& Roster = Solution.Roster;
        for (std::size_t J = 0; J < Patterns.size(); ++J) {
            if (Counts[J] <= 0) continue;
            Roster.Shifts.push_back({Patterns[J], Counts[J]});
            Roster.AgentHours += static_cast<long long>(Counts[J]) * Patterns[J].Hours;
            for (int Hour = 0; Hour < 24; ++Hour)
                if (PatternCovers(Patterns[J], Hour)) Roster.OnDuty[Hour] += Counts[J];
        }
        Roster.Cost = static_cast<double>(Roster.AgentHours) * CostPerHour;
    };
    // With no need at all the empty roster is the cheapest. This also settles an empty pattern
    // list, so the solver gets at least one column.
    if (std::all_of(Need.begin(), Need.end(), [](int N) { return N <= 0; })) {
        Solution.Status = TRosterStatus::Cheapest;
        Finish(std::vector<int>(Patterns.size(), 0));
        return Solution;
    }

    // Each hour a row: the agents of the patterns on duty in it at least its need. Each pattern
    // a whole-number column costing its hours, so that the cost rate, the same for every
    // agent-hour, only scales the answer.
    glp_term_out(GLP_OFF);
    const std::unique_ptr<glp_prob, TProblemDeleter> Problem(glp_create_prob());
    glp_prob* P = Problem.get();
    glp_set_obj_dir(P, GLP_MIN);
    glp_add_rows(P, 24);
    for (int Hour = 0; Hour < 24; ++Hour)
        glp_set_row_bnds(P, Hour + 1, GLP_LO, std::max(0, Need[Hour]), 0);
    const int Columns = static_cast<int>(Patterns.size());
    glp_add_cols(P, Columns);
    // GLPK counts from 1 and ignores element 0 of these arrays, hence the filler entries here and
    // the size less one passed to glp_load_matrix.
    std::vector<int> Rows{0}, Cols{0};
    std::vector<double> Values{0};
    for (int J = 0; J < Columns; ++J) {
        glp_set_col_kind(P, J + 1, GLP_IV);
        glp_set_col_bnds(P, J + 1, GLP_LO, 0, 0);
        glp_set_obj_coef(P, J + 1, Patterns[J].Hours);
        for (int Hour = 0; Hour < 24; ++Hour)
            if (PatternCovers(Patterns[J], Hour)) {
                Rows.push_back(Hour + 1);
                Cols.push_back(J + 1);
                Values.push_back(1);
            }
    }
    glp_load_matrix(P, static_cast<int>(Rows.size()) - 1, Rows.data(), Cols.data(), Values.data());
    glp_iocp Parameters;
    glp_init_iocp(&Parameters);
    // Without the presolver glp_intopt expects the relaxed problem to have been solved to an
    // optimal basis already, which is not done here.
    Parameters.presolve = GLP_ON;
    Parameters.msg_lev = GLP_MSG_OFF;
    // GLPK takes milliseconds: the clamp gives at least 1 and at most 86400000, which fits an int.
    Parameters.tm_lim = static_cast<int>(std::clamp(TimeLimitSeconds, 0.001, 86400.0) * 1000);
    const int Code = glp_intopt(P, &Parameters);
    const int Status = glp_mip_status(P);
    // The status decides, not the return code: a search cut off by the time limit may still hold a
    // feasible roster worth returning.
    if (Status != GLP_OPT && Status != GLP_FEAS) {
        Solution.Message = Code == GLP_ETMLIM
                               ? Tr("Staffing", "the solver found no roster within its time limit")
                               : TrArgs(Tr("Staffing", "the solver found no roster (GLPK code %1)"),
                                        {std::to_string(Code)});
        return Solution;
    }
    // The solver returns doubles; rounding keeps a 2.9999999 from being cut to 2 agents, which
    // could leave an hour short.
    std::vector<int> Counts(Patterns.size());
    for (int J = 0; J < Columns; ++J)
        Counts[J] = static_cast<int>(std::llround(glp_mip_col_val(P, J + 1)));
    Solution.Status =
        Status == GLP_OPT && Code == 0 ? TRosterStatus::Cheapest : TRosterStatus::NotProven;
    Finish(Counts);
    return Solution;
}
