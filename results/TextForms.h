// The two text forms of every result cell: numbers and clock times, written with the
// regional separators handed in (the desktop program passes the user's, the batch runner
// and the tests their own).
#pragma once

#include <string>

#include "platform/FormatSettings.h"

// The value rounded to at most P significant digits and at most D decimals (whichever is
// coarser). Fixed form with thousands separators and exactly D decimals; scientific form
// ("1.23E3", "-4E-2") when the rounded value has more than P digits before the decimal point.
// A value that is not finite reads "-".
std::string FormatNumber(double Value, int P, int D,
                         const TFormatSettings& Settings = FormatSettings);

// Seconds as hh:nn:ss, rounded to the millisecond and then cut to the whole second. The hours
// keep counting past a day ("25:00:00"): a run's clock is a duration, not a time of day.
std::string ClockText(double Seconds, const TFormatSettings& Settings = FormatSettings);
