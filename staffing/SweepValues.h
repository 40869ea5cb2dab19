// The values of a sweep of one case key, as the command line gives them: a list "3,4,5", a
// range of whole numbers "3..12", or "from:to:step" ("0.4:0.6:0.05"). Pure C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The values as texts, in order. Raises std::invalid_argument with a sentence ending when the
// text is none of the three forms, or gives more than Most values.
std::vector<std::string> ParseSweepValues(std::string_view Text, std::size_t Most = 10000);
