// --roster: the cheapest roster of the allowed shift patterns that covers an hourly need of
// agents, then that roster simulated to see that every hour meets the targets.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "cli/BatchCase.h"
#include "cli/RunOptions.h"
#include "platform/FormatSettings.h"

// The roster for Need (NeedFrom says where the need comes from, for the report) on the server
// whose number cell reads Server, of a case prepared for the run. Prints the roster, its cost,
// each hour as simulated and the hours that fall short.
int ProposeRoster(const TRunOptions& Options, const TFormatSettings& Settings,
                  const TLoadedCase& Case, const TRunHeader& Header, const std::string& Server,
                  const std::array<int, 24>& Need, const std::string& NeedFrom, std::ostream& Out,
                  std::ostream& Err);

// --roster with --hourly-need: the case read and checked, then ProposeRoster.
int RunRoster(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
              std::ostream& Err);
