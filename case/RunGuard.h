// The guard against runaway runs, checked before a run starts: a run whose simulated time
// cannot advance never ends, and a run that keeps more finished jobs than the machine's memory
// holds ends only when the system kills the program (with the user's unsaved edits).
#pragma once

#include <cstdint>
#include <string>

#include "platform/FormatSettings.h"
#include "platform/StringTable.h"

// What a run keeps for each finished job today: its record in the engine's finished-job list.
inline constexpr double KeptBytesPerFinishedJob = 100;

// The physical memory of this machine in bytes (0 if the system does not say), or the figure a
// test has set with TPhysicalMemoryForTest.
std::uint64_t PhysicalMemoryBytes();

// The memory the system can still give without swapping (its own estimate, caches it can drop
// included), or the figure a test has set with TPhysicalMemoryForTest; the physical memory if
// the system does not say.
std::uint64_t AvailableMemoryBytes();
// The same as the system says it, whatever a test has set (0 if the system does not say).
std::uint64_t SystemAvailableMemoryBytes();

// While it lives, PhysicalMemoryBytes() and AvailableMemoryBytes() give Bytes: a test can make an
// ordinary case too large for "this machine".
class TPhysicalMemoryForTest {
public:
    explicit TPhysicalMemoryForTest(std::uint64_t Bytes);
    ~TPhysicalMemoryForTest();
    TPhysicalMemoryForTest(const TPhysicalMemoryForTest&) = delete;
    TPhysicalMemoryForTest& operator=(const TPhysicalMemoryForTest&) = delete;

private:
    std::uint64_t FPrevious;
};

// The reason the case's run of RunLength would not end or not fit, as a sentence that gives the
// estimate and suggests a shorter run length; empty when the run may start. Checked from the
// top of the class table:
// - a class whose average time between arrivals (divided by its arrival profile's largest
//   factor: the interval of its busiest hours) is so small that adding it to the run length
//   leaves the run length unchanged: the clock would stop short of the end ("time cannot
//   advance");
// - the estimated number of jobs, the run length divided by each class's average time between
//   arrivals, summed, times BytesPerJob, times RunsAtOnce (replications side by side each keep
//   their own), more than MemoryBytes. A BytesPerJob of 0 (a run that keeps nothing per job)
//   leaves only the time check, as does a MemoryBytes of 0 (unknown).
// Cells that RunRefusal refuses (not numbers, not greater than 0) are left to it.
std::string RunGuardRefusal(const TStringTable& Custgrid, double RunLength, double BytesPerJob,
                            int RunsAtOnce, std::uint64_t MemoryBytes,
                            const TFormatSettings& Settings = FormatSettings);

// The same for a detail file written as the run goes: its rows of BytesPerJob against the
// FreeBytes of its disk (0: unknown, no refusal).
std::string DetailFileRefusal(const TStringTable& Custgrid, double RunLength, double BytesPerJob,
                              std::uint64_t FreeBytes,
                              const TFormatSettings& Settings = FormatSettings);

// The same with the memory available on this machine now.
std::string RunGuardRefusal(const TStringTable& Custgrid, double RunLength, double BytesPerJob,
                            const TFormatSettings& Settings = FormatSettings, int RunsAtOnce = 1);
