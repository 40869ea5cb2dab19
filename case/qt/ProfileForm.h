// The arrival profile dialog, opened from the class dialog: a small table of periods (the hour
// a period starts and the factor on the arrival rate from then on), rows added and removed with
// two buttons. OK closes it only with a profile that can be used, or with no period at all.
#pragma once

#include <string>
#include <vector>

#include "case/RowDialogs.h"
#include "case/qt/PeriodTableForm.h"

class TProfileForm : public TPeriodTableForm {
    Q_OBJECT

public:
    explicit TProfileForm(QWidget* Parent = nullptr);

    void Load(const std::string& ProfileText);
    std::vector<TProfileRow> Rows() const;
    std::string ProfileText() const { return ProfileTextOf(Rows()); }

protected:
    std::optional<std::string> Refusal() const override { return ProfileDialogRefusal(Rows()); }
};
