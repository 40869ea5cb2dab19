/*
 * Keeps the table of time distributions and turns a kind with a coefficient of variation (CV) into
 * a sampler. Names, CV rules and the list on offer are read from the table's rows, so the texts
 * and the checks agree. For a kind that takes a CV, SamplerOf checks the CV, has ShapeOf work out
 * constants for a mean of 1, and hands them to a TSampler, whose DrawShaped scales each draw by
 * the mean asked for. The other kinds sample through the plain function in their row.
 */
#include "engine/Distributions.h"

#include <array>
#include <cmath>

#include "engine/SimUnit.h"
#include "platform/AsciiText.h"
#include "platform/Messages.h"

namespace {

// DistInfo uses the kind's numeric value as the index, so the rows must stand in the order of
// TDistKind, with Unknown first as the fallback.
constexpr std::array<TDistInfo, 7> Table = {{
    {TDistKind::Unknown, "Unknown", false, 0, false, nullptr},
    {TDistKind::Exponential, "Exponential", false, 0, false, SampleExponential},
    {TDistKind::Uniform, "Uniform", false, 0, false, SampleUniform},
    {TDistKind::Constant, "Constant", false, 0, false, SampleConstant},
    {TDistKind::Gamma, "Gamma", true, 0, false, nullptr},
    {TDistKind::Lognormal, "Lognormal", true, 0, false, nullptr},
    // Two balanced phases cannot vary less than one exponential.
    {TDistKind::Hyperexponential, "Hyperexponential", true, 1, true, nullptr},
}};

// std::to_string writes six decimals; the trailing zeros go first, then a bare point: 1 becomes
// "1.000000", "1.", "1".
std::string NumberText(double Value) {
    std::string Text = std::to_string(Value);
    Text.erase(Text.find_last_not_of('0') + 1);
    if (!Text.empty() && Text.back() == '.') Text.pop_back();
    return Text;
}

}  // namespace

std::span<const TDistInfo> DistTable() { return Table; }

const TDistInfo& DistInfo(TDistKind Kind) {
    const auto Index = static_cast<std::size_t>(Kind);
    return Index < Table.size() ? Table[Index] : Table[0];
}

std::vector<TDistKind> OfferedDistKinds() {
    std::vector<TDistKind> Kinds;
    for (const TDistInfo& Info : Table)
        if (Info.Kind != TDistKind::Unknown) Kinds.push_back(Info.Kind);
    return Kinds;
}

// Joins all names but the last with commas and lets the translated pattern add the last one; a
// list of one or none has nothing to join.
std::string OfferedDistNames() {
    const std::vector<TDistKind> Kinds = OfferedDistKinds();
    // The names are those of the case file and the boxes; only the joining words translate.
    std::string Text;
    for (std::size_t I = 0; I + 1 < Kinds.size(); ++I) {
        if (I > 0) Text += ", ";
        Text += DistInfo(Kinds[I]).Name;
    }
    if (Kinds.size() < 2) return Kinds.empty() ? Text : DistInfo(Kinds[0]).Name;
    return TrArgs(Tr("Engine", "%1 and %2"), {Text, DistInfo(Kinds.back()).Name});
}

std::vector<TDistKind> PatienceKinds() { return {TDistKind::Constant, TDistKind::Exponential}; }

// Names the same two kinds as PatienceKinds and PatienceKindNames; the three must change together.
bool IsPatienceKind(TDistKind Kind) {
    return Kind == TDistKind::Constant || Kind == TDistKind::Exponential;
}

std::string PatienceKindNames() {
    return TrArgs(Tr("Engine", "%1 and %2"),
                  {DistName(TDistKind::Constant), DistName(TDistKind::Exponential)});
}

std::string DistName(TDistKind Kind) { return DistInfo(Kind).Name; }

TDistKind DistKindOf(std::string_view Text) {
    for (const TDistInfo& Info : Table)
        if (SameTextAscii(Text, Info.Name)) return Info.Kind;
    return TDistKind::Unknown;
}

bool TakesCV(TDistKind Kind) { return DistInfo(Kind).TakesCV; }

std::string CVRule(TDistKind Kind) {
    const TDistInfo& Info = DistInfo(Kind);
    if (!Info.TakesCV) return {};
    return TrArgs(
        Info.MinCVIncluded ? Tr("Engine", "at least %1") : Tr("Engine", "greater than %1"),
        {NumberText(Info.MinCV)});
}

