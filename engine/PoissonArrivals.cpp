#include "engine/PoissonArrivals.h"

#include <cmath>

#include "engine/Distributions.h"

namespace {

// What the candidates' key seed is made with, apart from their gaps and marks.
constexpr std::uint64_t KeyTag = Random::Fnv1a("candidate keys");

}  // namespace

bool TPoissonArrivals::Fits(double Mean) { return Mean > 0 && std::isfinite(Mean); }

void TPoissonArrivals::Start(std::uint64_t Seed, double Mean) {
    FStream = Random::TStream(Seed);
    FKeySeed = Random::Mix(Seed ^ KeyTag);
    FCandidates = 0;
    // Three quarters of a power of two, in [Mean / 2, Mean): the means of 3 / 4 times a power of
    // two end the ranges that share one, so the means 1, 2, 5, 10 and 20 lie well inside theirs
    // and a change of 10% either way keeps it. Found from the number's exponent, exactly, so that
    // no maths library can make two builds choose another.
    int Exponent = 0;
    const double Fraction = std::frexp(Mean, &Exponent);
    FGap = std::ldexp(0.75, Fraction > 0.75 ? Exponent : Exponent - 1);
    FKeep = FGap / Mean;
    FTime = 0;
    FCount = FNext = 0;
}

void TPoissonArrivals::Fill() {
    FCount = 0;
    for (std::size_t I = 0; I < Batch; ++I) {
        FTime += UnitExponential(FStream) * FGap;
        const double Mark = FStream.Uniform();
        FArrivals[FCount] = {FTime, ++FCandidates};
        FCount += Mark < FKeep;
    }
    FNext = 0;
}

std::pair<double, std::uint64_t> TPoissonArrivals::Next() {
    while (FNext == FCount) Fill();
    const TArrival& Arrival = FArrivals[FNext++];
    return {Arrival.Time, Random::Mix(FKeySeed + Arrival.Candidate * Random::TStream::Gamma)};
}
