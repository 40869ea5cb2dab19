/*
 * Stops a run that outgrows its memory budget. RunStarted fixes the budget and clears the earlier
 * state; Check, called every 16384 arrivals, then compares the resident memory with it and calls
 * the stop function at most once per run.
 */
#include "session/MemoryWatch.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "case/RunGuard.h"
#include "platform/Messages.h"

const char* const MemoryStopText = TrNoop("Session", "the run was about to exhaust the memory");

namespace {

// Below 0: no test figure.
std::atomic<std::int64_t> BudgetForTest{-1};

std::uint64_t PageBytes() {
    const long Size = ::sysconf(_SC_PAGE_SIZE);
    return Size > 0 ? static_cast<std::uint64_t>(Size) : 0;
}

}  // namespace

std::uint64_t ResidentMemoryBytes() {
    std::FILE* File = std::fopen("/proc/self/statm", "r");
    if (!File) return 0;
    unsigned long long Size = 0, Resident = 0;
    const bool Read = std::fscanf(File, "%llu %llu", &Size, &Resident) == 2;
    std::fclose(File);
    return Read ? Resident * PageBytes() : 0;
}

void TMemoryWatch::RunStarted(const TSim& Sim) {
    (void)Sim;
    FArrivals = 0;
    FTripped = false;
    const std::uint64_t Held = ResidentMemoryBytes();
    if (const std::int64_t Test = BudgetForTest.load(); Test >= 0) {
        FBudget = Held + static_cast<std::uint64_t>(Test);
        return;
    }
    const std::uint64_t Available = SystemAvailableMemoryBytes();
    // Dividing first keeps the product from overflowing: 1000 bytes available allow 900 more. If
    // either figure is unknown the budget is 0, which switches Check off.
    FBudget = Held > 0 && Available > 0 ? Held + Available / 10 * 9 : 0;
}

void TMemoryWatch::Check() {
    if (FTripped || FBudget == 0) return;
    if (ResidentMemoryBytes() <= FBudget) return;
    FTripped = true;
    if (FStop) FStop();
}

// Destruction puts the previous figure back, so nested instances must end in reverse order.
TMemoryBudgetForTest::TMemoryBudgetForTest(std::uint64_t Bytes)
    : FPrevious(BudgetForTest.exchange(static_cast<std::int64_t>(Bytes))) {}

TMemoryBudgetForTest::~TMemoryBudgetForTest() { BudgetForTest.store(FPrevious); }
