// The desktop program as started from a desktop: what it sets up before its first window.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

extern char** environ;

namespace {

// The set of signals the process ignores, from its status in /proc; none while unknown.
std::optional<unsigned long long> IgnoredSignals(pid_t Pid) {
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("SigIgn:", 0) == 0) return std::stoull(Line.substr(7), nullptr, 16);
    return std::nullopt;
}

}  // namespace

// Past a file-size limit the system would kill the program in the middle of a save; ignoring
// the signal turns that into a failed write that the save reports.
TEST(StartUp, TheDesktopProgramIgnoresTheFileSizeSignal) {
    char* Argv[] = {const_cast<char*>(WAITLINE_APP), nullptr};
    pid_t Pid = 0;
    ASSERT_EQ(::posix_spawn(&Pid, WAITLINE_APP, nullptr, nullptr, Argv, environ), 0);
    const unsigned long long Bit = 1ull << (SIGXFSZ - 1);
    bool Ignored = false;
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Ignored && std::chrono::steady_clock::now() < Until) {
        const auto Mask = IgnoredSignals(Pid);
        if (!Mask) break;  // the program has ended
        Ignored = (*Mask & Bit) != 0;
        if (!Ignored) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(Pid, SIGKILL);
    int Status = 0;
    ::waitpid(Pid, &Status, 0);
    EXPECT_TRUE(Ignored);
}
