#include "cli/StopSignals.h"

#include <atomic>
#include <chrono>
#include <csignal>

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

void ForgetStopSignal() { Caught.store(0); }

TStopWatch::TStopWatch(std::function<void()> Stop)
    : FThread([Stop = std::move(Stop)](std::stop_token Token) {
          while (!Token.stop_requested()) {
              if (Caught.load() != 0) Stop();
              std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
      }) {}

TStopWatch::~TStopWatch() {
    FThread.request_stop();
    if (FThread.joinable()) FThread.join();
}
