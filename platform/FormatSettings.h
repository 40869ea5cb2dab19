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
// A decimal whole number with blanks around it and an optional sign (server numbers in a cell).
// Raises "'<text>' is not a valid integer value"; also for values outside the 32-bit range.
int StrToInt(std::string_view Text);
// Non-raising variants.
bool TryStrToFloat(std::string_view Text, double& Value,
                   const TFormatSettings& Settings = FormatSettings);
bool TryStrToInt(std::string_view Text, int& Value);
// Whether Text has the form of a real number (as TryStrToFloat reads it) but is too large for
// any real to hold ("1e400"). The conversions refuse such a text as they refuse any other; this
// lets a message say why.
bool IsTooLargeNumber(std::string_view Text, const TFormatSettings& Settings = FormatSettings);
// The same for a text too small for any real but 0 to hold ("1e-400"): not 0 as written, but it
// would read as 0.
bool IsTooSmallNumber(std::string_view Text, const TFormatSettings& Settings = FormatSettings);
// As TryStrToInt, but "0x" followed by hex digits is also read (whole values in a case file).
bool TryStrToIntOrHex(std::string_view Text, int& Value);

// The general number form: at most 15 significant digits, trailing zeros dropped, the given
// decimal separator only when there is a fraction; fixed notation from 0.0001 up to below 1E15
// in magnitude (2, 0.5, 9999), otherwise an exponent without "+" or leading zeros (1E20, 1.5E-5).
std::string FloatToStr(double Value, const TFormatSettings& Settings = FormatSettings);
