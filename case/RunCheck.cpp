/*
 * Checks the cells of a case's class and server tables before a run, and reads the run length
 * text. RunRefusal walks the class table, then the server table, and hands each entry row to a row
 * check that returns an empty string or a sentence of refusal; the first sentence ends the walk.
 * The class rows share one map of letters, so a letter used twice is caught at its second row.
 * Table numbers are converted with the caller's settings, while the run length is read with a
 * point whatever those are.
 */
#include "case/RunCheck.h"

#include <charconv>
#include <unordered_map>

#include "case/BuildModel.h"
#include "case/CaseTables.h"
#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "engine/SimUnit.h"
#include "platform/AsciiText.h"
#include "platform/Messages.h"

namespace {

std::string Quoted(std::string_view Text) { return "\"" + std::string(Text) + "\""; }

// 0.001, 100: the shortest text that reads back as the number.
std::string NumberText(double Value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough and the error
    // code need not be looked at.
    char Buffer[32];
    const auto End =
        std::to_chars(Buffer, Buffer + sizeof Buffer, Value, std::chars_format::general).ptr;
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    return std::string(Buffer, End);
}

// Fills the place in a server refusal that ClassRowText fills for a class.
std::string ServerWhere(const TStringTable& Servergrid, int Row) {
    return TrArgs(Tr("Case", "the line of server %1 in row %2 of the Servers table"),
                  {Servergrid.Cell(ServerCol::Number, Row), std::to_string(UserRowOf(Row))});
}

// A kind that takes a CV needs one it can take.
std::string CVRefusal(const std::string& Cell, const std::string& Dist, const std::string& Where,
                      const TFormatSettings& Settings) {
    // Both row checks refuse an unknown distribution before they call this, so the kind is a known
    // one here.
    const TDistKind Kind = DistKindOf(Dist);
    // For a kind without a CV the cell is not read at all, so text left in it neither refuses the
    // run nor raises a conversion error.
    if (!TakesCV(Kind)) return {};
    const std::string KindName = DistName(Kind);
    // Tested before the conversion, so that an empty cell gets a sentence with the kind's rule in
    // it.
    if (Cell.empty())
        return TrArgs(Tr("Case", "The %1 distribution of %2 needs a CV %3; its CV cell is empty."),
                      {KindName, Where, CVRule(Kind)});
    const double CV = StrToFloat(Cell, Settings);
    // The kind's own rule comes first; the general limits below see only a CV that the kind
    // accepts.
    if (const auto Problem = CVProblem(Kind, CV))
        return TrArgs(Tr("Case", "The CV of %1 %2 for the %3 distribution."),
                      {Where, *Problem, KindName});
    // Beyond these the shapes degenerate: a gamma of CV 1e5 draws exact zeros and stops the
    // clock, and squares that overflow or underflow give times that are no numbers.
    if (CV < MinCV)
        return TrArgs(Tr("Case", "The CV of %1 must be at least %2 for the %3 distribution."),
                      {Where, NumberText(MinCV), KindName});
    // Both limits are themselves allowed: 0.001 and 100 pass, 0.0005 and 100.5 are refused.
    if (CV > MaxCV)
        return TrArgs(Tr("Case", "The CV of %1 must be at most %2 for the %3 distribution."),
                      {Where, NumberText(MaxCV), KindName});
    return {};
}

// The first entry row of each letter seen so far, keyed by the letter as servers match it
// (ASCII case folded): a case of many classes is checked in one pass, not pair by pair.
using TLetterRows = std::unordered_map<std::string, int>;

// Checks one class row cell by cell and enters its letter in Seen. Call it once per row with the
// same map: a second call would report the row as a duplicate of itself.
std::string ClassRefusal(const TStringTable& Custgrid, int Row, const TFormatSettings& Settings,
                         TLetterRows& Seen) {
    const std::string& Dist = Custgrid.Cell(CustCol::ArrivalDist, Row);
    // Must come before the CV check, which works out the kind from this same text.
    if (DistKindOf(Dist) == TDistKind::Unknown)
        return TrArgs(Tr("Case", "The arrival distribution %1 of %2 is not one of %3."),
                      {Quoted(Dist), ClassRowText(Custgrid, Row), OfferedDistNames()});
    if (StrToFloat(Custgrid.Cell(CustCol::MeanInterarrival, Row), Settings) <= 0)
        return TrArgs(Tr("Case", "The average time between arrivals of %1 must be greater than 0."),
                      {ClassRowText(Custgrid, Row)});
    if (auto Reason = CVRefusal(Custgrid.Cell(CustCol::ArrivalCV, Row), Dist,
                                ClassRowText(Custgrid, Row), Settings);
        !Reason.empty())
        return Reason;
    // A maximum wait of exactly 0 passes; only a negative one is refused.
    if (StrToFloat(Custgrid.Cell(CustCol::MaxWait, Row), Settings) < 0)
        return TrArgs(Tr("Case", "The maximum wait time of %1 must not be negative."),
                      {ClassRowText(Custgrid, Row)});
    if (!IsPatienceKind(PatienceKindOf(Custgrid.Cell(CustCol::Patience, Row))))
        return TrArgs(Tr("Case", "The patience %1 of %2 is not one of %3."),
                      {Quoted(Custgrid.Cell(CustCol::Patience, Row)), ClassRowText(Custgrid, Row),
                       PatienceKindNames()});
    // An empty cell means no profile and is accepted. The parse is done only for its error; the
    // periods it finds are dropped here.
    if (const std::string& Profile = Custgrid.Cell(CustCol::Profile, Row); !Profile.empty())
        if (const TProfileParse Parse = ParseProfile(Profile); !Parse.Error.empty())
            return TrArgs(Tr("Case", "The arrival profile %1 of %2 cannot be used: %3."),
                          {Quoted(Profile), ClassRowText(Custgrid, Row), Parse.Error});
    // Only what FirstCharacter gives is compared, not the whole cell.
    const TLetter Letter = FirstCharacter(Custgrid.Cell(CustCol::Letter, Row));
    // try_emplace leaves an existing entry alone, so Earlier still holds the row that used the
    // letter first. With "A" in one row and "a" in a later one, both have the key "A" and the
    // later row is refused, naming both rows.
    if (const auto [Earlier, New] = Seen.try_emplace(AsciiUpper(Letter), Row); !New)
        return TrArgs(
            Tr("Case",
               "The classes in rows %1 and %2 of the Customer/Job Classes table "
               "both use the letter %3; every class needs a letter of its own."),
            {std::to_string(UserRowOf(Earlier->second)), std::to_string(UserRowOf(Row)), Letter});
    return {};
}

// Keeps nothing between rows, unlike ClassRefusal, so each server line is judged on its own.
std::string ServerRefusal(const TStringTable& Servergrid, int Row,
                          const TFormatSettings& Settings) {
    if (Servergrid.Cell(ServerCol::Letter, Row).empty())
        return TrArgs(Tr("Case",
                         "The line of server %1 in row %2 of the Servers table has no "
                         "class; choose the class it serves."),
                      {Servergrid.Cell(ServerCol::Number, Row), std::to_string(UserRowOf(Row))});
    const std::string& Dist = Servergrid.Cell(ServerCol::ProcessDist, Row);
    if (DistKindOf(Dist) == TDistKind::Unknown)
        return TrArgs(Tr("Case", "The process distribution %1 of %2 is not one of %3."),
                      {Quoted(Dist), ServerWhere(Servergrid, Row), OfferedDistNames()});
    // A mean of 0 passes here, whereas a mean time between arrivals of 0 is refused.
    if (StrToFloat(Servergrid.Cell(ServerCol::MeanProcessTime, Row), Settings) < 0)
        return TrArgs(Tr("Case", "The mean process time of %1 must not be negative."),
                      {ServerWhere(Servergrid, Row)});
    if (auto Reason = CVRefusal(Servergrid.Cell(ServerCol::ProcessCV, Row), Dist,
                                ServerWhere(Servergrid, Row), Settings);
        !Reason.empty())
        return Reason;
    // ParseShifts refuses an empty text, so this test is what lets a server without shifts
    // through.
    if (const std::string& Shifts = Servergrid.Cell(ServerCol::Shifts, Row); !Shifts.empty())
        if (const TShiftsParse Parse = ParseShifts(Shifts); !Parse.Error.empty())
            return TrArgs(Tr("Case", "The shifts %1 of %2 cannot be used: %3."),
                          {Quoted(Shifts), ServerWhere(Servergrid, Row), Parse.Error});
    // An empty closing cell is accepted; only a text that ClosingOf does not know is refused.
    if (const std::string& Closing = Servergrid.Cell(ServerCol::Closing, Row);
        !Closing.empty() && !ClosingOf(Closing))
        return TrArgs(Tr("Case",
                         "The closing %1 of %2 is not one of \"Serve\" (the jobs waiting "
                         "at the end of the day's last shift are served in overtime) and "
                         "\"Leave\" (they leave as given up)."),
                      {Quoted(Closing), ServerWhere(Servergrid, Row)});
    // The build has read the cell as a whole number already.
    if (const std::string& Agents = Servergrid.Cell(ServerCol::Agents, Row); !Agents.empty())
        if (const int Count = AgentsOfCell(Agents); Count < 1 || Count > MaxAgents)
            return TrArgs(
                Tr("Case", "The agents %1 of %2 must be a whole number from 1 to %3."),
                {Quoted(Agents), ServerWhere(Servergrid, Row), std::to_string(MaxAgents)});
    return {};
}

}  // namespace

