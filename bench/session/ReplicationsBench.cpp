// Replications side by side: replications_bench CASE.sim COUNT RUNLENGTH THREADS...
// prints, for each thread count, the wall time, the parallel efficiency against the first thread
// count given (time at T1 x T1 / (time at T x T)) and the process's peak memory so far.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "case/BuildModel.h"
#include "case/CaseFile.h"
#include "case/CaseTables.h"
#include "session/Replications.h"

int main(int Argc, char** Argv) {
    if (Argc < 5) {
        std::fprintf(stderr, "usage: replications_bench CASE.sim COUNT RUNLENGTH THREADS...\n");
        return 1;
    }
    TStringTable Custgrid = NewCustTable();
    TStringTable Servergrid = NewServerTable();
    const TCaseDocumentData Data = ReadCaseFile(Argv[1], Custgrid, Servergrid, TFormatSettings{});
    TReplicationPlan Plan;
    Plan.Count = std::atoi(Argv[2]);
    Plan.RunLength = std::atof(Argv[3]);
    Plan.BaseSeed = 1;
    auto Build = [&](TSim& Sim) {
        BuildModel(Sim, Custgrid, Servergrid, Data.Timeunits, TFormatSettings{});
    };
    double First = 0;
    int FirstThreads = 0;
    for (int A = 4; A < Argc; ++A) {
        Plan.Threads = std::atoi(Argv[A]);
        const auto Start = std::chrono::steady_clock::now();
        const auto Runs = RunReplications(Plan, Build);
        const double Seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        double Jobs = 0;
        for (const auto& Run : Runs) Jobs += static_cast<double>(Run->FinishedJobs);
        if (A == 4) {
            First = Seconds;
            FirstThreads = Plan.Threads;
        }
        rusage Usage{};
        getrusage(RUSAGE_SELF, &Usage);
        std::printf("%2d threads: %.2f s, %.2f M jobs/s, efficiency %.2f, peak so far %.1f MB\n",
                    Plan.Threads, Seconds, Jobs / Seconds / 1e6,
                    First * FirstThreads / (Seconds * Plan.Threads),
                    static_cast<double>(Usage.ru_maxrss) / 1024);
    }
    return 0;
}
