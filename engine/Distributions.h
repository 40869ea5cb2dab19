// The distributions of interarrival and process times: one table of every kind with its name,
// whether it takes a coefficient of variation (CV) beside its mean, the rule that CV must meet,
// and the sampler made from it. The dialogs' lists, the run check's refusals, the case tables
// and the case file all read this table, so a new kind is added here and nowhere else.
// Pure C++.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "engine/ZigguratTables.h"

// Distribution kinds, stored in one byte; the values are the order of the table.
enum class TDistKind : std::uint8_t {
    Unknown = 0,
    Exponential = 1,
    Uniform = 2,
    Constant = 3,
    Gamma = 4,
    Lognormal = 5,
    Hyperexponential = 6
};

// A plain sampler: draws from Stream; P1 is the mean, P2 the bound (0 for every table row).
// Every sampler is our own, so that a seed gives the same numbers with every compiler and
// standard library.
using TSamplerFunc = double (*)(Random::TStream& Stream, double P1, double P2);

double SampleExponential(Random::TStream& Stream, double P1, double P2);
double SampleUniform(Random::TStream& Stream, double P1, double P2);
double SampleConstant(Random::TStream& Stream, double P1, double P2);

// The draws the shaped kinds are made of.
// The ziggurat's draw that fell outside its layer's rectangle: Layer and X as drawn.
double UnitExponentialBeyond(Random::TStream& Stream, unsigned Layer, double X);
// Exponential of mean 1: the ziggurat of Marsaglia and Tsang ("The ziggurat method for generating
// random variables", 2000), 256 layers, one 64-bit draw for nearly every value and no logarithm.
// The common case is written here so that every caller has it inline; the rest (a point in a
// layer's wedge or in the tail, about one draw in 45) is UnitExponentialBeyond.
inline double UnitExponential(Random::TStream& Stream) {
    const std::uint64_t Bits = Stream.Bits();
    const unsigned Layer = Bits & 0xFF;  // the low 8 bits pick the layer ...
    // ... and the top 53 the point across it, so the two do not share a bit.
    const double X = static_cast<double>(Bits >> 11) * 0x1.0p-53 * Ziggurat::ExpX[Layer];
    if (X < Ziggurat::ExpX[Layer + 1]) return X;  // wholly under the curve
    return UnitExponentialBeyond(Stream, Layer, X);
}
// Standard normal: Marsaglia's polar method; the second value of each pair is dropped, so no
// value is carried from one draw to the next.
double StandardNormal(Random::TStream& Stream);
// Gamma of shape K and scale 1: Marsaglia and Tsang ("A simple method for generating gamma
// variables", 2000); below shape 1 a draw of shape K + 1 times U^(1/K).
double UnitScaleGamma(Random::TStream& Stream, double K);

// The shape of a kind that takes a CV, worked out once from the CV alone; the mean scales it at
// every draw. Every shaped sampler draws a value of mean 1 and multiplies it by P1.
struct TDistShape {
    double GammaShape = 1;  // k, for a draw of scale 1 / k
    double LognormalMu = 0;
    double LognormalSigma = 0;
    // Balanced two-phase hyperexponential: phase 1 is taken with probability P1Phase; each
    // phase's mean (for a unit mean) is PhaseMean1 or PhaseMean2.
    double P1Phase = 0.5;
    double PhaseMean1 = 1;
    double PhaseMean2 = 1;
};

// A sampler as the model records hold it: called with (mean, bound) like a plain sampler,
// false when there is none (an unknown kind, or a CV the kind cannot take). The described
// kinds are plain functions; the kinds with a CV carry their shape.
class TSampler {
public:
    TSampler() = default;
    TSampler(std::nullptr_t) {}                         // NOLINT: implicit by design
    TSampler(TSamplerFunc Plain) : FPlain(Plain) {}     // NOLINT: implicit by design
    TSampler(TDistKind Kind, const TDistShape& Shape);  // a shaped kind

    double operator()(Random::TStream& Stream, double P1, double P2) const {
        return FPlain ? FPlain(Stream, P1, P2) : DrawShaped(Stream, P1);
    }
    explicit operator bool() const { return FPlain || FShaped != TDistKind::Unknown; }
    bool operator==(TSamplerFunc Plain) const {
        return FShaped == TDistKind::Unknown && FPlain == Plain;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    double DrawShaped(Random::TStream& Stream, double Mean) const;
    TSamplerFunc FPlain = nullptr;
    TDistKind FShaped = TDistKind::Unknown;
    TDistShape FShape;
};

struct TDistInfo {
    TDistKind Kind;
    const char* Name;    // as shown in the lists and tables and written to the case file
    bool TakesCV;        // a CV is given beside the mean
    double MinCV;        // the smallest CV the kind takes ...
    bool MinCVIncluded;  // ... itself included (at least) or not (greater than)
    TSamplerFunc Plain;  // the sampler of a kind without a CV; none for Unknown
};

// Every kind in kind order, Unknown first.
std::span<const TDistInfo> DistTable();
const TDistInfo& DistInfo(TDistKind Kind);

// The kinds offered to the user (every kind but Unknown), in kind order.
std::vector<TDistKind> OfferedDistKinds();
// Their names as a list for a sentence: "Exponential, Uniform, ... and Hyperexponential".
std::string OfferedDistNames();

std::string DistName(TDistKind Kind);
// The kind whose name equals Text without regard to ASCII case; Unknown when none does.
TDistKind DistKindOf(std::string_view Text);
bool TakesCV(TDistKind Kind);

// What is wrong with CV for the kind, as the end of a sentence ("must be greater than 0",
// "must be at least 1"); none when the kind takes it (or takes no CV at all).
std::optional<std::string> CVProblem(TDistKind Kind, double CV);
// The rule itself ("greater than 0", "at least 1"); empty for a kind that takes no CV.
std::string CVRule(TDistKind Kind);

// The kinds a class's patience (its maximum wait) may have: Constant, as described, and
// Exponential with that mean.
std::vector<TDistKind> PatienceKinds();
bool IsPatienceKind(TDistKind Kind);
// Their names for a sentence: "Constant and Exponential".
std::string PatienceKindNames();

// The sampler of a kind with its CV (ignored by kinds that take none); none for Unknown and
// for a CV the kind cannot take or whose shape draws no finite numbers (a square that
// overflows or underflows).
TSampler SamplerOf(TDistKind Kind, double CV = 0);

// The shape parameters of a mean-1 draw for a CV: gamma shape k = 1 / CV^2 (scale 1 / k; an
// Erlang-k when k is whole), lognormal sigma^2 = ln(1 + CV^2) with mu = -sigma^2 / 2, and the
// balanced hyperexponential p = (1 + sqrt((CV^2 - 1) / (CV^2 + 1))) / 2 with phase means
// 1 / (2p) and 1 / (2(1 - p)). The one place where mean and CV turn into parameters.
TDistShape ShapeOf(TDistKind Kind, double CV);
