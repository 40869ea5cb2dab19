#include "cli/StopSignals.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>

namespace {

std::atomic<int> Caught{0};

extern "C" void OnStopSignal(int Signal) {
    Caught.store(Signal);
    // The next one of its kind ends the program at once.
    std::signal(Signal, SIG_DFL);
}

}  // namespace

void CatchStopSignals() {
    struct sigaction Action {};
    Action.sa_handler = OnStopSignal;
    sigemptyset(&Action.sa_mask);
    for (const int Signal : {SIGINT, SIGTERM}) sigaction(Signal, &Action, nullptr);
}

int StopSignalCaught() { return Caught.load(); }

void TakeStopSignal(int Signal) {
    int None = 0;
    if (Signal != 0) Caught.compare_exchange_strong(None, Signal);
}

void ForgetStopSignal() { Caught.store(0); }

TStopWatch::TStopWatch(std::function<void()> Stop)
    : FThread([Stop = std::move(Stop)](std::stop_token Token) {
          // The pause ends early when the watch ends, so that ending one costs no pause.
          std::mutex Lock;
          std::condition_variable_any Wake;
          std::unique_lock<std::mutex> Held(Lock);
          while (!Token.stop_requested()) {
              if (Caught.load() != 0) Stop();
              Wake.wait_for(Held, Token, std::chrono::milliseconds(10), [] { return false; });
          }
      }) {}

TStopWatch::~TStopWatch() {
    FThread.request_stop();
    if (FThread.joinable()) FThread.join();
}
