// The batch runner's command line: what the user asked for, read with CLI11.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RosterOptions.h"
#include "cli/WhatIfOptions.h"

enum class TOutputFormat { Text, Csv, Json };

struct TRunOptions {
    std::string CasePath;                    // the first case
    std::vector<std::string> ComparedPaths;  // with --compare: every case, the first included
    bool Compare = false;
    std::optional<std::uint64_t> Seed;  // none: seeded from the clock
    std::optional<double> RunLength;    // none: the case's own run length
    std::optional<int> UnitsIndex;      // none: the case's own time unit
    int Replications = 1;
    bool ReplicationsGiven = false;  // else the case's own setting counts
    // Replications until the 95% half-width of PrecisionOf is at most this fraction of its mean
    // (0: a fixed number), at most MaxReplications.
    double Precision = 0;
    int MaxReplications = 0;       // 0: the default
    std::string PrecisionOf;       // a general summary label; empty: "Avg waiting time"
    std::optional<double> WarmUp;  // none: the case's own warm-up
    int Threads = 0;               // 0: one per hardware thread
    TOutputFormat Format = TOutputFormat::Text;
    std::string DetailsPath;  // empty: no detail file
    std::string Locale = "C";
    std::optional<double> Target;  // the target wait of the service level; none: no such line
    TWhatIfOptions WhatIf;         // --set, --sweep and the staffing search
    TRosterOptions Roster;         // --roster: shifts for an hourly need
};

// Exit codes of the program.
namespace ExitCode {
inline constexpr int Ok = 0;
inline constexpr int Usage = 1;        // bad options, missing or unreadable file, unwritable output
inline constexpr int Refused = 2;      // the case cannot be run, as the Run command would refuse it
inline constexpr int OutOfMemory = 3;  // stopped before the memory ran out; the report is partial
}  // namespace ExitCode

// Reads the command line into Options. Returns an exit code when the program should end at once
// (after --help, written to Out, or after a usage error, written to Err as one sentence), and
// nothing when the run should go on.
std::optional<int> ParseRunOptions(int Argc, const char* const* Argv, TRunOptions& Options,
                                   std::ostream& Out, std::ostream& Err);

// Text for one line of the error stream: a line break or another control character from a
// file name or an option's value shows as an escape ("\\n", "\\x1b"), so that every message
// stays the one line a script expects to read.
std::string OneLineText(std::string_view Text);

// The time unit for a --units text: one of the five unit names of the case page (without regard
// to case), or their short forms "days", "8h-days", "hours", "minutes", "seconds". -1 if none.
int UnitsIndexOf(const std::string& Name);

// The row of the general summary with this label (without regard to ASCII case); -1 if none.
int GeneralSummaryRowOf(const std::string& Label);
