#include "staffing/HourlyStaffing.h"

#include <algorithm>
#include <functional>

#include "case/ShiftsText.h"
#include "engine/Shifts.h"
#include "staffing/HourlyRuns.h"

namespace {

THourCounts Fewer(const THourCounts& Counts) {
    THourCounts Less = Counts;
    for (int& Count : Less) Count = std::max(0, Count - 1);
    return Less;
}

// Whether an hour's figures With are better than Other on some target they do not clearly
// meet: of two plans with the same seeds, one agent more in the hour should show there. Figures
// that cannot be compared count as better, so that they never hold an hour back.
bool Better(const TStaffingTargets& Targets, const THourFigures& With, const THourFigures& Other) {
    struct TTarget {
        TStaffingTargets Alone;  // this target only
        double Gain;             // how much better With is
    };
    TStaffingTargets Level, Abandon, Wait;
    Level.Level = Targets.Level;
    Level.LevelWait = Targets.LevelWait;
    Level.OfOffered = Targets.OfOffered;
    Abandon.MaxAbandon = Targets.MaxAbandon;
    Wait.MaxWaitMean = Targets.MaxWaitMean;
    const TTarget Checked[] = {{Level, With.Level.Mean - Other.Level.Mean},
                               {Abandon, Other.Abandon.Mean - With.Abandon.Mean},
                               {Wait, Other.MeanWait.Mean - With.MeanWait.Mean}};
    for (const TTarget& T : Checked) {
        if (!T.Alone.Level && !T.Alone.MaxAbandon && !T.Alone.MaxWaitMean) continue;
        if (VerdictOf(T.Alone, With.Level, With.Abandon, With.MeanWait) == TVerdict::Meets)
            continue;
        if (!(T.Gain <= 0)) return true;
    }
    return false;
}

}  // namespace

std::array<THourFigures, 24> HourFigures(const TStaffingTargets& Targets,
                                         const std::vector<THourSamples>& Runs) {
    std::array<THourFigures, 24> Hours;
    for (std::size_t H = 0; H < 24; ++H) {
        std::vector<double> Level, Abandon, Wait;
        for (const THourSamples& Run : Runs) {
            Level.push_back(Run.Hours[H].Level);
            Abandon.push_back(Run.Hours[H].Abandon);
            Wait.push_back(Run.Hours[H].MeanWait);
        }
        THourFigures& Hour = Hours[H];
        Hour.Level = MeanWithCI(Level);
        Hour.Abandon = MeanWithCI(Abandon);
        Hour.MeanWait = MeanWithCI(Wait);
        Hour.NoJobs = Hour.Abandon.Count == 0;
        Hour.Verdict = Hour.NoJobs ? TVerdict::Meets
                                   : VerdictOf(Targets, Hour.Level, Hour.Abandon, Hour.MeanWait);
    }
    return Hours;
}

