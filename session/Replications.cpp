#include "session/Replications.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "session/MemoryWatch.h"

namespace {

std::uint64_t Mix(std::uint64_t Z) {
    Z += 0x9E3779B97F4A7C15ull;
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

}  // namespace

std::uint64_t ReplicationSeed(std::uint64_t BaseSeed, int Index) {
    if (Index == 0) return BaseSeed;
    // Hashing the index before combining keeps seeds of neighbouring indexes (and of
    // neighbouring base seeds) far apart.
    return Mix(BaseSeed ^ Mix(static_cast<std::uint64_t>(Index)));
}

void TReplicationStop::StopAll() {
    FRequested = true;
    const std::lock_guard<std::mutex> Guard(FLock);
    for (TSim* Sim : FRunning) Sim->Stopped = true;
}

void TReplicationStop::StopForMemory() {
    FMemory = true;
    StopAll();
}

void TReplicationStop::Enter(TSim& Sim) {
    const std::lock_guard<std::mutex> Guard(FLock);
    FRunning.push_back(&Sim);
}

void TReplicationStop::Leave(TSim& Sim) {
    const std::lock_guard<std::mutex> Guard(FLock);
    FRunning.erase(std::remove(FRunning.begin(), FRunning.end(), &Sim), FRunning.end());
}

namespace {

std::vector<std::vector<double>> RunAll(const TReplicationPlan& Plan, const TModelBuilder& Build,
                                        const TStreamedMeasure& Measure, bool KeepRecords) {
    const int Count = std::max(Plan.Count, 0);
    std::vector<std::vector<double>> Results(static_cast<std::size_t>(Count));
    std::atomic<int> Next{0};
    std::mutex FailureLock;
    std::exception_ptr Failure;

    auto Worker = [&] {
        for (;;) {
            const int Index = Next.fetch_add(1);
            if (Index >= Count || (Plan.Stop && Plan.Stop->Requested())) return;
            try {
                TSim Sim;
                std::atomic<bool> OutOfMemory = false;
                TMemoryWatch Watch([&] {
                    OutOfMemory = true;
                    if (Plan.Stop)
                        Plan.Stop->StopForMemory();
                    else
                        Sim.Stopped = true;
                });
                Build(Sim);
                TRunStatistics Statistics(Plan.DetailsOfFirst && Plan.First + Index == 0);
                Statistics.SetWarmUp(Plan.WarmUp);
                Sim.Subscribe(Statistics);
                Sim.Subscribe(Watch);
                Sim.FixedSeed = ReplicationSeed(Plan.BaseSeed, Plan.First + Index);
                // Without the records a replication needs memory for its waiting line only.
                Sim.KeepFinished = KeepRecords;
                if (Plan.Stop) Plan.Stop->Enter(Sim);
                struct TLeave {
                    TReplicationStop* Stop;
                    TSim& Sim;
                    ~TLeave() {
                        if (Stop) Stop->Leave(Sim);
                    }
                } Leave{Plan.Stop, Sim};
                // A stop asked for while this one was being set up reaches it here.
                if (!(Plan.Stop && Plan.Stop->Requested())) Sim.Run(Plan.RunLength);
                if (Plan.Stop && Plan.Stop->Requested()) return;
                // Figures of a part of a run would pass for those of a whole one.
                if (OutOfMemory)
                    throw std::runtime_error(std::string("Stopped: ") + MemoryStopText + ".");
                Results[static_cast<std::size_t>(Index)] =
                    Measure(Sim, Statistics, Plan.First + Index);
            } catch (...) {
                const std::lock_guard<std::mutex> Guard(FailureLock);
                if (!Failure) Failure = std::current_exception();
                Next = Count;  // no new replications once one failed
                return;
            }
            if (Plan.Finished) ++*Plan.Finished;
        }
    };

    const int Threads = std::clamp(Plan.Threads, 1, std::max(Count, 1));
    if (Threads == 1) {
        Worker();
    } else {
        std::vector<std::jthread> Pool;
        for (int I = 0; I < Threads; ++I) Pool.emplace_back(Worker);
    }
    if (Failure) std::rethrow_exception(Failure);
    return Results;
}

}  // namespace

std::vector<std::vector<double>> RunReplications(const TReplicationPlan& Plan,
                                                 const TModelBuilder& Build,
                                                 const TStreamedMeasure& Measure) {
    return RunAll(Plan, Build, Measure, false);
}

std::vector<std::vector<double>> RunReplications(const TReplicationPlan& Plan,
                                                 const TModelBuilder& Build,
                                                 const TMeasure& Measure) {
    // The measure reads the finished-job records, which the engine keeps by default.
    return RunAll(
        Plan, Build,
        [&](const TSim& Sim, TRunStatistics&, int Index) { return Measure(Sim, Index); }, true);
}

double StudentT975(int Df) {
    static constexpr std::array<double, 30> Table = {
        12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060, 2.2622, 2.2281,
        2.2010,  2.1788, 2.1604, 2.1448, 2.1314, 2.1199, 2.1098, 2.1009, 2.0930, 2.0860,
        2.0796,  2.0739, 2.0687, 2.0639, 2.0595, 2.0555, 2.0518, 2.0484, 2.0452, 2.0423};
    if (Df < 1) return std::numeric_limits<double>::quiet_NaN();
    if (Df <= 30) return Table[static_cast<std::size_t>(Df - 1)];
    // Cornish-Fisher expansion around the normal quantile; within 1e-5 beyond 30 degrees.
    const double Z = 1.959963984540054;
    const double Z3 = Z * Z * Z;
    const double Z5 = Z3 * Z * Z;
    const double Z7 = Z5 * Z * Z;
    const double N = Df;
    return Z + (Z3 + Z) / (4 * N) + (5 * Z5 + 16 * Z3 + 3 * Z) / (96 * N * N) +
           (3 * Z7 + 19 * Z5 + 17 * Z3 - 15 * Z) / (384 * N * N * N);
}

TMeanCI MeanWithCI(const std::vector<double>& Values) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    TMeanCI Result;
    double Sum = 0;
    for (const double V : Values)
        if (!std::isnan(V)) {
            Sum += V;
            ++Result.Count;
        }
    if (Result.Count == 0) return {NaN, NaN, 0};
    Result.Mean = Sum / Result.Count;
    if (Result.Count < 2) {
        Result.HalfWidth = NaN;
        return Result;
    }
    double Squares = 0;
    for (const double V : Values)
        if (!std::isnan(V)) Squares += (V - Result.Mean) * (V - Result.Mean);
    const double StdDev = std::sqrt(Squares / (Result.Count - 1));
    Result.HalfWidth = StudentT975(Result.Count - 1) * StdDev / std::sqrt(Result.Count);
    return Result;
}

int NextPrecisionBatch(const std::vector<double>& Values, double Target, int Most) {
    constexpr int Least = 10;
    const int Done = static_cast<int>(Values.size());
    if (Done == 0) return std::min(Least, Most);
    const TMeanCI Stat = MeanWithCI(Values);
    const double Allowed = Target * std::fabs(Stat.Mean);
    if (Stat.HalfWidth <= Allowed || Done >= Most) return 0;
    double Wanted = Most;
    if (Allowed > 0 && std::isfinite(Stat.HalfWidth)) {
        const double Ratio = Stat.HalfWidth / Allowed;
        Wanted = std::ceil(1.1 * Done * Ratio * Ratio);
    }
    const double More = std::max<double>(Least, Wanted - Done);
    return static_cast<int>(std::min<double>(More, Most - Done));
}
