// The batch runner's options that change a case or study many versions of it: --set, --sweep
// and the staffing search (--staff with its targets).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case/CaseSettings.h"

namespace CLI {
class App;
}

struct TSweep {
    TCaseSetting Key;  // its section and key; the value is each of Values in turn
    std::vector<std::string> Values;
    std::string Text;  // as given
};

struct TWhatIfOptions {
    std::vector<std::string> SetTexts;
    std::vector<TCaseSetting> Sets;
    std::vector<std::string> SweepTexts;
    std::vector<TSweep> Sweeps;
    // The staffing search: the server (the section of its first line, or its number).
    std::string Staff;
    std::string ServiceLevelText;  // "80@20": 80% within 20 time units
    double Level = 0;              // as a fraction
    double LevelWait = 0;
    bool OfOffered = false;  // --of offered: those who gave up count in the denominator
    std::string Of = "answered";
    std::optional<double> MaxAbandon;   // a fraction
    std::optional<double> MaxWaitMean;  // in time units
    int MaxReplications = 0;            // 0: the search's default
    bool ByHour = false;                // --staff-by-hour: the count for each hour of the day
    int MaxRounds = 0;                  // of the search by hour; 0: its default
    // --staff-indifference: a share within this many percentage points of its target, with its
    // whole interval, is judged by its mean; 0: never (every count until clear or the cap).
    double IndifferencePoints = 0;
};

// Declares the options on App, filling Options when it parses.
void AddWhatIfOptions(CLI::App& App, TWhatIfOptions& Options);

// Checks and reads what the options hold once parsed; an exit code (after a sentence on Err)
// when they cannot be used.
// Compare: --compare was given, which studies several cases of their own.
std::optional<int> ReadWhatIfOptions(TWhatIfOptions& Options, bool Compare, std::ostream& Err);
