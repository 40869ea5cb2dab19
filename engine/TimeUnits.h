// The units a model's clock may count in, in the order of the case page's "Time units" group:
// one row per unit with everything the program says about it, so that a new unit is one row.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Messages.h"

struct TTimeUnit {
    std::int32_t Seconds;  // real seconds of one model time unit
    // Item and Word are marked for translation and shown with Tr("Engine", ...); the table
    // keeps the English that reports and the batch runner's options use.
    const char* Item;         // the group's item, as case files and reports name the unit
    const char* ShortName;    // the batch runner's short form for --units
    const char* Word;         // the unit in the caption of a chart's time axis
    const char* ClockFormat;  // the animation clock's text of a time in the unit
};

inline constexpr std::array<TTimeUnit, 5> TimeUnits{{
    {86400, TrNoop("Engine", "24 hour days"), "days", TrNoop("Engine", "days"),
     "%7.3f  24-hour days"},
    {28800, TrNoop("Engine", "8 hour days"), "8h-days", TrNoop("Engine", "8-hour days"),
     "%7.3f  8-hour workdays"},
    {3600, TrNoop("Engine", "Hours"), "hours", TrNoop("Engine", "hours"), "%7.3f  hours"},
    {60, TrNoop("Engine", "Minutes"), "minutes", TrNoop("Engine", "minutes"), "%7.2f  minutes"},
    {1, TrNoop("Engine", "Seconds"), "seconds", TrNoop("Engine", "seconds"), "%7.0f  seconds"},
}};

inline constexpr int UnitCount = static_cast<int>(TimeUnits.size());
inline constexpr int DefaultUnitsIndex = 3;  // "Minutes", the start value of the group

// The unit of an item of the group; none for no item (-1) or an index outside the group.
inline const TTimeUnit* TimeUnitAt(int UnitsIndex) {
    return UnitsIndex >= 0 && UnitsIndex < UnitCount
               ? &TimeUnits[static_cast<std::size_t>(UnitsIndex)]
               : nullptr;
}

// The item's text; "" for no item or an index outside the group.
inline const char* UnitItemOf(int UnitsIndex) {
    const TTimeUnit* Unit = TimeUnitAt(UnitsIndex);
    return Unit ? Unit->Item : "";
}

// Seconds of one time unit for an item of the group; 0 for no item or an index outside it.
inline int UnitSecondsOf(int UnitsIndex) {
    const TTimeUnit* Unit = TimeUnitAt(UnitsIndex);
    return Unit ? Unit->Seconds : 0;
}

// The item whose unit is that many seconds; -1 if none.
inline int UnitIndexOf(std::int32_t UnitSeconds) {
    for (int I = 0; I < UnitCount; ++I)
        if (TimeUnits[static_cast<std::size_t>(I)].Seconds == UnitSeconds) return I;
    return -1;
}
