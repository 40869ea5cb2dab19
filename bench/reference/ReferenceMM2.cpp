// The least work that prints the batch runner's figures for M/M/2 at utilisation 0.9: one loop
// over the arrivals, no job records, no event list, the fastest exponential sampler. It is the
// limit the batch runner's speed is held against, not a second simulator: its random numbers
// are its own, so its figures agree with the batch runner's only within the run's noise.
//
// Usage: reference_mm2 [RUN-LENGTH [SEED]]   (default 5555556 minutes: about 10^7 jobs)
//
// First come, first served over two servers is the Kiefer-Wolfowitz recursion: each arrival
// starts on the server that frees first (the lowest numbered among those already free), at the
// later of its arrival and that server's free time; so every job's start and end are known as it
// arrives. Starts are in arrival order, which makes the union of the waiting intervals and of
// the service intervals one running interval each. As in the batch runner, only the jobs that
// finish within the run length count (the finished-only rule), and the "Prob of 0" shares run
// over the span from the first arrival to the last departure of those.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// wyrand: one multiply per 64 random bits.
struct TRandom {
    std::uint64_t State;
    std::uint64_t Next() {
        State += 0xa0761d6478bd642fULL;
        const __uint128_t Product =
            static_cast<__uint128_t>(State) * (State ^ 0xe7037ed1a0b428dbULL);
        return static_cast<std::uint64_t>(Product >> 64) ^ static_cast<std::uint64_t>(Product);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
};

// The exponential by the ziggurat of Marsaglia and Tsang (2000), 256 layers: one random word,
// one table look-up and one multiply for 98.9% of the draws.
class TExponential {
public:
    TExponential() {
        const double M = 4294967296.0;  // 2^32
        double De = 7.697117470131487;
        const double Ve = 3.949659822581572e-3;
        const double Q = Ve / std::exp(-De);
        FK[0] = static_cast<std::uint32_t>((De / Q) * M);
        FK[1] = 0;
        FW[0] = Q / M;
        FW[255] = De / M;
        FF[0] = 1.0;
        FF[255] = std::exp(-De);
        double Tn = De;
        for (int I = 254; I >= 1; --I) {
            De = -std::log(Ve / De + std::exp(-De));
            FK[I + 1] = static_cast<std::uint32_t>((De / Tn) * M);
            Tn = De;
            FF[I] = std::exp(-De);
            FW[I] = De / M;
        }
    }
    double operator()(TRandom& Random) {
        for (;;) {
            const std::uint64_t Bits = Random.Next();
            const auto J = static_cast<std::uint32_t>(Bits >> 32);
            const auto I = static_cast<std::size_t>(Bits & 255);
            if (J < FK[I]) return J * FW[I];
            if (I == 0) return 7.697117470131487 - std::log(1.0 - Random.Uniform());
            const double X = J * FW[I];
            if (FF[I] + Random.Uniform() * (FF[I - 1] - FF[I]) < std::exp(-X)) return X;
        }
    }

private:
    std::array<std::uint32_t, 256> FK{};
    std::array<double, 256> FW{};
    std::array<double, 256> FF{};
};

// Percentiles within 2^-8 (0.39%) of the exact values: 256 buckets per power of two, found from
// the bits of the double itself.
class TLogHistogram {
public:
    void Add(double X) {
        if (!(X > 0)) {
            ++FZeros;
            return;
        }
        std::uint64_t Bits;
        __builtin_memcpy(&Bits, &X, sizeof Bits);
        const std::uint64_t B = Bits >> 44;
        ++FCounts[B < Lowest ? 0 : B - Lowest < Buckets ? B - Lowest : Buckets - 1];
    }
    double Quantile(double P) const {
        const std::uint64_t Total = FZeros + Sum();
        const auto Rank = static_cast<std::uint64_t>(std::ceil(P * static_cast<double>(Total)));
        std::uint64_t Seen = FZeros;
        if (Rank <= Seen) return 0;
        for (std::size_t B = 0; B < FCounts.size(); ++B) {
            Seen += FCounts[B];
            if (Seen >= Rank) {
                // The middle of the bucket.
                const std::uint64_t Low = (Lowest + B) << 44;
                const std::uint64_t High = (Lowest + B + 1) << 44;
                double A, C;
                __builtin_memcpy(&A, &Low, sizeof A);
                __builtin_memcpy(&C, &High, sizeof C);
                return (A + C) / 2;
            }
        }
        return 0;
    }

private:
    std::uint64_t Sum() const {
        std::uint64_t S = 0;
        for (std::uint64_t C : FCounts) S += C;
        return S;
    }
    // From 2^-32 on, 64 powers of two: waits below the lowest bucket count in it.
    static constexpr std::uint64_t Lowest = std::uint64_t{1023 - 32} << 8;
    static constexpr std::size_t Buckets = 64 * 256;
    std::uint64_t FZeros = 0;
    std::vector<std::uint64_t> FCounts = std::vector<std::uint64_t>(Buckets, 0);
};

// The measure of a union of intervals that come in order of their left ends.
struct TRunningUnion {
    double Left = 0, Right = 0, Measure = 0;
    bool Any = false;
    void Add(double L, double R) {
        if (!(R > L)) return;
        if (Any && L <= Right) {
            if (R > Right) Right = R;
            return;
        }
        if (Any) Measure += Right - Left;
        Left = L;
        Right = R;
        Any = true;
    }
    double Total() const { return Any ? Measure + (Right - Left) : Measure; }
};

}  // namespace

