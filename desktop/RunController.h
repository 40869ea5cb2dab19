// Run control of the desktop program: one run of the session, and after it the other
// replications of a study. A run with animation goes on this thread, paced by the animation,
// which keeps the windows alive; every other run goes off this thread, so that the window
// repaints, moves and answers Stop meanwhile. Either way the controller tells what happens by
// its signals, on this thread; the window's own thread never waits for a run in a loop of its
// own.
#pragma once

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "session/Replications.h"

class TRunSession;
class TSimMonitor;

// The replications of a study after replication 1.
struct TReplicationJob {
    // Threads, base seed, run length and warm-up; the controller sets the rest.
    TReplicationPlan Plan;
    TModelBuilder Build;
    TMonitorFactory Parts;
    // How many to run next given the figures so far; 0 ends the study.
    std::function<int(const std::vector<TReplicationFigures>& SoFar)> Next;
    // The figures so far: replication 1's.
    std::vector<TReplicationFigures> Runs;
};

// How a study's replications ended: every replication's figures, replication 1's first (a
// stopped one is left out), how many were planned, and whether the memory watch stopped them.
struct TReplicationsEnd {
    std::vector<TReplicationFigures> Runs;
    int Planned = 0;
    bool MemoryExhausted = false;
};

class TRunController final : public QObject {
    Q_OBJECT
public:
    explicit TRunController(TRunSession& Session, QObject* Parent = nullptr);
    ~TRunController() override;

    TRunSession& Session() const { return FSession; }

    // Runs the session for RunLength with Monitors added for this run only. With Animate the
    // run goes on this thread and has ended when this returns; else it goes on another thread
    // and this returns at once. RunEnded (or Failed) follows.
    void StartRun(double RunLength, bool Animate, std::vector<TSimMonitor*> Monitors);
    // Runs a study's other replications off this thread, batch by batch as Job.Next asks;
    // ReplicationsEnded (or Failed) follows. Called from a RunEnded handler, the controller
    // stays active in between.
    void StartReplications(TReplicationJob Job);
    // Ends the run in progress after its current event; replications in progress end likewise,
    // the finished ones are kept, and no more start.
    void Stop();

    // From StartRun until the last handler of its end, replications included.
    bool Active() const { return FActive; }
    // While replications run: how many have finished and how many are planned, and whether a
    // stop was asked for.
    bool Replicating() const { return FReplicating; }
    std::pair<int, int> ReplicationProgress() const { return {FFinished, FPlanned}; }
    bool Stopping() const;

signals:
    // A run (or the replications) of RunLength began.
    void Began(double RunLength);
    // The session's run is over, at its length or stopped: its statistics are complete.
    void RunEnded();
    // The replications are over, at their number, stopped, or near the memory's end.
    void ReplicationsEnded(const TReplicationsEnd& End);
    // The run or a replication raised Failure; nothing else follows for it.
    void Failed(std::exception_ptr Failure);
    // Now and then during a run on this thread (the animation's window closed meanwhile).
    void Progressed();
    // Active() changed.
    void ActiveChanged(bool Active);

private:
    void SetActive(bool Active);
    // On this thread once the worker is done: joins it and calls Finish.
    void JoinWorker(const std::function<void()>& Finish);
    // After the handlers of an end: no longer active unless one started more.
    void SettleAfter(const std::function<void()>& Emit);

    TRunSession& FSession;
    bool FActive = false;
    bool FStarted = false;  // a handler started something new
    std::atomic<bool> FReplicating = false;
    std::atomic<int> FFinished = 0;
    std::atomic<int> FPlanned = 0;
    std::unique_ptr<TReplicationStop> FStop;
    std::thread FWorker;
};
