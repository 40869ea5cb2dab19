// Text rows shared by the result tables.
#pragma once

#include <string>
#include <vector>

using TTextRow = std::vector<std::string>;
using TTextRows = std::vector<TTextRow>;

// Shown where there is nothing to compute a value from (an average over no job, a share of
// a clock that never moved).
inline const char* const NoValueText = "-";
