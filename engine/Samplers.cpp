// The samplers of every kind, written here rather than taken from the standard library, whose
// distributions each library implements in its own way: the same seed must give the same run
// with any compiler.
#include <cmath>

#include "engine/Distributions.h"

double UnitExponentialBeyond(Random::TStream& Stream, unsigned Layer, double X) {
    double Offset = 0;
    for (;;) {
        if (Layer == 0) {
            // Past R: the exponential forgets, so the tail is R plus another draw.
            Offset += Ziggurat::ExpR;
        } else {
            const double Low = Ziggurat::ExpF[Layer];
            const double Y = Low + (Ziggurat::ExpF[Layer + 1] - Low) * Stream.Uniform();
            if (Y < std::exp(-X)) return Offset + X;
        }
        // Another draw, as UnitExponential makes it.
        const std::uint64_t Bits = Stream.Bits();
        Layer = Bits & 0xFF;
        X = static_cast<double>(Bits >> 11) * 0x1.0p-53 * Ziggurat::ExpX[Layer];
        if (X < Ziggurat::ExpX[Layer + 1]) return Offset + X;
    }
}

double StandardNormal(Random::TStream& Stream) {
    for (;;) {
        const double U = 2 * Stream.Uniform() - 1;
        const double V = 2 * Stream.Uniform() - 1;
        const double S = U * U + V * V;
        if (S < 1 && S > 0) return U * std::sqrt(-2 * std::log(S) / S);
    }
}

double UnitScaleGamma(Random::TStream& Stream, double K) {
    if (K < 1) {
        // Shape K + 1 scaled by U^(1/K), U in (0, 1].
        const double Boost = std::exp(std::log(1 - Stream.Uniform()) / K);
        return UnitScaleGamma(Stream, K + 1) * Boost;
    }
    const double D = K - 1.0 / 3;
    const double C = 1 / std::sqrt(9 * D);
    for (;;) {
        const double X = StandardNormal(Stream);
        double V = 1 + C * X;
        if (V <= 0) continue;
        V = V * V * V;
        const double U = Stream.Uniform();
        const double X2 = X * X;
        // The squeeze first: it accepts nearly every draw without a logarithm.
        if (U < 1 - 0.0331 * X2 * X2) return D * V;
        if (std::log(U) < 0.5 * X2 + D * (1 - V + std::log(V))) return D * V;
    }
}

double SampleExponential(Random::TStream& Stream, double P1, double /*P2*/) {
    return UnitExponential(Stream) * P1;
}

double SampleUniform(Random::TStream& Stream, double P1, double P2) {
    // The typed value is the mean: samples spread evenly over (P2, 2 * P1 - P2], which for the
    // bound 0 of every table row is (0, 2 * mean].
    return P2 + (1.0 - Stream.Uniform()) * 2.0 * (P1 - P2);
}

double SampleConstant(Random::TStream& /*Stream*/, double P1, double /*P2*/) { return P1; }
