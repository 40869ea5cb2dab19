// The batch runner's options that turn an hourly need of agents into shifts: --roster with the
// shift patterns allowed, --cost-per-hour, and --hourly-need when the need is known already.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "staffing/Roster.h"

namespace CLI {
class App;
}

struct TRosterOptions {
    std::string PatternsText;  // empty: no roster asked for
    std::vector<TShiftPattern> Patterns;
    std::optional<double> CostPerHour;  // none: the staffed server's cost rate for an hour
    std::string NeedText;
    std::optional<std::array<int, 24>> Need;  // from --hourly-need
};

void AddRosterOptions(CLI::App& App, TRosterOptions& Options);

// Checks and reads the options once parsed (Staff: the server --staff names, empty for none);
// an exit code after a sentence on Err when they cannot be used.
std::optional<int> ReadRosterOptions(TRosterOptions& Options, const std::string& Staff,
                                     std::ostream& Err);

// The 24 whole numbers of an hourly need ("0,0,1,...,2"; blanks allowed); none when the text is
// not that.
std::optional<std::array<int, 24>> ParseHourlyNeed(const std::string& Text);
