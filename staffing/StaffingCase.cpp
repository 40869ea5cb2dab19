/*
 * Decides whether a simulated case fits the Erlang formulas and, if so, finds from them the fewest
 * agents that meet the targets. AnalyseStaffing reduces the built model to a TStaffingAnalysis,
 * and the other functions know the case only through that. AnalyticStaffing tries counts through
 * ErlangAFor or ErlangCFor and judges each with FiguresMeet.
 */
#include "staffing/StaffingCase.h"

#include <cmath>

TStaffingAnalysis AnalyseStaffing(const TSim& Sim, std::int32_t ServerNbr, double RunLength) {
    TStaffingAnalysis A;
    const TServer* Server = Sim.FindServer(ServerNbr);
    if (!Server) return A;
    // The load the server carries: each class it serves, at the mean of the line serving it.
    for (const auto& Class : Sim.Classes)
        if (const TProcess* Line = Server->FindProcessLine(Class->Letter);
            Line && Class->MeanInterarrival > 0)
            A.Load += Line->MeanProcessTime / Class->MeanInterarrival;
    // Load is already set here, so a case the formulas do not describe still returns it, with
    // Holds false.
    if (Sim.Classes.size() != 1) return A;
    const TCustomerClass& Class = *Sim.Classes.front();
    for (const auto& Other : Sim.Servers)
        if (Other->ServerNbr != ServerNbr || Other->Shifts) return A;
    const TProcess* Line = Server->FindProcessLine(Class.Letter);
    // The negated comparisons also turn away a NaN mean, so the rates below divide by positive
    // numbers only.
    if (!Line || Line->ProcessDist != TDistKind::Exponential || !(Line->MeanProcessTime > 0) ||
        Class.ArrivalDist != TDistKind::Exponential || Class.Profile ||
        !(Class.MeanInterarrival > 0))
        return A;
    A.Holds = true;
    A.Lambda = 1 / Class.MeanInterarrival;
    A.Mu = 1 / Line->MeanProcessTime;
    // MaxWait serves as the mean of an exponential patience here: a mean of 5 gives a Theta of
    // 0.2.
    if (Class.PatienceDist == TDistKind::Exponential && Class.MaxWait > 0)
        A.Theta = 1 / Class.MaxWait;
    else
        A.GivesUp = Class.MaxWait < RunLength;
    return A;
}

std::optional<TErlangFigures> ErlangCFor(const TStaffingAnalysis& A, int N, double Wait) {
    if (!A.Holds) return std::nullopt;
    return ErlangC(A.Lambda, A.Mu, N, Wait);
}

std::optional<TErlangFigures> ErlangAFor(const TStaffingAnalysis& A, int N, double Wait) {
    if (!A.Holds || !A.Theta) return std::nullopt;
    return ErlangA(A.Lambda, A.Mu, *A.Theta, N, Wait);
}

// A target that is not set is skipped, so with none set any figures meet.
bool FiguresMeet(const TStaffingTargets& Targets, const TErlangFigures& F) {
    if (Targets.Level &&
        (Targets.OfOffered ? F.WithinOfOffered : F.WithinOfAnswered) < *Targets.Level)
        return false;
    if (Targets.MaxAbandon && F.Abandon > *Targets.MaxAbandon) return false;
    if (Targets.MaxWaitMean && F.MeanWait > *Targets.MaxWaitMean) return false;
    return true;
}

std::optional<int> AnalyticStaffing(const TStaffingAnalysis& A, const TStaffingTargets& Targets,
                                    int Most) {
    if (!A.Holds) return std::nullopt;
    // Every figure improves with each agent more (Erlang C has none at or below the load), so
    // doubling finds a count that meets the targets and halving the fewest.
    auto Meets = [&](int N) {
        const std::optional<TErlangFigures> F =
            A.Theta ? ErlangAFor(A, N, Targets.LevelWait) : ErlangCFor(A, N, Targets.LevelWait);
        return F && FiguresMeet(Targets, *F);
    };
    int Lo = 0, Hi = 1;
    while (!Meets(Hi)) {
        // Most itself has been tried by now, since the doubling is cut to it.
        if (Hi >= Most) return std::nullopt;
        Lo = Hi;
        Hi = std::min(Most, 2 * Hi);
    }
    // Lo does not meet the targets and Hi does, throughout. If 6 is the fewest, doubling stops at
    // Lo 4 and Hi 8; then 6 meets, 5 does not, and 6 is returned.
    while (Hi - Lo > 1) {
        const int Mid = Lo + (Hi - Lo) / 2;
        (Meets(Mid) ? Hi : Lo) = Mid;
    }
    return Hi;
}
