// One small congested run with constant samplers, worked out by hand event by event; the
// result tables and the service levels are both checked against that working.
#pragma once

#include <memory>

#include "engine/SimUnit.h"

// A every 2 (served in 3 by server 1, gives up after 3), B every 5 (served in 6 by server 2 or in
// 4 by server 1, gives up after 4); server 3 serves a class that never comes. Model order 2, 1,
// 3, so the first-met order of the server table differs from it. Run length 16, in minutes.
//
// The run: A1 arrives at 2 and is served at once by server 1 until 5; A2 (4) waits until 5,
// A3 (6) until 8, A4 (8) until 11 (its give-up at 11 comes after the departure of A3 filed
// later); B1 (5) is served by server 2 until 11; A5 (10) gives up at 13. Still in service at
// 16: B2 (server 2) and A6 (server 1); still waiting: A7, B3, A8.
struct THandWorkedRun {
    TSim Sim;
    explicit THandWorkedRun(TSimMonitor* Monitor = nullptr) {
        Sim.AddClass(std::make_unique<TCustomerClass>("A", "Walk-in", TDistKind::Constant, 2.0, 0.0,
                                                      3.0, 5.0, 0.5, 2.0));
        Sim.AddClass(std::make_unique<TCustomerClass>("B", "Booked", TDistKind::Constant, 5.0, 0.0,
                                                      4.0, 20.0, 1.0, 4.0));
        auto Two = std::make_unique<TServer>(2, "Desk two");
        Two->AddLine("B", TDistKind::Constant, 6, 0, 1, "Class first");
        auto One = std::make_unique<TServer>(1, "Desk one");
        One->AddLine("A", TDistKind::Constant, 3, 0, 0.5, "Time first");
        One->AddLine("B", TDistKind::Constant, 4, 0, 0.5, "Time first");
        auto Three = std::make_unique<TServer>(3, "Desk three");
        Three->AddLine("C", TDistKind::Constant, 1, 0, 2, "Class first");
        Sim.AddServer(std::move(Two));
        Sim.AddServer(std::move(One));
        Sim.AddServer(std::move(Three));
        Sim.UnitSeconds = 60;
        Sim.FixedSeed = 1;
        if (Monitor) Sim.Subscribe(*Monitor);
        Sim.Run(16);
        if (Monitor) Sim.Unsubscribe(*Monitor);
    }
};
