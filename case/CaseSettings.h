// Changing a case from outside its tables: "SECTION.KEY=VALUE" settings applied to the text of
// a case file before it is read, the section named as in the file ("Server  1A.Agents=9",
// "Class A.MeanInterArrivalTime=0.5", "General.RunTime=480"). Pure C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TCaseSetting {
    std::string Section;
    std::string Key;
    std::string Value;
    std::string Text;  // as given, for messages
};

// Reads "SECTION.KEY=VALUE": the key is what stands after the last "." before the first "=".
// Raises std::invalid_argument with a sentence ending when the text has no such form.
TCaseSetting ParseCaseSetting(std::string_view Text);

// The case file's text with the settings applied in order, or raises std::invalid_argument with
// the reason (naming the setting) when a section is not in the file, a key is none of its
// section's keys, or a value is not of its key's kind (a number where the file has numbers).
// A key that belongs to a server rather than one of its lines (its shifts, agents, closing) is
// set on every line of that server, so that the server has it whichever line the file names.
std::string ApplyCaseSettings(std::string_view FileText, const std::vector<TCaseSetting>& Settings);