THourlyResult SearchHourlyStaffing(const TStaffingTargets& Targets, const THourlyPlan& Plan,
                                   const THourlyEvaluator& Evaluate) {
    THourlyResult Result;
    THourCounts Counts = Plan.FirstGuess;
    for (int& Count : Counts) Count = std::clamp(Count, 0, Plan.Most);
    auto Stopped = [&] { return Plan.Stopped && Plan.Stopped(); };
    int Replications = std::max(2, Plan.Replications);
    std::vector<THourCounts> Seen;  // the plans of the rounds at this number of replications
    // The most agents with which each hour was seen not to meet its targets: it is never cut
    // back to them, else an hour right at its target could swing between two counts forever.
    // Unclear ones are forgotten when the replications are doubled, failing ones are kept.
    std::array<int, 24> NotMet, Failed;
    NotMet.fill(-1);
    Failed.fill(-1);
    // The count at which each hour not met was seen no better for its last agent: it is not
    // raised above it, since more agents of this server do not bring it to its targets (its
    // jobs wait for another server, or the figures count jobs no agent here serves). Kept when
    // the replications are doubled: the figures are firmer, the agents no more use.
    std::array<int, 24> Useless;
    Useless.fill(-1);
    auto More = [&] {
        if (Replications >= Plan.MaxReplications) return false;
        Replications = std::min(Plan.MaxReplications, 2 * Replications);
        Seen.clear();
        NotMet = Failed;
        return true;
    };
    for (int Round = 0; Round < std::max(1, Plan.MaxRounds); ++Round) {
        THourlyRound R;
        R.Counts = Counts;
        R.Replications = Replications;
        const std::vector<THourSamples> Now = Evaluate(Counts, 0, Replications);
        if (static_cast<int>(Now.size()) < Replications || Stopped()) {
            Result.Stopped = true;
            break;
        }
        R.Hours = HourFigures(Targets, Now);
        // Without an agent in any hour no job would ever be served: nothing to learn from it.
        // Then only the hours nobody arrived in are cut, the others kept as they are.
        THourCounts Less = Fewer(Counts);
        if (*std::max_element(Less.begin(), Less.end()) == 0)
            for (std::size_t H = 0; H < 24; ++H)
                if (!R.Hours[H].NoJobs) Less[H] = Counts[H];
        const bool AnyLeft = *std::max_element(Less.begin(), Less.end()) > 0;
        if (AnyLeft) {
            const std::vector<THourSamples> Then = Evaluate(Less, 0, Replications);
            if (static_cast<int>(Then.size()) < Replications || Stopped()) {
                Result.Stopped = true;
                break;
            }
            R.Fewer = HourFigures(Targets, Then);
        }
        Result.Rounds.push_back(R);
        Result.Counts = Counts;
        Result.Hours = R.Hours;
        // Each hour from its own figures. One agent fewer is judged with every hour one fewer,
        // so the hours around it are never fewer than they were when it met: a cut that met
        // still meets in the next round's plan. An hour that is not clearly met gets one more,
        // unless its last agent was seen to make it no better: against the plan with one agent
        // fewer in every hour (whose cuts around it can only make it look worse still), or
        // against the round before, which had it one agent fewer, the same seeds and no hour
        // cut (the hours raised since can only make it look better).
        const THourlyRound* Before =
            Result.Rounds.size() > 1 ? &Result.Rounds[Result.Rounds.size() - 2] : nullptr;
        if (Before && (Before->Replications != Replications ||
                       !std::equal(Counts.begin(), Counts.end(), Before->Counts.begin(),
                                   std::greater_equal<int>())))
            Before = nullptr;
        THourCounts Next = Counts;
        Result.NotReachable.fill(false);
        for (std::size_t H = 0; H < 24; ++H) {
            if (R.Hours[H].Verdict != TVerdict::Meets) {
                NotMet[H] = std::max(NotMet[H], Counts[H]);
                if (R.Hours[H].Verdict == TVerdict::Fails)
                    Failed[H] = std::max(Failed[H], Counts[H]);
                if ((AnyLeft && Less[H] < Counts[H] && !Better(Targets, R.Hours[H], R.Fewer[H])) ||
                    (Before && Before->Counts[H] + 1 == Counts[H] &&
                     !Better(Targets, R.Hours[H], Before->Hours[H])))
                    Useless[H] = Useless[H] < 0 ? Counts[H] : std::min(Useless[H], Counts[H]);
                if (Useless[H] >= 0 && Counts[H] >= Useless[H])
                    Result.NotReachable[H] = true;
                else
                    Next[H] = std::min(Plan.Most, Counts[H] + 1);
            } else if (AnyLeft && Less[H] < Counts[H] && Counts[H] - 1 > NotMet[H] &&
                       R.Fewer[H].Verdict == TVerdict::Meets) {
                Next[H] = Counts[H] - 1;
            }
        }
        if (Next == Counts) {
            // An hour whose cut was not clear either way may yet do with one agent fewer: the
            // plan again on firmer figures, as the search of one count adds replications.
            // So may an hour held short of its targets meet them on firmer figures.
            bool Open = false;
            for (std::size_t H = 0; H < 24; ++H)
                Open = Open || Result.NotReachable[H] ||
                       (AnyLeft && Less[H] < Counts[H] && Counts[H] - 1 > Failed[H] &&
                        R.Fewer[H].Verdict == TVerdict::Unclear);
            if (Open && More()) continue;
            Result.Settled = true;
            break;
        }
        Seen.push_back(Counts);
        // Chance, not the plan, moved the counts: the same plan again on firmer figures.
        if (std::find(Seen.begin(), Seen.end(), Next) != Seen.end() && More()) continue;
        Counts = Next;
    }
    return Result;
}

