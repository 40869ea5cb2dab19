#include "case/qt/RowDialogsQt.h"

#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "case/qt/DialogLayout.h"

namespace {

// Both row dialogs are shown the same way. The fields are read back even after Cancel, since the
// edit commands keep them from one use of the dialog to the next.
template <class TForm, class TFields>
bool ShowModal(TForm& Form, TFields& Fields) {
    Form.Load(Fields);
    DialogLayout::CentreOnScreen(&Form);
    const bool Ok = Form.exec() == QDialog::Accepted;
    Form.Store(Fields);
    return Ok;
}

}  // namespace

bool TQtRowDialogs::ShowClassDialog(TClassDialogFields& Fields) {
    return ShowModal(FClassForm, Fields);
}

bool TQtRowDialogs::ShowServerDialog(TServerDialogFields& Fields) {
    return ShowModal(FServerForm, Fields);
}
