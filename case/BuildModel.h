// Turning the two case tables into the engine's model.
#pragma once

#include <array>

#include "engine/SimUnit.h"
#include "engine/TimeUnits.h"
#include "platform/FormatSettings.h"
#include "platform/StringTable.h"

// The patience kind of a class table cell: an empty cell is the described constant maximum
// wait; any other text is looked up in the distribution table (Unknown when it names none).
TDistKind PatienceKindOf(std::string_view Cell);

// The most agents one server may stand for: a server of more is refused by the Run check and
// built as one.
inline constexpr int MaxAgents = 100000;

// The agent count of a server table cell: empty is one; otherwise a whole number (raises
// EConvertError with the platform's message when it is none).
int AgentsOfCell(const std::string& Cell);

// Rebuilds Sim's model from the tables: ClearModel, then one class per class entry and one
// server per server number (named from its first line, lines in table order, cost rate and
// protocol from its last line), then UnitSeconds from UnitsIndex (kept for -1).
// A cell that does not convert raises EConvertError with the platform's message followed by the
// cell's place ("'abc' is not a valid floating point value: row 2 of the Customer/Job Classes
// table, column "Max wait time"."); the build stops there and Sim keeps what was built before
// that cell (UnitSeconds unchanged).
// A server line without a class letter is left out of the model once its number cells have
// converted (the Run check refuses such a line), so editing and saving such a case keeps working.
// A server of several agents becomes that many servers of its number, one after the other.
void BuildModel(TSim& Sim, const TStringTable& Custgrid, const TStringTable& Servergrid,
                int UnitsIndex, const TFormatSettings& Settings = FormatSettings);
