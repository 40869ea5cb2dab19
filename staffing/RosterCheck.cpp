/*
 * Links a roster to the figures of its runs: one function writes the roster's shifts into the
 * server table as groups of agents, the other gathers each hour's figures over the runs into means
 * with confidence intervals and a verdict against the targets.
 */
#include "staffing/RosterCheck.h"

TStringTable RosterServers(const TStringTable& Servergrid, const std::string& Number,
                           const TRoster& Roster) {
    std::vector<TAgentGroup> Groups;
    // Three agents on 22-6 become one group of 3 with the shifts "22-24;0-6".
    for (const TRosterShift& Shift : Roster.Shifts)
        Groups.push_back({PatternShifts(Shift.Pattern), Shift.Agents});
    return ServerInGroups(Servergrid, Number, Groups);
}

std::array<THourCheck, 24> CheckHours(const TStaffingTargets& Targets, bool OfOffered,
                                      const std::vector<THourlyRun>& Runs) {
    std::array<THourCheck, 24> Hours;
    TStaffingTargets ByHour = Targets;
    // No hourly mean wait is gathered here, so its target is cleared, on a copy, and NoWait merely
    // fills the argument; otherwise a wait of zero would be put against the target.
    ByHour.MaxWaitMean.reset();
    const TMeanCI NoWait{0, 0, 0};
    for (std::size_t H = 0; H < 24; ++H) {
        std::vector<double> Level, Abandon, Arrivals, OnDuty;
        for (const THourlyRun& Run : Runs) {
            Level.push_back(OfOffered ? Run.WithinOfOffered[H] : Run.WithinOfAnswered[H]);
            Abandon.push_back(Run.GaveUp[H]);
            Arrivals.push_back(Run.ArrivalsPerDay[H]);
            OnDuty.push_back(Run.OnDuty[H]);
        }
        THourCheck& Check = Hours[H];
        Check.Level = MeanWithCI(Level);
        Check.Abandon = MeanWithCI(Abandon);
        Check.ArrivalsPerDay = MeanWithCI(Arrivals);
        Check.OnDuty = MeanWithCI(OnDuty);
        // Without a job in the hour there is nothing to fall short of.
        Check.NoJobs = Check.Abandon.Count == 0;
        Check.Verdict =
            Check.NoJobs ? TVerdict::Meets : VerdictOf(ByHour, Check.Level, Check.Abandon, NoWait);
    }
    return Hours;
}
