// The batch runner's studies of changed cases: a case read with --set applied, the sweep of
// case keys (--sweep) and the staffing search (--staff).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case/CaseFile.h"
#include "case/CaseSettings.h"
#include "cli/RunOptions.h"
#include "platform/FormatSettings.h"
#include "platform/StringTable.h"
#include "staffing/StaffingSearch.h"

// Reads the case at Path with Settings applied to its text first. Raises ECaseFileError as
// ReadCaseFile does, and std::invalid_argument naming a setting that cannot be applied.
TCaseDocumentData ReadCaseWithSettings(const std::string& Path,
                                       const std::vector<TCaseSetting>& Settings,
                                       TStringTable& Custgrid, TStringTable& Servergrid,
                                       const TFormatSettings& Cells);

// When the case without its --set values is not refused with Refusal, the sentence that names
// the setting that brings the refusal (" That value comes from --set '...'."); else empty.
std::string SettingBlame(const TRunOptions& Options, const std::string& Path,
                         const std::string& Refusal);

// A study's figure as a JSON number, null where it has no value (no job to measure).
nlohmann::json StudyJsonNumber(double Value);
// The same for CSV: every digit a double holds, an empty field where there is no value.
std::string StudyCsvNumber(double Value);

// Rows of cells as columns: the first left-aligned, the others right-aligned, two blanks apart.
void WriteStudyColumns(std::ostream& Out, const std::vector<std::vector<std::string>>& Rows);

// Output form of the shares and numbers for text reports.
std::string StudyNumberText(double Value, int Decimals, const TFormatSettings& Settings);

// The server --staff names: the section of one of its lines ("Server  1A", without regard to
// case), or its number. Its number cell as the table has it; none when there is no such server.
std::optional<std::string> StaffedServer(const TStringTable& Servergrid, const std::string& Name);

// The targets the staffing options give: the service level with its wait and whom it counts,
// the most that may give up, the longest mean wait.
TStaffingTargets StaffingTargetsOf(const TWhatIfOptions& Options);
// The targets as a staffing report lists them after "Targets:", each ending in ';':
// " 80.0% of the answered jobs within 20; at most 5.0% give up; mean wait at most 2;".
std::string StaffingTargetsText(const TStaffingTargets& Targets, const TFormatSettings& Settings);

int RunSweep(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
             std::ostream& Err);
// The refusal of a name StaffedServer does not find; the exit code.
int RefuseStaffedServer(const std::string& Name, std::ostream& Err);
struct TLoadedCase;
struct TRunHeader;
// What every staffing study does first: refuses --details, reads and checks the case, and finds
// the server --staff names (its number cell in Server). The exit code of a refusal, else none.
std::optional<int> PrepareStaffedCase(const TRunOptions& Options, TLoadedCase& Case,
                                      TRunHeader& Header, std::string& Server, std::ostream& Err);

// --staff with --staff-by-hour.
int RunStaffingByHour(const TRunOptions& Options, const TFormatSettings& Settings,
                      std::ostream& Out, std::ostream& Err);
int RunStaffing(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
                std::ostream& Err);
