// SIGINT and SIGTERM end a batch run cleanly: the run stops after its current event, the report
// of the time simulated so far is printed (marked as stopped) and the program exits 130 or 143.
#pragma once

#include <functional>
#include <thread>

// Catches SIGINT and SIGTERM from now on (the program's main does this). A second signal of the
// same kind ends the program at once, as usual.
void CatchStopSignals();
// The signal caught so far, 0 for none.
int StopSignalCaught();
// A stop signal another process of the same MPI job caught, taken as if caught here, so that
// every process reports and ends alike (0, or a signal caught here already: nothing changes).
void TakeStopSignal(int Signal);
// For tests: forget a caught signal.
void ForgetStopSignal();

// While it lives, calls Stop every few milliseconds once a stop signal has come (again and
// again: a stop asked for just before the engine's loop begins is not lost).
class TStopWatch {
public:
    explicit TStopWatch(std::function<void()> Stop);
    ~TStopWatch();
    TStopWatch(const TStopWatch&) = delete;
    TStopWatch& operator=(const TStopWatch&) = delete;

private:
    std::jthread FThread;
};
