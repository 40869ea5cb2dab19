// The shifts dialog, opened from the server dialog: a small table of the periods of the day the
// server is on duty (the hour each starts and the hour it ends), rows added and removed with two
// buttons. OK closes it only with shifts that can be used, or with no period at all (no shifts:
// on duty all day).
#pragma once

#include <string>
#include <vector>

#include "case/RowDialogs.h"
#include "case/qt/PeriodTableForm.h"

class QComboBox;

class TShiftsForm : public TPeriodTableForm {
    Q_OBJECT

public:
    explicit TShiftsForm(QWidget* Parent = nullptr);

    void Load(const std::string& ShiftsText);
    std::vector<TShiftRow> Rows() const;
    // The shifts as the table holds them. A table left as it was loaded gives back the very text
    // it was loaded from, so that opening and closing the dialog is no change to the case.
    std::string ShiftsText() const;
    // What the shifts do with the jobs waiting at the day's last end: "", "Serve" or "Leave"; a
    // text that names none is kept as it was loaded while the choice is left alone. Call after
    // Load. Shifts made anew propose "Serve".
    void LoadClosing(const std::string& Closing);
    std::string ClosingText() const;

    QComboBox* ClosingBox;

protected:
    std::optional<std::string> Refusal() const override { return ShiftsDialogRefusal(Rows()); }

private:
    std::string FLoadedText;
    std::string FLoadedClosing;
    int FLoadedClosingItem = 0;
    bool FNewShifts = false;
    std::vector<TShiftRow> FLoadedRows;
};
