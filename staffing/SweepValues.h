// The values of a sweep of one case key, as the command line gives them: a list "3,4,5" whose
// items may be a range of whole numbers "3..12" or "from:to:step" ("0.4:0.6:0.05"); an item is
// read as a range only when it is exactly one of those of numbers, else as the value itself
// (a profile "0:0;8:1;17:0"). Pure C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The values as texts, in order. Raises std::invalid_argument with a sentence ending when an
// item is empty, a range of numbers runs backwards, is not of whole numbers or has no step above
// 0, or the values are more than Most.
std::vector<std::string> ParseSweepValues(std::string_view Text, std::size_t Most = 10000);
