/*
 * Builds the menu's three actions, notes the table at each opening, and maps Qt keys to the codes
 * TTableCommands switches on.
 */
#include "case/qt/CasePopupMenu.h"

#include <QKeyEvent>

TCasePopupMenu::TCasePopupMenu(QWidget* Parent) : QMenu(Parent) {
    setObjectName("PopupMenu1");
    Modifyselectedentry1 = addAction("Modify (or double click row to change)");
    Insertnewentry1 = addAction("New (or press Ins)");
    Delete1 = addAction("Delete (or press Del)");
}

void TCasePopupMenu::PopupFor(TCaseGrid Which, const QPoint& GlobalPos) {
    // Set before popup(), which returns at once: an item is chosen later and reads the table
    // through OpenedOn().
    FOpenedOn = Which;
    popup(GlobalPos);
}

int VirtualKeyOf(const QKeyEvent& Event) {
    switch (Event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            // Matches no case in TTableCommands::KeyUp, which then returns false.
            return 0;
    }
}
