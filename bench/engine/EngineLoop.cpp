// One engine run in this process, for timing and for counting instructions under callgrind
// (valgrind --tool=callgrind --toggle-collect='TSim::Run(double)' engine_loop mm2 1e6).
// Usage: engine_loop CASE JOBS [keep|free] [monitor]
//   keep (default) keeps the finished jobs as the result tables after a run need them; free
//   frees each at once; monitor subscribes one monitor that does nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "EngineCases.h"

namespace {

class TIdleMonitor : public TSimMonitor {};

}  // namespace

int main(int argc, char** argv) {
    const EngineCases::TCase* Case = argc > 2 ? EngineCases::Find(argv[1]) : nullptr;
    if (!Case) {
        std::fprintf(stderr, "usage: engine_loop CASE JOBS [keep|free] [monitor]; cases:");
        for (const auto& Each : EngineCases::Cases) std::fprintf(stderr, " %s", Each.Name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const double Jobs = std::atof(argv[2]);
    bool Keep = true, Monitor = false;
    for (int Arg = 3; Arg < argc; ++Arg) {
        if (std::strcmp(argv[Arg], "free") == 0) Keep = false;
        if (std::strcmp(argv[Arg], "monitor") == 0) Monitor = true;
    }
    TSim Sim;
    Sim.FixedSeed = 42;
    Case->Build(Sim);
    Sim.KeepFinished = Keep;
    TIdleMonitor Idle;
    if (Monitor) Sim.Subscribe(Idle);
    const auto Start = std::chrono::steady_clock::now();
    Sim.Run(Jobs / Case->JobsPerTimeUnit);
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    std::size_t Waiting = Sim.WaitQueue.Count();
    std::printf(
        "%s: %.0f jobs generated, %zu kept finished, %zu waiting, %.3f s, %.0f jobs/s\n",
        Case->Name,
        [&] {
            double Generated = 0;
            for (const auto& Class : Sim.Classes) Generated += Class->JobCount;
            return Generated;
        }(),
        Sim.DoneQueue.Count(), Waiting, Seconds, Jobs / Seconds);
    return 0;
}
