// The watch over the memory a run holds. The guard before a run can only estimate what the run
// will keep; a line that grows without end (more arriving than the servers can take, nobody
// giving up) or a machine whose memory fills from elsewhere is seen only while the run goes.
// Before the system kills the program, with the user's unsaved case, the run stops as if Stop
// had been pressed and keeps the results of the time simulated so far.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/SimMonitor.h"

// Why a run stopped when the watch stopped it.
// "the run was about to exhaust the memory", English; shown with Tr("Session", MemoryStopText).
extern const char* const MemoryStopText;

// The memory this process holds (its resident pages), in bytes; 0 when the system does not say.
std::uint64_t ResidentMemoryBytes();

// A monitor of one run. When the run starts it takes its budget: the memory the process holds
// then and nine tenths of the memory available then (the rest is the margin for everything
// else on the machine). Every few thousand arrivals (memory grows with the jobs that come) it
// compares what the process holds with that budget, and calls Stop once when it is exceeded.
class TMemoryWatch final : public TSimMonitor {
public:
    explicit TMemoryWatch(std::function<void()> Stop) : FStop(std::move(Stop)) {}

    void RunStarted(const TSim& Sim) override;
    void Arrived(const TCustQueueObj& Job, double Time) override {
        (void)Job, (void)Time;
        if ((++FArrivals & CheckEvery) == 0) Check();
    }
    // Whether the last run seen was stopped by this watch.
    bool Tripped() const { return FTripped; }
    // The process may hold this many bytes in this run; 0: no budget (the system said nothing).
    std::uint64_t Budget() const { return FBudget; }

private:
    static constexpr std::uint32_t CheckEvery = 0x3FFF;  // reading the figure costs microseconds
    void Check();

    std::function<void()> FStop;
    std::uint32_t FArrivals = 0;
    std::uint64_t FBudget = 0;
    bool FTripped = false;
};

// While it lives, a run's budget is Bytes above what the process holds when the run starts,
// whatever the machine has: a test can make an ordinary run exhaust "the memory".
class TMemoryBudgetForTest {
public:
    explicit TMemoryBudgetForTest(std::uint64_t Bytes);
    ~TMemoryBudgetForTest();
    TMemoryBudgetForTest(const TMemoryBudgetForTest&) = delete;
    TMemoryBudgetForTest& operator=(const TMemoryBudgetForTest&) = delete;

private:
    std::int64_t FPrevious;
};