int main(int argc, char** argv) {
    const double RunLength = argc > 1 ? std::atof(argv[1]) : 5555556;
    TRandom Random{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1};
    TExponential Exponential;
    const double ArrivalRate = 1.8, ServiceRate = 1.0;
    constexpr int Servers = 2;

    double FreeAt[Servers] = {0, 0};
    std::uint64_t Jobs[Servers] = {0, 0};
    double Busy[Servers] = {0, 0};
    std::uint64_t Entered = 0, Finished = 0, WaitingAtEnd = 0, Waited = 0;
    double WaitSum = 0, ProcessSum = 0, MaxWait = 0;
    double FirstArrival = -1, LastArrival = 0, LastEnd = 0;
    TLogHistogram Waits, Stays;
    TRunningUnion Waiting, InService;
    // The starts of the jobs that arrived and have not started yet: the waiting line's length.
    std::vector<double> Line(1024);
    std::size_t LineHead = 0, LineSize = 0, MostWaiting = 0;

    double Clock = 0;
    for (;;) {
        Clock += Exponential(Random) / ArrivalRate;
        if (Clock >= RunLength) break;
        ++Entered;
        const double Process = Exponential(Random) / ServiceRate;
        int S = FreeAt[0] <= Clock ? 0 : FreeAt[1] <= Clock ? 1 : (FreeAt[1] < FreeAt[0] ? 1 : 0);
        const double Start = FreeAt[S] > Clock ? FreeAt[S] : Clock;
        const double End = Start + Process;
        FreeAt[S] = End;

        while (LineSize > 0 && Line[LineHead] <= Clock) {
            LineHead = (LineHead + 1) & (Line.size() - 1);
            --LineSize;
        }
        if (Start > Clock) {
            if (LineSize == Line.size()) {  // grow the ring, keeping its order
                std::vector<double> Bigger(Line.size() * 2);
                for (std::size_t I = 0; I < LineSize; ++I)
                    Bigger[I] = Line[(LineHead + I) & (Line.size() - 1)];
                Line.swap(Bigger);
                LineHead = 0;
            }
            Line[(LineHead + LineSize) & (Line.size() - 1)] = Start;
            if (++LineSize > MostWaiting) MostWaiting = LineSize;
        }

        if (End > RunLength) {  // never finishes within the run
            if (Start >= RunLength) ++WaitingAtEnd;
            continue;
        }
        ++Finished;
        ++Jobs[S];
        Busy[S] += Process;
        const double Wait = Start - Clock;
        WaitSum += Wait;
        ProcessSum += Process;
        if (Wait > 0) ++Waited;
        if (Wait > MaxWait) MaxWait = Wait;
        Waits.Add(Wait);
        Stays.Add(Wait + Process);
        if (FirstArrival < 0) FirstArrival = Clock;
        LastArrival = Clock;
        if (End > LastEnd) LastEnd = End;
        Waiting.Add(Clock, Start);
        InService.Add(Start, End);
    }

    const double Span = LastEnd - FirstArrival;
    const double N = static_cast<double>(Finished);
    std::printf("Run length: %.0f\n\nJob Counts\nEntered %llu  Processed %llu  Waiting %llu\n\n",
                RunLength, static_cast<unsigned long long>(Entered),
                static_cast<unsigned long long>(Finished),
                static_cast<unsigned long long>(WaitingAtEnd));
    std::printf(
        "General\nAvg. # being processed  %.2f\nAvg # waiting           %.2f\n"
        "Avg # in system         %.2f\nAvg process time        %.2f\n"
        "Avg waiting time        %.2f\nAvg time in system      %.2f\n"
        "Prob of 0 customers being processed  %.1f\nProb of 0 customers waiting  %.1f\n\n",
        ProcessSum / RunLength, WaitSum / RunLength, (WaitSum + ProcessSum) / RunLength,
        ProcessSum / N, WaitSum / N, (WaitSum + ProcessSum) / N, (Span - InService.Total()) / Span,
        (Span - Waiting.Total()) / Span);
    std::printf("Server Summary\n");
    for (int I = 0; I < Servers; ++I)
        std::printf("%d  %llu  %.6g  %.1f%%\n", I + 1, static_cast<unsigned long long>(Jobs[I]),
                    Busy[I], 100 * Busy[I] / RunLength);
    std::printf("\nService Levels\nServed jobs  %llu\n", static_cast<unsigned long long>(Finished));
    for (double P : {0.5, 0.9, 0.95, 0.99})
        std::printf("Waiting time %g%%  %.2f\n", P * 100, Waits.Quantile(P));
    std::printf("Max waiting time  %.2f\n", MaxWait);
    for (double P : {0.5, 0.9, 0.95, 0.99})
        std::printf("Time in system %g%%  %.2f\n", P * 100, Stays.Quantile(P));
    std::printf("Max # waiting  %zu\n\n", MostWaiting);

    // Erlang C for two servers at utilisation Rho: the chance of waiting is 2 Rho^2 / (1 + Rho).
    const double Rho = ArrivalRate / (Servers * ServiceRate);
    const double PWait = 2 * Rho * Rho / (1 + Rho);
    const double MeanWait = PWait / (Servers * ServiceRate - ArrivalRate);
    std::printf("Queueing Theory (M/M/2, Erlang C)\n");
    std::printf("Probability of waiting  %.4f  %.4f\n", PWait, Waited / N);
    std::printf("Mean wait  %.4f  %.4f\n", MeanWait, WaitSum / N);
    std::printf("Mean # waiting  %.4f  %.4f\n", ArrivalRate * MeanWait, WaitSum / RunLength);
    std::printf("Utilization  %.4f  %.4f\n\n", Rho, ProcessSum / (Servers * RunLength));
    std::printf("Detail totals\nInterarrival %.6g  Wait %.6g  Process %.6g\n",
                LastArrival - FirstArrival, WaitSum, ProcessSum);
    std::printf("Averages\nInterarrival %.1f  Wait %.1f  Process %.1f\n",
                (LastArrival - FirstArrival) / (N - 1), WaitSum / N, ProcessSum / N);
    return 0;
}
