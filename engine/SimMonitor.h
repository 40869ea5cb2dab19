// The engine's monitor: told of every change a job goes through, with the record and the
// simulated time. Statistics, progress, chart series and the animation subscribe to it; the
// engine knows none of them. A run with no subscriber pays one empty-vector test per event.
#pragma once

class TSim;
class TCustQueueObj;

class TSimMonitor {
public:
    virtual ~TSimMonitor() = default;

    // Before the first arrival is scheduled; Sim's model and EndTime are set.
    virtual void RunStarted(const TSim& Sim) { (void)Sim; }
    // A job entered the system (its arrival event is being handled), before it is routed.
    virtual void Arrived(const TCustQueueObj& Job, double Time) { (void)Job, (void)Time; }
    // A job went into service: Server, WaitTime and ProcessTime are set.
    virtual void ServiceStarted(const TCustQueueObj& Job, double Time) { (void)Job, (void)Time; }
    // A job finished its service and leaves.
    virtual void Departed(const TCustQueueObj& Job, double Time) { (void)Job, (void)Time; }
    // A job waited its class's maximum wait and leaves unserved; WaitTime is set.
    virtual void GaveUp(const TCustQueueObj& Job, double Time) { (void)Job, (void)Time; }
    // After the loop ended, at the end of the run length or on a stop request.
    virtual void RunEnded(const TSim& Sim) { (void)Sim; }
};
