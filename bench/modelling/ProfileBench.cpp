// The cost of an arrival profile: the same M/M/2 case (mean load 0.6) run for the same length
// with and without a profile of the same mean rate ("0:0.5;8:1.5;16:1": a quiet night, a busy
// day), for exponential arrivals (thinning) and uniform ones (stretching). Best of 3 each, side
// by side in one process; finished jobs are counted and freed as they finish.
//   profile_bench [jobs]   (default 5,000,000 per run)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "TimedRun.h"
#include "case/ProfileText.h"
#include "engine/SimUnit.h"

namespace {

double RunSeconds(TDistKind Arrivals, bool WithProfile, double Jobs, long& Finished) {
    TSim Sim;
    Sim.UnitSeconds = 60;  // minutes: a day is 1440 units
    const double Mean = 1 / 1.2;
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Calls", Arrivals, Mean, 0, 1e18, 0, 0, 0));
    if (WithProfile) {
        Sim.Classes[0]->ProfileText = "0:0.5;8:1.5;16:1";
        Sim.Classes[0]->Profile.emplace(ParseProfile(Sim.Classes[0]->ProfileText).Periods,
                                        Sim.UnitSeconds);
    }
    for (int Nbr = 1; Nbr <= 2; ++Nbr) {
        auto Server = std::make_unique<TServer>(Nbr, "Agent");
        Server->AddLine("A", TDistKind::Exponential, 1.0, 0, 1, "Time first");
        Sim.AddServer(std::move(Server));
    }
    return TimedRun(Sim, Jobs * Mean, Finished);
}

}  // namespace

int main(int argc, char** argv) {
    const double Jobs = argc > 1 ? std::atof(argv[1]) : 5e6;
    std::printf(
        "| arrivals | without profile (s) | with profile (s) | ratio |\n|---|---|---|---|\n");
    for (const TDistKind Kind : {TDistKind::Exponential, TDistKind::Uniform}) {
        double Best[2] = {1e9, 1e9};
        long Finished[2] = {0, 0};
        for (int Round = 0; Round < 3; ++Round)
            for (int With = 0; With < 2; ++With)
                Best[With] = std::min(Best[With], RunSeconds(Kind, With, Jobs, Finished[With]));
        std::printf("| %s (%ld / %ld jobs) | %.3f | %.3f | %.3f |\n", DistName(Kind).c_str(),
                    Finished[0], Finished[1], Best[0], Best[1], Best[1] / Best[0]);
    }
    return 0;
}
