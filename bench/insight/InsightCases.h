// The runs the insight benchmarks measure: the engine with the streamed result tables, as
// both programs run it, with or without the collector of the charts and service levels.
#pragma once

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "engine/EngineCases.h"
#include "results/BigRun.h"
#include "results/RunCollector.h"
#include "results/RunStatistics.h"

namespace InsightCases {

// "mm2": M/M/2 at utilisation 0.9, 1.8 jobs per time unit; "two": two classes, three servers,
// give-ups (the result benchmarks' case), 2.5 jobs per time unit.
inline bool Build(TSim& Sim, const std::string& Name, double Jobs, double& RunLength) {
    if (Name == "mm2") {
        EngineCases::MM2(Sim, 1e18);
        RunLength = Jobs / 1.8;
    } else if (Name == "two") {
        BuildBigCase(Sim);
        RunLength = Jobs / 2.5;
    } else {
        return false;
    }
    Sim.FixedSeed = 7;
    return true;
}

struct TTimedRun {
    double Seconds = 0;
    std::size_t Finished = 0;
};

// One run with the result tables' statistics and, when asked, the collector.
inline TTimedRun Run(const std::string& Name, double Jobs, bool Collect, bool KeepDetails,
                     TRunStatistics& Statistics, TRunCollector& Collector) {
    TSim Sim;
    double RunLength = 0;
    Build(Sim, Name, Jobs, RunLength);
    // As both programs run it: no finished-job record kept, the tables streamed.
    Sim.KeepFinished = false;
    Statistics.SetKeepDetails(KeepDetails);
    Sim.Subscribe(Statistics);
    if (Collect) Sim.Subscribe(Collector);
    const auto Start = std::chrono::steady_clock::now();
    Sim.Run(RunLength);
    return {SecondsSince(Start), Statistics.FinishedJobs()};
}

}  // namespace InsightCases
