/*
 * Keeps what the class and server dialogs contain and decides what may be typed, what goes into
 * the table and when OK is refused. InitDialog fills the lists and the proposed values; the cell
 * methods then turn fields into table cells, leaving some empty on purpose. Profile and shifts
 * texts are split into rows for editing and joined again. The refusal functions for those rows
 * hand the joined text to ParseProfile or ParseShifts, so the dialogs follow the same rules as the
 * parsers.
 */
#include "case/RowDialogs.h"

#include <algorithm>

#include "case/ProfileText.h"
#include "case/ShiftsText.h"
#include "engine/Shifts.h"
#include "engine/SimUnit.h"
#include "platform/AsciiText.h"
#include "platform/Messages.h"

void TComboText::Clear() {
    Items.clear();
    Text.clear();
}

void TComboText::SelectFirst() { Text = Items.empty() ? std::string() : Items.front(); }

bool TComboText::Select(std::string_view Name, bool IgnoreCase) {
    for (const auto& Item : Items) {
        if (IgnoreCase ? SameTextAscii(Item, Name) : Item == Name) {
            Text = Item;
            return true;
        }
    }
    return false;
}

bool TComboText::Remove(std::string_view Name) {
    const auto Old = Items.size();
    // Text is left alone, so the edit field may still show a name that is no longer in Items.
    std::erase_if(Items, [Name](const std::string& Item) { return Item == Name; });
    return Items.size() != Old;
}

void FillDistributionBox(TComboText& Box) {
    Box.Clear();
    for (const TDistKind Kind : OfferedDistKinds()) Box.Items.push_back(DistName(Kind));
    Box.SelectFirst();
}

bool DistTakesCV(std::string_view DistText) { return TakesCV(DistKindOf(DistText)); }

namespace {

// Each byte after the first carries six bits of the code: U+066B becomes D9 AB, from 0xC0 | 0x19
// and 0x80 | 0x2B.
std::string Utf8Of(char32_t Code) {
    std::string Out;
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
    return Out;
}

bool Holds(std::string_view Text, std::string_view Part) {
    // find reports an empty Part at position 0, so without the first test an empty regional
    // separator would block every decimal point.
    return !Part.empty() && Text.find(Part) != std::string_view::npos;
}

}  // namespace

bool NumberKeyPasses(std::string_view Text, bool CursorAtStart, char32_t Key,
                     const TFormatSettings& Settings) {
    if ((Key >= U'0' && Key <= U'9') || Key == U'\b') return true;
    // The point is always a decimal separator; so is the regional one, so that a user who
    // types the separator of his own settings is not refused. Only one of either per number.
    const std::string Typed = Utf8Of(Key);
    // Both separators are looked for, whichever was typed: with a comma as the regional one, "1,5"
    // takes no further point.
    if (Typed == "." || Typed == Settings.DecimalSeparator)
        return !Holds(Text, ".") && !Holds(Text, Settings.DecimalSeparator);
    if (Key == U'-') return CursorAtStart && !Holds(Text, "-");
    return false;
}

std::string NumberBoxText(std::string Text) { return Text.empty() ? std::string("0") : Text; }

void TClassDialogFields::InitDialog() {
    ClassBox.Clear();
    for (char Letter = 'A'; Letter <= 'Z'; ++Letter) ClassBox.Items.emplace_back(1, Letter);
    ClassBox.SelectFirst();
    FillDistributionBox(DistTimeBox);
    ATimeEdt = "2";
    ACVEdt = "1";
    MaxWaitEdt = "9999";
    PatienceBox.Clear();
    for (const TDistKind Kind : PatienceKinds()) PatienceBox.Items.push_back(DistName(Kind));
    PatienceBox.SelectFirst();
    ProfileText.clear();
    JobProfitEdt = "0";
    GiveUpCostEdt = "0";
    WaitCostRateEdt = "0";
}

// Goes by the distribution chosen now. ACVEdt itself keeps its text, so switching to a kind
// without a CV and back loses nothing.
std::string TClassDialogFields::CVCell() const {
    return DistTakesCV(DistTimeBox.Text) ? ACVEdt : std::string();
}

std::string TClassDialogFields::PatienceCell() const {
    // Letter case is ignored because the box accepts typing: "constant" gives an empty cell too.
    return SameTextAscii(PatienceBox.Text, DistName(TDistKind::Constant)) ? std::string()
                                                                          : PatienceBox.Text;
}

std::string TServerDialogFields::CVCell() const {
    return DistTakesCV(PDistBox.Text) ? PCVEdt : std::string();
}

std::optional<std::string> ClassDialogRefusal(const TClassDialogFields& Fields) {
    if (Fields.ClassBox.Text.empty())
        return Tr("Case", "A class needs a letter: choose one in the Class box or type one.");
    return std::nullopt;
}

void TServerDialogFields::InitDialog(std::optional<double> LastCostRate) {
    ClassBox.Clear();
    // Written with a point: the number boxes and the model build always accept it.
    CostTimeEdt = LastCostRate ? FloatToStr(*LastCostRate, TFormatSettings{}) : "0";
    // An empty number is taken as the first use; otherwise the number and the process time both
    // stay. ShiftsText, AgentsEdt and ClosingText are not touched here, so they keep what the
    // previous use left in them.
    if (ServerNbrEdt.empty()) {
        ServerNbrEdt = "1";
        PTimeEdt = "1";
    }
    FillDistributionBox(PDistBox);
    PCVEdt = "1";
}

