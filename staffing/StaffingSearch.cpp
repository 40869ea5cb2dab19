#include "staffing/StaffingSearch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// Where an interval stands against a limit: +1 wholly on the good side, -1 wholly on the bad
// side, 0 across it. AtLeast: good means at least the limit.
int Side(const TMeanCI& Figure, double Limit, bool AtLeast) {
    if (std::isnan(Figure.Mean)) return 0;
    const double HalfWidth = std::isnan(Figure.HalfWidth) ? INFINITY : Figure.HalfWidth;
    const double Low = Figure.Mean - HalfWidth;
    const double High = Figure.Mean + HalfWidth;
    if (AtLeast) return Low >= Limit ? 1 : High < Limit ? -1 : 0;
    return High <= Limit ? 1 : Low > Limit ? -1 : 0;
}

struct TCheck {
    const TMeanCI* Figure;
    double Limit;
    bool AtLeast;
    bool Share;  // a fraction, which the indifference zone applies to
};

std::vector<TCheck> Checks(const TStaffingTargets& Targets, const TMeanCI& Level,
                           const TMeanCI& Abandon, const TMeanCI& MeanWait) {
    std::vector<TCheck> List;
    if (Targets.Level) List.push_back({&Level, *Targets.Level, true, true});
    if (Targets.MaxAbandon) List.push_back({&Abandon, *Targets.MaxAbandon, false, true});
    if (Targets.MaxWaitMean) List.push_back({&MeanWait, *Targets.MaxWaitMean, false, false});
    return List;
}

// Whether a share's interval lies wholly within Zone of its limit.
bool WithinZone(const TCheck& Check, double Zone) {
    const TMeanCI& F = *Check.Figure;
    return Zone > 0 && Check.Share && std::isfinite(F.Mean) && std::isfinite(F.HalfWidth) &&
           F.Mean - F.HalfWidth >= Check.Limit - Zone && F.Mean + F.HalfWidth <= Check.Limit + Zone;
}

// An unclear verdict judged within the indifference zone: when every target not yet clear is a
// share whose interval lies within the zone, the means decide; none otherwise.
std::optional<TVerdict> VerdictByMean(const TStaffingTargets& Targets, double Zone,
                                      const TCountTrial& Trial) {
    bool Good = true;
    for (const TCheck& Check : Checks(Targets, Trial.Level, Trial.Abandon, Trial.MeanWait)) {
        if (Side(*Check.Figure, Check.Limit, Check.AtLeast) != 0) continue;
        if (!WithinZone(Check, Zone)) return std::nullopt;
        const double Mean = Check.Figure->Mean;
        Good = Good && (Check.AtLeast ? Mean >= Check.Limit : Mean <= Check.Limit);
    }
    return Good ? TVerdict::Meets : TVerdict::Fails;
}

}  // namespace

TVerdict VerdictOf(const TStaffingTargets& Targets, const TMeanCI& Level, const TMeanCI& Abandon,
                   const TMeanCI& MeanWait) {
    bool AllGood = true;
    for (const TCheck& Check : Checks(Targets, Level, Abandon, MeanWait)) {
        const int S = Side(*Check.Figure, Check.Limit, Check.AtLeast);
        if (S < 0) return TVerdict::Fails;
        AllGood = AllGood && S > 0;
    }
    return AllGood ? TVerdict::Meets : TVerdict::Unclear;
}

int NextReplications(const TStaffingTargets& Targets, const TStaffingPlan& Plan,
                     const TCountTrial& SoFar) {
    const double Done = SoFar.Replications;
    double Wanted = Done + Plan.FirstBatch;
    for (const TCheck& Check : Checks(Targets, SoFar.Level, SoFar.Abandon, SoFar.MeanWait)) {
        if (Side(*Check.Figure, Check.Limit, Check.AtLeast) != 0) continue;
        const double Gap = std::fabs(Check.Figure->Mean - Check.Limit);
        const double HalfWidth = Check.Figure->HalfWidth;
        // The half-width shrinks with the root of the replications; a tenth more, since the
        // estimate is itself uncertain.
        double Needed = Gap > 0 && std::isfinite(HalfWidth)
                            ? Done * (HalfWidth / Gap) * (HalfWidth / Gap) * 1.1
                            : 4 * Done;
        // Within an indifference zone the interval need only shrink into it.
        const double Room = Plan.Indifference - Gap;
        if (Check.Share && Plan.Indifference > 0 && Room > 0 && std::isfinite(HalfWidth))
            Needed = std::min(Needed, Done * (HalfWidth / Room) * (HalfWidth / Room) * 1.1);
        Wanted = std::max(Wanted, Needed);
    }
    Wanted = std::min({Wanted, 4 * Done, static_cast<double>(Plan.MaxReplications)});
    return static_cast<int>(std::ceil(Wanted));
}

