#include "case/RunCheck.h"

#include <charconv>
#include <unordered_map>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "engine/SimUnit.h"
#include "platform/AsciiText.h"

namespace {

const char* const ClassTableName = "the Customer/Job Classes table";
const char* const ServerTableName = "the Servers table";

std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

// 0.001, 100: the shortest text that reads back as the number.
std::string NumberText(double Value) {
    char Buffer[32];
    const auto End =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general).ptr;
    return std::string(Buffer, End);
}

std::string ServerWhere(const TStringTable& Servergrid, int Row) {
    return "the line of server " + Servergrid.Cell(ServerCol::Number, Row) + " in row " +
           std::to_string(UserRowOf(Row)) + " of " + ServerTableName;
}

// A kind that takes a CV needs one it can take.
std::string CVRefusal(const std::string& Cell, const std::string& Dist, const std::string& Where,
                      const TFormatSettings& Settings) {
    const TDistKind Kind = DistKindOf(Dist);
    if (!TakesCV(Kind)) return {};
    const std::string KindName = DistName(Kind);
    if (Cell.empty())
        return "The " + KindName + " distribution of " + Where + " needs a CV " + CVRule(Kind) +
               "; its CV cell is empty.";
    const double CV = StrToFloat(Cell, Settings);
    if (const auto Problem = CVProblem(Kind, CV))
        return "The CV of " + Where + " " + *Problem + " for the " + KindName + " distribution.";
    // Beyond these the shapes degenerate: a gamma of CV 1e5 draws exact zeros and stops the
    // clock, and squares that overflow or underflow give times that are no numbers.
    if (CV < MinCV)
        return "The CV of " + Where + " must be at least " + NumberText(MinCV) + " for the " +
               KindName + " distribution.";
    if (CV > MaxCV)
        return "The CV of " + Where + " must be at most " + NumberText(MaxCV) + " for the " +
               KindName + " distribution.";
    return {};
}

// The first entry row of each letter seen so far, keyed by the letter as servers match it
// (ASCII case folded): a case of many classes is checked in one pass, not pair by pair.
using TLetterRows = std::unordered_map<std::string, int>;

std::string ClassRefusal(const TStringTable& Custgrid, int Row, const TFormatSettings& Settings,
                         TLetterRows& Seen) {
    const std::string& Dist = Custgrid.Cell(CustCol::ArrivalDist, Row);
    if (DistKindOf(Dist) == TDistKind::Unknown)
        return "The arrival distribution " + Quoted(Dist) + " of " + ClassRowText(Custgrid, Row) +
               " is not one of " + OfferedDistNames() + ".";
    if (StrToFloat(Custgrid.Cell(CustCol::MeanInterarrival, Row), Settings) <= 0)
        return "The average time between arrivals of " + ClassRowText(Custgrid, Row) +
               " must be greater than 0.";
    if (auto Reason = CVRefusal(Custgrid.Cell(CustCol::ArrivalCV, Row), Dist,
                                ClassRowText(Custgrid, Row), Settings);
        !Reason.empty())
        return Reason;
    if (StrToFloat(Custgrid.Cell(CustCol::MaxWait, Row), Settings) < 0)
        return "The maximum wait time of " + ClassRowText(Custgrid, Row) + " must not be negative.";
    if (!IsPatienceKind(PatienceKindOf(Custgrid.Cell(CustCol::Patience, Row))))
        return "The patience " + Quoted(Custgrid.Cell(CustCol::Patience, Row)) + " of " +
               ClassRowText(Custgrid, Row) + " is not one of " + PatienceKindNames() + ".";
    if (const std::string& Profile = Custgrid.Cell(CustCol::Profile, Row); !Profile.empty())
        if (const TProfileParse Parse = ParseProfile(Profile); !Parse.Error.empty())
            return "The arrival profile " + Quoted(Profile) + " of " + ClassRowText(Custgrid, Row) +
                   " cannot be used: " + Parse.Error + ".";
    const TLetter Letter = FirstCharacter(Custgrid.Cell(CustCol::Letter, Row));
    if (const auto [Earlier, New] = Seen.try_emplace(AsciiUpper(Letter), Row); !New)
        return "The classes in rows " + std::to_string(UserRowOf(Earlier->second)) + " and " +
               std::to_string(UserRowOf(Row)) + " of " + ClassTableName + " both use the letter " +
               Letter + "; every class needs a letter of its own.";
    return {};
}

