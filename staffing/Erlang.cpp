#include "staffing/Erlang.h"

#include <algorithm>
#include <cmath>
#include <vector>

double ErlangB(int N, double A) {
    // B(k) = A B(k-1) / (k + A B(k-1)): every term lies in [0, 1], so nothing overflows.
    double B = 1;
    for (int K = 1; K <= N; ++K) B = A * B / (K + A * B);
    return B;
}

double ErlangCWaiting(int N, double A) {
    if (A >= N) return 1;
    const double B = ErlangB(N, A);
    return N * B / (N - A * (1 - B));
}

std::optional<TErlangFigures> ErlangC(double Lambda, double Mu, int N, double T) {
    const double A = Lambda / Mu;
    if (!(A < N)) return std::nullopt;
    const double C = ErlangCWaiting(N, A);
    const double Drain = N * Mu - Lambda;
    TErlangFigures F;
    F.WithinOfAnswered = F.WithinOfOffered = 1 - C * std::exp(-Drain * T);
    F.Abandon = 0;
    F.MeanWait = C / Drain;
    return F;
}

namespace {

// Sum of Weights[i] * P(a pure-death chain started at position i is absorbed by time T), the
// chain leaving position i at rate Rates[i] (towards i - 1; position 0 is left into absorption).
// Uniformised at the largest rate: every term is a probability times a Poisson weight.
double AbsorbedBy(const std::vector<double>& Weights, const std::vector<double>& Rates, double T) {
    if (Weights.empty()) return 0;
    const double L = *std::max_element(Rates.begin(), Rates.end());
    const double LT = L * T;
    if (!(LT > 0)) return 0;
    // A target so long that even the slowest chain, all its stages at the slowest rate, is
    // absorbed by then but for a Poisson tail far below 1e-16: all of it is absorbed.
    const double Slowest = *std::min_element(Rates.begin(), Rates.end());
    const double Stages = static_cast<double>(Rates.size());
    double Total = 0;
    for (const double W : Weights) Total += W;
    if (Slowest * T > Stages + 12 * std::sqrt(Stages) + 40) return Total;
    std::vector<double> V = Weights;
    double Absorbed = 0;
    double Sum = 0;
    // Poisson weights in logarithms: e^-LT underflows for a large centre.
    const int Steps = static_cast<int>(std::ceil(LT + 12 * std::sqrt(LT) + 30));
    for (int M = 0; M <= Steps; ++M) {
        const double Weight = std::exp(-LT + M * std::log(LT) - std::lgamma(M + 1.0));
        Sum += Weight * Absorbed;
        // One step of the uniformised chain.
        Absorbed += V[0] * Rates[0] / L;
        for (std::size_t I = 0; I + 1 < V.size(); ++I)
            V[I] = V[I] * (1 - Rates[I] / L) + V[I + 1] * Rates[I + 1] / L;
        V.back() *= 1 - Rates.back() / L;
    }
    // What is still in the chain after the last step counts as not absorbed: the Poisson tail
    // beyond Steps is below 1e-30.
    return Sum;
}

}  // namespace

TErlangFigures ErlangA(double Lambda, double Mu, double Theta, int N, double T) {
    // The number in the system is a birth-death chain: arrivals at Lambda, departures at
    // min(k, N) Mu + max(k - N, 0) Theta. Its distribution in logarithms, up to where the terms
    // no longer count.
    std::vector<double> LogP = {0};
    double Max = 0;
    for (int K = 1;; ++K) {
        const double Out = std::min(K, N) * Mu + std::max(K - N, 0) * Theta;
        LogP.push_back(LogP.back() + std::log(Lambda) - std::log(Out));
        Max = std::max(Max, LogP.back());
        // Past N and the peak the terms fall ever faster.
        if (K > N && LogP.back() < Max - 60 && Lambda < Out) break;
        if (K > N + 10000000) break;
    }
    double Total = 0;
    for (const double L : LogP) Total += std::exp(L - Max);
    auto P = [&](std::size_t K) { return std::exp(LogP[K] - Max) / Total; };

    // A call that finds j callers waiting ahead of it is answered if it outlasts the j + 1
    // stages before a server frees for it (stage i, with i ahead, ends at N Mu + i Theta). With
    // its own patience exponential, P(answered within T) is the product of the stages'
    // chances, times the chance that stages sped up by Theta end by T.
    double Served = 0;
    double Within = 0;
    for (std::size_t K = 0; K < LogP.size() && static_cast<int>(K) < N; ++K) Served += P(K);
    Within = Served;
    std::vector<double> Weights, Rates;
    double Answered = 1;
    for (std::size_t K = static_cast<std::size_t>(N); K < LogP.size(); ++K) {
        const double Stage = N * Mu + static_cast<double>(K - static_cast<std::size_t>(N)) * Theta;
        Answered *= Stage / (Stage + Theta);
        Served += P(K) * Answered;
        Weights.push_back(P(K) * Answered);
        Rates.push_back(Stage + Theta);
    }
    Within += AbsorbedBy(Weights, Rates, T);
    TErlangFigures F;
    F.WithinOfOffered = Within;
    F.WithinOfAnswered = Served > 0 ? Within / Served : 0;
    F.Abandon = std::max(0.0, 1 - Served);
    // Callers give up at rate Theta while they wait: the share that gives up is Theta times the
    // mean wait of all callers.
    F.MeanWait = F.Abandon / Theta;
    return F;
}