// No value means the CV is acceptable, as it is for a kind that takes none. Infinity would pass
// either comparison, hence the separate test for a finite value.
std::optional<std::string> CVProblem(TDistKind Kind, double CV) {
    const TDistInfo& Info = DistInfo(Kind);
    if (!Info.TakesCV) return std::nullopt;
    // Written so that NaN (a CV that is missing) fails both rules.
    const bool Fits = Info.MinCVIncluded ? CV >= Info.MinCV : CV > Info.MinCV;
    if (Fits && std::isfinite(CV)) return std::nullopt;
    return TrArgs(Tr("Engine", "must be %1"), {CVRule(Kind)});
}

TDistShape ShapeOf(TDistKind Kind, double CV) {
    TDistShape Shape;
    const double CV2 = CV * CV;
    switch (Kind) {
        case TDistKind::Gamma: {
            Shape.GammaShape = 1 / CV2;
            break;
        }
        case TDistKind::Lognormal: {
            const double Sigma2 = std::log1p(CV2);
            Shape.LognormalMu = -Sigma2 / 2;
            Shape.LognormalSigma = std::sqrt(Sigma2);
            break;
        }
        case TDistKind::Hyperexponential: {
            // Balanced phases: each contributes half the mean, P * PhaseMean1 = (1 - P) *
            // PhaseMean2 = 1/2. A CV2 of 5/3 gives P = 0.75 and phase means 2/3 and 2. Below a CV
            // of 1 the root is NaN.
            const double P = (1 + std::sqrt((CV2 - 1) / (CV2 + 1))) / 2;
            Shape.P1Phase = P;
            Shape.PhaseMean1 = 1 / (2 * P);
            Shape.PhaseMean2 = 1 / (2 * (1 - P));
            break;
        }
        default:
            break;
    }
    return Shape;
}

TSampler::TSampler(TDistKind Kind, const TDistShape& Shape) : FShaped(Kind), FShape(Shape) {}

double TSampler::DrawShaped(Random::TStream& Stream, double Mean) const {
    switch (FShaped) {
        case TDistKind::Gamma:
            // A unit-scale gamma has its shape as its mean, so dividing by the shape brings the
            // mean back to Mean.
            return Mean * UnitScaleGamma(Stream, FShape.GammaShape) / FShape.GammaShape;
        case TDistKind::Lognormal:
            return Mean *
                   std::exp(FShape.LognormalMu + FShape.LognormalSigma * StandardNormal(Stream));
        case TDistKind::Hyperexponential: {
            // The uniform draw picks the phase before the exponential is drawn; swapping them
            // would change the times a given stream yields.
            const double PhaseMean =
                Stream.Uniform() < FShape.P1Phase ? FShape.PhaseMean1 : FShape.PhaseMean2;
            return Mean * PhaseMean * UnitExponential(Stream);
        }
        default:
            return 0;
    }
}

TSampler SamplerOf(TDistKind Kind, double CV) {
    const TDistInfo& Info = DistInfo(Kind);
    if (!Info.TakesCV) return TSampler(Info.Plain);
    if (CVProblem(Kind, CV)) return {};
    // A CV whose square overflows or underflows gives a shape that draws no numbers (NaN or
    // infinite times): none rather than a sampler that stops the clock.
    const TDistShape Shape = ShapeOf(Kind, CV);
    // For example, a CV of 1e200 passes CVProblem, but its square is infinite and the gamma shape
    // becomes 0; a hyperexponential CV of 1e9 rounds P to 1 and makes PhaseMean2 infinite.
    const auto Usable = [](double Value) { return std::isfinite(Value) && Value > 0; };
    const bool Fine = Kind == TDistKind::Gamma
                          ? Usable(Shape.GammaShape) && Usable(1 / Shape.GammaShape)
                      : Kind == TDistKind::Lognormal
                          ? std::isfinite(Shape.LognormalMu) && Usable(Shape.LognormalSigma)
                          : Usable(Shape.PhaseMean1) && Usable(Shape.PhaseMean2);
    if (!Fine) return {};
    return TSampler(Kind, Shape);
}
