// The text of a server's shifts as the server table and a case file hold it, "8-12;13-17"
// (see engine/Shifts.h for what it means): reading it with the reason it is refused, writing
// it, and the server table's summary. Pure C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Shifts.h"

// The periods of a shifts text in the order of the day (they may be typed in any order), or why
// there are none: Error is a sentence ending that says
// what is wrong ("period 2, \"13\", is not a start and an end hour such as 8-12").
struct TShiftsParse {
    std::vector<TShiftPeriod> Periods;
    std::string Error;  // empty when the text is shifts
    // The period the error is about (counted from 1; 0 for a text without any) and what is
    // wrong with it, Error without its "shift 2": a table of periods names its own row instead.
    std::size_t Failed = 0;
    std::string Problem;
};
TShiftsParse ParseShifts(std::string_view Text);

// The shifts text of periods, numbers in their shortest form with a point ("8-12;13-17").
std::string ShiftsText(const std::vector<TShiftPeriod>& Periods);

// What the server table shows for a shifts cell: "" for none, "1 shift", "2 shifts"; a text
// that is no shifts is shown as it stands.
std::string ShiftsSummary(std::string_view Text);