std::string ServerRefusal(const TStringTable& Servergrid, int Row,
                          const TFormatSettings& Settings) {
    if (Servergrid.Cell(ServerCol::Letter, Row).empty())
        return "The line of server " + Servergrid.Cell(ServerCol::Number, Row) + " in row " +
               std::to_string(UserRowOf(Row)) + " of " + ServerTableName +
               " has no class; choose the class it serves.";
    const std::string& Dist = Servergrid.Cell(ServerCol::ProcessDist, Row);
    if (DistKindOf(Dist) == TDistKind::Unknown)
        return "The process distribution " + Quoted(Dist) + " of " + ServerWhere(Servergrid, Row) +
               " is not one of " + OfferedDistNames() + ".";
    if (StrToFloat(Servergrid.Cell(ServerCol::MeanProcessTime, Row), Settings) < 0)
        return "The mean process time of " + ServerWhere(Servergrid, Row) +
               " must not be negative.";
    if (auto Reason = CVRefusal(Servergrid.Cell(ServerCol::ProcessCV, Row), Dist,
                                ServerWhere(Servergrid, Row), Settings);
        !Reason.empty())
        return Reason;
    if (const std::string& Shifts = Servergrid.Cell(ServerCol::Shifts, Row); !Shifts.empty())
        if (const TShiftsParse Parse = ParseShifts(Shifts); !Parse.Error.empty())
            return "The shifts " + Quoted(Shifts) + " of " + ServerWhere(Servergrid, Row) +
                   " cannot be used: " + Parse.Error + ".";
    if (const std::string& Closing = Servergrid.Cell(ServerCol::Closing, Row);
        !Closing.empty() && !ClosingOf(Closing))
        return "The closing " + Quoted(Closing) + " of " + ServerWhere(Servergrid, Row) +
               " is not one of \"Serve\" (the jobs waiting at the end of the day's last shift "
               "are served in overtime) and \"Leave\" (they leave as given up).";
    // The build has read the cell as a whole number already.
    if (const std::string& Agents = Servergrid.Cell(ServerCol::Agents, Row); !Agents.empty())
        if (const int Count = AgentsOfCell(Agents); Count < 1 || Count > MaxAgents)
            return "The agents " + Quoted(Agents) + " of " + ServerWhere(Servergrid, Row) +
                   " must be a whole number from 1 to " + std::to_string(MaxAgents) + ".";
    return {};
}

}  // namespace

std::string ClassRowText(const TStringTable& Custgrid, int Row) {
    return "class " + FirstCharacter(Custgrid.Cell(CustCol::Letter, Row)) + " (row " +
           std::to_string(UserRowOf(Row)) + " of " + ClassTableName + ")";
}

std::string RunRefusal(const TStringTable& Custgrid, const TStringTable& Servergrid,
                       const TFormatSettings& Settings) {
    TLetterRows Seen;
    for (int Row = Custgrid.FixedRows(); Row < Custgrid.RowCount(); ++Row)
        if (Custgrid.IsEntry(Row))
            if (auto Reason = ClassRefusal(Custgrid, Row, Settings, Seen); !Reason.empty())
                return Reason;
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
        if (Servergrid.IsEntry(Row))
            if (auto Reason = ServerRefusal(Servergrid, Row, Settings); !Reason.empty())
                return Reason;
    return {};
}

TRunLengthReading ParseRunLength(std::string_view Text) {
    // Only the point is a decimal separator here: the box is read with a point everywhere.
    const TFormatSettings Point{};
    TRunLengthReading Reading;
    const std::string Named = "The run length '" + std::string(Text) + "' ";
    const char* const Unit = " in the chosen time unit.";
    if (Text.find_first_not_of(" \t") == std::string_view::npos)
        Reading.Refusal = std::string("The run length is empty; type the length") + Unit;
    else if (IsTooLargeNumber(Text, Point))
        Reading.Refusal = Named + "is too large a number; type a smaller length" + Unit;
    else if (!TryStrToFloat(Text, Reading.Length, Point))
        Reading.Refusal = Named + "is not a number; type the length" + Unit;
    else if (!(Reading.Length > 0))
        Reading.Refusal = Named + "is not greater than 0; type a length greater than 0" + Unit;
    return Reading;
}

std::string RunLengthRefusal(std::string_view Text) { return ParseRunLength(Text).Refusal; }

double ReadRunLength(std::string_view Text) { return ParseRunLength(Text).Length; }