// Shows the same first character that the duplicate check compares, so the sentence names the
// letter that matters.
std::string ClassRowText(const TStringTable& Custgrid, int Row) {
    return TrArgs(
        Tr("Case", "class %1 (row %2 of the Customer/Job Classes table)"),
        {FirstCharacter(Custgrid.Cell(CustCol::Letter, Row)), std::to_string(UserRowOf(Row))});
}

std::string RunRefusal(const TStringTable& Custgrid, const TStringTable& Servergrid,
                       const TFormatSettings& Settings) {
    // Lives for one call, so letters from an earlier check cannot clash with this one.
    TLetterRows Seen;
    // Starts below the header rows. A row that is no entry is skipped, so it neither refuses the
    // run nor claims a letter.
    for (int Row = Custgrid.FixedRows(); Row < Custgrid.RowCount(); ++Row)
        if (Custgrid.IsEntry(Row))
            if (auto Reason = ClassRefusal(Custgrid, Row, Settings, Seen); !Reason.empty())
                return Reason;
    // Reached only when every class entry has passed.
    for (int Row = Servergrid.FixedRows(); Row < Servergrid.RowCount(); ++Row)
        if (Servergrid.IsEntry(Row))
            if (auto Reason = ServerRefusal(Servergrid, Row, Settings); !Reason.empty())
                return Reason;
    return {};
}

