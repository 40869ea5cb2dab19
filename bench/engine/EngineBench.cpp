// Engine throughput and memory. Each case runs in a child process so that its peak resident
// memory is its own; a timed case is the best of three. Usage: engine_bench [quick]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "EngineCases.h"

namespace {

// Times simulation runs and prints their speed and memory growth. main picks cases and job counts
// and gets figures through Report or straight from Best, which keeps the fastest of several
// InChild runs. InChild forks, and the child builds and runs the model, then sends its TResult
// back over a pipe as raw bytes, so the struct must stay free of pointers and owning members.
struct TResult {
    double Seconds = 0;
    double Finished = 0;
    double MostWaiting = 0;  // the longest waiting line, sampled every 4096 jobs
    double PeakBytes = 0;
};

// Linux gives ru_maxrss in KiB, as a high-water mark that doesn't fall when memory is freed.
long PeakKiB() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

// Jobs that left: every job made, less those still waiting, in service or yet to arrive.
double FinishedJobs(const TSim& Sim) {
    double Made = 0;
    for (const auto& Class : Sim.Classes) Made += Class->JobCount;
    double InService = 0;
    for (const auto& Server : Sim.Servers) InService += Server->Busy;
    // With 2 classes, 1000 jobs made, 100 waiting and 1 in service, 1000 - 100 - 1 - 2 = 897 have
    // left.
    return Made - static_cast<double>(Sim.WaitQueue.Count()) - InService -
           static_cast<double>(Sim.Classes.size());
}

TResult InChild(const EngineCases::TCase& Case, double Jobs, bool Keep) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return {};
    const pid_t Child = fork();
    if (Child == 0) {
        close(Pipe[0]);
        // Read before the model is built, so that memory the child started with is subtracted
        // below.
        const long Before = PeakKiB();
        TSim Sim;
        Sim.FixedSeed = 42;
        Sim.KeepFinished = Keep;
        Case.Build(Sim);
        TResult Result;
        std::size_t Events = 0;
        // Only this case pays for the callback, which would slow the other timings.
        if (std::strcmp(Case.Name, "overloaded") == 0)
            Sim.OnEvent = [&](TCustQueueObj&) {
                if (++Events % 4096 == 0)
                    Result.MostWaiting =
                        std::max(Result.MostWaiting, static_cast<double>(Sim.WaitQueue.Count()));
            };
        const auto Start = std::chrono::steady_clock::now();
        // Run takes simulated time, not a job count: 1e6 jobs at 1.8 per time unit is about
        // 555,556 units.
        Sim.Run(Jobs / Case.JobsPerTimeUnit);
        const auto Stop = std::chrono::steady_clock::now();
        Result.Seconds = std::chrono::duration<double>(Stop - Start).count();
        Result.Finished = FinishedJobs(Sim);
        // Catches growth since the last sample; for cases without the callback, this is the only
        // reading.
        Result.MostWaiting =
            std::max(Result.MostWaiting, static_cast<double>(Sim.WaitQueue.Count()));
        Result.PeakBytes = static_cast<double>(PeakKiB() - Before) * 1024.0;
        if (write(Pipe[1], &Result, sizeof Result) != sizeof Result) _exit(1);
        // _exit skips flushing stdio, so report text still buffered from the parent isn't printed
        // twice.
        _exit(0);
    }
    // While the parent held this end open, read would never see end of file if the child died
    // early.
    close(Pipe[1]);
    TResult Result{};
    if (read(Pipe[0], &Result, sizeof Result) != sizeof Result)
        std::fprintf(stderr, "child failed\n");
    close(Pipe[0]);
    waitpid(Child, nullptr, 0);
    return Result;
}

TResult Best(const char* Name, double Jobs, bool Keep) {
    // Name must be in EngineCases::Cases, as Find returns null for others.
    const EngineCases::TCase& Case = *EngineCases::Find(Name);
    TResult Result = InChild(Case, Jobs, Keep);
    for (int Repeat = 0; Repeat < 2; ++Repeat) {
        const TResult Again = InChild(Case, Jobs, Keep);
        // The whole result is replaced, so time and memory come from the same run.
        if (Again.Seconds < Result.Seconds) Result = Again;
    }
    return Result;
}

void Report(const char* Name, double Jobs, bool Keep) {
    const TResult Result = Best(Name, Jobs, Keep);
    std::printf("%-18s %-5s %9.0e jobs %7.3f s %10.2f M jobs/s %8.1f MB peak %6.1f B/job\n", Name,
                Keep ? "keep" : "free", Result.Finished, Result.Seconds,
                Result.Finished / Result.Seconds / 1e6, Result.PeakBytes / 1e6,
                Result.PeakBytes / Result.Finished);
}

}  // namespace

int main(int argc, char** argv) {
    const bool Quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    const double Large = Quick ? 1e6 : 1e7;
    std::printf("keep: finished jobs stay in DoneQueue; free: each is freed when it leaves\n");
    for (const char* Name : {"mm2", "mm2-giveup", "wide"}) {
        Report(Name, 1e6, true);
        Report(Name, Large, true);
        Report(Name, Large, false);
    }
    for (const char* Name : {"many-class-first", "many-time-first"}) Report(Name, 1e6, false);

    // The overloaded case: its waiting line grows with the run.
    const TResult Small = Best("overloaded", 1e5, false);
    const TResult Big = Best("overloaded", 1e6, false);
    const TResult Longer = Best("overloaded", Quick ? 2e6 : 1e7, false);
    for (const TResult* Result : {&Small, &Big, &Longer})
        std::printf(
            "overloaded free   %9.0e jobs %7.3f s, %9.0f waiting at most, %6.1f B per "
            "waiting job\n",
            Result->Finished, Result->Seconds, Result->MostWaiting,
            Result->PeakBytes / Result->MostWaiting);
    // Uses the 1e5 and 1e6 runs in both modes; near 10 means the cost per job stays flat as the
    // line grows.
    std::printf("overloaded time ratio for ten times the jobs: %.2f\n",
                Big.Seconds / Small.Seconds);
    return 0;
}
