// The case both result benchmarks run: two classes, three servers, some give-ups, run until
// about a million jobs have finished.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "engine/SimUnit.h"

inline void BuildBigCase(TSim& Sim) {
    // Arrival rates 1.5 and 1.0, three servers at rate 1 each: utilisation about 0.83.
    Sim.AddClass(std::make_unique<TCustomerClass>("A", "Walk-in", TDistKind::Exponential, 1 / 1.5,
                                                  0, 4.0, 10, 0.5, 3));
    Sim.AddClass(std::make_unique<TCustomerClass>("B", "Booked", TDistKind::Exponential, 1.0, 0,
                                                  8.0, 20, 1.0, 5));
    for (int Nbr = 1; Nbr <= 3; ++Nbr) {
        auto Server = std::make_unique<TServer>(Nbr, "Desk");
        Server->AddLine("A", TDistKind::Exponential, 1.0, 0, 2,
                        Nbr == 3 ? "Class first" : "Time first");
        Server->AddLine("B", TDistKind::Exponential, 1.0, 0, 2, "Time first");
        Sim.AddServer(std::move(Server));
    }
    Sim.UnitSeconds = 60;
    Sim.FixedSeed = 7;
}

// About 2.5 jobs arrive per time unit.
constexpr double BigRunLength = 1e6 / 2.5;

inline double PeakMB() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return static_cast<double>(Usage.ru_maxrss) / 1024.0;
}

inline double SecondsSince(std::chrono::steady_clock::time_point Start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}
