// The arrival profile dialog, opened from the class dialog: a small table of periods (the hour
// a period starts and the factor on the arrival rate from then on), rows added and removed with
// two buttons. OK closes it only with a profile that can be used, or with no period at all.
#pragma once

#include <QDialog>
#include <string>

#include "case/RowDialogs.h"

class QPushButton;
class QTableWidget;

class TProfileForm : public QDialog {
    Q_OBJECT

public:
    explicit TProfileForm(QWidget* Parent = nullptr);

    void Load(const std::string& ProfileText);
    std::vector<TProfileRow> Rows() const;
    std::string ProfileText() const { return ProfileTextOf(Rows()); }

    void accept() override;

    QTableWidget* PeriodGrid;
    QPushButton* AddBtn;
    QPushButton* RemoveBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};
