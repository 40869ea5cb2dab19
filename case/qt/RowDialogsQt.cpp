#include "case/qt/RowDialogsQt.h"

#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "case/qt/DialogLayout.h"

bool TQtRowDialogs::ShowClassDialog(TClassDialogFields& Fields) {
    FClassForm.Load(Fields);
    DialogLayout::CentreOnScreen(&FClassForm);
    const bool Ok = FClassForm.exec() == QDialog::Accepted;
    FClassForm.Store(Fields);
    return Ok;
}

bool TQtRowDialogs::ShowServerDialog(TServerDialogFields& Fields) {
    FServerForm.Load(Fields);
    DialogLayout::CentreOnScreen(&FServerForm);
    const bool Ok = FServerForm.exec() == QDialog::Accepted;
    FServerForm.Store(Fields);
    return Ok;
}
