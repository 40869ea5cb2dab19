// The class dialog: enters or changes one row of the customer class table. It is a view on
// TClassDialogFields; the class edit command fills those fields and writes the row on OK.
#pragma once

#include <QDialog>

#include "case/RowDialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TDefClassForm : public QDialog {
    Q_OBJECT

public:
    explicit TDefClassForm(QWidget* Parent = nullptr);
    ~TDefClassForm() override;

    void Load(const TClassDialogFields& Fields);
    void Store(TClassDialogFields& Fields) const;

    // OK closes the dialog only when the class has a letter; otherwise it says so and stays.
    void accept() override;

    // The CV box is open only while the chosen distribution takes a CV.
    void DistTimeBoxChange();

    QComboBox* ClassBox;
    QLineEdit* ClassNameEdt;
    QComboBox* DistTimeBox;
    QLineEdit* ATimeEdt;
    QLineEdit* ACVEdt;  // "Variability (CV)", beside the mean
    QLineEdit* MaxWaitEdt;
    QComboBox* PatienceBox;   // "Patience": Constant or Exponential, beside the maximum wait
    QPushButton* ProfileBtn;  // "Profile...": the arrival profile dialog
    QLabel* ProfileLbl;       // the profile in short ("4 periods", "none")
    std::string ProfileText;  // the profile as edited
    // Opens the profile dialog on the profile; OK there keeps what the user made of it.
    void ProfileBtnClick();
    QLineEdit* JobProfitEdt;
    QLineEdit* WaitCostRateEdt;
    QLineEdit* GiveUpCostEdt;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};

// The program's one class dialog, created at start after the main window (none before).
extern TDefClassForm* DefClassForm;
