// The contents of the two row dialogs (class and server line) as plain data, the rules their
// number boxes follow, and the seam through which the dialogs are shown.
//
// The fields live here rather than in the widgets: the dialogs keep their contents from one use
// to the next, and the edit commands fill and read them, so keeping them as data lets the whole
// edit be exercised without a window. The Qt dialogs only show and return these fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FormatSettings.h"
#include "platform/Messages.h"

// A drop-down list that also accepts typing: its items and the text in its edit field.
struct TComboText {
    std::vector<std::string> Items;
    std::string Text;

    void Clear();
    // Selects the first item; with no items the field becomes empty.
    void SelectFirst();
    // Selects the item equal to Name (ASCII letters without regard to case when IgnoreCase);
    // false, and the field left as it is, when there is none.
    bool Select(std::string_view Name, bool IgnoreCase);
    // Removes every item equal to Name; true when one was removed.
    bool Remove(std::string_view Name);
};

// Empties Box, adds the names of the offered distributions in kind order and selects the first
// ("Exponential").
void FillDistributionBox(TComboText& Box);

// Whether the distribution named in a dialog's list takes a CV, so that the dialog's
// "Variability (CV)" box is open for it.
bool DistTakesCV(std::string_view DistText);

// The key rule of the number boxes: whether the character Key, typed into a box whose whole
// text is Text (UTF-8, any selection included), is let through; CursorAtStart tells whether the
// text cursor, or the start of the selection, stands before the first character. Digits and
// Backspace always; one decimal separator (the point, or the regional one); a minus sign only at
// the very start and only once. Everything else, control characters included, is refused and the
// caller beeps.
bool NumberKeyPasses(std::string_view Text, bool CursorAtStart, char32_t Key,
                     const TFormatSettings& Settings = FormatSettings);

// A number box never stays empty: its text then becomes "0".
std::string NumberBoxText(std::string Text);

// The class dialog's fields.
struct TClassDialogFields {
    TComboText ClassBox;
    std::string ClassNameEdt = Tr("Case", "Enter Class name here");
    TComboText DistTimeBox;
    std::string ATimeEdt;
    // "Variability (CV)", open only for the kinds that take a CV; proposed as 1 (as variable as
    // an exponential) and written to the table only for those kinds.
    std::string ACVEdt;
    std::string MaxWaitEdt;
    // "Patience": "Constant" (the maximum wait itself) or "Exponential" (drawn with that mean).
    TComboText PatienceBox;
    // The arrival profile's text, edited in the profile dialog ("" for none).
    std::string ProfileText;
    std::string JobProfitEdt;
    std::string WaitCostRateEdt;
    std::string GiveUpCostEdt;

    // Every field afresh except the class name, which carries over from the previous use.
    void InitDialog();
    // The CV as the table keeps it: the box's text for a kind that takes a CV, else empty.
    std::string CVCell() const;
    // The patience as the table keeps it: empty for the described constant one.
    std::string PatienceCell() const;
};

// Why OK cannot close the class dialog with these fields, or none when it can. A row written
// without a letter would silently stop being a class.
std::optional<std::string> ClassDialogRefusal(const TClassDialogFields& Fields);

// The rows of the profile dialog: an hour and a factor each, as typed.
struct TProfileRow {
    std::string Hour;
    std::string Factor;
};
// The rows of a profile text (a text that is no profile still gives its parts, to correct).
std::vector<TProfileRow> ProfileRowsOf(std::string_view Text);
// The profile text of rows, rows with both cells empty left out; "" for none.
std::string ProfileTextOf(const std::vector<TProfileRow>& Rows);
// Why OK cannot close the profile dialog with these rows, or none when it can (no rows at all
// is no profile, which is fine).
std::optional<std::string> ProfileDialogRefusal(const std::vector<TProfileRow>& Rows);

// The rows of the shifts dialog: the hour a period on duty starts and the hour it ends, as typed.
struct TShiftRow {
    std::string From;
    std::string To;
    bool operator==(const TShiftRow&) const = default;
};
// The rows of a shifts text (a text that is no shifts still gives its parts, to correct).
std::vector<TShiftRow> ShiftRowsOf(std::string_view Text);
// The shifts text of rows, rows with both cells empty left out, in the form the case file keeps
// ("8-12;13-17"); rows that are no shifts joined as typed; "" for none.
std::string ShiftsTextOf(const std::vector<TShiftRow>& Rows);
// Why OK cannot close the shifts dialog with these rows, naming the row at fault, or none when
// it can (no rows at all is no shifts: on duty all day).
std::optional<std::string> ShiftsDialogRefusal(const std::vector<TShiftRow>& Rows);

// The server dialog's fields. At creation the number and mean process time boxes are empty;
// the number, name, mean process time and protocol carry over between uses.
struct TServerDialogFields {
    std::string ServerNbrEdt;
    std::string ServerNameEdt = Tr("Case", "Enter server name");
    TComboText ClassBox;
    TComboText PDistBox;
    std::string PTimeEdt;
    std::string PCVEdt;  // "Variability (CV)", as in the class dialog
    std::string CostTimeEdt;
    int ProtocolRgrp = 1;  // the protocol's number (engine/Protocols.h): "Time first"
    // The server's shifts, edited in the shifts dialog ("" for none: on duty all day).
    std::string ShiftsText;
    // How many identical agents the server stands for; the server's, like its shifts.
    std::string AgentsEdt = "1";
    // What its shifts do with the jobs waiting at the day's last end ("", "Serve", "Leave"),
    // edited in the shifts dialog.
    std::string ClosingText;

    // LastCostRate: the cost rate of the model's last server, none when it has no server.
    void InitDialog(std::optional<double> LastCostRate);
    // The CV as the table keeps it: the box's text for a kind that takes a CV, else empty.
    std::string CVCell() const;
    // The agents as the table keeps them: empty for one.
    std::string AgentsCell() const;
};

// How the row dialogs are shown. The program shows the real dialogs modally; a test fills the
// fields and answers OK or Cancel. Either way the fields are left as the user left them (the
// dialogs keep their contents between uses), and the answer is true for OK.
class IRowDialogs {
public:
    virtual ~IRowDialogs() = default;
    virtual bool ShowClassDialog(TClassDialogFields& Fields) = 0;
    virtual bool ShowServerDialog(TServerDialogFields& Fields) = 0;
};
