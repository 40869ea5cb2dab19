#include "case/qt/RowDialogsQt.h"

#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"

bool TQtRowDialogs::ShowClassDialog(TClassDialogFields& Fields) {
    FClassForm.Load(Fields);
    const bool Ok = FClassForm.exec() == QDialog::Accepted;
    FClassForm.Store(Fields);
    return Ok;
}

bool TQtRowDialogs::ShowServerDialog(TServerDialogFields& Fields) {
    FServerForm.Load(Fields);
    const bool Ok = FServerForm.exec() == QDialog::Accepted;
    FServerForm.Store(Fields);
    return Ok;
}
