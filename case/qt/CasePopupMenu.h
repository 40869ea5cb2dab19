// The popup menu shared by both case tables, and the key codes their key-up handlers look at.
// The main window connects the three items to its handlers, which ask OpenedOn() which table
// the menu belongs to this time.
#pragma once

#include <QMenu>

#include "case/TableCommands.h"

class QKeyEvent;

class TCasePopupMenu : public QMenu {
    Q_OBJECT

public:
    explicit TCasePopupMenu(QWidget* Parent = nullptr);

    // Opens the menu for a table at a screen position; the selection is not moved.
    void PopupFor(TCaseGrid Which, const QPoint& GlobalPos);
    TCaseGrid OpenedOn() const { return FOpenedOn; }

    QAction* Modifyselectedentry1;
    QAction* Insertnewentry1;
    QAction* Delete1;

private:
    TCaseGrid FOpenedOn = TCaseGrid::Cust;
};

// The virtual key code of a released key for the key-up handlers (VK_RETURN for both Enter
// keys, VK_INSERT, VK_DELETE), 0 for any other key.
int VirtualKeyOf(const QKeyEvent& Event);
