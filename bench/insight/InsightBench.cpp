// What collecting the chart series and the service levels costs a run: the engine with the
// streamed result tables (as both programs run it), with and without the run collector.
// Usage: insight_bench [mm2|two] [jobs] [with|without|both] [batch|desktop]
//   both (the default) alternates the two, four times each, and prints the best of each and
//   their ratio; with or without runs once, for timing the whole process from outside.
//   batch (the default) runs as waitline-run does: no detail rows, the collector without the
//   jobs-over-time buckets. desktop runs as the Run command does: the detail rows kept on both
//   sides, the collector with the buckets.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "InsightCases.h"

int main(int Argc, char** Argv) {
    const std::string Case = Argc > 1 ? Argv[1] : "mm2";
    const double Jobs = Argc > 2 ? std::atof(Argv[2]) : 1e6;
    const std::string Mode = Argc > 3 ? Argv[3] : "both";
    const std::string As = Argc > 4 ? Argv[4] : "batch";
    TSim Probe;
    double Length = 0;
    if (!InsightCases::Build(Probe, Case, Jobs, Length) || !(Jobs > 0) ||
        (As != "batch" && As != "desktop")) {
        std::fprintf(stderr,
                     "usage: insight_bench [mm2|two] [jobs] [with|without|both] [batch|desktop]\n");
        return 2;
    }
    const bool Desktop = As == "desktop";
    auto Once = [&](bool Collect) {
        // On the heap, both: where they lie on the stack would move the statistics' fields
        // across cache lines from one build to the next.
        const auto Statistics = std::make_unique<TRunStatistics>();
        const auto Collector = std::make_unique<TRunCollector>();
        Collector->SetSeriesKept(Desktop);
        return InsightCases::Run(Case, Jobs, Collect, Desktop, *Statistics, *Collector);
    };
    if (Mode != "both") {
        const auto Run = Once(Mode == "with");
        std::printf("%s %s %s: %zu finished jobs in %.3f s\n", Case.c_str(), As.c_str(),
                    Mode.c_str(), Run.Finished, Run.Seconds);
        return 0;
    }
    double Without = 1e300, With = 1e300;
    std::size_t Finished = 0;
    // Alternated, and the order swapped every round, so that neither gains from going first.
    for (int Round = 0; Round < 4; ++Round) {
        if (Round % 2) Without = std::min(Without, Once(false).Seconds);
        const auto Run = Once(true);
        With = std::min(With, Run.Seconds);
        Finished = Run.Finished;
        if (Round % 2 == 0) Without = std::min(Without, Once(false).Seconds);
    }
    std::printf(
        "%s as %s, %zu finished jobs, best of 4: without collector %.3f s, with %.3f s, "
        "ratio %.3f, %.1f ns a job (goal at most 1.10)\n",
        Case.c_str(), As.c_str(), Finished, Without, With, With / Without,
        (With - Without) / static_cast<double>(Finished) * 1e9);
    return 0;
}
