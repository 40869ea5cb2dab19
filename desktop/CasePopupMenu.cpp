#include "desktop/CasePopupMenu.h"

TCasePopupMenu::TCasePopupMenu(QWidget* Parent) : QMenu(Parent) {
    setObjectName("PopupMenu1");
    Modifyselectedentry1 = addAction("Modify (or double click row to change)");
    Insertnewentry1 = addAction("New (or press Ins)");
    Delete1 = addAction("Delete (or press Del)");
}

void TCasePopupMenu::PopupFor(TCaseGrid Which, const QPoint& GlobalPos) {
    FOpenedOn = Which;
    popup(GlobalPos);
}
