// A scripted run: finished and waiting job records put straight into a TSim's queues, so each
// result table can be checked against figures worked out by hand.
#pragma once

#include <memory>
#include <string>

#include "engine/SimUnit.h"

// No events are run: the tests choose every time themselves, and nothing checks that they agree
// with each other. The references handed out point to objects owned by Sim, so they must not be
// used after the run is gone.
struct TScriptedRun {
    TSim Sim;

    // Both times are set by hand because no run moves the clock.
    TScriptedRun(double EndTime = 100, double SimTime = 100) {
        Sim.EndTime = EndTime;
        Sim.SimTime = SimTime;
    }

    // Only the letter and the money figures vary. The maximum wait of 10 is not enforced on
    // scripted jobs, which may be given longer waits.
    TCustomerClass& AddClass(const std::string& Letter, double Profit = 0, double WaitCost = 0,
                             double GiveUpCost = 0) {
        Sim.AddClass(std::make_unique<TCustomerClass>(Letter, "Class " + Letter,
                                                      TDistKind::Constant, 1.0, 0.0, 10.0, Profit,
                                                      WaitCost, GiveUpCost));
        return *Sim.Classes.back();
    }

    TServer& AddServer(int Nbr, double CostRate = 0) {
        auto Server = std::make_unique<TServer>(Nbr, "Server " + std::to_string(Nbr));
        Server->CostRate = CostRate;
        Sim.AddServer(std::move(Server));
        return *Sim.Servers.back();
    }

    // A job that departed after service by Server.
    TCustQueueObj& Served(TCustomerClass& Class, TServer& Server, double Arrival, double Wait,
                          double Process) {
        // The server is linked here, after filing; a job that gave up gets no server.
        auto& Job = Finished(Class, Arrival, Wait, Process, TEventKind::Departure);
        Job.Server = &Server;
        return Job;
    }

    // A job that gave up after waiting Wait.
    TCustQueueObj& GaveUp(TCustomerClass& Class, double Arrival, double Wait) {
        return Finished(Class, Arrival, Wait, 0, TEventKind::MaxWaitExceeded);
    }

    void Waiting(TCustomerClass& Class, double Arrival) {
        auto Job = NewJob(Class, Arrival);
        Sim.WaitQueue.InsertByTime(std::move(Job), Arrival);
    }

private:
    // Counts the job before naming it, so the first job of class A is A1. Waiting jobs use the
    // same numbering.
    std::unique_ptr<TCustQueueObj> NewJob(TCustomerClass& Class, double Arrival) {
        auto Job = std::make_unique<TCustQueueObj>(Arrival);
        ++Class.JobCount;
        Job->JobName = Class.Letter + std::to_string(Class.JobCount);
        Job->JobClass = &Class;
        return Job;
    }

    TCustQueueObj& Finished(TCustomerClass& Class, double Arrival, double Wait, double Process,
                            TEventKind Kind) {
        auto Job = NewJob(Class, Arrival);
        Job->WaitTime = Wait;
        Job->ProcessTime = Process;
        Job->EventKind = Kind;
        // Taken before the move, which leaves Job null; the object itself stays where it is on the
        // heap.
        TCustQueueObj& Ref = *Job;
        Sim.DoneQueue.InsertByTime(std::move(Job), Arrival);
        return Ref;
    }
};
