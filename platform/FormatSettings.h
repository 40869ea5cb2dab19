// Regional separators and the text/number conversions every table cell goes through.
// Pure C++: the desktop program fills FormatSettings from the user's locale at start-up,
// the batch runner and the tests set it themselves.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

struct TFormatSettings {
    std::string DecimalSeparator = ".";
    std::string ThousandSeparator = ",";
    std::string TimeSeparator = ":";
};

// The program-wide settings (the user's regional settings in the desktop program).
extern TFormatSettings FormatSettings;

// Raised by the conversions; the message is the exact text shown to the user.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A real from a cell: blanks around it, optional sign, fraction and exponent. Both the point and
// the regional decimal separator are accepted, so a fraction typed with a point works under any
// regional settings. Raises "'<text>' is not a valid floating point value".
double StrToFloat(std::string_view Text, const TFormatSettings& Settings = FormatSettings);
// A whole number (decimal, or hexadecimal after "0x" / "$"). Raises
// "'<text>' is not a valid integer value"; also for values outside the 32-bit range.
int StrToInt(std::string_view Text);
// Non-raising variants.
bool TryStrToFloat(std::string_view Text, double& Value,
                   const TFormatSettings& Settings = FormatSettings);
bool TryStrToInt(std::string_view Text, int& Value);

// Shortest text that reads back to the same value, with the given decimal separator
// (15 significant digits at most, like a general number format).
std::string FloatToStr(double Value, const TFormatSettings& Settings = FormatSettings);
