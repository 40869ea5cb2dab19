// Regional separators for the result texts, chosen by a locale name on the command line.
#pragma once

#include <optional>
#include <string>

#include "platform/FormatSettings.h"

// Separators for a locale name such as "C", "POSIX" (point, no digit grouping), "en_US", "de_DE" or
// "de_DE.UTF-8". A few common locales are known by name, so the result does not depend on which
// locales the machine has installed; any other name is looked up in the system's locales. The time
// separator is ":" throughout. None when the name is not known here or on the system.
std::optional<TFormatSettings> SeparatorsForLocale(const std::string& Name);