// The tests form a chain in which the first that applies gives the sentence. The size test stands
// before the conversion so that "1e400" is called too large and not "not a number". The last test
// is written as a negated comparison, which would also catch a value that is no number.
TRunLengthReading ParseRunLength(std::string_view Text) {
    // Only the point is a decimal separator here: the box is read with a point everywhere.
    const TFormatSettings Point{};
    TRunLengthReading Reading;
    // The refusals quote the text as it was typed, blanks included.
    const std::string Typed(Text);
    if (Text.find_first_not_of(" \t") == std::string_view::npos)
        Reading.Refusal =
            Tr("Case", "The run length is empty; type the length in the chosen time unit.");
    else if (IsTooLargeNumber(Text, Point))
        Reading.Refusal = TrArgs(Tr("Case",
                                    "The run length '%1' is too large a number; type a "
                                    "smaller length in the chosen time unit."),
                                 {Typed});
    else if (!TryStrToFloat(Text, Reading.Length, Point))
        Reading.Refusal = TrArgs(Tr("Case",
                                    "The run length '%1' is not a number; type the length "
                                    "in the chosen time unit."),
                                 {Typed});
    else if (!(Reading.Length > 0))
        Reading.Refusal = TrArgs(Tr("Case",
                                    "The run length '%1' is not greater than 0; type a "
                                    "length greater than 0 in the chosen time unit."),
                                 {Typed});
    // A refused "-5" leaves -5 in Length, because the conversion succeeded before the sign was
    // tested. Refusal, not Length, tells whether the text can be used.
    return Reading;
}

std::string RunLengthRefusal(std::string_view Text) { return ParseRunLength(Text).Refusal; }

// Gives no sign of a refusal: an empty text gives 0 and "-5" gives -5. Ask RunLengthRefusal about
// the same text first.
double ReadRunLength(std::string_view Text) { return ParseRunLength(Text).Length; }
