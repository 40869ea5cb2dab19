// The animation clock's text of a time unit, in the user's language. The units' names and words
// are the core's texts (Tr("Engine", ...)); the clock's formats are the window's. The case files,
// the reports and the batch runner keep the English of engine/TimeUnits.h.
#pragma once

#include <QString>

// The shown form of a clock format of engine/TimeUnits.h; other texts come back as given.
QString TimeUnitText(const char* English);
