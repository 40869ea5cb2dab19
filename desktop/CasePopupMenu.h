// The popup menu shared by both case tables. The main window connects the three items to its
// handlers, which ask OpenedOn() which table the menu was opened on this time.
#pragma once

#include <QMenu>

#include "case/TableCommands.h"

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
