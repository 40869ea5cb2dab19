// The job count table: per class letter, the jobs that entered, departed after service,
// gave up, departed in all, and were still waiting when the run ended.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SimUnit.h"
#include "results/ResultRows.h"

constexpr int JobCountColCount = 6;
constexpr int JobCountCaptionRows = 2;

// The two caption rows.
TTextRows JobCountCaptions();

struct TJobCount {
    TLetter Letter;
    std::int32_t Entered = 0;
    std::int32_t Processed = 0;  // departed after service, a zero process time included
    std::int32_t GaveUp = 0;
    std::int32_t Total = 0;  // departed of either kind: Processed + GaveUp
    std::int32_t Waiting = 0;
};

// Collects counts by class letter and gives them in the table's order: "A" to "Z" in
// alphabetical order, then any other letter in text order (counted rather than dropped, as a
// case file may hold any text for a letter).
class TJobCounter {
public:
    TJobCount& For(std::string_view Letter);
    // The entries with a job that entered, in the table's order.
    std::vector<TJobCount> Entries() const;

private:
    std::array<TJobCount, 26> FAlphabet;
    std::map<TLetter, TJobCount> FOthers;
};

// The body rows below the captions; one empty row when no class has a job.
TTextRows JobCountRows(const std::vector<TJobCount>& Counts);
