#include "results/QueueTheory.h"

#include <cmath>
#include <limits>

#include "platform/AsciiText.h"
#include "platform/Messages.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The one class line of a server, or none when the server has any other line.
const TProcess* OnlyLine(const TServer& Server, const TCustomerClass& Class) {
    if (Server.ClassLines.size() != 1) return nullptr;
    const TClassLine& Line = Server.ClassLines.front();
    // A line's letter picks up jobs of its class without regard to ASCII case, as routing does.
    if (!SameTextAscii(Line.Letter, Class.Letter)) return nullptr;
    return Line.Process.get();
}

}  // namespace

double ErlangC(int C, double A) {
    double Term = 1;  // A^k / k!
    double Sum = 0;
    for (int K = 0; K < C; ++K) {
        Sum += Term;
        Term *= A / (K + 1);
    }
    const double Last = Term / (1 - A / C);
    return Last / (Sum + Last);
}

double PollaczekKhinchine(double Lambda, double MeanS, double VarS) {
    const double Rho = Lambda * MeanS;
    return Lambda * (VarS + MeanS * MeanS) / (2 * (1 - Rho));
}

TErlangCFigures ErlangCFigures(int Servers, double Lambda, double MeanService) {
    TErlangCFigures Figures;
    const double A = Lambda * MeanService;
    Figures.WaitProbability = ErlangC(Servers, A);
    Figures.MeanWait = Figures.WaitProbability / (Servers / MeanService - Lambda);
    Figures.MeanWaiting = Lambda * Figures.MeanWait;
    Figures.Utilisation = A / Servers;
    return Figures;
}

namespace {

// The theory of a model whose jobs never give up: the model of the formulas is a steady state,
// so the rates must stay the same all day (no arrival profile) and every server on duty all
// the time (no shifts).
TTheoryCase SteadyStateCase(const TSim& Sim) {
    TTheoryCase None;
    if (Sim.Classes.size() != 1 || Sim.Servers.empty()) return None;
    const TCustomerClass& Class = *Sim.Classes.front();
    if (Class.ArrivalDist != TDistKind::Exponential || !(Class.MeanInterarrival > 0)) return None;
    if (Class.Profile || !Class.ProfileText.empty()) return None;
    // Drawn patience gives up at any time, however long its mean.
    if (Class.PatienceDist != TDistKind::Constant) return None;
    for (const auto& Server : Sim.Servers)
        if (Server->Shifts || !Server->ShiftsText.empty()) return None;

    const TProcess* First = OnlyLine(*Sim.Servers.front(), Class);
    if (!First || !(First->MeanProcessTime > 0)) return None;
    for (const auto& Server : Sim.Servers) {
        const TProcess* Line = OnlyLine(*Server, Class);
        if (!Line || Line->ProcessDist != First->ProcessDist ||
            Line->MeanProcessTime != First->MeanProcessTime ||
            Line->ProcessBound != First->ProcessBound ||
            !(Line->ProcessCV == First->ProcessCV || !TakesCV(Line->ProcessDist)))
            return None;
    }

    TTheoryCase Case;
    Case.Servers = static_cast<int>(Sim.Servers.size());
    Case.Lambda = 1 / Class.MeanInterarrival;
    Case.MeanService = First->MeanProcessTime;
    if (!(Case.Lambda * Case.MeanService < Case.Servers)) return None;
    switch (First->ProcessDist) {
        case TDistKind::Exponential:
            Case.Kind = TTheoryKind::ErlangC;
            Case.ServiceVariance = Case.MeanService * Case.MeanService;
            Case.Model = "M/M/" + std::to_string(Case.Servers);
            return Case;
        case TDistKind::Constant:
        case TDistKind::Uniform: {
            if (Case.Servers != 1) return None;
            Case.Kind = TTheoryKind::PollaczekKhinchine;
            const bool Constant = First->ProcessDist == TDistKind::Constant;
            // Uniform samples spread over (bound, 2 mean - bound]: a width of 2 (mean - bound).
            const double Half = Case.MeanService - First->ProcessBound;
            Case.ServiceVariance = Constant ? 0 : Half * Half / 3;
            Case.Model = Constant ? "M/D/1" : "M/U/1";
            return Case;
        }
        case TDistKind::Gamma:
        case TDistKind::Lognormal:
        case TDistKind::Hyperexponential: {
            // Given by mean and CV: Var(S) = (CV mean)^2.
            if (Case.Servers != 1) return None;
            Case.Kind = TTheoryKind::PollaczekKhinchine;
            const double SD = First->ProcessCV * Case.MeanService;
            Case.ServiceVariance = SD * SD;
            Case.Model = First->ProcessDist == TDistKind::Hyperexponential ? "M/H2/1" : "M/G/1";
            return Case;
        }
        default:
            return None;
    }
}

}  // namespace

TTheoryCase TheoryCaseOf(const TSim& Sim, double RunLength) {
    TTheoryCase Case = SteadyStateCase(Sim);
    if (Case.Kind == TTheoryKind::None) return Case;
    // A job that may give up before the run ends is not in the model the formulas describe;
    // where that alone keeps the theory out, the user is told (the class dialog's default
    // patience is shorter than many run lengths).
    const double MaxWait = Sim.Classes.front()->MaxWait;
    if (!(MaxWait >= RunLength)) {
        TTheoryCase Impatient;
        Impatient.GiveUpAfter = MaxWait;
        return Impatient;
    }
    return Case;
}

double TTheoryRow::Difference() const {
    if (!(Theory != 0) || !std::isfinite(Simulated)) return NaN;
    return (Simulated - Theory) / Theory;
}

std::vector<TTheoryRow> TheoryRows(const TTheoryCase& Case, const TSimulatedFigures& Simulated) {
    switch (Case.Kind) {
        case TTheoryKind::ErlangC: {
            const TErlangCFigures T = ErlangCFigures(Case.Servers, Case.Lambda, Case.MeanService);
            return {{TrNoop("Results", "Probability of waiting"), T.WaitProbability,
                     Simulated.WaitProbability},
                    {TrNoop("Results", "Mean wait"), T.MeanWait, Simulated.MeanWait},
                    {TrNoop("Results", "Mean # waiting"), T.MeanWaiting, Simulated.MeanWaiting},
                    {TrNoop("Results", "Utilization"), T.Utilisation, Simulated.Utilisation}};
        }
        case TTheoryKind::PollaczekKhinchine:
            return {{TrNoop("Results", "Mean wait"),
                     PollaczekKhinchine(Case.Lambda, Case.MeanService, Case.ServiceVariance),
                     Simulated.MeanWait}};
        default:
            return {};
    }
}
