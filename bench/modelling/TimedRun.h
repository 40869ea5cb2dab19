// The timed part of the modelling benchmarks: one run of a built model, its finished jobs counted
// (and freed) as they leave.
#pragma once

#include <chrono>

#include "engine/SimMonitor.h"
#include "engine/SimUnit.h"

// The seconds the run of RunLength takes; Finished is set to the jobs that finished.
inline double TimedRun(TSim& Sim, double RunLength, long& Finished) {
    Sim.KeepFinished = false;
    Sim.FixedSeed = 1;
    struct TCount : TSimMonitor {
        long N = 0;
        void Departed(const TCustQueueObj&, double) override { ++N; }
    } Count;
    Sim.Subscribe(Count);
    const auto Start = std::chrono::steady_clock::now();
    Sim.Run(RunLength);
    const auto End = std::chrono::steady_clock::now();
    Sim.Unsubscribe(Count);
    Finished = Count.N;
    return std::chrono::duration<double>(End - Start).count();
}
