// The cost of shifts: the same M/M/3 case (arrival rate 1.2, mean service 1) run for the same
// length with all three servers on duty all day and with two of them on shifts ("6-14;15-23"
// and "0-8;14-22"), so the loop meets shift ends with jobs in service and shift starts with
// jobs waiting. Best of 3 each, side by side in one process; finished jobs are counted and
// freed as they finish. Then one server of 8,192 short shifts a day, in seconds, with an
// arrival an hour: the time per simulated day is the cost of finding the next change among
// many, 16,384 changes a day.
//   shift_bench [jobs] [days]   (default 5,000,000 jobs per run, 100 days)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TimedRun.h"
#include "case/ShiftsText.h"
#include "engine/SimUnit.h"

namespace {

double RunSeconds(bool WithShifts, double Jobs, long& Finished) {
    TSim Sim;
    Sim.UnitSeconds = 60;  // minutes: a day is 1440 units
    const double Mean = 1 / 1.2;
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Calls", TDistKind::Exponential, Mean, 0,
                                                  1e18, 0, 0, 0));
    const char* const Shifts[] = {"", "6-14;15-23", "0-8;14-22"};
    for (int Nbr = 1; Nbr <= 3; ++Nbr) {
        auto Server = std::make_unique<TServer>(Nbr, "Agent");
        Server->AddLine("A", TDistKind::Exponential, 1.0, 0, 1, "Time first");
        if (WithShifts && *Shifts[Nbr - 1]) {
            Server->ShiftsText = Shifts[Nbr - 1];
            Server->Shifts.emplace(ParseShifts(Server->ShiftsText).Periods, Sim.UnitSeconds);
        }
        Sim.AddServer(std::move(Server));
    }
    return TimedRun(Sim, Jobs * Mean, Finished);
}

double ManyShiftsSeconds(double Days, long& Finished) {
    TSim Sim;
    Sim.UnitSeconds = 1;
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Calls", TDistKind::Exponential, 3600.0, 0,
                                                  1e18, 0, 0, 0));
    auto Server = std::make_unique<TServer>(1, "Agent");
    Server->AddLine("A", TDistKind::Exponential, 60.0, 0, 1, "Time first");
    std::vector<TShiftPeriod> Periods;
    for (int I = 0; I < 8192; ++I) Periods.push_back({I * 24.0 / 8192, (I + 0.5) * 24.0 / 8192});
    Server->ShiftsText = ShiftsText(Periods);
    Server->Shifts.emplace(Periods, Sim.UnitSeconds);
    Sim.AddServer(std::move(Server));
    return TimedRun(Sim, Days * 86400, Finished);
}

}  // namespace

int main(int argc, char** argv) {
    const double Jobs = argc > 1 ? std::atof(argv[1]) : 5e6;
    double Best[2] = {1e9, 1e9};
    long Finished[2] = {0, 0};
    for (int Round = 0; Round < 3; ++Round)
        for (int With = 0; With < 2; ++With)
            Best[With] = std::min(Best[With], RunSeconds(With, Jobs, Finished[With]));
    std::printf("| without shifts (s) | with shifts (s) | ratio |\n|---|---|---|\n");
    std::printf("| %.3f (%ld jobs) | %.3f (%ld jobs) | %.3f |\n", Best[0], Finished[0], Best[1],
                Finished[1], Best[1] / Best[0]);
    const double Days = argc > 2 ? std::atof(argv[2]) : 100;
    double Many = 1e9;
    long ManyFinished = 0;
    for (int Round = 0; Round < 3; ++Round)
        Many = std::min(Many, ManyShiftsSeconds(Days, ManyFinished));
    std::printf("\n| 8192 shifts: days | s | ms per day |\n|---|---|---|\n");
    std::printf("| %.0f (%ld jobs) | %.3f | %.3f |\n", Days, ManyFinished, Many,
                Many / Days * 1000);
    return 0;
}
