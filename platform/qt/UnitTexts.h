// The time units as the window shows them, in the user's language. The case files, the reports
// and the batch runner keep the English names of engine/TimeUnits.h; only what is shown here
// translates.
#pragma once

#include <QString>

// The shown form of one of the unit texts of engine/TimeUnits.h (its group item, its word on a
// chart axis, its animation clock format), or of "time units"; other texts come back as given.
QString TimeUnitText(const char* English);
