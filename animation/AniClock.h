// The animation's display clock: formats, compression and the seams for wall time and sleep.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/TimeUnits.h"
#include "platform/FormatSettings.h"

// The clock text's format for a "Time units" item (0 "24 hour days" ... 4 "Seconds"); empty for
// an item out of range.
std::string ClockFormatOf(int UnitIndex);

// The clock text: Format applied to Seconds / UnitSeconds, with the regional decimal separator.
// An empty format gives an empty text.
std::string ClockText(const std::string& Format, double Seconds, std::int32_t UnitSeconds,
                      const TFormatSettings& Settings = FormatSettings);

// Simulated seconds per real second for a compression bar position: 1 for 0 and 1, then ten
// times more per step.
double CompressionOf(int Position);
// The factor as its shortest decimal text: "1", "10", ... "10000".
std::string CompressionText(double Compression);

// What the animation needs from the outside world. The program uses the steady wall clock, real
// sleeps and the application's message processing; tests put in a scripted clock and act from
// inside the message processing.
struct TAniSeams {
    std::function<double()> NowMs;          // wall time in milliseconds
    std::function<void(int)> SleepMs;       // sleep that many milliseconds
    std::function<void()> ProcessMessages;  // handle the pending window messages
    static TAniSeams Real();
};
