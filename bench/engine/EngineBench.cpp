// Engine throughput and memory. Each case runs in a child process so that its peak resident
// memory is its own. Usage: engine_bench [quick]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/SimUnit.h"

namespace {

struct TResult {
    double Seconds;
    double Finished;
    double PeakBytes;
};

long PeakKiB() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

// Runs Build + Run in a child and reports its time, finished jobs and peak memory growth.
TResult InChild(const std::function<void(TSim&)>& Build, double Length) {
    int Pipe[2];
    if (pipe(Pipe) != 0) return {};
    const pid_t Child = fork();
    if (Child == 0) {
        close(Pipe[0]);
        const long Before = PeakKiB();
        TSim Sim;
        Sim.FixedSeed = 42;
        Build(Sim);
        const auto Start = std::chrono::steady_clock::now();
        Sim.Run(Length);
        const auto Stop = std::chrono::steady_clock::now();
        TResult Result{std::chrono::duration<double>(Stop - Start).count(),
                       static_cast<double>(Sim.DoneQueue.Count()),
                       static_cast<double>(PeakKiB() - Before) * 1024.0};
        if (write(Pipe[1], &Result, sizeof Result) != sizeof Result) _exit(1);
        _exit(0);
    }
    close(Pipe[1]);
    TResult Result{};
    if (read(Pipe[0], &Result, sizeof Result) != sizeof Result)
        std::fprintf(stderr, "child failed\n");
    close(Pipe[0]);
    waitpid(Child, nullptr, 0);
    return Result;
}

void MM2(TSim& Sim, double MaxWait) {
    // Utilisation 0.9: arrivals at rate 1.8, two servers at rate 1.
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Customers", TDistKind::Exponential, 1 / 1.8,
                                                  0, MaxWait, 0, 0, 0));
    for (int Nbr = 1; Nbr <= 2; ++Nbr) {
        auto Server = std::make_unique<TServer>(Nbr, "Teller");
        Server->AddLine("A", TDistKind::Exponential, 1.0, 0, 1, "Time first");
        Sim.AddServer(std::move(Server));
    }
}

void Overloaded(TSim& Sim) {
    // Two classes at rate 1 each, one server at rate 1.25 serving A before B: the B line grows
    // without bound and every waiting job keeps a give-up copy in the event list.
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Urgent", TDistKind::Exponential, 1.0, 0,
                                                  1e18, 0, 0, 0));
    Sim.AddClass(std::make_unique<TCustomerClass>("B", "Routine", TDistKind::Exponential, 1.0, 0,
                                                  1e18, 0, 0, 0));
    auto Server = std::make_unique<TServer>(1, "Desk");
    Server->AddLine("A", TDistKind::Exponential, 0.8, 0, 1, "Class first");
    Server->AddLine("B", TDistKind::Exponential, 0.8, 0, 1, "Class first");
    Sim.AddServer(std::move(Server));
}

void Report(const char* Name, const TResult& Result) {
    std::printf("%-34s %11.0f jobs %8.3f s %12.0f jobs/s %7.1f MB peak %6.1f B/job\n", Name,
                Result.Finished, Result.Seconds, Result.Finished / Result.Seconds,
                Result.PeakBytes / 1e6, Result.PeakBytes / Result.Finished);
}

}  // namespace

int main(int argc, char** argv) {
    const bool Quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    const double Sizes[] = {1e6, Quick ? 2e6 : 1e7};
    for (double Jobs : Sizes) {
        char Name[64];
        std::snprintf(Name, sizeof Name, "M/M/2 rho 0.9, no give-ups, %.0e", Jobs);
        Report(Name, InChild([](TSim& Sim) { MM2(Sim, 1e18); }, Jobs / 1.8));
        std::snprintf(Name, sizeof Name, "M/M/2 rho 0.9, give-ups, %.0e", Jobs);
        Report(Name, InChild([](TSim& Sim) { MM2(Sim, 2.0); }, Jobs / 1.8));
    }
    // Finished jobs are about 1.25 per time unit in the overloaded case.
    // Best of three: the small case takes a tenth of a second, where other load on the machine
    // would otherwise swing the ratio.
    const auto Best = [](double Length) {
        TResult Result = InChild(Overloaded, Length);
        for (int Repeat = 0; Repeat < 2; ++Repeat) {
            const TResult Again = InChild(Overloaded, Length);
            if (Again.Seconds < Result.Seconds) Result = Again;
        }
        return Result;
    };
    const TResult Small = Best(1e5 / 1.25);
    const TResult Large = Best(1e6 / 1.25);
    Report("overloaded Class first, 1e5", Small);
    Report("overloaded Class first, 1e6", Large);
    std::printf("time ratio for ten times the jobs: %.2f (target <= 15)\n",
                Large.Seconds / Small.Seconds);
    return 0;
}
