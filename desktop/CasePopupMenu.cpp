/*
 * Builds a three-item popup menu and notes the table before showing it, because popup returns at
 * once and an item fires later.
 */
#include "desktop/CasePopupMenu.h"

TCasePopupMenu::TCasePopupMenu(QWidget* Parent) : QMenu(Parent) {
    setObjectName("PopupMenu1");
    Modifyselectedentry1 = addAction(tr("Modify (or double click row to change)"));
    Insertnewentry1 = addAction(tr("New (or press Ins)"));
    Delete1 = addAction(tr("Delete (or press Del)"));
}

void TCasePopupMenu::PopupFor(TCaseGrid Which, const QPoint& GlobalPos) {
    FOpenedOn = Which;
    popup(GlobalPos);
}
