// The server dialog: enters or changes one class line of the server table. It is a view on
// TServerDialogFields; the server edit command fills those fields and writes the row on OK.
#pragma once

#include <QDialog>
#include <string>

#include "case/RowDialogs.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDefServerForm : public QDialog {
    Q_OBJECT

public:
    explicit TDefServerForm(QWidget* Parent = nullptr);
    ~TDefServerForm() override;

    void Load(const TServerDialogFields& Fields);
    void Store(TServerDialogFields& Fields) const;

    // Choosing a protocol item has no effect of its own; the item is read on OK.
    void ProtocolRgrpClick() {}
    // The CV box is open only while the chosen distribution takes a CV.
    void PDistBoxChange();
    // Opens the shifts dialog on the server's shifts; OK there takes the edited ones.
    void ShiftsBtnClick();

    QLineEdit* ServerNbrEdt;
    QLineEdit* ServerNameEdt;
    QPushButton* ShiftsBtn;   // "Shifts...": the shifts dialog, beside the name (both the server's)
    QLabel* ShiftsLbl;        // the shifts in short ("2 shifts", "none")
    QLineEdit* AgentsEdt;     // "Agents": how many identical agents the server stands for
    std::string ShiftsText;   // the shifts as edited
    std::string ClosingText;  // and what they do with the jobs waiting at the day's end
    QComboBox* ClassBox;
    QComboBox* PDistBox;
    QLineEdit* PTimeEdt;
    QLineEdit* PCVEdt;  // "Variability (CV)", beside the mean
    QLineEdit* CostTimeEdt;
    QGroupBox* ProtocolRgrp;
    QButtonGroup* ProtocolItemsGrp;  // one item per protocol, its id the protocol's number
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

private:
    void ShowShifts();  // the label beside the button, its tip the whole text
};

// The program's one server dialog, created at start after the class dialog (none before).
extern TDefServerForm* DefServerForm;