TStringTable HourlyServers(const TStringTable& Servergrid, const std::string& Number,
                           const THourCounts& Counts) {
    // The hours of agent k, for every k up to the most on duty; the agents of the same hours
    // side by side are one server.
    struct TGroup {
        std::vector<TShiftPeriod> Periods;
        int Agents = 0;
    };
    std::vector<TGroup> Groups;
    const int Most = *std::max_element(Counts.begin(), Counts.end());
    for (int K = 1; K <= Most; ++K) {
        std::vector<TShiftPeriod> Periods;
        for (int H = 0; H < 24; ++H) {
            if (Counts[H] < K) continue;
            if (!Periods.empty() && Periods.back().End == H)
                Periods.back().End = H + 1;
            else
                Periods.push_back({static_cast<double>(H), static_cast<double>(H + 1)});
        }
        auto Same = [&](const TGroup& G) {
            return G.Periods.size() == Periods.size() &&
                   std::equal(Periods.begin(), Periods.end(), G.Periods.begin(),
                              [](const TShiftPeriod& A, const TShiftPeriod& B) {
                                  return A.Start == B.Start && A.End == B.End;
                              });
        };
        if (!Groups.empty() && Same(Groups.back()))
            ++Groups.back().Agents;
        else
            Groups.push_back({Periods, 1});
    }

    std::vector<TAgentGroup> Laid;
    for (const TGroup& Group : Groups) {
        const bool AllDay =
            Group.Periods.size() == 1 && Group.Periods[0].Start == 0 && Group.Periods[0].End == 24;
        Laid.push_back({AllDay ? std::string() : ShiftsText(Group.Periods), Group.Agents});
    }
    return ServerInGroups(Servergrid, Number, Laid);
}

std::vector<THourSamples> RunByHour(const TStudyCase& Case, bool OfOffered, int First, int Count) {
    std::vector<THourSamples> Runs;
    for (const THourlyRun& Run : RunHourly(Case, First, Count)) {
        THourSamples Samples;
        for (std::size_t H = 0; H < 24; ++H)
            Samples.Hours[H] = {OfOffered ? Run.WithinOfOffered[H] : Run.WithinOfAnswered[H],
                                Run.GaveUp[H], Run.MeanWait[H]};
        Runs.push_back(Samples);
    }
    return Runs;
}

std::array<double, 24> HourFactors(const TArrivalProfile& Profile) {
    // The factor changes at the profile's periods, which may start at any minute: the mean over
    // each minute's middle is exact for periods on whole minutes.
    std::array<double, 24> Factors{};
    const double Hour = Profile.DayLength() / 24;
    for (int H = 0; H < 24; ++H) {
        double Sum = 0;
        for (int M = 0; M < 60; ++M) Sum += Profile.FactorAt(Hour * (H + (M + 0.5) / 60));
        Factors[H] = Sum / 60;
    }
    return Factors;
}

std::optional<THourCounts> ErlangByHour(const TStaffingAnalysis& Analysis,
                                        const std::array<double, 24>& Factors,
                                        const TStaffingTargets& Targets, int Most) {
    if (!Analysis.Holds) return std::nullopt;
    THourCounts Counts{};
    for (std::size_t H = 0; H < 24; ++H) {
        if (!(Factors[H] > 0)) continue;
        TStaffingAnalysis Hour = Analysis;
        Hour.Lambda *= Factors[H];
        Hour.Load *= Factors[H];
        const std::optional<int> N = AnalyticStaffing(Hour, Targets, Most);
        Counts[H] = N ? *N : Most;
    }
    return Counts;
}
