// The row dialogs as the program shows them: modally, filled from and read back into the fields
// the edit commands keep.
#pragma once

#include "case/RowDialogs.h"

class TDefClassForm;
class TDefServerForm;

class TQtRowDialogs final : public IRowDialogs {
public:
    TQtRowDialogs(TDefClassForm& ClassForm, TDefServerForm& ServerForm)
        : FClassForm(ClassForm), FServerForm(ServerForm) {}
    bool ShowClassDialog(TClassDialogFields& Fields) override;
    bool ShowServerDialog(TServerDialogFields& Fields) override;

private:
    TDefClassForm& FClassForm;
    TDefServerForm& FServerForm;
};
