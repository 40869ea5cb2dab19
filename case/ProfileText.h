// The text of an arrival profile as the class table and a case file hold it,
// "0:0.2;8:1.5;12:2;17:0.6" (see engine/ArrivalProfile.h for what it means): reading it with
// the reason it is refused, writing it, and the class table's summary. Pure C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ArrivalProfile.h"

// The periods of a profile text, or why there are none: Error is a sentence ending that says
// what is wrong ("period 2, \"8-1.5\", is not an hour and a factor such as 8:1.5").
struct TProfileParse {
    std::vector<TProfilePeriod> Periods;
    std::string Error;  // empty when the text is a profile
};
TProfileParse ParseProfile(std::string_view Text);

// The profile text of periods, numbers in their shortest form with a point ("0:0.2;8:1.5").
std::string ProfileText(const std::vector<TProfilePeriod>& Periods);

// What the class table shows for a profile cell: "" for none, "1 period", "4 periods"; a text
// that is no profile is shown as it stands.
std::string ProfileSummary(std::string_view Text);