std::string TServerDialogFields::AgentsCell() const {
    return AgentsEdt == "1" ? std::string() : AgentsEdt;
}

namespace {

// The two cells of each ';'-separated period of a profile or shifts text, split at the first
// Separator; a period without one keeps all of it in the first cell.
template <class TRow>
std::vector<TRow> PeriodRowsOf(std::string_view Text, char Separator) {
    // Nothing is checked here, so a faulty text can still be opened and corrected. With ':' as
    // Separator, "8:1.5;12" gives the rows (8, 1.5) and (12, empty), and a semicolon at the end
    // gives a blank last row.
    std::vector<TRow> Rows;
    if (Text.empty()) return Rows;
    while (true) {
        const std::size_t Semicolon = Text.find(';');
        const std::string_view Part = Text.substr(0, Semicolon);
        const std::size_t At = Part.find(Separator);
        if (At == std::string_view::npos)
            Rows.push_back({std::string(Part), ""});
        else
            Rows.push_back({std::string(Part.substr(0, At)), std::string(Part.substr(At + 1))});
        if (Semicolon == std::string_view::npos) break;
        Text.remove_prefix(Semicolon + 1);
    }
    return Rows;
}

// The text of the rows that are not blank, and for each of its periods the row it came from.
template <class TRow>
std::string JoinedPeriods(const std::vector<TRow>& Rows, std::string TRow::*First,
                          std::string TRow::*Second, char Separator,
                          std::vector<std::size_t>* RowOf) {
    std::string Text;
    for (std::size_t Row = 0; Row < Rows.size(); ++Row) {
        const TRow& Cells = Rows[Row];
        // A row with just one cell filled is kept, so that a half-typed entry does not vanish: it
        // gives a text such as "8:", which ParseProfile refuses.
        if ((Cells.*First).empty() && (Cells.*Second).empty()) continue;
        if (!Text.empty()) Text += ';';
        Text += Cells.*First + Separator + Cells.*Second;
        // Skipped rows make periods and rows count differently: with the second of three rows
        // blank, RowOf receives 0 and 2.
        if (RowOf) RowOf->push_back(Row);
    }
    return Text;
}

std::string JoinedShifts(const std::vector<TShiftRow>& Rows, std::vector<std::size_t>* RowOf) {
    return JoinedPeriods(Rows, &TShiftRow::From, &TShiftRow::To, '-', RowOf);
}

}  // namespace

std::vector<TProfileRow> ProfileRowsOf(std::string_view Text) {
    return PeriodRowsOf<TProfileRow>(Text, ':');
}

std::string ProfileTextOf(const std::vector<TProfileRow>& Rows) {
    return JoinedPeriods(Rows, &TProfileRow::Hour, &TProfileRow::Factor, ':', nullptr);
}

std::optional<std::string> ProfileDialogRefusal(const std::vector<TProfileRow>& Rows) {
    const std::string Text = ProfileTextOf(Rows);
    // Blank rows alone mean no profile. ParseProfile would refuse the empty text, so this test has
    // to come first.
    if (Text.empty()) return std::nullopt;
    const TProfileParse Parse = ParseProfile(Text);
    if (Parse.Error.empty()) return std::nullopt;
    return TrArgs(Tr("Case", "This profile cannot be used: %1."), {Parse.Error});
}

std::vector<TShiftRow> ShiftRowsOf(std::string_view Text) {
    // At the first dash, as the shifts are read: "8-12-3" shows its error in the To cell.
    return PeriodRowsOf<TShiftRow>(Text, '-');
}

std::string ShiftsTextOf(const std::vector<TShiftRow>& Rows) {
    const std::string Text = JoinedShifts(Rows, nullptr);
    if (Text.empty()) return Text;
    const TShiftsParse Parse = ParseShifts(Text);
    // Rows that parse are written afresh from their periods; otherwise the joined text is kept, so
    // that it can be shown again for correction.
    return Parse.Error.empty() ? ShiftsText(Parse.Periods) : Text;
}

std::optional<std::string> ShiftsDialogRefusal(const std::vector<TShiftRow>& Rows) {
    std::vector<std::size_t> RowOf;
    const std::string Text = JoinedShifts(Rows, &RowOf);
    if (Text.empty()) return std::nullopt;
    const TShiftsParse Parse = ParseShifts(Text);
    if (Parse.Error.empty()) return std::nullopt;
    // Failed counts periods from 1, RowOf holds rows counted from 0. With rows filled, blank and
    // faulty, RowOf is {0, 2} and Failed is 2, so the message names row 3. A Failed outside the
    // list falls back to row 1.
    const std::size_t Row =
        Parse.Failed >= 1 && Parse.Failed <= RowOf.size() ? RowOf[Parse.Failed - 1] + 1 : 1;
    return TrArgs(Tr("Case", "The shift in row %1%2."), {std::to_string(Row), Parse.Problem});
}