TStaffingResult SearchStaffing(const TStaffingTargets& Targets, const TStaffingPlan& Plan,
                               const TStaffEvaluator& Evaluate) {
    TStaffingResult Result;
    std::map<int, TCountTrial> Tried;
    auto Stopped = [&] { return Plan.Stopped && Plan.Stopped(); };
    // Runs a count until its verdict is clear or the cap is reached; false when stopped.
    auto Try = [&](int Agents) -> const TCountTrial* {
        if (auto Found = Tried.find(Agents); Found != Tried.end()) return &Found->second;
        std::vector<TStaffSample> Samples;
        TCountTrial Trial;
        Trial.Agents = Agents;
        int Wanted = std::min(Plan.FirstBatch, Plan.MaxReplications);
        for (;;) {
            const int Before = static_cast<int>(Samples.size());
            std::vector<TStaffSample> More = Evaluate(Agents, Before, Wanted - Before);
            Samples.insert(Samples.end(), More.begin(), More.end());
            if (static_cast<int>(Samples.size()) < Wanted || Stopped()) return nullptr;
            std::vector<double> Level, Abandon, Wait;
            for (const TStaffSample& S : Samples) {
                Level.push_back(S.Level);
                Abandon.push_back(S.Abandon);
                Wait.push_back(S.MeanWait);
            }
            Trial.Replications = Wanted;
            Trial.Level = MeanWithCI(Level);
            Trial.Abandon = MeanWithCI(Abandon);
            Trial.MeanWait = MeanWithCI(Wait);
            Trial.Verdict = VerdictOf(Targets, Trial.Level, Trial.Abandon, Trial.MeanWait);
            if (Trial.Verdict == TVerdict::Unclear)
                if (const auto ByMean = VerdictByMean(Targets, Plan.Indifference, Trial)) {
                    Trial.Verdict = *ByMean;
                    Trial.ByMean = true;
                }
            if (Trial.Verdict != TVerdict::Unclear || Wanted >= Plan.MaxReplications) break;
            Wanted = NextReplications(Targets, Plan, Trial);
        }
        return &(Tried[Agents] = Trial);
    };
    auto Meets = [](const TCountTrial* Trial) { return Trial->Verdict == TVerdict::Meets; };

    const int Most = std::max(1, Plan.Most);
    int Guess = std::clamp(Plan.FirstGuess, 1, Most);
    // Lo: a count known not to meet the targets (0 agents never does); Hi: one known to meet.
    int Lo = 0, Hi = 0;
    auto Finish = [&] {
        for (auto& [Agents, Trial] : Tried) Result.Trials.push_back(Trial);
        return Result;
    };
    const TCountTrial* First = Try(Guess);
    if (!First) {
        Result.Stopped = true;
        return Finish();
    }
    // From the guess, steps of 1, 2, 4, ... outwards until the verdict turns, then halving.
    if (Meets(First)) {
        Hi = Guess;
        for (int Step = 1; Hi > 1;) {
            const int Probe = std::max(1, Hi - Step);
            const TCountTrial* Trial = Try(Probe);
            if (!Trial) {
                Result.Stopped = true;
                return Finish();
            }
            if (!Meets(Trial)) {
                Lo = Probe;
                break;
            }
            Hi = Probe;
            Step *= 2;
        }
    } else {
        Lo = Guess;
        for (int Step = 1;;) {
            if (Lo >= Most) return Finish();  // no answer within Most agents
            const int Probe = std::min(Most, Lo + Step);
            const TCountTrial* Trial = Try(Probe);
            if (!Trial) {
                Result.Stopped = true;
                return Finish();
            }
            if (Meets(Trial)) {
                Hi = Probe;
                break;
            }
            Lo = Probe;
            Step *= 2;
        }
    }
    while (Hi - Lo > 1) {
        const int Mid = Lo + (Hi - Lo) / 2;
        const TCountTrial* Trial = Try(Mid);
        if (!Trial) {
            Result.Stopped = true;
            return Finish();
        }
        (Meets(Trial) ? Hi : Lo) = Mid;
    }
    Result.Answer = Hi;
    return Finish();
}
